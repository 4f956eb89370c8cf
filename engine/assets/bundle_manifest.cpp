/*
 * Reads, holds and writes the list of bundles and what each one directly needs. FromJson filters
 * the names and passes accepted rows through Add into one sorted map, deps_, which the lookups,
 * ToJson and FindCycle read. Nothing here checks that a dependency is itself a listed bundle; an
 * unlisted one is treated as having no dependencies.
 */
#include "engine/assets/bundle_manifest.h"

#include "engine/assets/bundle_format.h"

#include <functional>

namespace engine::assets {

std::optional<BundleManifest> BundleManifest::FromJson(const nlohmann::json& j, std::vector<std::string>* problems,
                                                       std::string* reason) {
    auto note = [&](std::string p) {
        if (problems) {
            problems->push_back(std::move(p));
        }
    };
    // The contains test must come before j["bundles"]: on a const json object, operator[] requires
    // the key to exist.
    if (!j.is_object() || !j.contains("bundles") || !j["bundles"].is_array()) {
        if (reason) {
            *reason = "manifest has no \"bundles\" array";
        }
        return std::nullopt;
    }
    BundleManifest m;
    for (const auto& b : j["bundles"]) {
        if (!b.is_object() || !b.contains("name") || !b["name"].is_string()) {
            note("a manifest row has no name");
            continue;
        }
        std::string name = b["name"].get<std::string>();
        if (!IsSafeBundleFileName(name)) {
            note("bundle name not allowed: only a-z 0-9 _ . - may be used");
            continue;
        }
        std::vector<std::string> deps;
        // A bad dependency is dropped on its own and the row stays. A "dependencies" value that is
        // no array counts as none, without a note.
        if (b.contains("dependencies") && b["dependencies"].is_array()) {
            for (const auto& d : b["dependencies"]) {
                if (d.is_string() && IsSafeBundleFileName(d.get<std::string>())) {
                    deps.push_back(d.get<std::string>());
                } else {
                    note("dependency of " + name + " not allowed: only a-z 0-9 _ . - may be used");
                }
            }
        }
        m.Add(std::move(name), std::move(deps));
    }
    return m;
}

nlohmann::json BundleManifest::ToJson() const {
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& [name, deps] : deps_) {
        rows.push_back({{"name", name}, {"dependencies", deps}});
    }
    return {{"bundles", rows}};
}

void BundleManifest::Add(std::string bundle, std::vector<std::string> dependencies) {
    // Adding a name again replaces its dependencies, so the last of two manifest rows with the
    // same name wins.
    deps_[std::move(bundle)] = std::move(dependencies);
}

std::vector<std::string> BundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> out;
    for (const auto& [name, _] : deps_) {
        out.push_back(name);
    }
    return out;
}

const std::vector<std::string>& BundleManifest::GetDirectDependencies(std::string_view bundle) const {
    // The result is a reference, so an unknown name needs an empty list that outlives the call.
    static const std::vector<std::string> kNone;
    auto it = deps_.find(bundle);
    return it == deps_.end() ? kNone : it->second;
}

bool BundleManifest::Contains(std::string_view bundle) const {
    return deps_.find(bundle) != deps_.end();
}

std::string BundleManifest::FindCycle() const {
    // Depth-first colouring; the grey path is the chain when a back edge shows up.
    std::map<std::string, int, std::less<>> colour;  // 0 white, 1 grey, 2 black
    std::vector<std::string> path;
    std::string found;
    std::function<bool(const std::string&)> visit = [&](const std::string& n) {
        colour[n] = 1;
        path.push_back(n);
        for (const auto& d : GetDirectDependencies(n)) {
            const int c = colour[d];
            if (c == 1) {
                std::string chain;
                bool on = false;
                for (const auto& p : path) {
                    // The path may lead into the cycle from outside, so the chain starts at d.
                    // With a -> b -> c -> b the path is a, b, c and d is b, which gives "b -> c ->
                    // b".
                    on = on || p == d;
                    if (on) {
                        chain += p + " -> ";
                    }
                }
                found = chain + d;
                return true;
            }
            if (c == 0 && visit(d)) {
                return true;
            }
        }
        path.pop_back();
        // Nothing reachable from n leads to a cycle, so it is not walked again when another bundle
        // shares it.
        colour[n] = 2;
        return false;
    };
    for (const auto& [name, _] : deps_) {
        if (colour[name] == 0 && visit(name)) {
            return found;
        }
    }
    return {};
}

}  // namespace engine::assets
