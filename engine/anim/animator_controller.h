// AnimatorController: authored layers of named states, each state a clip with loop and speed;
// AnimatorOverrideController: a controller with some of its clips replaced by name (one per
// role kind, filled at run time). Both are shared between animators and read from JSON.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/animation_clip.h"

namespace engine::anim {

struct AnimatorStateDef {
    std::string name;
    std::string clipKey;   // the clip's library key as authored
    std::string clipName;  // what override sets match: the clip's own name, else the key's last part
    AnimationClipPtr clip; // null when the key was unknown: the state plays nothing
    bool loop = false;
    float speed = 1.f;
};

struct AnimatorLayerDef {
    std::string name;
    float weight = 1.f;
    int defaultState = -1;  // index into states, -1: none
    std::vector<AnimatorStateDef> states;
    int FindState(std::string_view state) const;
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorLayerDef> layers;

    // Resolves a clip key (null: unknown; the state is kept and plays nothing).
    using ClipLookup = std::function<AnimationClipPtr(const std::string& key)>;
    // Parses one controller. On failure: nothing, and `error` names the field at fault. A state
    // whose clip the lookup does not know is kept without a clip and listed in `missingClips`.
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& j, const ClipLookup& lookup,
                                                        std::string* error,
                                                        std::vector<std::string>* missingClips = nullptr);
    static std::shared_ptr<AnimatorController> FromText(std::string_view text, const ClipLookup& lookup,
                                                        std::string* error,
                                                        std::vector<std::string>* missingClips = nullptr);

    int FindLayer(std::string_view layer) const;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

class AnimatorOverrideController {
public:
    explicit AnimatorOverrideController(AnimatorControllerPtr base = nullptr) : base_(std::move(base)) {}

    const AnimatorControllerPtr& base() const { return base_; }
    void SetBase(AnimatorControllerPtr base);
    // Plays `clip` wherever the base plays the clip named `clipName`; null restores the base's.
    void Set(std::string_view clipName, AnimationClipPtr clip);
    AnimationClipPtr Get(std::string_view clipName) const;  // the override, or null
    // The clip a state of the base plays under this override.
    AnimationClipPtr ClipFor(const AnimatorStateDef& state) const;
    std::size_t overridesCount() const { return overrides_.size(); }
    // Bumped on every change; animators rebind their clips when it moves.
    std::uint32_t version() const { return version_; }

private:
    AnimatorControllerPtr base_;
    std::vector<std::pair<std::string, AnimationClipPtr>> overrides_;
    std::uint32_t version_ = 1;
};

}  // namespace engine::anim
