// Monster_NormalAtk: the attack side on a monster's model. Its animation events strike the door
// (AnimatEvent_AtkHit) and end a blow (AnimatEvent_AtkOver); one blow takes the attack clip's
// length plus the kind's AtkInterval. The tower-range detector is left out: nothing in the battle
// would arm it, so monsters strike only the door.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine::anim {
class Animator;
}

namespace game {

class MonsterBattle;
class Monster_Base;

enum class BattleState : int { idle = 0, wake = 1, atk = 2, atk_CD = 3, skill = 4, death = 5 };

class Monster_NormalAtk : public engine::Behaviour {
public:
    MonsterBattle* monster_battle = nullptr;
    BattleState battleState = BattleState::idle;
    bool beginAtk = false;
    float atkCD_DownTime = 0.f;
    float skillCD_DownTime = 0.f;
    float atkCD = 1.f;
    float skillCD = 0.f;
    bool atkBeforeSkillCast = false;

    Monster_Base* monster() const;
    bool m_die() const;
    bool stun() const;

    void OnInit(MonsterBattle* battle);
    // Binds the model's animation events to this component's handlers.
    void BindAnimationEvents();
    // The per-frame check (Update calls it).
    void Step(float dt);
    void BeginAttack();
    void CheckTarget();
    void NormalAtk();
    void ContinueMoveToDoor();
    void PlaySkillAct2(bool ignoreTarget);
    void OnStunBegin();
    void MonsterDeath();

    void AnimatEvent_AtkBegin();
    void AnimatEvent_AtkEff() {}
    void AnimatEvent_AtkHit();
    void AnimatEvent_AtkOver();
    void AnimatEvent_SkillBegin() {}
    void AnimatEvent_SkillEff() {}
    void AnimatEvent_SkillHit();
    void AnimatEvent_SkillOver();
    void AnimatEvent_DeathOver();

    void Update() override;
};

}  // namespace game
