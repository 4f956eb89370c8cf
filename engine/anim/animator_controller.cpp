#include "engine/anim/animator_controller.h"

#include <cmath>

namespace engine::anim {

int AnimatorLayerDef::FindState(std::string_view state) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindLayer(std::string_view layer) const {
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == layer) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& j, const ClipLookup& lookup,
                                                                 std::string* error,
                                                                 std::vector<std::string>* missingClips) {
    auto fail = [&](const std::string& e) -> std::shared_ptr<AnimatorController> {
        if (error) *error = e;
        return nullptr;
    };
    if (!j.is_object()) return fail("controller: not a JSON object");
    auto c = std::make_shared<AnimatorController>();
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
        return fail("name: missing");
    c->name = j["name"].get<std::string>();
    if (!j.contains("layers") || !j["layers"].is_array() || j["layers"].empty())
        return fail("layers: a non-empty array");
    for (std::size_t li = 0; li < j["layers"].size(); ++li) {
        const nlohmann::json& l = j["layers"][li];
        const std::string where = "layers[" + std::to_string(li) + "]";
        if (!l.is_object()) return fail(where + ": not an object");
        AnimatorLayerDef layer;
        layer.name = l.value("name", std::string("Layer ") + std::to_string(li));
        if (l.contains("name") && !l["name"].is_string()) return fail(where + ".name: not a string");
        if (l.contains("weight")) {
            if (!l["weight"].is_number()) return fail(where + ".weight: not a number");
            layer.weight = l["weight"].get<float>();
            if (!std::isfinite(layer.weight) || layer.weight < 0.f || layer.weight > 1.f)
                return fail(where + ".weight: 0..1");
        }
        if (!l.contains("states") || !l["states"].is_array()) return fail(where + ".states: not an array");
        for (std::size_t si = 0; si < l["states"].size(); ++si) {
            const nlohmann::json& s = l["states"][si];
            const std::string at = where + ".states[" + std::to_string(si) + "]";
            if (!s.is_object()) return fail(at + ": not an object");
            AnimatorStateDef st;
            if (!s.contains("name") || !s["name"].is_string() || s["name"].get<std::string>().empty())
                return fail(at + ".name: missing");
            st.name = s["name"].get<std::string>();
            if (layer.FindState(st.name) >= 0) return fail(at + ".name: \"" + st.name + "\" twice in the layer");
            if (!s.contains("clip") || !s["clip"].is_string() || s["clip"].get<std::string>().empty())
                return fail(at + ".clip: missing");
            st.clipKey = s["clip"].get<std::string>();
            if (s.contains("speed")) {
                if (!s["speed"].is_number()) return fail(at + ".speed: not a number");
                st.speed = s["speed"].get<float>();
                if (!std::isfinite(st.speed) || st.speed < 0.f) return fail(at + ".speed: not negative");
            }
            if (s.contains("loop") && !s["loop"].is_boolean()) return fail(at + ".loop: not true or false");
            if (lookup) st.clip = lookup(st.clipKey);
            if (!st.clip && missingClips) missingClips->push_back(st.name + " -> " + st.clipKey);
            const std::size_t slash = st.clipKey.find_last_of('/');
            st.clipName = st.clip ? st.clip->name
                                  : (slash == std::string::npos ? st.clipKey : st.clipKey.substr(slash + 1));
            st.loop = s.contains("loop") ? s["loop"].get<bool>() : (st.clip && st.clip->wrapMode == WrapMode::Loop);
            layer.states.push_back(std::move(st));
        }
        if (l.contains("defaultState")) {
            if (!l["defaultState"].is_string()) return fail(where + ".defaultState: not a string");
            layer.defaultState = layer.FindState(l["defaultState"].get<std::string>());
            if (layer.defaultState < 0) return fail(where + ".defaultState: not a state of the layer");
        }
        c->layers.push_back(std::move(layer));
    }
    return c;
}

std::shared_ptr<AnimatorController> AnimatorController::FromText(std::string_view text, const ClipLookup& lookup,
                                                                 std::string* error,
                                                                 std::vector<std::string>* missingClips) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        if (error) *error = "controller: not JSON";
        return nullptr;
    }
    return FromJson(j, lookup, error, missingClips);
}

void AnimatorOverrideController::SetBase(AnimatorControllerPtr base) {
    base_ = std::move(base);
    ++version_;
}

void AnimatorOverrideController::Set(std::string_view clipName, AnimationClipPtr clip) {
    for (auto it = overrides_.begin(); it != overrides_.end(); ++it) {
        if (it->first != clipName) continue;
        if (clip && it->second == clip) return;  // the same clip again: nothing to rebind
        if (clip) it->second = std::move(clip);
        else overrides_.erase(it);
        ++version_;
        return;
    }
    if (!clip) return;
    overrides_.emplace_back(std::string(clipName), std::move(clip));
    ++version_;
}

AnimationClipPtr AnimatorOverrideController::Get(std::string_view clipName) const {
    for (const auto& [name, clip] : overrides_)
        if (name == clipName) return clip;
    return nullptr;
}

AnimationClipPtr AnimatorOverrideController::ClipFor(const AnimatorStateDef& state) const {
    if (AnimationClipPtr c = Get(state.clipName)) return c;
    return state.clip;
}

}  // namespace engine::anim
