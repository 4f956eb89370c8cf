// Built-in resources by path (settings, tables, languages, parameter files, scenes).
#pragma once

#include "engine/assets/asset_bundle.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::assets {

// The file in the streaming folder that holds them. It is one of our containers read
// from offset 0: the data key lives inside it, so it cannot be offset by that key.
inline constexpr std::string_view kBuiltinResourcesFile = "BuiltinResources.shb";

// Opened on first use and kept. A missing or broken file is logged once; every load then
// answers nothing. Main thread only.
class Resources {
public:
    static std::shared_ptr<Asset> Load(std::string_view path, AssetKind kind = AssetKind::Any);
    static std::shared_ptr<TextAsset> LoadText(std::string_view path);
    static bool Exists(std::string_view path);
    // Frees a loaded resource now: the registry lets go and so does the caller's handle.
    template <class T>
    static void UnloadAsset(std::shared_ptr<T>& asset) {
        ReleaseFromRegistry(asset.get());
        asset.reset();
    }
    // Why the last load answered nothing, naming the file: "<path>: header checksum mismatch"
    // when the container cannot be opened, "<file>: entry cut short (file truncated)" for one
    // bad entry, "<file>: no such asset of that type". Empty before any failure.
    static const std::string& LastFailure();
    // Every path that starts with `prefix`, in stored order.
    static std::vector<std::string> Paths(std::string_view prefix);

    // Default: <streaming>/BuiltinResources.shb. Setting a file or bytes drops the open one.
    static void UseFile(const std::filesystem::path& file);
    static void UseMemory(Bytes container);
    static void Reset();  // back to the default file, reopened on next use

private:
    static void ReleaseFromRegistry(const Asset* asset);
};

// Why the built-in scene "Scenes/<name>" could not be built (unreadable entry, not JSON, no
// "objects" array), or nothing when it can or is not among the built-ins. Reads the scene and
// lets it go again; for the start-up check of the scenes a run cannot do without.
std::optional<std::string> BuiltinSceneProblem(std::string_view name);

// Makes every built-in "Scenes/<name>" loadable by SceneManager::LoadScene("<name>").
// Returns how many were registered.
int RegisterBuiltinScenes();

}  // namespace engine::assets
