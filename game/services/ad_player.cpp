#include "game/services/ad_player.h"

#include "engine/core/log.h"
#include "game/state/game_data_mgr.h"

namespace game {

void AdPlayer::PlayAd(const std::string& placement, const std::function<void()>& onSuccess,
                      const std::function<void()>& onFail) {
    if (GameDataMgr::Ins().GetFreeAds()) {
        engine::Log::Info("AdPlayer: " + placement + " without a video (ads removed)");
        if (onSuccess) onSuccess();
        return;
    }
    switch (mode) {
        case Mode::Succeed:
            engine::Log::Info("AdPlayer: " + placement + " watched (simulated video)");
            if (onSuccess) onSuccess();
            return;
        case Mode::Unavailable: engine::Log::Warning("AdPlayer: no video for " + placement); return;
        case Mode::Fail:
            engine::Log::Warning("AdPlayer: the video of " + placement + " was not watched through");
            if (onFail) onFail();
            return;
    }
}

}  // namespace game
