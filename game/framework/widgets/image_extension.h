// ImageExtension: game icons into UI images (bundle and sprite name per icon family) and the
// normal, grey and silhouette looks of an image.
#pragma once

#include <cstdint>
#include <string>

#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/ui/image.h"
#include "game/config/ad_trigger_event_type.h"

namespace game {

enum class E_CellColorType { Blue = 0, Gary = 1, Pop = 2, Yellow = 3 };

enum class BuildSpecIconTyle {
    CostTime = 0,
    WorkUnlock = 1,
    OutSleepEff = 2,
    SleepBedUnlock = 3,
    OutHealthyEff = 4,
    HealthyBedUnlock = 5,
    OutPopEff = 6,
    DiscoverValue = 7,
    Hp = 8,
    Skill = 9,
    CarUnlock = 10,
};

class ImageExtension {
public:
    using Image = engine::ui::Image;

    // The built-in effects, looked up by name while not found.
    static const engine::render::Shader* GrayShader();
    static const engine::render::Shader* SilhouetteShader();
    // Forgets the handles so the next use looks again (tests).
    static void ResetShadersForTests();

    static Image* SetSpriteGray(Image* image);
    static Image* SetSpriteSilhouette(Image* image, const engine::Color& color);
    static Image* SetSpriteSilhouette(Image* image, const std::string& colorStr);
    static Image* SetSpriteNormal(Image* image);

    static void Load_Cell_100(Image* image, E_CellColorType cellColor);
    static void LoadCellByQuality(Image* image, int resID);
    static void Load_Mat_Small_Icon(Image* image, int matID);
    static void Load_Mat_Middle_Icon(Image* image, int matID);
    static void Load_Mat_Large_Icon(Image* image, int matID);
    static void Load_Monster_Small_HeadIcon(Image* image, int monsterID, const std::string& iconName);
    static void Load_Monster_CellBG(Image* image, int quality);
    static void LoadADTriggerEventIcon(Image* iconImg, ADTriggerEventType adTriggerEventType, std::int16_t sizeType);
    static void LoadBuildSpecIcon(Image* iconImg, BuildSpecIconTyle buildSpecIconTyle);
    static void LoadBuildSpecIcon(Image* iconImg, const std::string& stringEnum);

    static const char* CellSpriteName(E_CellColorType c);
    // The value's name, or nothing for a number outside the enumeration.
    static const char* BuildSpecIconName(BuildSpecIconTyle t);
    static const char* BuildSpecSpriteName(BuildSpecIconTyle t);

    // Asks the asset loader for one sprite and puts what it hands back into the image.
    static void LoadInto(Image* image, const std::string& bundle, const std::string& sprite);
};

}  // namespace game
