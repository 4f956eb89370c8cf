/*
 * Binds string names to the animation, cutout, particle and sprite components and to their
 * members, so that JSON data can set them by name. Plain members are bound by pointer. Values that
 * need checking, converting or a call on the component go through a function that takes the
 * component and the JSON value and returns false to refuse it. RegisterAnimComponents does all of
 * this once per process, and must run before anything looks these names up in ComponentRegistry.
 */
#include "engine/anim/anim_components.h"

#include "engine/anim/animation.h"
#include "engine/anim/animation_events.h"
#include "engine/anim/animator.h"
#include "engine/anim/cutout.h"
#include "engine/anim/particle_system.h"
#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"

namespace engine::anim {

namespace {
// Shared by the three colour fields of ParticleSystem. It writes straight into the member passed
// as c and hands back whether the JSON could be read as a colour.
bool ReadColor(const nlohmann::json& j, Color& c) { return json_value::Read(j, c); }
}  // namespace

void RegisterAnimComponents() {
    // Makes repeat calls harmless: the second one returns before it reaches the registry, so no
    // name is registered twice.
    static bool done = false;
    if (done) return;
    done = true;
    ComponentRegistry::Register<Animation>("Animation")
        .Field("playAutomatically", &Animation::playAutomatically)
        .Field("clips", std::function<bool(Animation&, const nlohmann::json&)>([](Animation& a, const nlohmann::json& j) {
            // An empty array is accepted and adds nothing.
            if (!j.is_array()) return false;
            for (const auto& c : j) {
                std::string err;
                auto clip = AnimationClip::FromJson(c, &err);
                if (!clip) {
                    Log::Error("Animation clips: " + err);
                    // Stops at the first bad clip. With three entries and the second one bad, the
                    // first stays added and the third is never read.
                    return false;
                }
                // Adds to the clips the component already has; nothing is cleared first, unlike
                // "bursts" below.
                a.AddClip(clip);
            }
            return true;
        }))
        .Field("clip", std::function<bool(Animation&, const nlohmann::json&)>([](Animation& a, const nlohmann::json& j) {
            if (!j.is_string()) return false;
            // The string names a clip the component already holds, so "clips" has to be applied
            // before "clip". An unknown name leaves a.clip as it was and still counts as handled.
            if (AnimationState* s = a.GetState(j.get<std::string>())) a.clip = s->clip;
            return true;
        }));
    // The quoted name is what data uses and need not match the member: "controller" fills
    // controllerName. Renaming a member is free, but renaming the string cuts off data that uses
    // it.
    ComponentRegistry::Register<Animator>("Animator")
        .Field("controller", &Animator::controllerName)
        .Field("speed", &Animator::speed);
    // Has no fields, so data can name the component but has nothing to set on it.
    ComponentRegistry::Register<AnimationEvents>("AnimationEvents");
    ComponentRegistry::Register<CutoutRig>("CutoutRig").Field("sortingOrder", &CutoutRig::sortingOrder);
    ComponentRegistry::Register<CutoutPart>("CutoutPart")
        .Field("bone", &CutoutPart::bone)
        .Field("order", &CutoutPart::order)
        .Field("offset", &CutoutPart::offset)
        .Field("rotation", &CutoutPart::rotation)
        .Field("scale", &CutoutPart::scale)
        .Field("skins", &CutoutPart::skins);
    // The Min and Max fields are bound separately, so data that wants one fixed value has to set
    // both to it.
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetimeMin", &ParticleSystem::startLifetimeMin)
        .Field("startLifetimeMax", &ParticleSystem::startLifetimeMax)
        .Field("startSpeedMin", &ParticleSystem::startSpeedMin)
        .Field("startSpeedMax", &ParticleSystem::startSpeedMax)
        .Field("startSizeMin", &ParticleSystem::startSizeMin)
        .Field("startSizeMax", &ParticleSystem::startSizeMax)
        .Field("startColor", std::function<bool(ParticleSystem&, const nlohmann::json&)>(
                                 [](ParticleSystem& p, const nlohmann::json& j) { return ReadColor(j, p.startColor); }))
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("worldSpace", &ParticleSystem::worldSpace)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("bursts", std::function<bool(ParticleSystem&, const nlohmann::json&)>([](ParticleSystem& p, const nlohmann::json& j) {
            if (!j.is_array()) return false;
            // Replaces the old list, so applying the field twice does not double the bursts, and
            // [] removes them all. A value that is not an array was refused above and leaves the
            // list untouched.
            p.bursts.clear();
            for (const auto& b : j) {
                // The order matters: b is const, and operator[] on a const object requires the key
                // to exist, so contains comes first. The time may be any number but the count must
                // be an integer: {"time": 0.5, "count": 10} passes, while a count of 10.0 is
                // refused.
                if (!b.is_object() || !b.contains("time") || !b.contains("count") || !b["time"].is_number() ||
                    !b["count"].is_number_integer())
                    return false;
                p.bursts.push_back({b["time"].get<float>(), b["count"].get<int>()});
            }
            return true;
        }))
        .Field("shapeAngle", &ParticleSystem::shapeAngle)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("sphere", &ParticleSystem::sphere)
        .Field("sizeOverLifetimeStart", &ParticleSystem::sizeOverLifetimeStart)
        .Field("sizeOverLifetimeEnd", &ParticleSystem::sizeOverLifetimeEnd)
        .Field("colorOverLifetimeStart", std::function<bool(ParticleSystem&, const nlohmann::json&)>(
                                             [](ParticleSystem& p, const nlohmann::json& j) { return ReadColor(j, p.colorOverLifetimeStart); }))
        .Field("colorOverLifetimeEnd", std::function<bool(ParticleSystem&, const nlohmann::json&)>(
                                           [](ParticleSystem& p, const nlohmann::json& j) { return ReadColor(j, p.colorOverLifetimeEnd); }))
        // Looked up when first drawn (world or screen sprites, told by UIParticleGraphic).
        .Field("sprite", std::function<bool(ParticleSystem&, const nlohmann::json&)>([](ParticleSystem& p, const nlohmann::json& j) {
            if (!j.is_string()) return false;
            // Hands over the name only, so applying this field does not need the sprite itself.
            p.SetSpriteName(j.get<std::string>());
            return true;
        }));
    ComponentRegistry::Register<UIParticleGraphic>("UIParticleGraphic");
    ComponentRegistry::Register<render::SpriteRenderer>("SpriteRenderer")
        .Field("flipX", &render::SpriteRenderer::flipX)
        .Field("sortingOrder", &render::SpriteRenderer::sortingOrder)
        .Field("sprite", std::function<bool(render::SpriteRenderer&, const nlohmann::json&)>(
                             [](render::SpriteRenderer& r, const nlohmann::json& j) {
                                 if (!j.is_string()) return false;
                                 // Resolves the name at once, unlike the particle field above, so
                                 // sprites must be available when the data is applied. The true
                                 // returned below says only that the value was a string.
                                 r.SetSprite(AnimationClip::ResolveSprite(j.get<std::string>()));
                                 return true;
                             }));
}

}  // namespace engine::anim
