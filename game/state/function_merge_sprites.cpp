/*
 * Loads sprites by bundle and asset name and puts them on UI images, with shortcuts for quality
 * frames and for resource icons in three sizes. Each request ends in the LoadSprite overload
 * without an image, which asks the assets loader and reports failures. The lambdas refer to locals
 * of the calling frames, so this works only while loads answer before returning.
 */
#include "game/state/function_merge_sprites.h"

#include "engine/core/log.h"
#include "engine/render/asset_sprite.h"
#include "game/config/tables.h"
#include "game/framework/assets/assets_loader_mgr.h"

namespace game {

// Loads answer before they return (IAssetsLoader), so the steps below hold what they need by
// address: a bubble or an output effect showing its icon boxes no copy of the names or the callback.
void FunctionMergeSprites::LoadSprite(Image* image, const std::string& abName, const std::string& assetName,
                                      std::function<void()> callback) {
    // A null image is allowed: the sprite is then not shown, but the callback still runs once the
    // load succeeds.
    const engine::Ref<Image> target = image;
    LoadSprite(abName, assetName, [&target, &callback](SpritePtr s) {
        if (target) target->SetSprite(engine::render::FromAsset(s));
        if (callback) callback();
    });
}

void FunctionMergeSprites::LoadSprite(const std::string& abName, const std::string& assetName,
                                      std::function<void(SpritePtr)> callback) {
    // Gathers three references behind one address, so the lambda captures a single reference. The
    // struct lives in this frame and must not be used after the function returns.
    struct Asked {
        const std::string& abName;
        const std::string& assetName;
        const std::function<void(SpritePtr)>& then;
    } asked{abName, assetName, callback};
    AssetsLoaderMgr::Ins()->LoadTexture(abName, assetName, [&asked](SpritePtr s) {
        if (!s) {
            engine::Log::Error("Load " + asked.abName + " _ " + asked.assetName + " 失败");
            // Returning here also skips the caller's callback in the image overload, since that
            // callback is called from inside the lambda passed as then.
            return;
        }
        if (asked.then) asked.then(std::move(s));
    });
}

const char* FunctionMergeSprites::QualityBgSpriteName(int quality) {
    static const char* names[] = {"Cell_100_Gary", "Cell_100_Green", "Cell_100_Blue",
                                  "Cell_100_Pop",  "Cell_100_Yellow", "Cell_100_Red"};
    // Qualities count from 1, so quality 1 reads names[0] and quality 6 reads names[5]. Anything
    // else gives null, which callers must test before using it as a name.
    return quality >= 1 && quality <= 6 ? names[quality - 1] : nullptr;
}

void FunctionMergeSprites::SetQualityBgSprite(Image* image, int quality) {
    const char* name = QualityBgSpriteName(quality);
    if (!name) {
        engine::Log::Error("品质ID错误");
        return;
    }
    LoadSprite(image, "Cell_100", name);
}

namespace {
void IconSized(engine::ui::Image* image, const char* bundle, const std::string& icon) {
    FunctionMergeSprites::LoadSprite(image, bundle, icon);
    // Has to follow the load, because the native size is that of the sprite now on the image.
    // After a failed load it still runs, on whatever the image showed before.
    if (image) image->SetNativeSize();
}
}  // namespace

void FunctionMergeSprites::SetResIcon_SmallIcon(Image* image, const std::string& iconName) {
    IconSized(image, "BuildMaterial_SmallIcon", iconName);
}
void FunctionMergeSprites::SetResIcon_SmallIcon(Image* image, int resId) {
    IconSized(image, "BuildMaterial_SmallIcon", ResourceType_ExcleData::GetDataByID(resId).icon);
}
void FunctionMergeSprites::SetResIcon_MiddleIcon(Image* image, const std::string& iconName) {
    IconSized(image, "BuildMaterial_MiddleIcon", iconName);
}
void FunctionMergeSprites::SetResIcon_MiddleIcon(Image* image, int resId) {
    IconSized(image, "BuildMaterial_MiddleIcon", ResourceType_ExcleData::GetDataByID(resId).icon);
}
void FunctionMergeSprites::SetResIcon_LargeIcon(Image* image, const std::string& iconName) {
    IconSized(image, "BuildMaterial_LargeIcon", iconName);
}
void FunctionMergeSprites::SetResIcon_LargeIcon(Image* image, int resId) {
    IconSized(image, "BuildMaterial_LargeIcon", ResourceType_ExcleData::GetDataByID(resId).icon);
}

}  // namespace game
