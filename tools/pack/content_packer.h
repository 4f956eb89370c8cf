// The content packer: turns content/ (and the generated art and sound) into the streaming folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tools::pack {

// The build's settings for the packed content (see cmake/build_config.cmake).
struct PackConfig {
    int dataKey = 0;          // 1..127
    std::string passPhrase;   // enciphers GameData0; >= 24 bytes
    std::string passPhrase2;  // enciphers GameData2, stored scrambled in GameData1
    std::filesystem::path sdkParamsJson;
    std::string gameModel = "Release";  // "Release" or "Debug"
};

struct PackOptions {
    std::filesystem::path contentDir;
    std::filesystem::path generatedDir;  // may be missing: then nothing generated is available
    std::filesystem::path outDir;        // the streaming folder, replaced whole on success
    PackConfig config;
    bool force = false;  // pack even when the inputs match the last pack
};

struct PackResult {
    bool ok = false;
    bool upToDate = false;            // nothing changed since the last pack; output untouched
    std::vector<std::string> errors;  // "<file>: <reason>", one per problem found
    std::vector<std::string> notices;
    std::size_t filesWritten = 0;
};

// Reads the packer's config JSON (written by CMake). nullopt with a reason.
std::optional<PackConfig> LoadPackConfig(const std::filesystem::path& file, std::string* reason);

// Checks everything first; on any error nothing is written and the old output stays.
PackResult Pack(const PackOptions& options);

// Where things go inside the streaming folder.
inline constexpr const char* kBundleDir = "AssetBundleRes/Android";
inline constexpr const char* kManifestFile = "Android";
inline constexpr const char* kManifestAsset = "AssetBundleManifest";

}  // namespace tools::pack
