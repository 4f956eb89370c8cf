/*
 * Answers a request for a rewarded video by running one of the caller's two callbacks. PlayAd
 * tries an injected player first, then the mode, then the ads-removed flag, and only then puts up
 * a timed screen whose component runs the reward. Mode and player sit in one function-local static
 * that the setters change, and Register exposes PlayAd through StateHooks.
 */
#include "game/services/ad_player.h"

#include <memory>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/state/game_data_mgr.h"
#include "game/state/state_hooks.h"

namespace game {

namespace {

struct AdState {
    AdPlayer::Mode mode = AdPlayer::Mode::Simulated;
    AdPlayer::Player player;
};

AdState& State() {
    static AdState s;
    return s;
}

// The simulated video: a dark screen with a label, gone after kVideoSeconds of unscaled time.
class SimulatedAdVideo : public engine::Behaviour {
public:
    std::string placement;
    AdPlayer::Result onSuccess;
    float left = AdPlayer::kVideoSeconds;

    void Update() override {
        // Unscaled time keeps the countdown independent of the game's time scale. With 0.25 s
        // frames, left goes 0.75, 0.5, 0.25, 0 and the fourth frame ends the video.
        left -= engine::Time::unscaledDeltaTime();
        if (left > 0.f) return;
        // Taken out before Destroy so the reward runs from a local, not from a member of the
        // object being destroyed.
        AdPlayer::Result done = std::move(onSuccess);
        onSuccess = {};
        engine::Object::Destroy(gameObject());
        engine::Log::Info("AdPlayer: video " + placement + " watched");
        if (done) done();
    }
};

void ShowSimulatedVideo(const std::string& placement, AdPlayer::Result onSuccess) {
    using engine::ui::UIFactory;
    engine::ui::Canvas* canvas = UIFactory::RootCanvas("AdVideo", 1000);
    engine::Transform* root = canvas->transform();
    auto* shade = UIFactory::Fill("Shade", root)->AddComponent<engine::ui::Image>();
    shade->SetColor({0, 0, 0, 0.85f});
    UIFactory::AddText("Label", root, "Video: " + placement, 36, {0, 0}, {600, 80});
    // Sits on the canvas object itself, so its Destroy targets the root of the shade and label.
    auto* video = canvas->gameObject()->AddComponent<SimulatedAdVideo>();
    video->placement = placement;
    video->onSuccess = std::move(onSuccess);
}

}  // namespace

void AdPlayer::PlayAd(const std::string& placement, Result onSuccess, Result onFail) {
    AdState& s = State();
    if (s.player) {
        // Shared because std::function may copy the lambda: every copy must see the same two
        // callbacks.
        auto success = std::make_shared<Result>(std::move(onSuccess));
        auto fail = std::make_shared<Result>(std::move(onFail));
        s.player(placement, [success, fail](bool ok) {
            Result& r = ok ? *success : *fail;
            // Both slots are emptied before the call, so done(true) followed by done(false) runs
            // onSuccess alone.
            Result run = std::move(r);
            *success = {};
            *fail = {};
            if (run) run();
        });
        return;
    }
    // Checked before the ads-removed flag, so these modes fail even for a player with free ads.
    switch (s.mode) {
        case Mode::Unavailable:
            engine::Log::Warning("AdPlayer: no video available for " + placement);
            if (onFail) onFail();
            return;
        case Mode::Failing:
            engine::Log::Warning("AdPlayer: the video for " + placement + " failed");
            if (onFail) onFail();
            return;
        case Mode::Simulated: break;
    }
    if (GameDataMgr::Ins()->GetFreeAds()) {  // ads removed: the reward without a video
        if (onSuccess) onSuccess();
        return;
    }
    engine::Log::Info("AdPlayer: video " + placement);
    ShowSimulatedVideo(placement, std::move(onSuccess));
}

void AdPlayer::SetMode(Mode mode) { State().mode = mode; }
AdPlayer::Mode AdPlayer::GetMode() { return State().mode; }
void AdPlayer::SetPlayerForTests(Player player) { State().player = std::move(player); }
// A simulated video already showing still pays out, since its callback lives in the component.
void AdPlayer::Reset() { State() = AdState{}; }

void AdPlayer::Register() {
    struct Hooks final : IStateRewardedVideoHooks {
        void PlayAd(const std::string& placement, std::function<void()> onSuccess, std::function<void()> onFail) override {
            AdPlayer::PlayAd(placement, std::move(onSuccess), std::move(onFail));
        }
    };
    // Static because StateHooks keeps a raw pointer to it after Register returns.
    static Hooks hooks;
    StateHooks::Get().rewardedVideo = &hooks;
}

}  // namespace game
