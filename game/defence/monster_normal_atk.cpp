/*
 * Runs a monster's attack and skill cycle as a small state machine. Step brings a monster with a
 * place at the door into its attack, counts the cooldown and calls NormalAtk; the clip's events
 * then land the blow and return to the cooldown. A skill borrows the same events, which check
 * battleState to tell a cast from a blow. beginAtk says whether the monster is in its attack
 * cycle, and both it and the atk_CD state are needed before the cooldown runs.
 */
#include "game/defence/monster_normal_atk.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animation_events.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/defence/city_wall_door.h"
#include "game/defence/door_monster_stand.h"
#include "game/defence/monster_base.h"
#include "game/defence/monster_battle.h"
#include "game/defence/monster_move.h"

namespace game {

Monster_Base* Monster_NormalAtk::monster() const { return monster_battle ? monster_battle->monster.get() : nullptr; }
// A missing battle side counts as dead, so callers that pass this check may use monster_battle.
bool Monster_NormalAtk::m_die() const { return !monster_battle || monster_battle->m_die; }
bool Monster_NormalAtk::stun() const {
    Monster_Base* m = monster();
    return m && m->stun();
}

void Monster_NormalAtk::OnInit(MonsterBattle* battle) {
    // Must come first, because monster() reaches the body through it.
    monster_battle = battle;
    battleState = BattleState::idle;
    beginAtk = false;
    atkCD_DownTime = skillCD_DownTime = 0.f;
    atkBeforeSkillCast = false;
    if (Monster_Base* m = monster()) atkCD = m->monste_Data.AtkInterval;
    BindAnimationEvents();
}

void Monster_NormalAtk::BindAnimationEvents() {
    auto& ev = engine::anim::AnimationEvents::Of(gameObject());
    // A reused body is bound again on each OnInit; without this removal its events would fire
    // twice.
    ev.RemoveOwner(this);
    using E = engine::anim::AnimationEvent;
    ev.Add("AnimatEvent_AtkBegin", this, [this](const E&) { AnimatEvent_AtkBegin(); });
    ev.Add("AnimatEvent_AtkEff", this, [this](const E&) { AnimatEvent_AtkEff(); });
    ev.Add("AnimatEvent_AtkHit", this, [this](const E&) { AnimatEvent_AtkHit(); });
    ev.Add("AnimatEvent_AtkOver", this, [this](const E&) { AnimatEvent_AtkOver(); });
    ev.Add("AnimatEvent_SkillBegin", this, [this](const E&) { AnimatEvent_SkillBegin(); });
    ev.Add("AnimatEvent_SkillEff", this, [this](const E&) { AnimatEvent_SkillEff(); });
    ev.Add("AnimatEvent_SkillHit", this, [this](const E&) { AnimatEvent_SkillHit(); });
    ev.Add("AnimatEvent_SkillOver", this, [this](const E&) { AnimatEvent_SkillOver(); });
    ev.Add("AnimatEvent_DeathOver", this, [this](const E&) { AnimatEvent_DeathOver(); });
}

void Monster_NormalAtk::Update() { Step(engine::Time::deltaTime()); }

void Monster_NormalAtk::Step(float dt) {
    // Asked every frame of every body on the field: the battle side and the body are read once,
    // and the cheap flags go before the handles.
    if (!monster_battle) return;
    MonsterBattle& b = *monster_battle;
    Monster_Base* m = b.monster.get();
    if (!m) return;
    if (battleState == BattleState::skill) {
        // Without an animator a cast lands and ends here; the events may end the cast, stun or
        // kill the body, so what follows asks again.
        if (!b.m_die && !m->animator) {
            AnimatEvent_AtkHit();
            AnimatEvent_AtkOver();
        }
        // While a cast is still running nothing else happens: no door check and no cooldown.
        if (m_die() || stun() || battleState == BattleState::skill) return;
    } else if (b.m_die || m->stun()) {
        return;
    }
    if (m->ShieldBlocksAttack()) return;
    Monster_move* mv = m->monster_move.get();
    if (mv->IsDoorStandWaiting()) mv->TickDoorStandWobble();
    const bool slotted = m->doorStandSlotIndex >= 0;
    // Arrival can stop the walk, so beginMove is read again below and the attack may start in the
    // same frame.
    if (b.curTarger_door && slotted && mv->beginMove) b.TryArriveDoorStandIfInRange();
    // Covers a monster standing at its place but not yet attacking: in range it tries to strike,
    // otherwise it starts the waiting run, once, as a monster already waiting is skipped.
    if (b.curTarger_door && !beginAtk && slotted && !mv->beginMove) {
        if (b.IsInDoorAtkRange())
            b.TryBeginDoorAttackOrIdle();
        else if (!mv->IsDoorStandWaiting())
            b.SetDoorStandWaitRun();
    }
    if (beginAtk && battleState == BattleState::atk_CD) {
        // Counts up from the end of the last blow, so with an interval of 2 seconds blows are 2
        // seconds plus the clip's length apart.
        atkCD_DownTime += dt;
        if (atkCD_DownTime >= atkCD) {
            atkCD_DownTime = 0.f;
            CheckTarget();
            NormalAtk();
        }
    }
}

void Monster_NormalAtk::BeginAttack() {
    Monster_Base* m = monster();
    if (!m || m->ShieldBlocksAttack()) return;
    beginAtk = true;
    battleState = BattleState::atk_CD;
    // Starts with the cooldown already full, so the first blow comes without a wait.
    atkCD_DownTime = atkCD;
    skillCD_DownTime = 0.f;
    m->monster_move->EndDoorStandWait();
    m->SetAnimat(AiState::idle);
}

void Monster_NormalAtk::CheckTarget() {
    Monster_Base* m = monster();
    if (!m || monster_battle->curTarger_tower || monster_battle->curTarger_door) return;
    m->monster_move->ContinueMove();
}

void Monster_NormalAtk::NormalAtk() {
    Monster_Base* m = monster();
    if (!m) return;
    MonsterBattle& b = *monster_battle;
    if (m->ShieldBlocksAttack()) {
        beginAtk = false;
        m->SetAnimat(AiState::idle);
        b.TryBeginDoorAttackOrIdle();
        return;
    }
    // The body may have left the range since the attack began; it goes back to waiting, and Step
    // starts the attack again once it is in range.
    if (b.curTarger_door && !b.IsInDoorAtkRange()) {
        beginAtk = false;
        b.SetDoorStandWaitRun();
        return;
    }
    if (!b.curTarger_door && !b.curTarger_tower) {
        ContinueMoveToDoor();
        return;
    }
    // Set before the hit events, since they would treat the blow as a cast if the state were still
    // skill.
    battleState = BattleState::atk;
    m->SetAnimat(AiState::atk1);
    // Turns the body to a yaw of 90 degrees, whatever heading its walk left.
    if (b.curTarger_door) m->transform()->SetLocalRotation(glm::quat(glm::radians(glm::vec3(0.f, 90.f, 0.f))));
    // Without an animator there is no clip to strike on: the blow lands at once.
    if (!m->animator) {
        AnimatEvent_AtkHit();
        AnimatEvent_AtkOver();
    }
}

void Monster_NormalAtk::ContinueMoveToDoor() {
    Monster_Base* m = monster();
    beginAtk = false;
    atkCD_DownTime = 0.f;
    battleState = BattleState::wake;
    if (!m) return;
    // Gives up its place at the door before walking on, so the place is not held by a monster that
    // has left it.
    if (monster_battle->curTarger_door && monster_battle->curTarger_door->doorMonsterStand)
        monster_battle->curTarger_door->doorMonsterStand->Release(m);
    m->monster_move->ContinueMove();
}

void Monster_NormalAtk::PlaySkillAct2(bool ignoreTarget) {
    Monster_Base* m = monster();
    if (!m || m_die() || stun()) return;
    // With ignoreTarget a monster can cast while still on its way, before it has a door or tower.
    if (!ignoreTarget && !monster_battle->curTarger_door && !monster_battle->curTarger_tower) return;
    // Only this skill halts the walk here; for the others the mover is left as it is.
    if (m->enemySkillId == 3) m->monster_move->PauseMoveForSkillCast();
    battleState = BattleState::skill;
    // Kept for AnimatEvent_SkillOver, which uses it to choose between striking again and walking
    // on.
    atkBeforeSkillCast = beginAtk;
    m->SetAnimat(AiState::skill);
    // Without a cast clip the cast lands and ends on the next frame (never inside the hit that
    // started it, so that hit is not absorbed).
}

// Breaks off a blow or cast. With beginAtk cleared, Step has to start the door attack afresh after
// the stun, and then with a full cooldown.
void Monster_NormalAtk::OnStunBegin() {
    Monster_Base* m = monster();
    if (!m || m_die()) return;
    atkCD_DownTime = skillCD_DownTime = 0.f;
    beginAtk = false;
    battleState = BattleState::idle;
    m->SetAnimat(AiState::idle);
}

void Monster_NormalAtk::MonsterDeath() {
    beginAtk = false;
    atkCD_DownTime = 0.f;
    battleState = BattleState::death;
    if (Monster_Base* m = monster()) {
        // PauseMove switches to the idle state, so the death clip must be set after it or it would
        // be replaced.
        m->monster_move->PauseMove();
        m->monster_move->EndDoorStandWait();
        m->SetAnimat(AiState::die);
    }
}

void Monster_NormalAtk::AnimatEvent_AtkBegin() {
    if (battleState == BattleState::skill)
        if (Monster_Base* m = monster()) m->OnSkillBegin();
}

void Monster_NormalAtk::AnimatEvent_AtkHit() {
    Monster_Base* m = monster();
    if (!m) return;
    if (battleState == BattleState::skill) {
        AnimatEvent_SkillHit();
        return;
    }
    // Asked again at the moment of impact, because a stun, death or shield may have come since the
    // swing began.
    if (stun() || m_die() || m->ShieldBlocksAttack()) return;
    if (monster_battle->curTarger_door) monster_battle->curTarger_door->BeInjuried(m->runtimeAtk, m);
    // Tower targets: the detector that would set them is never armed.
}

void Monster_NormalAtk::AnimatEvent_AtkOver() {
    if (battleState == BattleState::skill) {
        AnimatEvent_SkillOver();
        return;
    }
    // A late event from a cut-off clip must not bring a dead monster back to the cooldown. After a
    // stun it may set atk_CD, but beginAtk is false, so no blow follows.
    if (battleState == BattleState::death) return;
    atkCD_DownTime = 0.f;
    battleState = BattleState::atk_CD;
}

void Monster_NormalAtk::AnimatEvent_SkillHit() {
    Monster_Base* m = monster();
    if (m && !stun() && !m_die()) m->OnSkillHit();
}

void Monster_NormalAtk::AnimatEvent_SkillOver() {
    Monster_Base* m = monster();
    if (!m || m_die()) return;
    MonsterBattle& b = *monster_battle;
    if (m->HasActiveShield()) {
        // With its shield up, a monster walks on if its row does not attack the door, or if it is
        // neither at its stand nor was striking before the cast. One that was striking goes back
        // to the cooldown even when it is off its stand.
        if (!m->IsDoorAttackRow() || (!b.IsAtDoorStandPos() && !atkBeforeSkillCast)) {
            beginAtk = false;
            battleState = BattleState::idle;
            skillCD_DownTime = 0.f;
            m->monster_move->ResumeShieldWalkToDoor();
        } else {
            beginAtk = true;
            battleState = BattleState::atk_CD;
            atkCD_DownTime = 0.f;
            m->SetAnimat(AiState::idle);
        }
    } else {
        // Pairs with the pause in PlaySkillAct2 and does nothing if the monster was not walking
        // then.
        if (m->enemySkillId == 3) m->monster_move->ResumeMoveAfterSkillCast();
        if (beginAtk) {
            battleState = BattleState::atk_CD;
            // The cast costs the attacker its progress: a full interval passes before the next
            // blow.
            atkCD_DownTime = 0.f;
            m->SetAnimat(AiState::idle);
        } else {
            battleState = BattleState::idle;
        }
        skillCD_DownTime = 0.f;
    }
    atkBeforeSkillCast = false;
}

void Monster_NormalAtk::AnimatEvent_DeathOver() {
    // The death check keeps a stray event from removing a living monster.
    if (Monster_Base* m = monster(); m && m_die()) m->DestoryModel();
}

}  // namespace game
