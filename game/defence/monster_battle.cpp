/*
 * Settles each hit on one monster and decides what it does at the city door. A hit passes the
 * skill trigger, the dodge and the shield before it reaches defence and hit points, and a kill is
 * booked before m_die closes the monster to further hits. At the door, arrival, the end of a stun
 * and a broken shield lead to the same choice: attack, run on the spot, or walk to the assigned
 * slot, whose end calls the arrival again. OnInit has to run first, since it binds the monster and
 * the attack component the rest relies on.
 */
#include "game/defence/monster_battle.h"

#include "game/defence/tower.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "game/config/defence_rules.h"
#include "game/defence/city_wall_door.h"
#include "game/defence/city_wall_mgr.h"
#include "game/defence/door_monster_stand.h"
#include "game/defence/monster_base.h"
#include "game/defence/monster_mgr.h"
#include "game/defence/monster_move.h"
#include "game/framework/boot/debug_switches.h"
#include "game/defence/monster_normal_atk.h"
#include "game/state/game_data_mgr.h"
#include "game/state/hub_hooks.h"
#include "game/state/state_hooks.h"

namespace game {
namespace {

// Distance on the ground plane; height is ignored, so (3, 7, 4) lies 5 from the origin.
float Flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

const glm::quat kFaceDoor = glm::quat(glm::radians(glm::vec3(0.f, 90.f, 0.f)));

// Whether `m` stands at its slot of `grid`. Asked every frame by a body walking to its stand (the
// march asks with what it already holds): the slot's place is read straight from the grid, as
// DoorMonsterStand::GetAssignedPos gives it.
bool AtStand(const Monster_Base& m, const DoorMonsterStand* grid) {
    // A slot index past the end, or a slot held by another body, falls back to the monster's own
    // position: the distance is then 0 and the answer true. Only a missing grid or a negative
    // index gives a plain false.
    const int i = m.doorStandSlotIndex;
    if (!grid || i < 0) return false;
    const glm::vec3 at = m.transform()->position();
    const auto k = static_cast<std::size_t>(i);
    const bool held = k < grid->slots.size() && grid->slots[k].occupant == &m;
    return Flat(at, held ? grid->slots[k].pos : at) <= MonsterBattle::DoorStandArriveDist;
}

}  // namespace

// Reuses an attack component already on the model and adds one only when there is none. Without a
// model monster_NormalAtk stays null, and TryBeginDoorAttackOrIdle then does nothing.
void MonsterBattle::OnInit(Monster_Base* m) {
    monster = m;
    m_die = false;
    monster_NormalAtk = nullptr;
    if (m->model) {
        monster_NormalAtk = m->model->GetComponent<Monster_NormalAtk>();
        if (!monster_NormalAtk) monster_NormalAtk = m->model->AddComponent<Monster_NormalAtk>();
        monster_NormalAtk->OnInit(this);
    }
}

// The order of the steps decides what a hit costs: a dodge or a full absorption returns early, so
// neither reaches the hit points or applies the stun.
MonsterBattle::HitResult MonsterBattle::BeInjuriedInternal(int hit, float stunDuration, Tower* damageTower, bool isCrit,
                                                            bool isBullet) {
    if (m_die || !monster) return HitResult::Ignored;
    Monster_Base& m = *monster;
    // The first positive hit on a monster with skill 3 starts the skill once and then carries on
    // below as a normal hit. Past this chain hit is above 0.
    if (m.enemySkillId == 3 && hit > 0 && !m.shieldSkillTriggered) {
        m.shieldSkillTriggered = true;
        if (monster_NormalAtk) monster_NormalAtk->PlaySkillAct2(true);
    } else if (hit <= 0) {
        return HitResult::Ignored;
    }
    if (m.enemySkillId == 2 && m.dodgeRate > 0.f) {
        // A tower that never misses (Duck) is not dodged; the towers land with that flag.
        const bool dodgeable = damageTower ? true : isBullet;
        if (dodgeable && engine::Random::value() < m.dodgeRate) {
            m.ShowMissUI();
            return HitResult::Dodged;
        }
    }
    // The shield takes the raw hit, before defence. With 30 shield and a hit of 50, 30 is absorbed
    // and 20 goes on to defence; a hit of exactly 30 breaks the shield and still returns Absorbed.
    if (m.shieldCur > 0) {
        const int a = std::min(m.shieldCur, hit);
        m.shieldCur -= a;
        hit -= a;
        if (m.shieldCur <= 0) m.OnShieldBroken();
        m.RefreshShieldBar();
        if (hit <= 0) return HitResult::Absorbed;
    }
    const int damage = enemy_rules::DamageAfterDefence(hit, m._def());
    m._hp_cur = std::max(0, m._hp_cur - damage);
    // Shown before m_die is set, because ShowHitUI throws up no number for a dying monster; the
    // killing blow still gets its number this way.
    m.ShowHitUI(damage, isCrit);
    if (stunDuration > 0.f) m.AddStun(stunDuration);
    if (m._hp_cur > 0) return HitResult::Damaged;
    if (DebugSwitches::performanceTest) {  // developer load test: monsters never die
        m._hp_cur = m.runtimeHpMax;
        return HitResult::Damaged;
    }
    GameDataMgr::Ins()->RecordMonsterKill(m.isBoss);
    if (m.isBoss)
        if (auto* a = StateHooks::Get().analytics.get()) a->SendBossKillEvent(m.monste_Data.id);
    m.GrantKillResource();
    const int step = static_cast<int>(GameDataMgr::Ins()->GetGuideStep());
    // In the tutorial's first and night steps its own battle books the death (the tutorial's
    // monsters are not the spawner's).
    const bool toGuide = !DebugSwitches::isCloseGuide && (step == static_cast<int>(GuideStep::FirstSigninGame) ||
                                                          step == static_cast<int>(GuideStep::NightBattle));
    // The death goes to one side only, the tutorial or MonsterMgr. With isCloseGuide on it goes to
    // MonsterMgr whatever the step.
    if (toGuide) {
        if (auto* guide = StateHooks::Get().guide.get()) guide->MonsterDie();
    } else if (MonsterMgr* mgr = MonsterMgr::Ins()) {
        mgr->MonsterDeath(&m);
    }
    // The count, the reward and the death report above run while _die() still answers false. From
    // here on, further hits return Ignored and the door decisions stop at their first test.
    m_die = true;
    if (damageTower) damageTower->OnMonsterKilled(&m);  // the tower's skill charges by its kills
    if (monster_NormalAtk) monster_NormalAtk->MonsterDeath();
    if (m.monster_move) m.monster_move->PauseMove();
    m.SetAnimat(AiState::die);
    if (!m.animator) m.DestoryModel();  // no death clip to wait for
    return HitResult::Killed;
}

void MonsterBattle::ApplyDoTAndSlow(int damagePerTick, float duration, float slowPercent) {
    if (m_die || !monster) return;
    monster->ApplyDoTAndSlow(damagePerTick, duration, slowPercent, nullptr);
}

// With no current wall the door set earlier is kept; if there is none, the arrival returns at
// once.
void MonsterBattle::AttckDoor() {
    if (CityWallMgr* wall = CityWallMgr::Current()) curTarger_door = wall->Door();
    OnArrivedDoorStand();
}

void MonsterBattle::OnArrivedDoorStand() {
    if (m_die || !curTarger_door || !monster) return;
    Monster_Base& m = *monster;
    DoorMonsterStand* grid = curTarger_door->doorMonsterStand.get();
    if (grid && m.doorStandSlotIndex >= 0) {
        glm::vec3 stand = grid->GetAssignedPos(&m);
        stand.y = m.transform()->position().y;
        // A shield bearer still away from its slot walks there, and the callback enters this
        // method again on arrival. Other monsters are set straight onto the slot, keeping their
        // own height.
        if (m.HasActiveShield() && Flat(m.transform()->position(), stand) > DoorStandArriveDist) {
            Monster_Base* self = &m;
            m.monster_move->SetMoveTarget(std::vector<glm::vec3>{stand},
                                          [self](Monster_Base*) { self->monsterBattle->OnArrivedDoorStand(); });
            return;
        }
        m.transform()->SetPosition(stand);
        m.monster_move->SetDoorStandBasePos(stand);
    }
    m.transform()->SetLocalRotation(kFaceDoor);
    TryBeginDoorAttackOrIdle();
}

// With an active shield only the attack row strikes; the other rows wait at their slot or walk to
// it. Without a shield, range alone decides between attacking and running on the spot.
void MonsterBattle::TryBeginDoorAttackOrIdle() {
    if (m_die || !curTarger_door || !monster || !monster_NormalAtk) return;
    if (monster->HasActiveShield()) {
        if (monster->IsDoorAttackRow() && IsInDoorAtkRange())
            monster_NormalAtk->BeginAttack();
        else if (IsAtDoorStandPos())
            SetDoorStandWaitRun();
        else
            GoToDoorStandPos(monster->transform()->position());
        return;
    }
    if (IsInDoorAtkRange())
        monster_NormalAtk->BeginAttack();
    else
        SetDoorStandWaitRun();
}

// Never below 0.5: an _AtkRange of 0.3 counts as 0.5, one of 2 stays 2.
float MonsterBattle::DoorAtkRange() const { return std::max(0.5f, monster ? monster->_AtkRange : 0.5f); }

bool MonsterBattle::IsAtDoorStandPos(glm::vec3 p) const {
    return monster && Flat(monster->transform()->position(), p) <= DoorStandArriveDist;
}

bool MonsterBattle::IsAtDoorStandPos() const {
    Monster_Base* m = monster.get();
    return m && curTarger_door && AtStand(*m, curTarger_door->doorMonsterStand.get());
}

// A monster with a slot must stand on it first. The attack row then reaches the door at any
// distance, while other rows are measured to hit_pos: with a range of 2, a body 1.8 away strikes
// and one 2.5 away does not.
bool MonsterBattle::IsInDoorAtkRange() const {
    if (!curTarger_door || !curTarger_door->hit_pos || !monster) return false;
    const bool slotted = monster->doorStandSlotIndex >= 0 && curTarger_door->doorMonsterStand;
    if (slotted) {
        if (!IsAtDoorStandPos()) return false;
        if (DoorMonsterStand::IsAttackRow(monster->doorStandSlotIndex)) return true;
    }
    return Flat(monster->transform()->position(), curTarger_door->hit_pos->position()) <= DoorAtkRange();
}

void MonsterBattle::SetDoorStandWaitRun() {
    if (!monster || !monster_NormalAtk) return;
    Monster_Base& m = *monster;
    if (m.HasActiveShield() && !IsAtDoorStandPos()) return;
    // A body already waiting is left as it is, so repeated calls do not restart the wait.
    if (m.monster_move->IsDoorStandWaiting()) return;
    if (m.doorStandSlotIndex >= 0 && IsAtDoorStandPos()) {
        // Reading the door and its grid unchecked relies on IsAtDoorStandPos, which is true only
        // when both exist.
        glm::vec3 p = curTarger_door->doorMonsterStand->GetAssignedPos(&m);
        p.y = m.transform()->position().y;
        m.monster_move->SetDoorStandBasePos(p);
    }
    m.monster_move->StopMoveShowRun();
    monster_NormalAtk->beginAtk = false;
    monster_NormalAtk->battleState = BattleState::idle;
}

// The p passed in is only a fallback: a monster with a slot heads for that slot instead. Within
// arrival distance no walk starts and the arrival is handled directly.
void MonsterBattle::GoToDoorStandPos(glm::vec3 p) {
    if (!monster || m_die) return;
    Monster_Base& m = *monster;
    if (m.doorStandSlotIndex >= 0 && curTarger_door && curTarger_door->doorMonsterStand)
        p = curTarger_door->doorMonsterStand->GetAssignedPos(&m);
    if (IsAtDoorStandPos(p)) {
        OnArrivedDoorStand();
        return;
    }
    if (monster_NormalAtk) {
        monster_NormalAtk->beginAtk = false;
        monster_NormalAtk->battleState = BattleState::idle;
    }
    m.monster_move->ContinueMove();
    p.y = m.transform()->position().y;
    Monster_Base* self = &m;
    m.monster_move->SetMoveTarget(std::vector<glm::vec3>{p}, [self](Monster_Base*) { self->monsterBattle->OnArrivedDoorStand(); });
}

// Ends the march once the body is close enough to its slot, without waiting for the mover's own
// arrival callback. Monsters whose mover has not begun are left alone.
void MonsterBattle::TryArriveDoorStandIfInRange() {
    Monster_Base* m = monster.get();
    if (!m || !curTarger_door || m->doorStandSlotIndex < 0) return;
    Monster_move* mv = m->monster_move.get();
    if (!mv->beginMove || !AtStand(*m, curTarger_door->doorMonsterStand.get())) return;
    mv->PauseMove();
    OnArrivedDoorStand();
}

// Expects shieldCur to be 0 already, as BeInjuriedInternal leaves it before OnShieldBroken, so
// that the choice takes the unshielded branch.
void MonsterBattle::TryResumeAfterShieldBroken() {
    if (m_die || !curTarger_door || !monster) return;
    if (monster->doorStandSlotIndex < 0 || IsAtDoorStandPos())
        TryBeginDoorAttackOrIdle();
    else
        GoToDoorStandPos(monster->transform()->position());
}

// Does nothing while stunDownTime is above 0, so the timer must have run out before the call. A
// door target goes before a tower target; with neither, the march resumes.
void MonsterBattle::OnStunOver() {
    if (m_die || !monster || monster->stun()) return;
    if (curTarger_door) {
        // A stun that ended before the monster reached its stand sends it there.
        if (monster->doorStandSlotIndex >= 0 && !IsAtDoorStandPos())
            GoToDoorStandPos(monster->transform()->position());
        else
            TryBeginDoorAttackOrIdle();
    } else if (curTarger_tower) {
        if (monster_NormalAtk) monster_NormalAtk->BeginAttack();
    } else {
        monster->monster_move->ContinueMove();
    }
}

void MonsterBattle::ContinueMoveToDoor() {
    if (monster_NormalAtk) monster_NormalAtk->ContinueMoveToDoor();
}

void MonsterBattle::TowerDeath(Tower* t) {
    // News of another tower's death leaves the current target in place.
    if (curTarger_tower == t) curTarger_tower = nullptr;
}

void MonsterBattle::DoorDeath() { curTarger_door = nullptr; }

// The target is stored and the march paused even when the shield holds back the attack.
void MonsterBattle::AttckTower(Tower* t) {
    curTarger_tower = t;
    if (monster) monster->monster_move->PauseMove();
    if (monster_NormalAtk && monster && !monster->ShieldBlocksAttack()) monster_NormalAtk->BeginAttack();
}

}  // namespace game
