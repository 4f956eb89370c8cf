#include "engine/anim/animation.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <typeinfo>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

namespace engine::anim {

void QuietSteps::ReadFrame() {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(Time::deltaTime());
    const bool draws = Application::drawsFrames();
    if (!frameKnown_ || bits != frameDtBits_ || draws != frameDraws_) {
        ++frameSerial;
        frameKnown_ = true;
        frameDtBits_ = bits;
        frameDraws_ = draws;
    }
}

namespace {
// The hook: captures nothing, so neither the frame loop's copy of it nor a look at it allocates.
constexpr auto kReadFrame = [] { QuietSteps::ReadFrame(); };
}  // namespace

void QuietSteps::WatchFrames() {
    Engine* e = Engine::Current();
    if (!e) return;
    World* w = &e->world();
    // Each engine's frames are read by its own hook, found by its type among the engine's few
    // start-of-frame hooks (an engine made where an old one was is still a new one).
    for (const World::Hook& h : w->hooks[static_cast<std::size_t>(FramePhase::Input)])
        if (!h.removed() && h.owned->fn.target_type() == typeid(kReadFrame)) return;
    // What was read of another engine's frames means nothing here.
    ++frameSerial;
    frameKnown_ = false;
    e->AddHook(FramePhase::Input, kReadFrame);
}

Animation::Animation(const Animation& o)
    : Behaviour(o), clip(o.clip), playAutomatically(o.playAutomatically), wrapMode(o.wrapMode) {
    for (const AnimationState& s : o.states_) AddClip(s.clip, s.name);
}

void Animation::AddClip(AnimationClipPtr c, std::string name) {
    if (!c) return;
    EndQuiet();
    if (name.empty()) name = c->name;
    if (AnimationState* s = GetState(name)) {
        s->clip = std::move(c);
        const std::size_t i = static_cast<std::size_t>(s - states_.data());
        bindings_[i].assign(s->clip->tracks.size(), {});
        return;
    }
    AnimationState s;
    s.name = std::move(name);
    bindings_.emplace_back(c->tracks.size());
    s.clip = std::move(c);
    states_.push_back(std::move(s));
    if (!clip) clip = states_.back().clip;
}

void Animation::RemoveClip(std::string_view name) {
    EndQuiet();
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) {
            states_.erase(states_.begin() + static_cast<std::ptrdiff_t>(i));
            bindings_.erase(bindings_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

AnimationState* Animation::GetState(std::string_view name) {
    EndQuiet();
    for (AnimationState& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

bool Animation::Play(std::string_view name) {
    AnimationState* target = GetState(name);
    if (!target) return false;
    for (AnimationState& s : states_) {
        if (&s == target) continue;
        s.enabled = false;
        s.weight = s.targetWeight_ = 0;
    }
    target->enabled = true;
    target->time = 0;
    target->weight = target->targetWeight_ = 1;
    target->fadeSpeed_ = 0;
    target->stopWhenFaded_ = false;
    Sample();
    return true;
}

bool Animation::Play() {
    for (AnimationState& s : states_)
        if (s.clip == clip) return Play(s.name);
    return false;
}

void Animation::CrossFade(std::string_view name, float fadeLength) {
    AnimationState* target = GetState(name);
    if (!target) return;
    if (fadeLength <= 0.f) {
        Play(name);
        return;
    }
    const float speed = 1.f / fadeLength;
    for (AnimationState& s : states_) {
        if (&s == target) continue;
        if (!s.enabled) continue;
        s.targetWeight_ = 0;
        s.fadeSpeed_ = speed;
        s.stopWhenFaded_ = true;
    }
    if (!target->enabled) {
        target->enabled = true;
        target->time = 0;
        target->weight = 0;
    }
    target->targetWeight_ = 1;
    target->fadeSpeed_ = speed;
    target->stopWhenFaded_ = false;
}

void Animation::Stop() {
    EndQuiet();
    for (AnimationState& s : states_) {
        s.enabled = false;
        s.time = 0;
        s.weight = s.targetWeight_ = 0;
    }
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = GetState(name)) {
        s->enabled = false;
        s->time = 0;
        s->weight = s->targetWeight_ = 0;
    }
}

bool Animation::IsPlaying(std::string_view name) const {
    for (const AnimationState& s : states_)
        if (s.name == name) return s.enabled;
    return false;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.enabled; });
}

float Animation::WrappedTime(const AnimationState& s) const {
    const float len = s.length();
    if (len <= 0.f) return 0.f;
    switch (ModeOf(s)) {
        case WrapMode::Loop: return std::fmod(std::max(0.f, s.time), len);
        case WrapMode::PingPong: {
            const float t = std::fmod(std::max(0.f, s.time), 2.f * len);
            return t <= len ? t : 2.f * len - t;
        }
        default: return std::clamp(s.time, 0.f, len);
    }
}

inline bool Animation::QuietStep(float dt) {
    // Nothing plays, or: the planned frame time, still undrawn, the subtree as it was, the same
    // wrap mode.
    if (quietIdle_ || (dt == quiet_.dt && !Application::drawsFrames() && onlyDrawnSerial_ == World::hierarchySerial &&
                       wrapMode == quietWrap_)) {
        quiet_.Take();
        return true;
    }
    quiet_.End();
    return false;
}

void Animation::Step(float dt) {
    if (!quiet_.left || !QuietStep(dt)) FullStep(dt);
}

void Animation::FullStep(float dt) {
    CatchUp();
    bool any = false;
    for (AnimationState& s : states_) {
        if (!s.enabled) continue;
        any = true;
        s.time += dt * s.speed;
        if (s.fadeSpeed_ > 0.f) {
            const float d = s.fadeSpeed_ * dt;
            if (s.weight < s.targetWeight_) s.weight = std::min(s.targetWeight_, s.weight + d);
            else s.weight = std::max(s.targetWeight_, s.weight - d);
            if (s.weight == s.targetWeight_) s.fadeSpeed_ = 0;
        }
    }
    if (!any) {
        PlanQuietSteps(dt);
        return;
    }
    const bool posed = Application::drawsFrames() || !OnlyDrawnHere();
    if (posed) Sample();
    for (AnimationState& s : states_) {
        if (!s.enabled) continue;
        const bool ended = Ends(ModeOf(s)) && s.time >= s.length();
        const bool faded = s.stopWhenFaded_ && s.weight <= 0.f;
        if (ended || faded) {
            s.enabled = false;
            if (ended) s.time = 0;
            s.weight = faded ? 0.f : s.weight;
        }
    }
    // A step that poses plans nothing (its run has ended already: quiet_.left is 0).
    if (!posed) PlanQuietSteps(dt);
}

// Out of line, like the time added below: a step that poses pays a compare.
[[gnu::noinline]] void Animation::PlanQuietSteps(float dt) {
    quiet_.left = 0;
    quietIdle_ = true;
    // Playing states look the longest way ahead at once: a looping one never ends and a
    // one-shot one's look stops at its end, so looking further costs nothing. The reach grows
    // only while nothing plays, which is what leaving the walk waits for.
    std::uint32_t quiet = QuietSteps::kMostReach;
    for (const AnimationState& s : states_) {
        if (!s.enabled) continue;
        // A weight on its way or a state that stops as soon as it has faded: every step has its
        // own work.
        if (s.fadeSpeed_ > 0.f || (s.stopWhenFaded_ && s.weight <= 0.f) || !std::isfinite(dt)) return;
        quietIdle_ = false;
        if (!Ends(ModeOf(s))) continue;
        // A one-shot state: the steps before the one that ends it, added as the full step adds.
        float t = s.time;
        std::uint32_t k = 0;
        for (; k < quiet; ++k) {
            t += dt * s.speed;
            if (t >= s.length()) break;
        }
        quiet = k;
    }
    if (quietIdle_) quiet = quiet_.reach;
    const bool longIdle = quietIdle_ && quiet_.reach == QuietSteps::kMostReach;
    quiet_.Plan(dt, quiet);
    quietWrap_ = wrapMode;
    quietFrame_ = QuietSteps::FrameSerialFor(dt);
    if (longIdle) {
        outOfWalk_ = true;
        SetUpdateWanted(false);
    }
}

[[gnu::noinline]] void Animation::AddQuietTime() {
    const std::uint32_t n = quiet_.TakeOwed();
    if (quietIdle_) return;
    for (AnimationState& s : states_) {
        if (!s.enabled) continue;
        s.time = QuietSteps::Added(s.time, quiet_.dt * s.speed, n);
    }
}

bool Animation::OnlyDrawnHere() {
    if (!onlyDrawnKept_ || onlyDrawnSerial_ != World::hierarchySerial) {
        onlyDrawn_ = OnlyDrawnBelow(transform());
        onlyDrawnSerial_ = World::hierarchySerial;
        onlyDrawnKept_ = true;
    }
    return onlyDrawn_;
}

// True when everything at and under `t` only draws (sprite renderers, these animations): its pose,
// alpha and sprite then reach nothing but pixels. Colliders, scripts and UI graphics keep theirs.
bool Animation::OnlyDrawnBelow(const Transform* t) {
    // The exact classes, by their one type record (a subclass may be a script): no name compare.
    static const std::type_info* const sprite = &typeid(render::SpriteRenderer);
    static const std::type_info* const animation = &typeid(Animation);
    for (const auto& c : t->gameObject()->components()) {
        const Component* k = c.get();
        if (k == t) continue;
        const std::type_info* type = &typeid(*k);
        if (type != sprite && type != animation) return false;
    }
    for (const Transform* ch : t->children())
        if (!OnlyDrawnBelow(ch)) return false;
    return true;
}

Transform* Animation::Resolve(std::size_t si, std::size_t ti) {
    Binding& b = bindings_[si][ti];
    if (!b.resolved || b.target.IsDestroyed()) {
        b.resolved = true;
        const std::string& path = states_[si].clip->tracks[ti].path;
        b.target = path.empty() ? transform() : transform()->Find(path);
    }
    return b.target.get();
}

void Animation::Sample() {
    CatchUp();
    const PoseScratch pose;
    for (std::size_t si = 0; si < states_.size(); ++si) {
        AnimationState& s = states_[si];
        if (!s.enabled || s.weight <= 0.f || !s.clip) continue;
        const float t = WrappedTime(s);
        for (std::size_t ti = 0; ti < s.clip->tracks.size(); ++ti)
            if (Transform* target = Resolve(si, ti)) pose->Add(target, s.clip->tracks[ti], t, s.weight);
    }
    pose->Apply();
}

void Animation::OnEnable() {
    QuietSteps::WatchFrames();
    if (playAutomatically && clip && !isPlaying()) Play();
}

void Animation::Update() {
    // Nothing plays, or: under the frame serial the run was planned at (this frame's time is the
    // planned one and the run is undrawn), the subtree as it was, the same wrap mode.
    if (quiet_.left && (quietIdle_ || (quietFrame_ == QuietSteps::frameSerial &&
                                       onlyDrawnSerial_ == World::hierarchySerial && wrapMode == quietWrap_))) {
        assert(quietIdle_ || (Time::deltaTime() == quiet_.dt && !Application::drawsFrames()));
        quiet_.Take();
        return;
    }
    Step(Time::deltaTime());
}

void AnimationTargets::SetAlpha(Transform* target, float alpha) {
    GameObject* go = target->gameObject();
    if (auto* sr = go->GetComponent<render::SpriteRenderer>()) sr->color.a = alpha;
    else if (auto* g = go->GetComponent<ui::Graphic>()) {
        Color c = g->color();
        if (c.a != alpha) {
            c.a = alpha;
            g->SetColor(c);
        }
    }
}

void AnimationTargets::SetSprite(Transform* target, const render::SpritePtr& sprite) {
    GameObject* go = target->gameObject();
    if (auto* sr = go->GetComponent<render::SpriteRenderer>()) {
        if (sr->sprite() != sprite) sr->SetSprite(sprite);
    } else if (auto* img = go->GetComponent<ui::Image>()) {
        if (img->sprite() != sprite) img->SetSprite(sprite);
        if (sprite && sprite->texture && sprite->texture->pendingCut) {  // a world sprite cut when first shown
            sprite->texture->keepCut = true;
            sprite->texture->Want();
        }
    }
}

}  // namespace engine::anim
