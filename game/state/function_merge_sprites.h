// The sprite, icon and quality-frame forms of the shared game helpers (FunctionMerge's
// LoadSprite, SetResIcon_* and SetQualityBgSprite), kept in their own unit.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/image.h"
#include "game/framework/assets/assets_bundle_loader.h"

namespace game {

class FunctionMergeSprites {
public:
    using Image = engine::ui::Image;

    // The image shows the sprite, then the callback. A missing sprite logs
    // "Load <ab> _ <asset> 失败" and calls nothing.
    static void LoadSprite(Image* image, const std::string& abName, const std::string& assetName,
                           std::function<void()> callback = {});
    static void LoadSprite(const std::string& abName, const std::string& assetName,
                           std::function<void(SpritePtr)> callback);

    // Qualities 1..6: "Cell_100_Gary", "_Green", "_Blue", "_Pop", "_Yellow", "_Red" from "Cell_100";
    // any other logs "品质ID错误" and leaves the image.
    static void SetQualityBgSprite(Image* image, int quality);
    static const char* QualityBgSpriteName(int quality);

    // Icon by name or by resource id (its `icon` column), then the image's native size.
    static void SetResIcon_SmallIcon(Image* image, const std::string& iconName);
    static void SetResIcon_SmallIcon(Image* image, int resId);
    static void SetResIcon_MiddleIcon(Image* image, const std::string& iconName);
    static void SetResIcon_MiddleIcon(Image* image, int resId);
    static void SetResIcon_LargeIcon(Image* image, const std::string& iconName);
    static void SetResIcon_LargeIcon(Image* image, int resId);
};

}  // namespace game
