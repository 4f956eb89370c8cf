// ResTipsMgr: plays resource gain effects and brings the top resource bar back after them.
#pragma once

#include <functional>
#include <optional>

#include "game/framework/util/singleton.h"

namespace game {

class ResTipsMgr : public ProcessSingleton<ResTipsMgr> {
public:
    static constexpr float TopResResumeAfterGetResDelay = 1.65f;

    // Plays one gain effect and (re)schedules the top-bar resume 1.65 s of game time later.
    // The callback runs when the effect ends, and also when the effect screen cannot be opened.
    void PlayGetResEff(int resId, int addNum, std::function<void()> callback);
    void DelayedResumeTopResAfterTips();

    // Advances game time for the scheduled resume.
    void Tick(float dt);
    bool ResumePending() const { return resumeIn_.has_value(); }

private:
    bool getResEff_Panel = false;  // the gain-effect screen has been found
    std::optional<float> resumeIn_;
};

}  // namespace game
