// AnimLibrary: the game's animation clips by key and animator controllers by name, filled from
// bundles ("<key>.anim" and "<name>.controller" text entries, written by the packer's animclip
// and controller entry types) or directly. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"

namespace engine::assets {
class AssetBundle;
}

namespace engine::anim {

inline constexpr std::string_view kClipEntrySuffix = ".anim";
inline constexpr std::string_view kControllerEntrySuffix = ".controller";

class AnimLibrary {
public:
    static AnimLibrary& Instance();

    // A later clip or controller of the same key replaces the earlier one.
    void AddClip(std::string key, AnimationClipPtr clip);
    void AddController(AnimatorControllerPtr controller);
    // Parses a controller, resolving its clips from the library; unknown clips are logged.
    AnimatorControllerPtr AddControllerJson(const nlohmann::json& j, std::string* error);
    // Every clip of the bundle, then every controller. Bad entries are logged with bundle,
    // entry and field and skipped. Returns how many were taken.
    int AddFromBundle(assets::AssetBundle& bundle);

    AnimationClipPtr FindClip(std::string_view key) const;
    AnimatorControllerPtr FindController(std::string_view name) const;
    // Builds a controller the first time it is looked for and missing (controllers made in code
    // from clips that become loadable only once the game's bundles are up). Tried once per name
    // until the next Clear.
    void SetControllerSource(std::string name, std::function<void()> build);
    // Whether the controller is there now (no source is asked).
    bool HasController(std::string_view name) const { return controllers_.find(name) != controllers_.end(); }
    // Clips whose key starts with `prefix`, by the clip's own name (a role's clip table).
    std::vector<std::pair<std::string, AnimationClipPtr>> ClipsUnder(std::string_view prefix) const;

    // Bumped on every addition, so an animator waiting for its controller looks again.
    std::uint32_t version() const { return version_; }
    void Clear();

private:
    std::map<std::string, AnimationClipPtr, std::less<>> clips_;
    std::map<std::string, AnimatorControllerPtr, std::less<>> controllers_;
    std::map<std::string, std::function<void()>, std::less<>> sources_;
    mutable std::set<std::string, std::less<>> sourcesTried_;
    std::uint32_t version_ = 1;
};

}  // namespace engine::anim
