// AnimationClip: authored keyframes (position, rotation, scale, alpha, sprite) for one object
// and its children, with a length, a wrap mode and named events, read from our JSON clip format.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "engine/render/sprite.h"

namespace engine::anim {

enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };

struct Vec3Key {
    float t = 0;
    glm::vec3 v{0.f};
};
struct FloatKey {
    float t = 0;
    float v = 0;
};
struct SpriteKey {
    float t = 0;
    std::string name;
    mutable render::SpritePtr sprite;  // resolved on first use
};

// A named call at a normalised time of the clip (0..1), raised by the Animator to the handlers
// registered under `fn` on the animated object.
struct ClipEvent {
    float t = 0;
    std::string fn;
    std::string arg;
};

// Keys for one object: the animated object itself (path "") or a child by path ("Body/Head").
struct ClipTrack {
    std::string path;
    std::vector<Vec3Key> position, rotation, scale;  // local; rotation in Euler degrees
    std::vector<FloatKey> alpha;
    std::vector<SpriteKey> sprite;
};

class AnimationClip {
public:
    std::string name;
    float length = 0;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<ClipTrack> tracks;
    std::vector<ClipEvent> events;  // sorted by t; ties keep their authored order

    // Parses one clip. On failure: nothing, and `error` names the field at fault.
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& j, std::string* error);
    static std::shared_ptr<AnimationClip> FromText(std::string_view text, std::string* error);

    // How sprite names become sprites (default: the sprite library).
    static void SetSpriteResolver(std::function<render::SpritePtr(const std::string&)> resolver);
    static render::SpritePtr ResolveSprite(const std::string& name);
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

// Linear interpolation between keys (held before the first and after the last).
glm::vec3 Sample(const std::vector<Vec3Key>& keys, float t);
float Sample(const std::vector<FloatKey>& keys, float t);
// The key in force at t (the last one not after t).
const SpriteKey* SampleSprite(const std::vector<SpriteKey>& keys, float t);

std::optional<WrapMode> WrapModeFromName(std::string_view name);

}  // namespace engine::anim
