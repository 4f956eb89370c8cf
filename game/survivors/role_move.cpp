/*
 * Steers a walking role by wrapping the base mover: a new target first goes through Ai_Move, then
 * the path generation is noted, then the walk or run clip is refreshed. Callbacks that want the
 * role are turned into plain ones that look the owner up when they fire, not when they are set. An
 * ownerless hero takes a separate route, looping between idle points on its own timer and skipping
 * the usual clip choice.
 */
#include "game/survivors/role_move.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "game/state/global_buff_mgr.h"
#include "game/survivors/path_calc_mgr_vk.h"

namespace game {

float Role_Move::MoveSpeed() const {
    IPathRole* role = ai();
    // The office hero's mover has no owner: it moves like a hero.
    if (!role || role->IsHero()) return 2.f;
    return GlobalBuffMgr::GetBuffed(BuffEffectType::SurvivorMoveSpeed_3, Ai_Move::MoveSpeed());
}

// Called after the base has taken the target, so the number kept on the route is the manager's
// current one for this role at that point. Without an owner nothing is recorded.
void Role_Move::RecordGeneration() {
    if (IPathRole* role = ai())
        role->route().pathMoveGenAtActivePath = PathCalcMgr_VK::Ins()->GetRoleMoveGeneration(role);
}

void Role_Move::SetMoveTarget(engine::Transform* point, MoveAction callback) {
    Ai_Move::SetMoveTarget(point, std::move(callback));
    RecordGeneration();
    SyncMoveAnimator();
}

void Role_Move::SetMoveTarget(const std::vector<glm::vec3>& points, MoveAction callback) {
    Ai_Move::SetMoveTarget(points, std::move(callback));
    RecordGeneration();
    SyncMoveAnimator();
}

// An empty callback stays empty, so the base gets no action instead of a wrapper around nothing.
// The mover is checked again on arrival, and the role passed on can be null if its behaviour has
// gone by then.
MoveAction Role_Move::Wrap(RoleAction callback) {
    if (!callback) return nullptr;
    engine::Ref<Role_Move> self = this;
    return [self, cb = std::move(callback)]() {
        if (self) cb(self->ai());
    };
}

void Role_Move::SetMoveTarget(engine::Transform* point, RoleAction callback) {
    SetMoveTarget(point, Wrap(std::move(callback)));
}

void Role_Move::SetMoveTarget(const std::vector<glm::vec3>& points, RoleAction callback) {
    SetMoveTarget(points, Wrap(std::move(callback)));
}

void Role_Move::WaitTime(float seconds, RoleAction callback) {
    engine::Ref<Role_Move> self = this;
    Ai_Move::WaitTime(seconds, [self, cb = std::move(callback)]() {
        if (self && cb) cb(self->ai());
    });
}

void Role_Move::InterruptPathForReroute() {
    // Pending requests are invalidated before the base drops the current path, so an answer to an
    // older request does not count for the new route.
    if (IPathRole* role = ai()) PathCalcMgr_VK::Ins()->InvalidatePendingPathsForRole(role);
    Ai_Move::InterruptPathForReroute();
}

void Role_Move::StopAllState() {
    InterruptPathForReroute();
    // Set by hand because SetAiAnimator only plays a clip; a leftover walk here would be replayed
    // by ContinueMove.
    aiState = AiState::idle;
    SetAiAnimator(AiState::idle);
}

void Role_Move::OnInit(IPathRole* role, engine::GameObject* model) {
    ai_ = role;
    // ai() hands out the role only while this reference holds, so a role without a worker
    // behaviour counts as no owner.
    aiLife_ = role ? role->WorkerBehaviour() : nullptr;
    isHeroRole22 = false;
    Ai_Move::OnInit(model);
}

void Role_Move::OnInit_HeroRole22(engine::GameObject* model, const std::vector<engine::Ref<engine::Transform>>& points) {
    idlePos = points;
    heroIdleTargetPos.clear();
    for (const auto& p : points)
        if (p) heroIdleTargetPos.push_back(p->position());
    isHeroRole22 = true;
    curAni_animator = model ? model->GetComponent<engine::anim::Animator>() : nullptr;
    inRoom = true;
    // Comes last, since wandering at once uses the points, the flag and the animator set above.
    HeroRole22_WanderOnce();
}

void Role_Move::HeroRole22_WanderOnce() {
    if (idlePos.empty()) return;
    SetAiAnimator(AiState::walk);
    const int k = engine::Random::Range(0, static_cast<int>(idlePos.size()));
    engine::Ref<Role_Move> self = this;
    SetMoveTarget(idlePos[static_cast<std::size_t>(k)].get(), MoveAction([self]() {
        if (!self) return;
        self->SetAiAnimator(AiState::idle);
        // Rests 3 to 10 seconds, then picks again; the same point can come up twice running.
        self->Ai_Move::WaitTime(engine::Random::Range(3.f, 10.f), [self]() {
            if (self) self->HeroRole22_WanderOnce();
        });
    }));
}

void Role_Move::StopMove() { SetBeginMove(false); }

void Role_Move::ContinueMove() {
    SetBeginMove(true);
    if (aiState == AiState::walk || aiState == AiState::run) SetAiAnimator(aiState);
}

void Role_Move::SyncMoveAnimator() {
    if (beginMove && (aiState == AiState::walk || aiState == AiState::run)) SetAiAnimator(aiState);
}

engine::anim::Animator* Role_Move::ResolveAnimatorForState(AiState) { return curAni_animator.get(); }

void Role_Move::SetAiAnimator_hero22(AiState state) {
    switch (state) {
        case AiState::idle: PlayIfPresent("Idle"); break;
        case AiState::walk: PlayIfPresent("walk"); break;
        case AiState::run: PlayIfPresent("run"); break;
        case AiState::sit: PlayIfPresent("sit"); break;
        default: break;
    }
}

void Role_Move::SetAiAnimator(AiState state) {
    if (isHeroRole22) {
        SetAiAnimator_hero22(state);
        return;
    }
    engine::anim::Animator* a = ResolveAnimatorForState(state);
    if (!a || !a->gameObject()->activeInHierarchy()) return;
    if (state == AiState::sleep) {
        a->speed = engine::Random::Range(0.6f, 1.2f);  // sleepers do not breathe in step
        PlayIfPresent("sleep");
        return;
    }
    // Undoes the random sleeping pace, which would otherwise carry over into the next clip.
    a->speed = 1.f;
    IPathRole* role = ai();
    switch (state) {
        case AiState::idle: PlayIfPresent("Idle"); break;
        // Carrying is read only at this call, so a walker that picks something up keeps its clip
        // until the state is played again.
        case AiState::walk: PlayIfPresent(role && role->IsCarrying() ? "duanzou" : "walk"); break;
        case AiState::run: PlayIfPresent(!role || role->IsHero() ? "walk" : "run"); break;
        case AiState::sit: PlayIfPresent("sit"); break;
        case AiState::eat: PlayIfPresent("chifan"); break;
        case AiState::sleep2: PlayIfPresent("sleep2"); break;
        case AiState::atk1: PlayIfPresent("开火"); break;
        case AiState::atk_guide: PlayIfPresent("Atk"); break;
        default: break;
    }
}

}  // namespace game
