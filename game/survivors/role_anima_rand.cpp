/*
 * Changes a working survivor's clip on a random timer and answers the strike event of chopping
 * clips. BeginRandAnimat fills the list, plays a clip at once and asks for updates; Update then
 * feeds the frame time to Tick, which picks again once the drawn time has passed. The begin flag
 * is the single switch: when it is cleared, the next Update takes the component out of the update
 * walk. The strike handlers register by event name on their own game object.
 */
#include "game/survivors/role_anima_rand.h"

#include <fmt/format.h>

#include "engine/anim/animation_events.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/survivors/role_base.h"
#include "game/survivors/role_bone_col.h"

namespace game {

void RoleAnima_Rand::OnInit(Role_Base* r, engine::anim::Animator* animator) {
    role = r;
    animat = animator;
    animaNames.clear();
    begin = false;
}

void RoleAnima_Rand::BeginRandAnimat(std::string_view first, std::string_view second) {
    animaNames.resize(2);  // the names keep their storage from one job to the next
    animaNames[0].assign(first);
    animaNames[1].assign(second);
    begin = true;
    SetUpdateWanted(true);
    RandAnimat();
}

void RoleAnima_Rand::RandAnimat() {
    randTime = engine::Random::Range(3.f, 5.f);
    curTime = 0;
    if (animaNames.empty()) return;
    // The upper bound is not drawn, so two names give index 0 or 1, and the same clip may come up
    // twice in a row.
    const int i = engine::Random::Range(0, static_cast<int>(animaNames.size()));
    animaIndex = i;
    if (animat) animat->Play(animaNames[static_cast<std::size_t>(i)], 0);
}

void RoleAnima_Rand::Tick(float dt) {
    if (!begin) return;  // stopped: nothing below would change
    Role_Base* r = role.get();
    if (!r) return;
    // Leaving the working state ends the variation; returning to work doesn't revive it without a
    // new BeginRandAnimat.
    if (r->workState() != WorkState::working) {
        begin = false;
        return;
    }
    // Harvesting freezes the timer: stopped at 2 s of 4, it has 2 s left to run afterwards.
    if (r->harvest) return;
    curTime += dt;
    if (curTime >= randTime) RandAnimat();
}

void RoleAnima_Rand::Update() {
    // Stopped, it leaves the walk until BeginRandAnimat starts it again.
    if (!begin) {
        SetUpdateWanted(false);
        return;
    }
    Tick(engine::Time::deltaTime());
}

void HeroRoleAnimatEvent::OnInit(Role_Base* r) {
    roleBase = r;
    // A pooled model is handed out again: its one answer to the strike stays one.
    auto& events = engine::anim::AnimationEvents::Of(gameObject());
    events.RemoveOwner(this);
    events.Add("PlayChopTreeAnim", this, [this](const engine::anim::AnimationEvent&) { PlayChopTreeAnim(); });
}

void HeroRoleAnimatEvent::PlayChopTreeAnim() {
    if (Role_Base* r = roleBase.get())
        if (auto& fn = RoleBoneCol::chopTree()) fn(*r);
}

void NullRoleAnimatEvent::Awake() {
    // The empty handler gives the event a listener that does nothing.
    engine::anim::AnimationEvents::Of(gameObject()).Add("PlayChopTreeAnim", this, [](const engine::anim::AnimationEvent&) {});
}

void DbgRedispatch::Log(const std::string& msg) {
    if (On) engine::Log::Info("[DBG-Redispatch] " + msg);
}

void DbgRedispatch::Log(const Role_Base* r, const std::string& msg) {
    if (!On || !r) return;
    engine::Log::Info(fmt::format("{0} ws={1} curIn={2} dismiss={3} to={4} | {5} | {6}", r->gameObject()->name(),
                                  WorkStateName(r->workState()), static_cast<int>(r->curInRooom),
                                  r->DismissRooom != nullptr, r->curToRooom ? "room" : "",
                                  r->aiMove ? "mover" : "aiMove=null", msg));
}

}  // namespace game
