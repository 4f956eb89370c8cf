/*
 * Moves an object along a list of points and runs one countdown, each with a continuation.
 * SetMoveTarget and WaitTime store the work and wake the mover; Update then calls Step, which
 * advances the path first and the countdown second. When either ends, its flag is cleared before
 * its callback runs, so the callback can start the next path or wait. The counters arrivedSet_ and
 * waitSet_ must be raised wherever a callback is set or cleared, since they show whether the
 * running callback was replaced.
 */
#include "game/state/ai_move.h"

#include <glm/geometric.hpp>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace game {

// For a frame of 0.02 s this gives a step of 0.04 when walking and 0.1 otherwise.
float Ai_Move::MoveSpeed() const { return aiState == AiState::walk ? 2.f : 5.f; }

void Ai_Move::OnInit(engine::GameObject* model) {
    inRoom = false;
    SetWaiting(false);
    waitAction = nullptr;
    ++waitSet_;
    aiState = AiState::idle;
    SetBeginMove(false);
    targetLineList_vect3.clear();
    // Room for a long walk from the start, so the walker's first long paths do not grow it.
    targetLineList_vect3.reserve(32);
    arrivedAction = nullptr;
    ++arrivedSet_;
    m_curIndex = 0;
    targetPosList.clear();
    curAni_animator = nullptr;
    if (model) {
        if (auto* a = model->GetComponent<engine::anim::Animator>())
            curAni_animator = a;
        else
            curAni_animator = model->GetComponentInChildren<engine::anim::Animator>(true);
    }
}

void Ai_Move::SetRoleState(AiState state) {
    // Idle also cancels the path without calling its callback; a running countdown goes on.
    if (state == AiState::idle) {
        SetBeginMove(false);
        targetLineList_vect3.clear();
        arrivedAction = nullptr;
        ++arrivedSet_;
    }
    aiState = state;
    SetAiAnimator(state);
}

void Ai_Move::SetMoveTarget(engine::Transform* point, MoveAction callback) {
    targetPosList.clear();
    // A null point leaves the path empty, and Step does not walk an empty path, so the callback is
    // not called.
    if (point) targetPosList.push_back(point->position());
    SetMoveTarget(targetPosList, std::move(callback));
}

void Ai_Move::SetMoveTarget(const std::vector<glm::vec3>& points, MoveAction callback) {
    targetLineList_vect3 = points;
    m_curIndex = 0;
    arrivedAction = std::move(callback);
    ++arrivedSet_;
    // The gait is chosen here; changing inRoom during the path does not change it.
    aiState = inRoom ? AiState::walk : AiState::run;
    SetWaiting(false);
    SetBeginMove(true);
    SetPlayerDir();
    SetAiAnimator(aiState);
}

void Ai_Move::SetMoveTarget(const std::vector<engine::Ref<engine::Transform>>& points, MoveAction callback) {
    targetPosList.clear();
    // Null points are skipped and the path joins the remaining ones.
    for (const auto& p : points)
        if (p) targetPosList.push_back(p->position());
    SetMoveTarget(targetPosList, std::move(callback));
}

void Ai_Move::InterruptPathForReroute() {
    SetWaiting(false);
    waitAction = nullptr;
    ++waitSet_;
    targetLineList_vect3.clear();
    arrivedAction = nullptr;
    ++arrivedSet_;
    SetBeginMove(false);
}

void Ai_Move::StopAllState() {
    InterruptPathForReroute();
    aiState = AiState::idle;
    SetAiAnimator(AiState::idle);
}

void Ai_Move::WaitTime(float seconds, MoveAction callback) {
    // Replaces an earlier wait without calling its callback. With zero or negative seconds the
    // callback runs at the next Step.
    waitAction = std::move(callback);
    ++waitSet_;
    SetWaiting(true);
    waitTime = seconds;
}

void Ai_Move::PlayIfPresent(std::string_view state) {
    engine::anim::Animator* a = curAni_animator.get();
    if (!a || !a->controller()) return;
    if (a->HasState(0, state)) a->Play(state, 0);
}

void Ai_Move::SetAiAnimator(AiState state) {
    switch (state) {
        case AiState::idle: PlayIfPresent("Idle"); break;
        case AiState::walk: PlayIfPresent("walk"); break;
        case AiState::run: PlayIfPresent("run"); break;
        case AiState::sit: PlayIfPresent("sit"); break;
        case AiState::atk1: PlayIfPresent("Act"); break;
        // States without a case, such as die or sleep, leave the current animation playing.
        default: break;
    }
}

void Ai_Move::SetAiAnimator(const std::string& stateName) { PlayIfPresent(stateName); }

void Ai_Move::SetPlayerDir() {
    if (m_curIndex < 0 || m_curIndex >= static_cast<int>(targetLineList_vect3.size())) return;
    const glm::vec3 p = targetLineList_vect3[static_cast<std::size_t>(m_curIndex)];
    engine::Transform* t = transform();
    // Uses the mover's own height, so it turns on the spot without tilting towards higher or lower
    // points.
    const glm::vec3 look{p.x, t->position().y, p.z};
    // A point straight above, below or at the mover gives no direction to face, so the old facing
    // stays.
    if (glm::length(look - t->position()) > 1e-5f) t->LookAt(look);
    roatV3 = look;
}

void Ai_Move::GetNextTargetPos() {
    const int n = static_cast<int>(targetLineList_vect3.size());
    // Clamps to the last point. The list must not be empty, or the index would become -1; Step
    // checks this before calling.
    if (m_curIndex >= n) m_curIndex = n - 1;
    m_nextPoint = targetLineList_vect3[static_cast<std::size_t>(m_curIndex)];
}

void Ai_Move::MoveToTarget() {
    GetNextTargetPos();
    engine::Transform* t = transform();
    const float step = engine::Time::deltaTime() * MoveSpeed();
    StepTowards(t, step);
}

void Ai_Move::StepTowards(engine::Transform* t, float step) {
    const glm::vec3 pos = t->position();
    const glm::vec3 d = m_nextPoint - pos;
    const float remaining = glm::length(d);
    glm::vec3 np;
    // The zero test also keeps the division below from dividing by zero. With 0.08 left and a step
    // of 0.1 the mover lands exactly on the point.
    if (remaining == 0.f || (step >= 0.f && remaining <= step))
        np = m_nextPoint;
    else
        np = pos + d / remaining * step;
    t->SetPosition(np);
    // Closer than 0.2 counts as reached: with 0.25 left, a step of 0.1 leaves 0.15, so the mover
    // goes on to the next point or stops there.
    if (glm::length(np - m_nextPoint) >= kArriveDistance) return;
    if (m_curIndex < static_cast<int>(targetLineList_vect3.size()) - 1) {
        ++m_curIndex;
        SetPlayerDir();
        return;
    }
    // The path is cleared before the callback; done afterwards, this would wipe a path the
    // callback had just set.
    targetLineList_vect3.clear();
    SetBeginMove(false);
    m_curIndex = 0;
    if (arrivedAction) {
        // The callback may start a new path (which replaces arrivedAction): it is called moved
        // out (no copy of what it holds) and put back unless the call set another.
        const std::uint32_t set = arrivedSet_;
        MoveAction cb = std::move(arrivedAction);
        arrivedAction = nullptr;
        cb();
        // If the callback called SetMoveTarget, the counter has moved on, say from 5 to 6, and the
        // new callback is kept.
        if (arrivedSet_ == set) arrivedAction = std::move(cb);
    }
    // Arrival does not change aiState, so a mover goes on playing walk or run until someone sets
    // another state, as NavWalk::OnLegDone does.
    if (aiState == AiState::idle) SetAiAnimator(AiState::idle);
}

void Ai_Move::Step(float dt) {
    if (beginMove && !targetLineList_vect3.empty()) {
        // A state such as sit set during a path does not stop it; the mover goes back to its gait.
        if (aiState != AiState::walk && aiState != AiState::run) {
            aiState = inRoom ? AiState::walk : AiState::run;
            SetAiAnimator(aiState);
        }
        GetNextTargetPos();
        StepTowards(transform(), dt * MoveSpeed());
    }
    // Runs after the path step, so a wait started by an arrival callback already loses this frame:
    // 0.5 s with a dt of 0.1 leaves 0.4.
    if (wait) {
        waitTime -= dt;
        if (waitTime <= 0.f) {
            SetWaiting(false);
            if (waitAction) {
                const std::uint32_t set = waitSet_;
                MoveAction cb = std::move(waitAction);
                waitAction = nullptr;
                cb();
                if (waitSet_ == set) waitAction = std::move(cb);
            }
        }
    }
}

void Ai_Move::Update() {
    // Most movers stand still most of the time: with no path and no countdown there is nothing
    // to step, so the mover leaves the walk until SetBeginMove or SetWaiting gives it work.
    if (!beginMove && !wait) {
        // Skips the per-frame call only; the mover's fields stay as they are.
        SetUpdateWanted(false);
        return;
    }
    Step(engine::Time::deltaTime());
}

}  // namespace game
