// AdPlayer: rewarded videos. Stand-in until the rewarded-video flow lands: a simulated video.
// With ads removed the reward runs at once; otherwise a short "video" screen stays up about a
// second (unscaled time) and then the reward runs, so every ad-gated feature can be reached on
// the desktop. The screens reach it through StateHooks::rewardedVideo. `SetMode` makes videos unavailable or failing (tests, the developer console);
// `SetPlayerForTests` puts a fake player in the simulated one's place.
#pragma once

#include <functional>
#include <string>

namespace game {

class AdPlayer {
public:
    enum class Mode { Simulated, Unavailable, Failing };
    // Seconds the simulated video stays up.
    static constexpr float kVideoSeconds = 1.f;
    using Result = std::function<void()>;
    // A replacement player: it gets the placement and reports success (true) or failure once.
    using Player = std::function<void(const std::string& placement, std::function<void(bool)> done)>;

    // Plays a rewarded video for `placement` ("ad_AddBullet", "ad_BattleSuccess", ...); exactly
    // one of `onSuccess` and `onFail` runs, now or when the video ends.
    static void PlayAd(const std::string& placement, Result onSuccess, Result onFail = {});

    static void SetMode(Mode mode);
    static Mode GetMode();
    static void SetPlayerForTests(Player player);
    // Back to the simulated player in its normal mode.
    static void Reset();
    // Fills StateHooks::rewardedVideo, through which the screens ask for videos.
    static void Register();
};

}  // namespace game
