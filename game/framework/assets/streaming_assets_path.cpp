#include "game/framework/assets/streaming_assets_path.h"

#include "engine/platform/paths.h"

namespace game {

// Asked each time rather than kept, so a test that moves the streaming folder is followed.
std::string StreamingAssetsPath::GetStreamingAssetPath() {
    return engine::platform::StreamingAssetsPath().string();
}

std::string StreamingAssetsPath::GetStreamingBundlePath() {
    return GetStreamingAssetPath() + "/AssetBundleRes";
}

std::string StreamingAssetsPath::GetAssetBundleDirPath() {
    return GetStreamingBundlePath() + "/" + GetRunTimePlatformName() + "/";
}

std::string StreamingAssetsPath::GetRunTimePlatformName() {
    return "Android";
}

}  // namespace game
