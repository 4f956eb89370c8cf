/*
 * Emits, ages and moves particles on the CPU and draws them as camera-facing billboards in the
 * world or as quads in a canvas mesh. Simulate does the work each Update: it moves what is alive,
 * then adds new particles through Emit. Enabled systems sit in one shared list, which a world
 * drawer, registered once, walks for each camera it is called with. A system with a
 * UIParticleGraphic beside it is passed over there and drawn by that component instead. Both
 * routes look the sprite up only once there are particles to show.
 */
#include "engine/anim/particle_system.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/anim/animation_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/camera_component.h"
#include "engine/ui/ui_system.h"

namespace engine::anim {

namespace {
std::vector<ParticleSystem*>& Enabled() {
    static std::vector<ParticleSystem*> list;
    return list;
}

// Does not clamp t; the caller passes age over lifetime, which stays below 1 for particles kept by
// Simulate.
Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

UIParticleGraphic::SpriteLoader& ScreenLoader() {
    static UIParticleGraphic::SpriteLoader loader;
    return loader;
}

// A missing name is told once per run, however many effects ask for it.
void ReportMissing(const std::string& name, const char* loader) {
    static std::set<std::string, std::less<>> told;
    if (told.insert(name).second)
        Log::Warning(std::string("particle sprite not found in the ") + loader + " sprites: " + name + " (drawn as squares)");
}

void DrawWorld(const Camera& camera, render::DrawList& list, glm::ivec2 screen) {
    static render::Sprite square;
    const render::CameraView& view = camera.View();
    const render::CameraView::Axes axes = view.ViewAxes();
    for (ParticleSystem* ps : Enabled()) {
        // Canvas systems are skipped here because their graphic draws them; without this test they
        // would appear twice.
        if (ps->IsDead() || ps->GetComponent<UIParticleGraphic>() || ps->particleCount() == 0) continue;
        ps->ResolveSprite();
        const render::Sprite& s = ps->sprite ? *ps->sprite : square;
        // World-space particles already had the emitter's position added at birth, so adding it
        // again would shift them. Local ones follow the emitter's position, but not its rotation
        // or scale.
        const glm::vec3 origin = ps->worldSpace ? glm::vec3(0.f) : ps->transform()->position();
        for (const ParticleSystem::Particle& p : ps->particles()) {
            const float size = ps->SizeAt(p);
            list.AddBillboard(view, axes, screen, s, origin + p.position, {size, size}, ps->ColorAt(p), 0);
        }
    }
}
}  // namespace

// Copies the settings and the sprite but no live particles or play state, so a copy of a running
// effect starts empty and stopped.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Behaviour(o), duration(o.duration), loop(o.loop), playOnAwake(o.playOnAwake),
      startLifetimeMin(o.startLifetimeMin), startLifetimeMax(o.startLifetimeMax), startSpeedMin(o.startSpeedMin),
      startSpeedMax(o.startSpeedMax), startSizeMin(o.startSizeMin), startSizeMax(o.startSizeMax),
      startColor(o.startColor), gravityModifier(o.gravityModifier), maxParticles(o.maxParticles),
      worldSpace(o.worldSpace), rateOverTime(o.rateOverTime), bursts(o.bursts), shapeAngle(o.shapeAngle),
      shapeRadius(o.shapeRadius), sphere(o.sphere), sizeOverLifetimeStart(o.sizeOverLifetimeStart),
      sizeOverLifetimeEnd(o.sizeOverLifetimeEnd), colorOverLifetimeStart(o.colorOverLifetimeStart),
      colorOverLifetimeEnd(o.colorOverLifetimeEnd), sprite(o.sprite), spriteName(o.spriteName) {}

ParticleSystem::~ParticleSystem() { std::erase(Enabled(), this); }

// Forgets the old sprite and the asked flag together; with either one left, ResolveSprite would
// return early and the new name would never be looked up.
void ParticleSystem::SetSpriteName(std::string name) {
    spriteName = std::move(name);
    sprite = nullptr;
    spriteAsked_ = false;
}

void ParticleSystem::ResolveSprite() {
    if (spriteAsked_ || sprite || spriteName.empty()) return;
    // Set before the lookup, so a failed or still pending request is not repeated every frame.
    spriteAsked_ = true;
    if (GetComponent<UIParticleGraphic>()) {
        if (!ScreenLoader()) {
            ReportMissing(spriteName, "screen (no loader)");
            return;
        }
        // The loader may answer later, so the callback holds a Ref and its own copy of the name
        // rather than relying on this object still being there.
        Ref<ParticleSystem> self = this;
        const std::string name = spriteName;
        ScreenLoader()(name, [self, name](render::SpritePtr s) {
            if (!s) {
                ReportMissing(name, "screen");
                return;
            }
            // An answer for a name that has since been replaced is dropped, or a slow load would
            // overwrite the newer choice.
            if (!self || self->spriteName != name) return;
            self->sprite = std::move(s);
            if (auto* g = self->GetComponent<UIParticleGraphic>()) g->SetAllDirty();
        });
        return;
    }
    sprite = AnimationClip::ResolveSprite(spriteName);
    if (!sprite) ReportMissing(spriteName, "world");
}

// After a pause this only resumes, keeping the cycle time, emission debt and next burst. Called
// while already playing, it does not restart the cycle.
void ParticleSystem::Play() {
    if (paused_) {
        paused_ = false;
        return;
    }
    if (!playing_) {
        cycleTime_ = 0;
        emitDebt_ = 0;
        nextBurst_ = 0;
    }
    playing_ = true;
    emitting_ = true;
}

// Also lifts a pause, so particles left alive go on ageing in Simulate and finish.
void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    emitting_ = false;
    paused_ = false;
    if (clear) Clear();
}

void ParticleSystem::Pause() {
    // Live particles are enough to pause, so the tail of an effect that has stopped emitting can
    // be frozen too.
    if (playing_ || count_ > 0) paused_ = true;
}

void ParticleSystem::Clear() {
    parts_.clear();
    count_ = 0;
}

void ParticleSystem::Emit(int n) {
    for (int i = 0; i < n; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // At the cap the new particle is dropped, not queued: the emission debt for it has already
    // been spent.
    if (count_ >= maxParticles) return;
    Particle p;
    glm::vec3 dir;
    if (sphere) {
        dir = Random::insideUnitSphere();
        // A vector this short has no usable direction and normalizing it could divide by zero, so
        // it becomes straight up.
        if (glm::length(dir) < 1e-4f) dir = {0, 1, 0};
        dir = glm::normalize(dir);
    } else {
        // a tilts away from +y and b turns around it. A tilt of 0 gives (0, 1, 0); a tilt of 90
        // degrees with b at 0 gives (1, 0, 0).
        const float a = glm::radians(Random::Range(-shapeAngle, shapeAngle));
        const float b = glm::radians(Random::Range(0.f, 360.f));
        dir = {std::sin(a) * std::cos(b), std::cos(a), std::sin(a) * std::sin(b)};
    }
    p.position = shapeRadius > 0.f ? dir * Random::Range(0.f, shapeRadius) : glm::vec3(0.f);
    if (worldSpace) p.position += transform()->position();
    p.velocity = dir * Random::Range(startSpeedMin, startSpeedMax);
    p.age = 0;
    // The floor keeps the lifetime above zero, since SizeAt and ColorAt divide by it.
    p.lifetime = std::max(1e-3f, Random::Range(startLifetimeMin, startLifetimeMax));
    p.size = Random::Range(startSizeMin, startSizeMax);
    parts_.push_back(p);
    ++count_;
}

void ParticleSystem::Simulate(float dt) {
    if (paused_ || dt <= 0.f) return;
    // Age and move the live particles; dead ones are swapped out.
    const glm::vec3 g{0.f, -9.81f * gravityModifier * dt, 0.f};
    for (std::size_t i = 0; i < parts_.size();) {
        Particle& p = parts_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle takes the dead one's place and i stays put, so the moved particle
            // is still aged in this step. Order in the vector is therefore not kept.
            p = parts_.back();
            parts_.pop_back();
            continue;
        }
        p.velocity += g;
        p.position += p.velocity * dt;
        ++i;
    }
    // Must be brought up to date before emission, because EmitOne checks the cap against count_.
    count_ = static_cast<int>(parts_.size());
    // Placed after the ageing loop so that particles of a stopped system still live out their
    // time.
    if (!playing_ || !emitting_) return;
    float left = dt;
    while (left > 0.f) {
        // Cuts the step at the cycle's end, so a long frame runs through several cycles. With
        // duration 1, cycle time 0.75 and dt 0.5, it takes 0.25, wraps, then takes 0.25 more.
        const float step = std::min(left, std::max(0.f, duration - cycleTime_));
        const float from = cycleTime_;
        cycleTime_ += step;
        left -= step;
        // Carries fractions of a particle between steps. At 10 per second and steps of 0.016 the
        // debt grows by 0.16; the seventh step reaches 1.12, emits one and keeps 0.12.
        emitDebt_ += rateOverTime * step;
        const int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        Emit(n);
        // One index walks the list, so bursts must be ordered by time; each is passed once per
        // cycle.
        while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= cycleTime_) {
            if (bursts[nextBurst_].time >= from || from == 0.f) Emit(bursts[nextBurst_].count);
            ++nextBurst_;
        }
        if (cycleTime_ >= duration) {
            if (!loop) {
                emitting_ = false;
                playing_ = false;
                break;
            }
            cycleTime_ = 0;
            nextBurst_ = 0;
            // With a duration of zero no step uses up any of the time left, so a looping system
            // would never leave this loop.
            if (step == 0.f && duration <= 0.f) break;
        }
    }
}

// A size of 0.2 shrinking from 1 to 0 is 0.15 at a quarter of its life: 0.2 * (1 - 0.25).
float ParticleSystem::SizeAt(const Particle& p) const {
    const float t = p.age / p.lifetime;
    return p.size * (sizeOverLifetimeStart + (sizeOverLifetimeEnd - sizeOverLifetimeStart) * t);
}

Color ParticleSystem::ColorAt(const Particle& p) const {
    const Color c = Lerp(colorOverLifetimeStart, colorOverLifetimeEnd, p.age / p.lifetime);
    return {startColor.r * c.r, startColor.g * c.g, startColor.b * c.b, startColor.a * c.a};
}

void ParticleSystem::Awake() {
    // Keep a stable vector; the cap bounds the storage.
    parts_.reserve(static_cast<std::size_t>(std::clamp(maxParticles, 0, 4096)));
}

// Runs on each enabling, so playOnAwake restarts the effect every time the object is switched on
// again.
void ParticleSystem::OnEnable() {
    static bool registered = false;
    if (!registered) {
        registered = true;
        ui::FrameRenderer::AddWorldDrawer(DrawWorld);
    }
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
    if (playOnAwake) Play();
}

// Leaving the list keeps DrawWorld from visiting a disabled system; clearing means the next
// enabling begins without old particles.
void ParticleSystem::OnDisable() {
    std::erase(Enabled(), this);
    Stop(true);
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

const std::vector<ParticleSystem*>& ParticleSystem::AllEnabled() { return Enabled(); }

void UIParticleGraphic::SetSpriteLoader(SpriteLoader loader) { ScreenLoader() = std::move(loader); }
bool UIParticleGraphic::HasSpriteLoader() { return static_cast<bool>(ScreenLoader()); }

const render::Texture* UIParticleGraphic::mainTexture() {
    auto* ps = GetComponent<ParticleSystem>();
    return ps && ps->sprite && ps->sprite->texture ? ps->sprite->texture.get() : nullptr;
}

void UIParticleGraphic::LateUpdate() {
    auto* ps = GetComponent<ParticleSystem>();
    if (!ps) return;
    if (ps->particleCount() > 0) ps->ResolveSprite();
    // Particles move every frame, so the mesh is rebuilt for as long as any are alive.
    if (ps->particleCount() > 0 || verticesDirty()) SetVerticesDirty();
}

void UIParticleGraphic::OnPopulateMesh(ui::VertexHelper& vh) {
    auto* ps = GetComponent<ParticleSystem>();
    if (!ps) return;
    glm::vec4 uv{0, 0, 1, 1};
    if (ps->sprite) uv = ps->sprite->Uv();
    // The mesh is relative to the object, so world-space positions have the object's position
    // taken off; local ones already fit.
    const glm::vec3 origin = ps->worldSpace ? transform()->position() : glm::vec3(0.f);
    for (const ParticleSystem::Particle& p : ps->particles()) {
        const float h = ps->SizeAt(p) * 0.5f;
        const glm::vec3 c = p.position - origin;
        const Color32 col(ps->ColorAt(p));
        // Corners run bottom left, top left, top right, bottom right. The bottom ones take uv.w
        // and the top ones uv.y, as v grows downwards in the sprite's rectangle.
        ui::UIVertex q[4] = {{{c.x - h, c.y - h, 0}, col, {uv.x, uv.w}},
                             {{c.x - h, c.y + h, 0}, col, {uv.x, uv.y}},
                             {{c.x + h, c.y + h, 0}, col, {uv.z, uv.y}},
                             {{c.x + h, c.y - h, 0}, col, {uv.z, uv.w}}};
        vh.AddUIVertexQuad(q);
    }
}

}  // namespace engine::anim
