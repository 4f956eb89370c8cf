#include "game/framework/assets/framework_asset_sources.h"

#include <mutex>
#include <set>

#include "engine/assets/asset_registry.h"
#include "engine/assets/asset_types.h"
#include "engine/assets/builtin_resources.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/framework/assets/assets_loader_mgr.h"
#include "game/framework/boot/game_conf_setting.h"

namespace game::framework_sources {
namespace {

// One log per asset that loads but cannot be decoded (the loader reports missing ones itself).
void ReportUndecodable(const std::string& kind, const std::string& name, const std::string& why) {
    static std::mutex mutex;
    static std::set<std::string> reported;
    std::lock_guard lock(mutex);
    if (reported.insert(kind + "/" + name).second) {
        engine::Log::Error("加载:" + name + ":" + name + " " + kind + "无法解码：" + why);
    }
}

}  // namespace

std::shared_ptr<engine::audio::AudioClip> LoadClip(const std::string& name) {
    std::shared_ptr<engine::audio::AudioClip> clip;
    AssetsLoaderMgr::Ins()->LoadAudioOfKind(engine::assets::AssetKind::AudioClip, name, name, [&](AssetPtr a) {
        auto raw = std::dynamic_pointer_cast<engine::assets::RawAsset>(a);
        if (!raw) return;
        std::string why;
        // A clip from a bundle keeps no bytes: the mixer's first use reads its entry again.
        engine::audio::AudioClip::Reader again;
        if (raw->stored)
            again = [stored = raw->stored]() -> std::optional<std::vector<std::uint8_t>> {
                std::string reason;
                auto bytes = stored->Read(&reason);
                if (!bytes) engine::Log::Error("声音 " + stored->Entry().name + " 无法再次读取：" + reason);
                return bytes;
            };
        clip = engine::audio::AudioClip::FromBytes(name, raw->bytes, &why, std::move(again));
        if (!clip) ReportUndecodable("声音", name, why);
        // The clip holds what it needs of the sound (the audio manager keeps the clip): the
        // bundle's copy need not wait for the next sweep.
        engine::assets::AssetRegistry::Release(raw.get());
    });
    return clip;
}

engine::GameObject* LoadTemplate(const std::string& name) {
    engine::GameObject* prefab = nullptr;
    AssetsLoaderMgr::Ins()->LoadPfefab(name, [&](engine::Transform* t) {
        if (t) prefab = t->gameObject();
    });
    return prefab;
}

std::optional<std::string> LoadBuiltinText(const std::string& path) {
    auto text = engine::assets::Resources::LoadText(path);
    if (!text) return std::nullopt;
    return text->text;
}

engine::ui::FontPtr LoadFont(const std::string& name);  // bundle = asset = name
engine::ui::FontPtr LoadFont(const std::string& name) {
    engine::ui::FontPtr font;
    AssetsLoaderMgr::Ins()->LoadAssetOfKind(engine::assets::AssetKind::Font, name, name, [&](AssetPtr a) {
        auto raw = std::dynamic_pointer_cast<engine::assets::RawAsset>(a);
        if (!raw) return;
        font = engine::ui::Font::FromBytes(std::make_shared<const std::vector<std::uint8_t>>(raw->bytes), name);
        if (!font) ReportUndecodable("字体", name, "not a font");
    });
    return font;
}

bool IsDebugGameModel() { return GameConfSetting::Inst().IsDebug(); }

}  // namespace game::framework_sources
