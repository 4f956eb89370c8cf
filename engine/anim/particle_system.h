// ParticleSystem: emission over time and in bursts, lifetime, speed, gravity, size and colour
// over life and a particle cap, drawn in the world or on a UI canvas. Draws from the engine's
// random generator, so a seeded run repeats.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine::anim {

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 1;
};

class ParticleSystem : public Behaviour {
public:
    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& o);
    ~ParticleSystem() override;

    // --- main ---
    float duration = 1.f;  // one emission cycle
    bool loop = true;
    bool playOnAwake = true;
    float startLifetimeMin = 1.f, startLifetimeMax = 1.f;
    float startSpeedMin = 1.f, startSpeedMax = 1.f;
    float startSizeMin = 0.2f, startSizeMax = 0.2f;
    Color startColor = Color::white();
    float gravityModifier = 0.f;  // times 9.81 downwards (UI form: canvas units x 100)
    int maxParticles = 1000;
    bool worldSpace = false;  // particles stay where they were born when the emitter moves
    // --- emission ---
    float rateOverTime = 10.f;  // particles per second
    std::vector<ParticleBurst> bursts;
    // --- shape: a cone opening upwards (local +y), or a sphere when sphere is set ---
    float shapeAngle = 25.f;  // degrees
    float shapeRadius = 0.f;
    bool sphere = false;
    // --- over lifetime: linear from start to end ---
    float sizeOverLifetimeStart = 1.f, sizeOverLifetimeEnd = 1.f;
    Color colorOverLifetimeStart = Color::white();
    Color colorOverLifetimeEnd = Color::white();
    // --- drawing ---
    render::SpritePtr sprite;  // null: a flat square
    // The template's sprite by name, looked up on first draw: a world particle asks the world
    // sprite loader (AnimationClip::ResolveSprite), a canvas one (with UIParticleGraphic) the
    // screen loader. A name neither knows is logged once and the particles stay squares.
    std::string spriteName;
    void SetSpriteName(std::string name);
    // Looks spriteName up once (nothing when a sprite is already set or no name is given).
    void ResolveSprite();

    void Play();
    void Stop(bool clear = false);  // stops emitting; live particles finish unless clear
    void Pause();
    void Clear();
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && count_ == 0; }
    bool isEmitting() const { return playing_ && emitting_; }
    int particleCount() const { return count_; }
    float time() const { return cycleTime_; }
    // Emits n particles now (whatever the play state).
    void Emit(int n);

    // Advances by dt seconds.
    void Simulate(float dt);

    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age, lifetime, size;
    };
    const std::vector<Particle>& particles() const { return parts_; }
    float SizeAt(const Particle& p) const;
    Color ColorAt(const Particle& p) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static const std::vector<ParticleSystem*>& AllEnabled();

private:
    void EmitOne();
    std::vector<Particle> parts_;
    int count_ = 0;
    float cycleTime_ = 0;
    float emitDebt_ = 0;
    std::size_t nextBurst_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    bool emitting_ = false;
    bool spriteAsked_ = false;
};

// The UI form: draws the particle system on the same object inside its canvas (positions
// are canvas units relative to the object).
class UIParticleGraphic : public ui::Graphic {
public:
    UIParticleGraphic() { raycastTarget = false; }
    UIParticleGraphic(const UIParticleGraphic&) = default;
    // The screen sprite loader canvas particles name their sprite through (the game installs
    // its interface sprite sets at start-up, as it installs the world loader on AnimationClip).
    // `done` gets the sprite, or null when there is none by that name.
    using SpriteLoader = std::function<void(const std::string& name, std::function<void(render::SpritePtr)> done)>;
    static void SetSpriteLoader(SpriteLoader loader);
    static bool HasSpriteLoader();
    const render::Texture* mainTexture() override;
    void LateUpdate() override;

protected:
    void OnPopulateMesh(ui::VertexHelper& vh) override;
};

}  // namespace engine::anim
