/*
 * Turns a bundle name and an asset name into a running skeleton on the same game object. The load
 * calls end in Load, which fetches the data asset, parses it and gathers its sprites before it
 * touches the graphic, so a failed load leaves the graphic as it was. Playback goes through
 * Skeleton() on track 0. The component holds one completion callback at a time, so each call that
 * passes its own replaces the one before.
 */
#include "game/framework/widgets/skeletal_help_ui_graphic.h"

#include "engine/assets/asset_types.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/asset_sprite.h"
#include "game/framework/assets/assets_loader_mgr.h"
#include "game/framework/boot/game_conf_setting.h"

namespace game {

using engine::anim::SkeletonGraphic;

// Looks the graphic up on first use and adds one if the object has none, so the other methods call
// through the result without a null check.
SkeletonGraphic* SkeletalHelp_UIGraphic::Skeleton() {
    if (!m_skeletalGraphic) {
        m_skeletalGraphic = GetComponent<SkeletonGraphic>();
        if (!m_skeletalGraphic) m_skeletalGraphic = gameObject()->AddComponent<SkeletonGraphic>();
    }
    return m_skeletalGraphic.get();
}

void SkeletalHelp_UIGraphic::Start() {
    if (m_autoLoadSkeleton) LoadSkeleton();
}

void SkeletalHelp_UIGraphic::LoadSkeleton(std::function<void(SkeletonGraphic*)> callback) {
    if (m_bundleName.empty()) {
        engine::Log::Error(gameObject()->name() + ": 骨骼动画的AB包名为空 (skeleton bundle name is empty)");
        return;
    }
    // The fallback is written back to the field, so later loads see it too.
    if (m_assetName.empty()) m_assetName = m_bundleName;
    // Other modes return here without loading, and the callback is not called.
    if (GameConfSetting::Inst().resLoadModel == ResLoadModel::AssetBundleMode)
        LoadSkeletonDataAsset(m_bundleName, m_assetName, std::move(callback));
}

// Goes to the load in every mode; Load still picks the asset name by mode.
void SkeletalHelp_UIGraphic::LoadByAssetBundle(std::function<void(SkeletonGraphic*)> callback) {
    if (m_assetName.empty()) m_assetName = m_bundleName;
    LoadSkeletonDataAsset(m_bundleName, m_assetName, std::move(callback));
}

bool SkeletalHelp_UIGraphic::Load(const std::string& abName, const std::string& assetName) {
    std::shared_ptr<engine::assets::SkeletonDataAsset> raw;
    std::string requested;
    // The loader has to run the callback before LoadAsset returns: raw is a local captured by
    // reference and is tested straight after the call.
    auto ask = [&](const std::string& name) {
        requested = name;
        AssetsLoaderMgr::Ins()->LoadAsset<engine::assets::SkeletonDataAsset>(
            abName, name, [&raw](std::shared_ptr<engine::assets::SkeletonDataAsset> a) { raw = std::move(a); });
    };
    const bool bundles = GameConfSetting::Inst().resLoadModel == ResLoadModel::AssetBundleMode;
    std::string tried;
    if (bundles) {
        // "hero" is asked for as "hero_SkeletonData.asset".
        ask(assetName + "_SkeletonData.asset");
        tried = requested;
    } else {
        ask(assetName);
        tried = requested;
        // Second try under the suffixed name. For "hero" both misses are reported as "hero /
        // hero_SkeletonData".
        if (!raw) {
            ask(assetName + "_SkeletonData");
            tried += " / " + requested;
        }
    }
    const std::string where = gameObject()->name() + " 骨骼动画加载失败 ab=" + abName + " asset=" + tried;
    if (!raw) {
        engine::Log::Error(where);
        return false;
    }
    std::string error;
    auto data = engine::anim::SkeletonData::Parse(std::string_view(reinterpret_cast<const char*>(raw->bytes.data()),
                                                                   raw->bytes.size()),
                                                  &error);
    if (!data) {
        engine::Log::Error(where + " field=" + error);
        return false;
    }
    // Every attachment must exist in its sprite set before anything is shown.
    std::map<std::string, engine::render::SpritePtr> sprites;
    for (const auto& [field, name] : data->SpriteUses()) {
        // Several fields may use one sprite; it is loaded once, and a miss is reported with the
        // first field that named it.
        if (sprites.count(name)) continue;
        engine::render::SpritePtr sp;
        AssetsLoaderMgr::Ins()->LoadTexture(data->atlas, name, [&sp](SpritePtr s) { sp = engine::render::FromAsset(s); });
        if (!sp) {
            engine::Log::Error(where + " field=" + field + ": no sprite \"" + name + "\" in " + data->atlas);
            return false;
        }
        sprites[name] = sp;
    }
    SkeletonGraphic* g = Skeleton();
    g->skeletonDataAsset = data;
    // The resolver keeps its own copy of the map, since the local one ends with this call. The
    // unnamed first argument is ignored because every sprite came from data->atlas.
    g->spriteResolver = [sprites](const std::string&, const std::string& name) -> engine::render::SpritePtr {
        auto it = sprites.find(name);
        return it == sprites.end() ? nullptr : it->second;
    };
    // Comes last, so the graphic is rebuilt with the new data and resolver already set.
    g->Initialize(true);
    return true;
}

void SkeletalHelp_UIGraphic::LoadSkeletonDataAsset(const std::string& abName, const std::string& assetName,
                                                   std::function<void(SkeletonGraphic*)> callback) {
    // The callback runs only on success; a failure shows only in the log.
    if (Load(abName, assetName) && callback) callback(Skeleton());
}

void SkeletalHelp_UIGraphic::LoadSkeletonDataAsset(const std::string& abName, const std::string& assetName,
                                                   std::function<void()> callback) {
    if (Load(abName, assetName) && callback) callback();
}

void SkeletalHelp_UIGraphic::SetSkinName(const std::string& skinName) {
    // Set before Initialize, which rebuilds the graphic with the new skin name.
    Skeleton()->initialSkinName = skinName;
    Skeleton()->Initialize(true);
}

void SkeletalHelp_UIGraphic::PlayAnimation(const std::string& animationName, bool loop) {
    // Adds no completion listener and leaves m_completeAction as it is.
    Skeleton()->SetAnimation(0, animationName, loop);
}

void SkeletalHelp_UIGraphic::PlayAnimation(const std::string& animationName, bool loop,
                                           std::function<void()> completeAction) {
    // The name may live in the callback being replaced (once-then-loop passes its own): copy it.
    const std::string name = animationName;
    m_completeAction = std::move(completeAction);
    if (engine::anim::TrackEntry* e = Skeleton()->SetAnimation(0, name, loop)) {
        engine::Ref<SkeletalHelp_UIGraphic> self = this;
        // The listener reads m_completeAction when the track completes, not the callback given
        // when it was added.
        e->Complete.AddListener([self](engine::anim::TrackEntry* t) {
            if (self) self->OnTrackComplete(t);
        });
    }
}

void SkeletalHelp_UIGraphic::PlayOnceAndLoopAnimation(const std::string& onceAniName, const std::string& loopAniName,
                                                      std::function<void()> completeAction) {
    m_completeAction = completeAction;
    engine::Ref<SkeletalHelp_UIGraphic> self = this;
    // With "open" and "idle", the stored callback becomes this lambda; when "open" completes it
    // starts "idle" and stores completeAction, which therefore answers to "idle" completing, not
    // to "open".
    PlayAnimation(onceAniName, false, [self, loopAniName, completeAction] {
        if (self) self->PlayAnimation(loopAniName, true, completeAction);
    });
}

void SkeletalHelp_UIGraphic::SetEmptyAnimation() { Skeleton()->SetEmptyAnimation(0, 0.f); }

void SkeletalHelp_UIGraphic::SetStartAnimation(const std::string& animationName) {
    Skeleton()->startingAnimation = animationName;
}

// A graphic without data and an unknown name both log the same error and give 0.
float SkeletalHelp_UIGraphic::GetAnimationLenth(const std::string& animationName) {
    const engine::anim::AnimationClip* a =
        Skeleton()->skeletonDataAsset ? Skeleton()->skeletonDataAsset->FindAnimation(animationName) : nullptr;
    if (!a) {
        engine::Log::Error("找不到对应的动画名：" + animationName);
        return 0.f;
    }
    return a->length;
}

void SkeletalHelp_UIGraphic::OnTrackComplete(engine::anim::TrackEntry*) {
    // A completion that arrives while the object is inactive is dropped, not kept for later.
    if (gameObject()->activeInHierarchy() && m_completeAction) m_completeAction();
}

}  // namespace game
