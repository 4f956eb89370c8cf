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

// ---- the straight walk ----

void MonsterWalker::SetRoleState(MonsterAiState state) {
    if (aiState == state) return;
    aiState = state;
    SetAiAnimator(state);
}

void MonsterWalker::StartPath(const std::vector<glm::vec3>& points, std::function<void()> onArrive) {
    targetLineList_vect3 = points;
    m_curIndex = 0;
    arrivedAction = std::move(onArrive);
    beginMove = !targetLineList_vect3.empty();
    if (!beginMove && arrivedAction) {
        auto done = std::move(arrivedAction);
        arrivedAction = nullptr;
        done();
    }
}

void MonsterWalker::StopPath() {
    beginMove = false;
    targetLineList_vect3.clear();
    m_curIndex = 0;
    arrivedAction = nullptr;
}

void MonsterWalker::StartWait(float seconds, std::function<void()> onDone) {
    wait = true;
    waitTime = seconds;
    waitAction = std::move(onDone);
}

void MonsterWalker::Step(float dt) {
    if (wait) {
        waitTime -= dt;
        if (waitTime <= 0.f) {
            wait = false;
            if (auto done = std::move(waitAction)) {
                waitAction = nullptr;
                done();
            }
        }
    }
    if (!beginMove || m_curIndex >= static_cast<int>(targetLineList_vect3.size())) return;
    engine::Transform* t = transform();
    glm::vec3 pos = t->position();
    const glm::vec3 target = targetLineList_vect3[static_cast<std::size_t>(m_curIndex)];
    glm::vec3 d = target - pos;
    d.y = 0.f;
    const float dist = glm::length(d);
    const float step = MoveSpeed() * dt;
    if (dist > 1e-4f) t->SetRotation(glm::quatLookAt(d / dist, glm::vec3(0.f, 1.f, 0.f)));
    if (dist <= std::max(step, kArriveDistance)) {
        t->SetPosition(glm::vec3(target.x, pos.y, target.z));
        if (++m_curIndex >= static_cast<int>(targetLineList_vect3.size())) {
            beginMove = false;
            if (auto done = std::move(arrivedAction)) {
                arrivedAction = nullptr;
                done();
            }
        }
        return;
    }
    t->SetPosition(pos + d / dist * step);
}

void MonsterWalker::PlayIfPresent(std::string_view state) {
    if (curAni_animator && curAni_animator->HasState(0, state)) curAni_animator->PlayFromStart(state, 0);
}

// ---- the monster's mover ----

void Monster_move::OnInit(Monster_Base* m) {
    monster = m;
    curAni_animator = m->animator;
    StopPath();
    wait = false;
    doorStandWaitRun = hasDoorStandBase = resumeMoveAfterSkillCast = false;
    aiState = MonsterAiState::idle;
}

float Monster_move::MoveSpeed() const { return monster ? monster->moveSpeedMultiplierWithSlow() : 1.f; }

void Monster_move::SetAiAnimator(MonsterAiState state) {
    if (!monster || !monster->model || !curAni_animator) return;
    const bool shield = monster->useShieldWalkAnim;
    switch (state) {
        case MonsterAiState::idle: PlayIfPresent("Idle"); break;
        case MonsterAiState::walk: PlayIfPresent(shield ? "walk2" : "walk"); break;
        case MonsterAiState::run: PlayIfPresent(shield ? "run2" : "run"); break;
        case MonsterAiState::die: PlayIfPresent("Die"); break;
        case MonsterAiState::atk1:
        case MonsterAiState::atk2: PlayIfPresent("Act1"); break;
        case MonsterAiState::skill: PlayIfPresent("Act2"); break;
    }
}

void Monster_move::SetMoveTarget(const std::vector<glm::vec3>& points, std::function<void(Monster_Base*)> onArrive) {
    std::vector<glm::vec3> p = points;
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        p[i].x += engine::Random::Range(-kPathJitter, kPathJitter);
        p[i].z += engine::Random::Range(-kPathJitter, kPathJitter);
    }
    doorStandWaitRun = false;
    SetRoleState(MoveSpeed() >= 2.f ? MonsterAiState::run : MonsterAiState::walk);
    Monster_Base* m = monster.get();
    StartPath(p, [m, onArrive = std::move(onArrive)] {
        if (onArrive) onArrive(m);
    });
}

void Monster_move::WaitTime(float seconds, std::function<void(Monster_Base*)> onDone) {
    Monster_Base* m = monster.get();
    StartWait(seconds, [m, onDone = std::move(onDone)] {
        if (onDone) onDone(m);
    });
}

void Monster_move::PauseMove() {
    doorStandWaitRun = hasDoorStandBase = false;
    aiState = MonsterAiState::idle;
    StopPath();
}

void Monster_move::ContinueMove() {
    doorStandWaitRun = hasDoorStandBase = false;
    SetRoleState(MoveSpeed() >= 2.f ? MonsterAiState::run : MonsterAiState::walk);
    beginMove = m_curIndex < static_cast<int>(targetLineList_vect3.size());
}

void Monster_move::StopMoveShowRun() {
    StopPath();
    wait = false;
    waitAction = nullptr;
    doorStandWaitRun = true;
    SetRoleState(MoveSpeed() >= 2.f ? MonsterAiState::run : MonsterAiState::walk);
}

void Monster_move::SetDoorStandBasePos(glm::vec3 p) {
    doorStandBasePos = glm::vec3(p.x, transform()->position().y, p.z);
    hasDoorStandBase = true;
    const int idx = monster ? monster->doorStandSlotIndex : -1;
    wobblePhase = 0.173f * static_cast<float>(idx >= 0 ? idx : static_cast<int>(static_cast<long long>(gameObject()->GetInstanceID()) % 1000));
}

void Monster_move::TickDoorStandWobble() {
    if (!IsDoorStandWaiting() || !hasDoorStandBase) return;
    const float t = static_cast<float>(engine::Time::time());
    transform()->SetPosition(doorStandBasePos + glm::vec3(std::sin((t + wobblePhase) * 2.3f) * wobbleAmpX, 0.f,
                                                          std::sin((t + wobblePhase) * 1.7f + 0.6f) * wobbleAmpZ));
}

void Monster_move::PauseMoveForSkillCast() {
    resumeMoveAfterSkillCast = beginMove;
    beginMove = false;
    doorStandWaitRun = false;
}

void Monster_move::ResumeMoveAfterSkillCast() {
    if (!resumeMoveAfterSkillCast) return;
    resumeMoveAfterSkillCast = false;
    ContinueMove();
}

void Monster_move::ResumeShieldWalkToDoor() {
    if (beginMove) return;
    if (m_curIndex < static_cast<int>(targetLineList_vect3.size())) {
        ContinueMove();
        return;
    }
    if (monster && monster->monsterBattle && monster->monsterBattle->curTarger_door && monster->doorStandSlotIndex >= 0)
        monster->monsterBattle->GoToDoorStandPos(transform()->position());
}

void Monster_move::Update() {
    if (monster && monster->_die()) return;
    Step(engine::Time::deltaTime());
}

}  // namespace game
