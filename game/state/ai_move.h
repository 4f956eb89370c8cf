// Ai_Move: the mover every survivor, hero and monster carries. It walks its object along the
// points it is given, one straight step a frame (no path finding of its own), faces each next
// point, calls its arrival callback at the last one, runs one countdown, and plays the body's
// looped animation for its state. Role_Move (survivors) and Monster_move (monsters) derive from
// it; it lives here, below both, so either can.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/inline_function.h"
#include "engine/core/object.h"

namespace engine {
class Transform;
class GameObject;
}
namespace engine::anim {
class Animator;
}

namespace game {

enum class AiState : int {
    idle = 0,
    walk = 1,
    run = 2,
    die = 3,
    sit = 4,
    eat = 5,
    sleep = 6,
    sleep2 = 7,
    drink = 8,
    atk1 = 9,
    atk2 = 10,
    skill = 11,
    atk_guide = 12,
};

// An arrival or wait continuation: inline, big enough for a role's continuation (RoleAction,
// 128 bytes of captures) wrapped with the walker's handle and role.
using MoveAction = engine::InlineFunction<void(), 160>;

// Whether a mover follows a path, or runs its countdown. Anyone reads it; only Ai_Move sets it
// (SetBeginMove / SetWaiting), and setting it brings the mover back into the update walk, which
// a mover with neither leaves.
class MoverFlag {
public:
    MoverFlag() = default;
    MoverFlag(const MoverFlag&) = default;
    operator bool() const { return on_; }

private:
    friend class Ai_Move;
    MoverFlag& operator=(const MoverFlag&) = default;
    bool on_ = false;
};

class Ai_Move : public engine::Behaviour {
public:
    AiState aiState = AiState::idle;
    bool inRoom = false;     // indoors: a path is walked, not run
    MoverFlag beginMove;  // a path is being followed
    std::vector<glm::vec3> targetLineList_vect3;
    glm::vec3 m_nextPoint{0.f};
    int m_curIndex = 0;
    MoveAction arrivedAction;
    engine::Ref<engine::anim::Animator> curAni_animator;
    MoverFlag wait;  // the countdown runs
    float waitTime = 0.f;
    MoveAction waitAction;
    std::vector<glm::vec3> targetPosList;  // scratch: scene points turned into a path
    float idleTime = 0.f;
    glm::vec3 RotationVtr3{0.f};
    glm::vec3 roatV3{0.f};  // the last look-at point

    // Units per second: 2 walking, 5 otherwise.
    virtual float MoveSpeed() const;
    // Ready for (re)use on `model`: still, idle, the model's animator (or the first below it).
    virtual void OnInit(engine::GameObject* model);
    virtual void SetRoleState(AiState state);
    virtual void SetMoveTarget(engine::Transform* point, MoveAction callback);
    virtual void SetMoveTarget(const std::vector<glm::vec3>& points, MoveAction callback);
    virtual void SetMoveTarget(const std::vector<engine::Ref<engine::Transform>>& points,
                               MoveAction callback);
    // Drops the path and the countdown; the state and its animation stay.
    virtual void InterruptPathForReroute();
    virtual void StopAllState();
    virtual void WaitTime(float seconds, MoveAction callback);
    virtual void SetAiAnimator(AiState state);

    void SetPlayerDir();
    void MoveToTarget();
    void GetNextTargetPos();
    // Plays a named state on the base layer when there is an animator.
    void SetAiAnimator(const std::string& stateName);

    // The per-frame step (Update calls it with the frame time; tests and benches call it).
    void Step(float dt);
    void Update() override;

    // The frame distance below which a point counts as reached.
    static constexpr float kArriveDistance = 0.2f;

protected:
    // The only writers of beginMove and wait: either set wakes the mover (its Update runs from
    // this frame's walk on if its place in the walk is still ahead, else from the next frame).
    void SetBeginMove(bool on) {
        beginMove.on_ = on;
        if (on) SetUpdateWanted(true);
    }
    void SetWaiting(bool on) {
        wait.on_ = on;
        if (on) SetUpdateWanted(true);
    }
    // Plays `state` when the animator exists and has it (a missing state is ignored).
    void PlayIfPresent(std::string_view state);
    // One straight step of `step` towards m_nextPoint; the arrival bookkeeping.
    void StepTowards(engine::Transform* t, float step);

private:
    // Bumped whenever arrivedAction / waitAction is set or cleared, so a callback run moved out
    // can tell whether it set another.
    std::uint32_t arrivedSet_ = 0, waitSet_ = 0;
};

}  // namespace game
