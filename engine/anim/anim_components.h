// Registers the animation components (clip Animation, ParticleSystem, SpriteRenderer) with
// the component registry, so scenes and object templates can author them in JSON.
#pragma once

namespace engine::anim {

// Idempotent. Fields: see docs/CONTENT.md, "Animation, particles and skeletons".
void RegisterAnimComponents();

}  // namespace engine::anim
