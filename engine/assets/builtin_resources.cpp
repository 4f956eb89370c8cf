#include "engine/assets/builtin_resources.h"

#include "engine/assets/asset_registry.h"
#include "engine/core/log.h"
#include "engine/core/scene_loader.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/paths.h"

#include <optional>

namespace engine::assets {

namespace {

struct State {
    std::optional<std::filesystem::path> file;
    std::optional<Bytes> memory;
    std::shared_ptr<AssetBundle> bundle;
    bool tried = false;
    std::string openFailure;  // the container's own reason, kept for every later load
    std::string lastFailure;
};

State& S() {
    static State s;
    return s;
}

AssetBundle* Bundle() {
    State& s = S();
    if (s.tried) {
        return s.bundle.get();
    }
    s.tried = true;
    std::string reason;
    if (s.memory) {
        s.bundle = AssetBundle::FromMemory(std::string(kBuiltinResourcesFile), *s.memory, 0, &reason);
    } else {
        const auto path = s.file ? *s.file : engine::platform::StreamingAssetsPath() / kBuiltinResourcesFile;
        s.bundle = AssetBundle::Open(path, 0, &reason);
        if (!s.bundle) {
            s.openFailure = path.string() + ": " + reason;
            engine::Log::Error("built-in resources unavailable: " + s.openFailure);
        }
        return s.bundle.get();
    }
    if (!s.bundle) {
        s.openFailure = std::string(kBuiltinResourcesFile) + " (in memory): " + reason;
        engine::Log::Error("built-in resources unavailable: " + reason);
    }
    return s.bundle.get();
}

}  // namespace

std::shared_ptr<Asset> Resources::Load(std::string_view path, AssetKind kind) {
    AssetBundle* b = Bundle();
    State& s = S();
    if (!b) {
        s.lastFailure = s.openFailure;
        return nullptr;
    }
    std::string reason;
    auto asset = b->LoadAsset(path, kind, &reason);
    if (!asset) s.lastFailure = std::string(kBuiltinResourcesFile) + ": " + reason;
    return asset;
}

const std::string& Resources::LastFailure() { return S().lastFailure; }

std::shared_ptr<TextAsset> Resources::LoadText(std::string_view path) {
    return std::dynamic_pointer_cast<TextAsset>(Load(path, AssetKind::Text));
}

bool Resources::Exists(std::string_view path) {
    AssetBundle* b = Bundle();
    if (!b) {
        return false;
    }
    for (const auto& e : b->Entries()) {
        if (e.name == path) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> Resources::Paths(std::string_view prefix) {
    std::vector<std::string> out;
    if (AssetBundle* b = Bundle()) {
        for (const auto& e : b->Entries()) {
            if (e.name.compare(0, prefix.size(), prefix) == 0) {
                out.push_back(e.name);
            }
        }
    }
    return out;
}

std::optional<std::string> BuiltinSceneProblem(std::string_view name) {
    const std::string path = "Scenes/" + std::string(name);
    if (!Resources::Exists(path)) return std::nullopt;
    auto scene = std::dynamic_pointer_cast<SceneAsset>(Resources::Load(path, AssetKind::Scene));
    if (!scene) return path + ": " + Resources::LastFailure();
    const auto& j = scene->json;
    const bool ok = j.is_object() && j.contains("objects") && j["objects"].is_array();
    Resources::UnloadAsset(scene);
    if (!ok) return path + ": a scene needs an \"objects\" array";
    return std::nullopt;
}

int RegisterBuiltinScenes() {
    int n = 0;
    for (const auto& path : Resources::Paths("Scenes/")) {
        engine::SceneManager::RegisterScene(path.substr(7), [path](engine::Scene) {
            // Read on each load and let go afterwards: scenes are big and loaded rarely.
            auto scene = std::dynamic_pointer_cast<SceneAsset>(Resources::Load(path, AssetKind::Scene));
            if (!scene) {
                engine::Log::Error("加载:" + path + "错误！！");
                return;
            }
            engine::SceneLoader::BuildScene(scene->json, path);
        });
        ++n;
    }
    return n;
}

void Resources::ReleaseFromRegistry(const Asset* asset) {
    AssetRegistry::Release(asset);
}

void Resources::UseFile(const std::filesystem::path& file) {
    State& s = S();
    s = State{};
    s.file = file;
}

void Resources::UseMemory(Bytes container) {
    State& s = S();
    s = State{};
    s.memory = std::move(container);
}

void Resources::Reset() {
    S() = State{};
}

}  // namespace engine::assets
