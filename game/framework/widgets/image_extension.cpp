/*
 * Changes an image's look through its material and fills it with icons from asset bundles. The
 * grey and silhouette effects give the image a material made from the matching shader, and
 * SetSpriteNormal takes it away again. The icon loaders turn an id, quality or enum value into a
 * bundle and sprite name and pass both to LoadInto, which sets the sprite when the loader calls
 * back. The two shader handles are the only changing state kept here between calls.
 */
#include "game/framework/widgets/image_extension.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/render/asset_sprite.h"
#include "engine/ui/ui_material.h"
#include "game/config/tables.h"
#include "game/framework/assets/assets_loader_mgr.h"

namespace game {

using engine::Log;
using engine::render::Material;
using engine::render::Shader;

namespace {
using Image = engine::ui::Image;
const Shader* grayShader = nullptr;
const Shader* silhouetteShader = nullptr;

// The image's material when it is made from `shader`; else a new one of its own.
engine::render::MaterialPtr OwnMaterial(Image* image, const Shader* shader) {
    engine::render::MaterialPtr m = engine::ui::GetMaterial(image);
    // Reusing a matching material keeps the properties already set on it, which is how
    // SetSpriteGray can tell that an image is grey. Going from silhouette to grey makes a new one,
    // because the shaders differ.
    if (!m || m->shader() != shader) {
        m = std::make_shared<Material>(shader);
        engine::ui::SetMaterial(image, m);
    }
    return m;
}
}  // namespace

const Shader* ImageExtension::GrayShader() {
    if (!grayShader) grayShader = Shader::Find("UI/ImageGreyShader");
    return grayShader;
}

const Shader* ImageExtension::SilhouetteShader() {
    if (!silhouetteShader) silhouetteShader = Shader::Find("UI/Silhouette");
    return silhouetteShader;
}

void ImageExtension::ResetShadersForTests() {
    grayShader = nullptr;
    silhouetteShader = nullptr;
}

Image* ImageExtension::SetSpriteGray(Image* image) {
    if (!image) {
        Log::Error("图片丢失！");
        return image;
    }
    const Shader* shader = GrayShader();
    if (!shader) {
        Log::Error("找不到置灰Shader");
        return image;
    }
    engine::render::MaterialPtr m = OwnMaterial(image, shader);
    // An image that is already grey skips the reapply and the masking work, so repeated calls cost
    // little.
    if (m->GetInt("_IsGray", 0) != -1) {
        m->SetInt("_IsGray", -1);
        if (auto* holder = image->GetComponent<engine::ui::UIMaterial>()) {
            holder->Apply();
            holder->RecalculateMasking();
        }
    }
    return image;
}

Image* ImageExtension::SetSpriteSilhouette(Image* image, const engine::Color& color) {
    if (!image) {
        Log::Error("图片丢失！");
        return image;
    }
    const Shader* shader = SilhouetteShader();
    if (!shader) {
        Log::Error("找不到剪影Shader");
        return image;
    }
    OwnMaterial(image, shader)->SetColor("_SilhouetteColor", color);
    if (auto* holder = image->GetComponent<engine::ui::UIMaterial>()) holder->Apply();
    return image;
}

Image* ImageExtension::SetSpriteSilhouette(Image* image, const std::string& colorStr) {
    // Both "FF0000" and "#FF0000" reach the parser as "#FF0000".
    const std::string text = !colorStr.empty() && colorStr.front() == '#' ? colorStr : "#" + colorStr;
    if (auto c = engine::ColorUtility::ParseHtmlString(text)) return SetSpriteSilhouette(image, *c);
    Log::Error("设置剪影错误，颜色转换失败");
    return image;
}

Image* ImageExtension::SetSpriteNormal(Image* image) {
    if (!image) {
        Log::Error("图片丢失！");
        return image;
    }
    engine::ui::SetMaterial(image, nullptr);
    return image;
}

void ImageExtension::LoadInto(Image* image, const std::string& bundle, const std::string& sprite) {
    engine::Ref<Image> target = image;
    // The callback holds a Ref and tests it before use, so an empty target is skipped. A null
    // image still sends the request, and the result is then dropped.
    AssetsLoaderMgr::Ins()->LoadTexture(bundle, sprite, [target](SpritePtr s) {
        if (target) target->SetSprite(engine::render::FromAsset(s));
    });
}

const char* ImageExtension::CellSpriteName(E_CellColorType c) {
    switch (c) {
        case E_CellColorType::Blue: return "Cell_100_Blue";
        case E_CellColorType::Gary: return "Cell_100_Gary";
        case E_CellColorType::Pop: return "Cell_100_Pop";
        case E_CellColorType::Yellow: return "Cell_100_Yellow";
    }
    return "";
}

void ImageExtension::Load_Cell_100(Image* image, E_CellColorType cellColor) {
    LoadInto(image, "Cell_100", CellSpriteName(cellColor));
}

void ImageExtension::LoadCellByQuality(Image* image, int resID) {
    const int quality = ResourceType_ExcleData::GetDataByID(resID).Quality;
    // Qualities start at 1 and do not follow the order of E_CellColorType, where Blue is 0, so
    // they are mapped one by one. Quality 2 loads Cell_100_Blue; one outside 1 to 4 logs an error
    // and leaves the image as it is.
    switch (quality) {
        case 1: Load_Cell_100(image, E_CellColorType::Gary); break;
        case 2: Load_Cell_100(image, E_CellColorType::Blue); break;
        case 3: Load_Cell_100(image, E_CellColorType::Pop); break;
        case 4: Load_Cell_100(image, E_CellColorType::Yellow); break;
        default: Log::Error("暂时没有配置"); break;
    }
}

void ImageExtension::Load_Mat_Small_Icon(Image* image, int matID) {
    LoadInto(image, "BuildMaterial_SmallIcon", ResourceType_ExcleData::GetDataByID(matID).icon);
}

void ImageExtension::Load_Mat_Middle_Icon(Image* image, int matID) {
    LoadInto(image, "BuildMaterial_MiddleIcon", ResourceType_ExcleData::GetDataByID(matID).icon);
}

void ImageExtension::Load_Mat_Large_Icon(Image* image, int matID) {
    LoadInto(image, "BuildMaterial_LargeIcon", ResourceType_ExcleData::GetDataByID(matID).icon);
}

void ImageExtension::Load_Monster_Small_HeadIcon(Image* image, int monsterID, const std::string& iconName) {
    const std::string name = !iconName.empty() ? iconName : EnemyBase_ExcleData::GetDataByID(monsterID).Monstercon;
    LoadInto(image, "MonsterHeadIcon", name);
}

void ImageExtension::Load_Monster_CellBG(Image* image, int quality) {
    // This scale differs from the one in LoadCellByQuality: 2 is Pop here and Blue there. Values
    // outside 1 to 3 are ignored without a log.
    const char* name = quality == 1 ? "Cell_68_Gary" : quality == 2 ? "Cell_68_Pop" : quality == 3 ? "Cell_68_Red" : nullptr;
    if (name) LoadInto(image, "MonsterCell", name);
}

void ImageExtension::LoadADTriggerEventIcon(Image* iconImg, ADTriggerEventType type, std::int16_t sizeType) {
    // The size picks the bundle and the event type picks the sprite, so the same sprite name has
    // to exist in all three bundles.
    const char* bundle = sizeType == 0 ? "AdEventLitter" : sizeType == 1 ? "AdEventSmall" : sizeType == 2 ? "AdEventBig" : "";
    const char* sprite = "";
    switch (type) {
        case ADTriggerEventType::AirSupply: sprite = "AirSupply"; break;
        case ADTriggerEventType::ProductIncrease: sprite = "ProductIncrease"; break;
        case ADTriggerEventType::Celebrate: sprite = "Celebrate"; break;
        case ADTriggerEventType::Broadcast: sprite = "Broadcast"; break;
    }
    LoadInto(iconImg, bundle, sprite);
}

const char* ImageExtension::BuildSpecIconName(BuildSpecIconTyle t) {
    // Entry i names enum value i, so the order, the bound of 11 and the sprite table below must
    // change together with the enum.
    static const char* names[] = {"CostTime",      "WorkUnlock",       "OutSleepEff", "SleepBedUnlock",
                                  "OutHealthyEff", "HealthyBedUnlock", "OutPopEff",   "DiscoverValue",
                                  "Hp",            "Skill",            "CarUnlock"};
    const int i = static_cast<int>(t);
    return i >= 0 && i < 11 ? names[i] : nullptr;
}

const char* ImageExtension::BuildSpecSpriteName(BuildSpecIconTyle t) {
    // The null at index 9 stands for Skill, which has no sprite.
    static const char* sprites[] = {"clock", "worker", "sleep", "sleepBed", "medical", "medicalBed",
                                    "broadcast", "explor", "hp", nullptr, "explorCar"};
    const int i = static_cast<int>(t);
    return i >= 0 && i < 11 ? sprites[i] : nullptr;
}

void ImageExtension::LoadBuildSpecIcon(Image* iconImg, BuildSpecIconTyle t) {
    // Skill logs twice: this message, then "Wrong Type:Skill" below. A number outside the enum,
    // such as 42, has no name and is logged as "Wrong Type:42".
    if (t == BuildSpecIconTyle::Skill) Log::Error("缺少图标");
    const char* sprite = BuildSpecSpriteName(t);
    if (!sprite) {
        const char* name = BuildSpecIconName(t);
        Log::Error(std::string("Wrong Type:") + (name ? name : std::to_string(static_cast<int>(t))));
        return;
    }
    LoadInto(iconImg, "BuildSpecIcon", sprite);
}

void ImageExtension::LoadBuildSpecIcon(Image* iconImg, const std::string& stringEnum) {
    std::string s = stringEnum;
    // Surrounding blanks are allowed, as enum parsing allows them.
    s.erase(0, s.find_first_not_of(" \t"));
    // With blank text both searches return npos: the erase above clears the string, and npos + 1
    // wraps to 0, so this one has nothing left to remove.
    s.erase(s.find_last_not_of(" \t") + 1);
    // True for an optional sign followed by at least one digit; the size test rejects a lone sign.
    const bool digits = !s.empty() && std::all_of(s.begin() + (s[0] == '-' || s[0] == '+' ? 1 : 0), s.end(),
                                                   [](unsigned char c) { return std::isdigit(c); }) &&
                        s.size() > (s[0] == '-' || s[0] == '+' ? 1u : 0u);
    // At most nine characters are converted, so even 999999999 fits an int and stoi does not
    // throw. "+5" gives HealthyBedUnlock, while "-3" goes on to the Wrong Type error. Longer
    // numbers match no name and end in the last error.
    if (digits && s.size() < 10) {
        LoadBuildSpecIcon(iconImg, static_cast<BuildSpecIconTyle>(std::stoi(s)));
        return;
    }
    // Names match whole and without regard to case: " hp " is trimmed to "hp", matches "Hp" at 8
    // and loads the sprite "hp". The loop must stop at the table's end, since std::string cannot
    // be built from the null returned beyond it.
    for (int i = 0; i < 11; ++i) {
        const std::string name = BuildSpecIconName(static_cast<BuildSpecIconTyle>(i));
        if (name.size() == s.size() && std::equal(name.begin(), name.end(), s.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            })) {
            LoadBuildSpecIcon(iconImg, static_cast<BuildSpecIconTyle>(i));
            return;
        }
    }
    Log::Error("枚举转换失败");
}

}  // namespace game
