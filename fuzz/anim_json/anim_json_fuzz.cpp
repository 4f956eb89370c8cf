// Fuzzes the clip and controller readers and the animator over what they accept:
// {"clip": <clip>, "controller": <controller>} must parse or be refused, and then play every
// state through long and short steps with events, without a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/core.h"

// Handles one input per call and returns 0 for refused documents as well as played ones, so only a
// crash or a sanitizer report counts as a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A static initialiser runs once per process, so logging is switched off before the first
    // input and not again.
    static const bool ready = [] {
        engine::Log::SetConsoleEcho(false);
        engine::Log::SetEnabled(false);
        return true;
    }();
    (void)ready;
    // With exceptions turned off, malformed JSON comes back as a discarded value, which the next
    // line filters out.
    auto doc = nlohmann::json::parse(data, data + size, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return 0;
    std::string err;
    engine::anim::AnimationClipPtr clip =
        doc.contains("clip") ? engine::anim::AnimationClip::FromJson(doc["clip"], &err) : nullptr;
    if (!doc.contains("controller")) return 0;
    auto ctrl = engine::anim::AnimatorController::FromJson(
        doc["controller"], [&](const std::string&) { return clip; }, &err);
    if (!ctrl) return 0;
    engine::Engine engine;
    engine::GameObject* go = engine::GameObject::Create("Model");
    engine::GameObject::Create("Bip001")->transform()->SetParent(go->transform(), false);
    auto* a = go->AddComponent<engine::anim::Animator>();
    int raised = 0;
    if (clip)
        for (const auto& e : clip->events)
            engine::anim::AnimationEvents::Of(go).Add(e.fn, nullptr, [&](const engine::anim::AnimationEvent&) {
                // Every third event restarts a state from inside the callback, which exercises
                // re-entering the animator in the middle of a step.
                if (++raised % 3 == 0) a->PlayFromStart(ctrl->layers[0].states.empty() ? "" : ctrl->layers[0].states[0].name);
            });
    a->SetController(ctrl);
    for (std::size_t l = 0; l < ctrl->layers.size() && l < 8; ++l) {
        for (const auto& s : ctrl->layers[l].states) {
            a->Play(s.name, static_cast<int>(l), 0.25f);
            a->Step(1.0f / 60.0f);
            a->CrossFade(s.name, 0.1f, static_cast<int>(l), 0.f);
            a->Step(3.7f);
            // Bounds the run time of inputs that raise huge numbers of events, as the limit of 8
            // layers does for large controllers.
            if (raised > 100000) return 0;
        }
    }
    engine.Step(1.0 / 60.0);
    return 0;
}
