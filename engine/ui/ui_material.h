// A material on a UI graphic: the grey and silhouette looks and the sprite-sheet animation of
// the built-in shaders, applied through the graphic's look and its mesh.
#pragma once

#include <cstdint>

#include "engine/render/material.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

// Lives beside the graphic it dresses. Reads its material every frame: a grey material with
// _IsGray -1 draws the grey look, a silhouette material draws the sprite's shape in
// _SilhouetteColor, a sprite-sheet material shows one cell of the sprite at a time. With any
// shader, _Brightness (0..1, default 1) multiplies the vertex colour and _Fade (0..1, default 1)
// its alpha.
class UIMaterial : public BaseMeshEffect {
public:
    UIMaterial() = default;
    UIMaterial(const UIMaterial&) = default;

    const render::MaterialPtr& material() const { return material_; }
    void SetMaterial(render::MaterialPtr m);
    float materialTime() const { return time_; }
    // Applies the material's current values to the graphic now (the frame step does it too).
    void Apply();
    // Rebuilds the graphic's mesh so a masked graphic shows the material at once.
    void RecalculateMasking();
    std::uint64_t maskingRecalculations() const { return maskingRecalculations_; }

    void ModifyMesh(VertexHelper& vh) override;
    void Update() override;

private:
    render::MaterialPtr material_;
    std::uint64_t appliedVersion_ = ~0ull;
    int lastCell_ = -1;
    float time_ = 0.f;
    std::uint64_t maskingRecalculations_ = 0;
};

// The graphic's material (null: the UI's default material).
render::MaterialPtr GetMaterial(const Graphic* g);
// Gives the graphic a material (null clears it, back to the default look).
void SetMaterial(Graphic* g, render::MaterialPtr m);

}  // namespace engine::ui
