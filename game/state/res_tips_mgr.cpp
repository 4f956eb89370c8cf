/*
 * Keeps a single countdown for the top bar: every gain restarts it, and Tick must be called with
 * elapsed game time for it to run out and trigger the resume.
 */
#include "game/state/res_tips_mgr.h"

#include "engine/core/log.h"
#include "game/state/state_hooks.h"

namespace game {

void ResTipsMgr::PlayGetResEff(int resId, int addNum, std::function<void()> callback) {
    // A follow-up that runs before this call returns sees no resume pending.
    resumeIn_.reset();
    auto* effect = StateHooks::Get().gainEffect.get();
    if (!getResEff_Panel && effect) getResEff_Panel = effect->EnsureGainEffectPanel();
    if (getResEff_Panel && effect) {
        effect->Play(resId, addNum, callback ? std::move(callback) : std::function<void()>([] {}));
    } else {
        engine::Log::Error("ResTipsMgr: 未能打开 GetResEff_Panel 界面！");
        // The caller's follow-up (a reward list, a purchase flow) must not hang on a missing effect.
        if (callback) callback();
    }
    // Set on the failure path too. A gain 1 s after another moves the resume to 2.65 s after the
    // first.
    resumeIn_ = TopResResumeAfterGetResDelay;
}

void ResTipsMgr::DelayedResumeTopResAfterTips() {
    if (auto* effect = StateHooks::Get().gainEffect.get()) effect->ResumeTopResAfterTips();
}

void ResTipsMgr::Tick(float dt) {
    if (!resumeIn_) return;
    *resumeIn_ -= dt;
    if (*resumeIn_ <= 0.0f) {
        // Cleared first, so a countdown started during the resume call is kept.
        resumeIn_.reset();
        DelayedResumeTopResAfterTips();
    }
}

}  // namespace game
