/*
 * Turns clip JSON into an AnimationClip and reads values out of its key lists at a given time.
 * FromText parses the text and hands it to FromJson, which checks each field it reads and gives up
 * on the whole clip at the first bad one, with an error naming the field. The sampling functions
 * do no sorting of their own: they rely on the time order that ReadKeys enforces. Sprite keys hold
 * names only, which ResolveSprite looks up separately.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace engine::anim {

namespace {
// A function-local static is built on first use, so the resolver can be set even during another
// file's static initialisation. It starts empty, which ResolveSprite tests for.
std::function<render::SpritePtr(const std::string&)>& Resolver() {
    static std::function<render::SpritePtr(const std::string&)> r;
    return r;
}

// Reads one key list of a track; `read` checks and stores the value, since its shape differs per
// key type. An absent member counts as success and leaves `out` empty. On failure `out` keeps the
// keys read so far, so the caller must drop the track.
template <class Key, class ReadValue>
bool ReadKeys(const nlohmann::json& track, const char* member, std::vector<Key>& out, const std::string& where,
              std::string* error, ReadValue read) {
    if (!track.contains(member)) return true;
    const nlohmann::json& arr = track[member];
    if (!arr.is_array()) {
        if (error) *error = where + "." + member + ": not an array";
        return false;
    }
    float last = -1.f;
    for (std::size_t i = 0; i < arr.size(); ++i) {
        const std::string at = where + "." + member + "[" + std::to_string(i) + "]";
        const nlohmann::json& k = arr[i];
        if (!k.is_object() || !k.contains("t") || !k["t"].is_number() || !k.contains("v")) {
            if (error) *error = at + ": a key needs \"t\" and \"v\"";
            return false;
        }
        Key key;
        key.t = k["t"].get<float>();
        // Equal times are allowed and make a jump: 0, 0.5, 0.5 passes, while 0.5, 0.2 fails at
        // index 1. The finite test comes first because NaN would slip through both comparisons.
        if (!std::isfinite(key.t) || key.t < 0.f || key.t < last) {
            if (error) *error = at + ".t: times must be finite, not negative and in order";
            return false;
        }
        last = key.t;
        if (!read(k["v"], key)) {
            if (error) *error = at + ".v: wrong value";
            return false;
        }
        out.push_back(std::move(key));
    }
    return true;
}

bool ReadVec3(const nlohmann::json& v, Vec3Key& k) {
    if (!v.is_array() || v.size() != 3) return false;
    for (int i = 0; i < 3; ++i) {
        if (!v[i].is_number()) return false;
        k.v[i] = v[i].get<float>();
        if (!std::isfinite(k.v[i])) return false;
    }
    return true;
}
}  // namespace

// Names match exactly, case included. An unknown name gives nullopt rather than Default, so that a
// typo is told apart from an explicit "default".
std::optional<WrapMode> WrapModeFromName(std::string_view name) {
    if (name == "once") return WrapMode::Once;
    if (name == "loop") return WrapMode::Loop;
    if (name == "pingpong") return WrapMode::PingPong;
    if (name == "clamp") return WrapMode::ClampForever;
    if (name == "default") return WrapMode::Default;
    return std::nullopt;
}

// `error` may be null, and is written only on failure. Members not looked up here are ignored, and
// key times are not compared with the clip's length.
std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& j, std::string* error) {
    auto fail = [&](const std::string& e) -> std::shared_ptr<AnimationClip> {
        if (error) *error = e;
        return nullptr;
    };
    if (!j.is_object()) return fail("clip: not a JSON object");
    auto clip = std::make_shared<AnimationClip>();
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
        return fail("name: missing");
    clip->name = j["name"].get<std::string>();
    if (!j.contains("length") || !j["length"].is_number()) return fail("length: missing");
    clip->length = j["length"].get<float>();
    if (!std::isfinite(clip->length) || clip->length < 0.f) return fail("length: negative or not finite");
    if (j.contains("wrapMode")) {
        // A value that is not a string takes the same path as an unknown name, so both give the
        // one error.
        auto w = j["wrapMode"].is_string() ? WrapModeFromName(j["wrapMode"].get<std::string>()) : std::nullopt;
        if (!w) return fail("wrapMode: one of once, loop, pingpong, clamp, default");
        clip->wrapMode = *w;
    }
    if (j.contains("tracks")) {
        if (!j["tracks"].is_array()) return fail("tracks: not an array");
        for (std::size_t i = 0; i < j["tracks"].size(); ++i) {
            const nlohmann::json& t = j["tracks"][i];
            const std::string where = "tracks[" + std::to_string(i) + "]";
            if (!t.is_object()) return fail(where + ": not an object");
            ClipTrack track;
            // Without a path the track keeps an empty one, which Animation::Resolve takes as the
            // animation's own transform.
            if (t.contains("path")) {
                if (!t["path"].is_string()) return fail(where + ".path: not a string");
                track.path = t["path"].get<std::string>();
            }
            std::string e;
            // The chain stops at the first list that fails, so `e` holds that list's message and
            // the half-filled track is never added.
            if (!ReadKeys(t, "position", track.position, where, &e, ReadVec3) ||
                !ReadKeys(t, "rotation", track.rotation, where, &e, ReadVec3) ||
                !ReadKeys(t, "scale", track.scale, where, &e, ReadVec3) ||
                !ReadKeys(t, "alpha", track.alpha, where, &e,
                          [](const nlohmann::json& v, FloatKey& k) {
                              if (!v.is_number()) return false;
                              k.v = v.get<float>();
                              return std::isfinite(k.v);
                          }) ||
                !ReadKeys(t, "sprite", track.sprite, where, &e, [](const nlohmann::json& v, SpriteKey& k) {
                    // Only the name is kept; no sprite is looked up here, so a clip can be parsed
                    // before its sprites are available.
                    if (!v.is_string() || v.get<std::string>().empty()) return false;
                    k.name = v.get<std::string>();
                    return true;
                }))
                return fail(e);
            clip->tracks.push_back(std::move(track));
        }
    }
    if (j.contains("events")) {
        if (!j["events"].is_array()) return fail("events: not an array");
        for (std::size_t i = 0; i < j["events"].size(); ++i) {
            const nlohmann::json& e = j["events"][i];
            const std::string where = "events[" + std::to_string(i) + "]";
            if (!e.is_object()) return fail(where + ": not an object");
            ClipEvent ev;
            if (!e.contains("t") || !e["t"].is_number()) return fail(where + ".t: missing");
            ev.t = e["t"].get<float>();
            // Event times are fractions of the clip, unlike key times: 0.5 in a clip of length 2
            // means time 1.
            if (!std::isfinite(ev.t) || ev.t < 0.f || ev.t > 1.f) return fail(where + ".t: a normalised time 0..1");
            if (!e.contains("fn") || !e["fn"].is_string() || e["fn"].get<std::string>().empty())
                return fail(where + ".fn: missing");
            ev.fn = e["fn"].get<std::string>();
            if (e.contains("arg")) {
                if (!e["arg"].is_string()) return fail(where + ".arg: not a string");
                ev.arg = e["arg"].get<std::string>();
            }
            clip->events.push_back(std::move(ev));
        }
        // Events may be written in any order, unlike keys. The stable sort keeps events with equal
        // times in their written order.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.t < b.t; });
    }
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::FromText(std::string_view text, std::string* error) {
    // With exceptions turned off, bad text yields a discarded value instead of a throw.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        if (error) *error = "clip: not JSON";
        return nullptr;
    }
    return FromJson(j, error);
}

void AnimationClip::SetSpriteResolver(std::function<render::SpritePtr(const std::string&)> resolver) {
    Resolver() = std::move(resolver);
}

render::SpritePtr AnimationClip::ResolveSprite(const std::string& name) {
    // A resolver that is set replaces the library entirely: when it returns null, the library is
    // not asked. Setting an empty function brings the library back.
    if (Resolver()) return Resolver()(name);
    return render::SpriteLibrary::Instance().Find(name);
}

// Holds the end values outside the keyed range and blends linearly inside it, each component on
// its own. Angles get no wrap-around: halfway from 350 to 10 is 180. An empty list gives zero, so
// callers must check for absent keys where zero would matter, as in a scale.
glm::vec3 Sample(const std::vector<Vec3Key>& keys, float t) {
    if (keys.empty()) return glm::vec3(0.f);
    if (t <= keys.front().t) return keys.front().v;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // The strict compare makes the last of several keys at one time win, except at the very
        // first time, where the front key is returned above. With keys 0 at t=0 and 10 at t=2,
        // t=0.5 gives f=0.25 and a value of 2.5.
        if (t < keys[i].t) {
            const Vec3Key& a = keys[i - 1];
            const Vec3Key& b = keys[i];
            const float span = b.t - a.t;
            const float f = span > 0.f ? (t - a.t) / span : 1.f;
            return a.v + (b.v - a.v) * f;
        }
    }
    return keys.back().v;
}

// Same rules as the vector overload. The zero for an empty list would read as fully transparent if
// used as an alpha.
float Sample(const std::vector<FloatKey>& keys, float t) {
    if (keys.empty()) return 0.f;
    if (t <= keys.front().t) return keys.front().v;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t < keys[i].t) {
            const FloatKey& a = keys[i - 1];
            const FloatKey& b = keys[i];
            const float span = b.t - a.t;
            const float f = span > 0.f ? (t - a.t) / span : 1.f;
            return a.v + (b.v - a.v) * f;
        }
    }
    return keys.back().v;
}

// Sprites step instead of blending: with keys at 0, 0.1 and 0.2, t=0.15 gives the one at 0.1.
// Before the first key the first still applies, and null means no keys. The pointer refers into
// `keys`, so it lasts only while that vector is unchanged.
const SpriteKey* SampleSprite(const std::vector<SpriteKey>& keys, float t) {
    const SpriteKey* out = keys.empty() ? nullptr : &keys.front();
    for (const SpriteKey& k : keys) {
        if (k.t > t) break;
        out = &k;
    }
    return out;
}

}  // namespace engine::anim
