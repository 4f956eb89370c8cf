// AdPlayer: the rewarded-video player. Stand-in until the advertisement flow lands: a simulated
// video that ends at once. With ads removed the reward runs at once too; `mode` makes videos
// unavailable or failing (tests), so ad-gated features stay reachable on desktop and headless.
#pragma once

#include <functional>
#include <string>

namespace game {

class AdPlayer {
public:
    enum class Mode { Succeed, Unavailable, Fail };
    static inline Mode mode = Mode::Succeed;
    // Plays the video of `placement`; `onSuccess` runs when it was watched through, `onFail`
    // (may be empty) when it was not.
    static void PlayAd(const std::string& placement, const std::function<void()>& onSuccess,
                       const std::function<void()>& onFail = {});
};

}  // namespace game
