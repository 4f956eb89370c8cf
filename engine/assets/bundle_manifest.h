// The bundle manifest: every bundle file name and its direct dependencies.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::assets {

// Stored as the "AssetBundleManifest" entry of the manifest bundle:
// {"bundles": [{"name": "icons.u3d", "dependencies": ["common.u3d"]}, ...]}
class BundleManifest {
public:
    // Names outside [a-z0-9_.-] are dropped and listed in `problems` (they would become
    // paths); nullopt only when the JSON itself is unusable.
    static std::optional<BundleManifest> FromJson(const nlohmann::json& j, std::vector<std::string>* problems,
                                                  std::string* reason);
    nlohmann::json ToJson() const;

    void Add(std::string bundle, std::vector<std::string> dependencies);
    std::vector<std::string> GetAllAssetBundles() const;
    // Empty for an unknown bundle.
    const std::vector<std::string>& GetDirectDependencies(std::string_view bundle) const;
    bool Contains(std::string_view bundle) const;

    // First dependency cycle found, as a chain "a -> b -> a"; empty when there is none.
    std::string FindCycle() const;

private:
    std::map<std::string, std::vector<std::string>, std::less<>> deps_;
};

}  // namespace engine::assets
