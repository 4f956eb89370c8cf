/*
 * Moves a monster along its route, holds it swaying before the door and picks the clip for each
 * state. The path and beginMove live in Ai_Move; this class adds the door wait, which holds only
 * while doorStandWaitRun is set and beginMove is off. PauseMove drops the path, while
 * PauseMoveForSkillCast keeps it for a later resume.
 */
#include "game/defence/monster_move.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/defence/monster_base.h"
#include "game/defence/monster_battle.h"

namespace game {

void Monster_move::OnInit(Monster_Base* m) {
    monster = m;
    Ai_Move::OnInit(m ? m->model.get() : nullptr);
    if (m && m->animator) curAni_animator = m->animator;
    // Pooled bodies are reused, so a wait or pause left from an earlier life must not carry over.
    doorStandWaitRun = hasDoorStandBase = resumeMoveAfterSkillCast = false;
}

float Monster_move::MoveSpeed() const { return monster ? monster->moveSpeedMultiplierWithSlow() : 1.f; }

void Monster_move::SetAiAnimator(AiState state) {
    engine::anim::Animator* a = curAni_animator.get();
    if (!monster || !monster->model || !a) return;
    const bool shield = monster->useShieldWalkAnim;
    const char* name = nullptr;
    switch (state) {
        case AiState::idle: name = "Idle"; break;
        case AiState::walk: name = shield ? "walk2" : "walk"; break;
        case AiState::run: name = shield ? "run2" : "run"; break;
        case AiState::die: name = "Die"; break;
        case AiState::atk1:
        case AiState::atk2: name = "Act1"; break;
        case AiState::skill: name = "Act2"; break;
        default: return;
    }
    // Every state starts from its beginning, so a new blow or cast plays whole.
    if (a->HasState(0, name)) a->PlayFromStart(name, 0);
}

void Monster_move::SetMoveTarget(const std::vector<glm::vec3>& points, std::function<void(Monster_Base*)> onArrive) {
    std::vector<glm::vec3> p = points;
    // Spreads the marchers by up to 1.5 on x and z, but leaves the last point exact so arrival is
    // where the caller asked. Writing i + 1 < size also keeps an empty list from wrapping below
    // zero.
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        p[i].x += engine::Random::Range(-kPathJitter, kPathJitter);
        p[i].z += engine::Random::Range(-kPathJitter, kPathJitter);
    }
    doorStandWaitRun = false;
    Monster_Base* m = monster.get();
    if (p.empty()) {  // nowhere to go: arrived where it stands
        // Drops the old path and its arrival action before the new action runs, inside this call.
        StopPath();
        if (onArrive) onArrive(m);
        return;
    }
    Ai_Move::SetMoveTarget(p, [m, onArrive = std::move(onArrive)] {
        if (onArrive) onArrive(m);
    });
}

void Monster_move::WaitTime(float seconds, std::function<void(Monster_Base*)> onDone) {
    Monster_Base* m = monster.get();
    Ai_Move::WaitTime(seconds, [m, onDone = std::move(onDone)] {
        if (onDone) onDone(m);
    });
}

void Monster_move::PauseMove() {
    doorStandWaitRun = hasDoorStandBase = false;
    SetRoleState(AiState::idle);  // the idle state drops the path
}

void Monster_move::ContinueMove() {
    doorStandWaitRun = hasDoorStandBase = false;
    SetRoleState(MarchState());
    // With no points left, the body shows its march clip but stays in place.
    SetBeginMove(!targetLineList_vect3.empty());
}

void Monster_move::StopMoveShowRun() {
    StopPath();
    doorStandWaitRun = true;
    // Skipped when already marching, since SetAiAnimator starts a clip from its beginning.
    if (aiState != MarchState()) SetRoleState(MarchState());
}

void Monster_move::SetDoorStandBasePos(glm::vec3 p) {
    doorStandBasePos = glm::vec3(p.x, transform()->position().y, p.z);
    hasDoorStandBase = true;
    const int idx = monster ? monster->doorStandSlotIndex : -1;
    // Puts neighbours out of step: slot 4 gets 0.692. Without a slot the instance id serves, cut
    // to below 1000 to keep the phase small.
    wobblePhase = 0.173f * static_cast<float>(idx >= 0 ? idx : static_cast<int>(static_cast<long long>(gameObject()->GetInstanceID()) % 1000));
}

void Monster_move::TickDoorStandWobble() {
    if (!IsDoorStandWaiting() || !hasDoorStandBase) return;
    const float t = static_cast<float>(engine::Time::time());
    // Offsets the fixed base rather than the current position, so the sway never drifts.
    transform()->SetPosition(doorStandBasePos + glm::vec3(std::sin((t + wobblePhase) * 2.3f) * wobbleAmpX, 0.f,
                                                          std::sin((t + wobblePhase) * 1.7f + 0.6f) * wobbleAmpZ));
}

void Monster_move::PauseMoveForSkillCast() {
    // Remembers whether it was walking, so a monster that stood still before the cast stays put
    // after it.
    resumeMoveAfterSkillCast = beginMove;
    SetBeginMove(false);
    doorStandWaitRun = false;
}

void Monster_move::ResumeMoveAfterSkillCast() {
    if (!resumeMoveAfterSkillCast) return;
    resumeMoveAfterSkillCast = false;
    ContinueMove();
}

void Monster_move::ResumeShieldWalkToDoor() {
    if (beginMove) return;
    if (!targetLineList_vect3.empty()) {
        ContinueMove();
        return;
    }
    // No path is left, so a new approach starts from here, provided it has a door and holds a
    // place there.
    if (monster && monster->monsterBattle && monster->monsterBattle->curTarger_door && monster->doorStandSlotIndex >= 0)
        monster->monsterBattle->GoToDoorStandPos(transform()->position());
}

void Monster_move::Update() {
    // The door sway does not depend on this update: Monster_NormalAtk::Step drives it.
    if (!beginMove && !wait) {  // waiting at the door or striking: out of the walk till it moves
        SetUpdateWanted(false);
        return;
    }
    if (monster && monster->_die()) return;
    Step(engine::Time::deltaTime());
}

}  // namespace game
