// Loaded language data (TranstionData) and its loader (TranstionLoader).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/config/seam.h"

namespace game {

// One language: sheet key → its lines, line n at index n-1.
struct TranstionData {
    std::unordered_map<int, std::vector<std::string>> transtionDataDic;

    // Reads {"transtionDataDic": {"44": ["…", …], …}}. A bad sheet key or a line that is not text
    // is skipped (a bad line keeps its place as ""), each noted in *skipped. nullopt with *reason
    // when the text is not such an object at all.
    static std::optional<TranstionData> Parse(std::string_view json, std::string* reason,
                                              std::vector<std::string>* skipped = nullptr);
};

inline constexpr const char* kLanguageAssetFolder = "ExcleGeneratedRes/LanguageJsonDatas";
inline constexpr const char* kLanguageAssetSuffix = "_Language_JsonFile";
inline constexpr std::size_t kMaxLanguageAssetBytes = 16u << 20;

class TranstionLoader {
public:
    // Text of a built-in resource by path, or nullopt when it is missing.
    using TextSource = std::function<std::optional<std::string>(const std::string& path)>;
    // Where language assets come from: the built-in resources once the asset loader has started.
    // "TranstionLoader::textSource"; default: the built-in language texts.
    static FnSeam<std::optional<std::string>(const std::string& path)>& textSource();

    explicit TranstionLoader(std::string loadName) : loadTranstionCountryName(std::move(loadName)) {}
    std::optional<TranstionData> LoadTranstionText() const;

    static std::string AssetPath(const std::string& loadName) {
        return std::string(kLanguageAssetFolder) + "/" + loadName + kLanguageAssetSuffix;
    }

    std::string loadTranstionCountryName;
};

}  // namespace game
