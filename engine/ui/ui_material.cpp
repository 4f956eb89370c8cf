/*
 * Dresses a graphic in two steps. Each frame Update sets the graphic's look through Apply and
 * advances the sprite-sheet clock, marking the mesh dirty when something visible changed;
 * ModifyMesh then rewrites vertex colours and UVs when the mesh is rebuilt. The two share time_,
 * which picks the cell, and lastCell_, the cell the mesh was last built with.
 */
#include "engine/ui/ui_material.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"

namespace engine::ui {

using render::Shader;

void UIMaterial::SetMaterial(render::MaterialPtr m) {
    material_ = std::move(m);
    // A null material counts as version 0, so this value makes Apply rebuild the mesh even when
    // the material is being cleared.
    appliedVersion_ = ~0ull;
    time_ = 0.f;
    lastCell_ = -1;
    Apply();
}

void UIMaterial::Apply() {
    Graphic* g = graphic();
    if (!g) return;
    // Starting from Normal means that a cleared material, or one with another effect, takes an
    // earlier grey or silhouette look off again.
    Look want = Look::Normal;
    if (material_ && material_->shader()) {
        switch (material_->shader()->effect()) {
            case Shader::Effect::Grey: want = material_->GetInt("_IsGray") == -1 ? Look::Grey : Look::Normal; break;
            case Shader::Effect::Silhouette: want = Look::Silhouette; break;
            default: break;
        }
    }
    const std::uint64_t v = material_ ? material_->version() : 0;
    if (g->look() != want || v != appliedVersion_) {
        g->SetLook(want);
        g->SetVerticesDirty();
    }
    appliedVersion_ = v;
}

void UIMaterial::RecalculateMasking() {
    ++maskingRecalculations_;
    if (Graphic* g = graphic()) g->SetVerticesDirty();
}

void UIMaterial::ModifyMesh(VertexHelper& vh) {
    if (!material_ || !material_->shader()) return;
    const auto effect = material_->shader()->effect();
    if (effect == Shader::Effect::Silhouette) {
        const Color32 c(material_->GetColor("_SilhouetteColor", Color::black()));
        // The two alphas multiply in whole numbers: a silhouette alpha of 128 on a vertex alpha of
        // 100 gives 12800 / 255 = 50.
        for (UIVertex& v : vh.vertices()) v.color = Color32(c.r, c.g, c.b, static_cast<std::uint8_t>(c.a * v.color.a / 255));
    } else if (effect == Shader::Effect::SpriteSheet) {
        glm::vec4 uv{0, 0, 1, 1};
        if (auto* img = dynamic_cast<Image*>(graphic()); img && img->sprite()) uv = img->sprite()->Uv();
        const render::SpriteSheetCell c = render::SpriteSheetFrame(*material_, time_, uv.x, uv.y, uv.z, uv.w);
        lastCell_ = c.index;
        const float du = uv.z - uv.x, dv = uv.w - uv.y;
        for (UIVertex& v : vh.vertices()) {
            // Turns the vertex UV into a fraction of the sprite's rect, then maps that fraction
            // into the cell. For a sprite spanning 0.5 to 1, a U of 0.75 is 0.5 of the way, which
            // in a cell from 0.5 to 0.75 lands on 0.625. A rect with no extent uses 0 instead of
            // dividing by zero.
            const float fu = du != 0.f ? (v.uv0.x - uv.x) / du : 0.f;
            const float fv = dv != 0.f ? (v.uv0.y - uv.y) / dv : 0.f;
            v.uv0 = {c.u0 + fu * (c.u1 - c.u0), c.v0 + fv * (c.v1 - c.v0)};
        }
    }
    // "_Brightness" darkens and "_Fade" fades the graphic whatever its look, so a grey or
    // silhouette graphic fades or dims through the one material it already has.
    const float brightness = std::clamp(material_->GetFloat("_Brightness", 1.f), 0.f, 1.f);
    const float fade = std::clamp(material_->GetFloat("_Fade", 1.f), 0.f, 1.f);
    if (brightness != 1.f || fade != 1.f) {
        // Both factors are clamped to 0..1, so the product fits a byte; it is rounded, so 255 at
        // 0.5 becomes 128.
        const auto mul = [](std::uint8_t c, float k) { return static_cast<std::uint8_t>(std::lround(c * k)); };
        for (UIVertex& v : vh.vertices())
            v.color = Color32(mul(v.color.r, brightness), mul(v.color.g, brightness), mul(v.color.b, brightness), mul(v.color.a, fade));
    }
}

void UIMaterial::Update() {
    Apply();
    if (!material_ || !material_->shader() || material_->shader()->effect() != Shader::Effect::SpriteSheet) return;
    // _Stop wins over _Pause: it rewinds to the start, while a pause keeps the time reached.
    if (material_->GetInt("_Stop") != 0) time_ = 0.f;
    else if (material_->GetInt("_Pause") == 0) time_ += Time::deltaTime();
    const render::SpriteSheetCell c = render::SpriteSheetFrame(*material_, time_, 0, 0, 1, 1);
    // Only ModifyMesh stores lastCell_, so the request repeats each frame until the mesh has
    // really been rebuilt with the new cell.
    if (c.index != lastCell_)
        if (Graphic* g = graphic()) g->SetVerticesDirty();
}

render::MaterialPtr GetMaterial(const Graphic* g) {
    if (!g) return nullptr;
    UIMaterial* m = g->GetComponent<UIMaterial>();
    return m ? m->material() : nullptr;
}

void SetMaterial(Graphic* g, render::MaterialPtr m) {
    if (!g) return;
    UIMaterial* holder = g->GetComponent<UIMaterial>();
    if (!holder) {
        // Clearing a graphic that has no holder must not add one. A holder that exists stays on
        // the object with a null material.
        if (!m) return;
        holder = g->gameObject()->AddComponent<UIMaterial>();
    }
    holder->SetMaterial(std::move(m));
}

}  // namespace engine::ui
