// The streaming-assets folder and the bundle folder inside it.
#pragma once

#include <string>

namespace game {

class StreamingAssetsPath {
public:
    static std::string GetStreamingAssetPath();   // the app's streaming folder
    static std::string GetStreamingBundlePath();  // + "/AssetBundleRes"
    static std::string GetAssetBundleDirPath();   // + "/AssetBundleRes/Android/"
    static std::string GetRunTimePlatformName();  // "Android"
};

}  // namespace game
