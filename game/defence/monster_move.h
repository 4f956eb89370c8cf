// Monster_move: a monster's mover: it marches along its spawn route to the door, runs in place
// with a small wobble while it waits before the door, and plays the body's states. The walk
// itself is the shared mover Ai_Move (one straight step a frame towards the next point, facing
// it, the arrival callback at the last one, one countdown).
#pragma once

#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/object.h"
#include "game/state/ai_move.h"

namespace game {

class Monster_Base;

class Monster_move : public Ai_Move {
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

    using Ai_Move::OnInit;
    using Ai_Move::SetAiAnimator;
    void OnInit(Monster_Base* m);
    float MoveSpeed() const override;
    void SetAiAnimator(AiState state) override;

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
    // Stops the walk and drops its path, countdown and arrival action.
    void StopPath() { InterruptPathForReroute(); }

    void Update() override;

private:
    // Run at a speed of 2 or more, walk below.
    AiState MarchState() const { return MoveSpeed() >= 2.f ? AiState::run : AiState::walk; }
};

}  // namespace game
