// Role_Move: the mover of survivors and heroes. Over the base it runs at the survivor's buffed
// speed (heroes always 2), records which path request the path being walked answers, plays the
// survivors' own clips, and makes the manager-office hero wander between its idle points.
#pragma once

#include <functional>
#include <vector>

#include "game/state/ai_move.h"
#include "game/state/path_role.h"

namespace game {

class Role_Move : public Ai_Move {
public:
    // The survivor or hero that owns the mover; none for the manager-office hero.
    IPathRole* ai() const { return aiLife_ ? ai_ : nullptr; }
    bool isHeroRole22 = false;
    std::vector<engine::Ref<engine::Transform>> idlePos;
    std::vector<glm::vec3> heroIdleTargetPos;

    float MoveSpeed() const override;
    void SetMoveTarget(engine::Transform* point, MoveAction callback) override;
    void SetMoveTarget(const std::vector<glm::vec3>& points, MoveAction callback) override;
    using Ai_Move::SetMoveTarget;
    void InterruptPathForReroute() override;
    void StopAllState() override;
    void SetAiAnimator(AiState state) override;
    using Ai_Move::SetAiAnimator;

    void OnInit(IPathRole* role, engine::GameObject* model);
    using Ai_Move::OnInit;
    void OnInit_HeroRole22(engine::GameObject* model, const std::vector<engine::Ref<engine::Transform>>& points);
    void HeroRole22_WanderOnce();
    void SetMoveTarget(engine::Transform* point, RoleAction callback);
    void SetMoveTarget(const std::vector<glm::vec3>& points, RoleAction callback);
    void WaitTime(float seconds, RoleAction callback);
    using Ai_Move::WaitTime;
    void StopMove();
    void ContinueMove();
    void SyncMoveAnimator();
    engine::anim::Animator* ResolveAnimatorForState(AiState state);
    void SetAiAnimator_hero22(AiState state);

private:
    MoveAction Wrap(RoleAction callback);
    void RecordGeneration();
    IPathRole* ai_ = nullptr;
    engine::Ref<engine::Behaviour> aiLife_;
};

}  // namespace game
