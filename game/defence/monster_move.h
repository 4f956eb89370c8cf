// Monster_move: a monster's mover: it marches along its spawn route to the door, runs in place
// with a small wobble while it waits before the door, and plays the body's states.
//
// Stand-in until the shared path-following mover lands: the straight walk along the given points
// is MonsterWalker below (one straight step a frame towards the next point, facing it, the
// arrival callback at the last one, one countdown). Monster_move then derives from that mover and
// MonsterWalker goes.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}
namespace engine::anim {
class Animator;
}

namespace game {

class Monster_Base;

// The body states a monster plays.
enum class MonsterAiState : int { idle = 0, walk = 1, run = 2, die = 3, atk1 = 9, atk2 = 10, skill = 11 };

// The straight-line walk (stand-in for the shared mover).
class MonsterWalker : public engine::Behaviour {
public:
    MonsterAiState aiState = MonsterAiState::idle;
    bool beginMove = false;
    std::vector<glm::vec3> targetLineList_vect3;
    int m_curIndex = 0;
    std::function<void()> arrivedAction;
    engine::Ref<engine::anim::Animator> curAni_animator;
    bool wait = false;
    float waitTime = 0.f;
    std::function<void()> waitAction;

    static constexpr float kArriveDistance = 0.2f;

    virtual ~MonsterWalker() = default;
    virtual float MoveSpeed() const { return 1.f; }
    virtual void SetAiAnimator(MonsterAiState state) { (void)state; }
    void SetRoleState(MonsterAiState state);
    void StartPath(const std::vector<glm::vec3>& points, std::function<void()> onArrive);
    void StopPath();
    void StartWait(float seconds, std::function<void()> onDone);
    // One frame: the countdown, then one straight step.
    void Step(float dt);

protected:
    void PlayIfPresent(std::string_view state);
};

class Monster_move : public MonsterWalker {
public:
    engine::Ref<Monster_Base> monster;
    bool doorStandWaitRun = false;
    bool hasDoorStandBase = false;
    glm::vec3 doorStandBasePos{0.f};
    float wobblePhase = 0.f;
    bool resumeMoveAfterSkillCast = false;

    static constexpr float wobbleAmpX = 0.25f;
    static constexpr float wobbleAmpZ = 0.2f;
    static constexpr float kPathJitter = 1.5f;

    void OnInit(Monster_Base* m);
    float MoveSpeed() const override;
    void SetAiAnimator(MonsterAiState state) override;

    void SetMoveTarget(const std::vector<glm::vec3>& points, std::function<void(Monster_Base*)> onArrive);
    void WaitTime(float seconds, std::function<void(Monster_Base*)> onDone);
    void PauseMove();
    void ContinueMove();
    void StopMoveShowRun();
    bool IsDoorStandWaiting() const { return doorStandWaitRun && !beginMove; }
    void SetDoorStandBasePos(glm::vec3 p);
    void TickDoorStandWobble();
    void EndDoorStandWait() { doorStandWaitRun = false; }
    void ClearDoorStandBase() { hasDoorStandBase = false; }
    void PauseMoveForSkillCast();
    void ResumeMoveAfterSkillCast();
    void ResumeShieldWalkToDoor();

    void Update() override;
};

}  // namespace game
