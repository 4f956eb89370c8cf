// TowerCombat: the combat part on a tower's model (its skills at the tower's level, combat on or
// off). CheckAttackRange_Tower: the range trigger on the tower's second child, the monsters in
// reach.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/config/tables.h"

namespace game {

class Tower;
class Monster_Base;

class CheckAttackRange_Tower : public engine::Behaviour {
public:
    static constexpr int kRangeLayer = 2;  // outside the world click's layers
    bool beginCombat = false;
    std::vector<Monster_Base*> monsterOnRange;
    engine::Ref<Tower> tower;

    void OnInit(Tower* owner);
    void BeginCombat() { beginCombat = true; }
    void WorkOver();
    void MonsterDeaath(Monster_Base* monster);
    static bool IsMonster(engine::GameObject* go);
    // A monster came into or left reach (the trigger calls; tests call directly).
    void Enter(Monster_Base* monster);
    void Leave(Monster_Base* monster);
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};

class TowerCombat : public engine::Behaviour {
public:
    engine::Ref<Tower> tower;
    engine::Ref<CheckAttackRange_Tower> tower_chekRang;
    bool beginCombat = false;
    std::vector<const TowerSkill_ExcleField*> towerSkill_ExcleList;

    void OnInit(Tower* owner);
    void BeginCombat();
    void WorkOver();
    void MonsterDeaath(Monster_Base* monster);
    bool hasSkill() const { return !towerSkill_ExcleList.empty(); }
    void AnimatorEvent_AtkEff() {}
    void AnimatorEvent_AtkHit() {}
    void AnimatorEvent_AtkEnd() {}
};

// The world-space skill button over a tower: the magazine fill, the charge and the cast.
class TowerSkillTrigger : public engine::Behaviour {
public:
    static constexpr float refreshInterval = 0.1f;
    engine::Ref<Tower> _tower;
    float refreshDownTime = 0.f;
    // What the button shows (read by its images and by tests).
    bool shown = false;
    bool clickShown = false;
    bool chargeShown = false;
    float chargeFill = 0.f;
    float bulletFill = 0.f;

    void Init(Tower* owner);
    void Update() override;
    void RefreshUI();
    void RefreshBulletState();
    void RefreshSkillState();
    void OnClick();
    // The ready face shows: a tap casts.
    bool Clickable() const { return shown && clickShown; }

private:
    void Apply();
};

}  // namespace game
