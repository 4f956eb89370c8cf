// SpriteRenderer: a sprite standing in the 3D world at its transform, with colour, flip,
// sorting order and an optional material (grey look, sprite-sheet animation).
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"

namespace engine::render {

class SpriteRenderer : public Behaviour {
public:
    using KindOwner = SpriteRenderer;  // found by kind bit: animation tracks look it up every frame
    SpriteRenderer() { AddKind(KindBitOf<SpriteRenderer>()); }
    SpriteRenderer(const SpriteRenderer&) = default;
    ~SpriteRenderer() override;

    const SpritePtr& sprite() const { return sprite_; }
    void SetSprite(SpritePtr s) { sprite_ = std::move(s); }
    Color color = Color::white();
    bool flipX = false;
    int sortingOrder = 0;
    // World size of the sprite: its pixels over pixelsPerUnit, times the transform's scale.
    glm::vec2 SizeInWorld() const;

    // The renderer's own material; null draws the plain sprite. Setting one restarts its clock.
    const MaterialPtr& material() const { return material_; }
    void SetMaterial(MaterialPtr m);
    // Seconds the sprite-sheet effect has run (advanced while the material is not paused).
    float materialTime() const { return materialTime_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Enabled sprite renderers of the loaded scenes (the world drawer walks them).
    static std::size_t EnabledCount();

private:
    SpritePtr sprite_;
    MaterialPtr material_;
    float materialTime_ = 0.f;
};

}  // namespace engine::render
