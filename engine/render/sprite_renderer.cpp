#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/asset_sprite.h"
#include "engine/render/camera_component.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"

namespace engine::render {

namespace {
std::vector<SpriteRenderer*>& Enabled() {
    static std::vector<SpriteRenderer*> list;
    return list;
}

bool Drawn(const SpriteRenderer* sr, const Camera& camera, const CameraView& view) {
    if (sr->IsDead() || !sr->isActiveAndEnabled() || !sr->sprite()) return false;
    return !(sr->gameObject() && camera.gameObject() && !((1 << sr->gameObject()->layer()) & view.cullingMask));
}

// Sprites cut when first shown (Texture::pendingCut) get their pixels in the frame they first show:
// the draw loop wants the cut of every billboard it puts on the list, and the wanted cuts are made
// once the loop is over, every cut of one image in one read (the list reads no pixels before it
// is flushed). A sprite drawn with a look of its own (grey, silhouette) needs its pixels before
// the look is made: its cut is made at once when the billboard may show.
void WantCut(const Texture* texture) {
    if (texture && texture->pendingCut && !texture->cutWanted) texture->Want();
}

void DrawAll(const Camera& camera, DrawList& list, glm::ivec2 screen) {
    const CameraView& view = camera.View();
    const CameraView::Axes axes = view.ViewAxes();
    const std::uint64_t frame = ImageFrame();
    for (SpriteRenderer* sr : Enabled()) {
        if (!Drawn(sr, camera, view)) continue;
        // The sprite as it stands; a changed copy (a sheet's cell, a look's texture) only when needed,
        // so the common draw copies no name and allocates nothing.
        const Sprite* s = sr->sprite().get();
        Sprite changed;
        if (const MaterialPtr& m = sr->material(); m && m->shader() && m->shader()->effect() == Shader::Effect::SpriteSheet) {
            // One cell of the sheet, as a sub-rect in pixels.
            const SpriteSheetCell c = SpriteSheetFrame(*m, sr->materialTime(), 0.f, 0.f, 1.f, 1.f);
            changed = *s;
            const RectI r = changed.rect;
            changed.rect = {r.x + static_cast<int>(c.u0 * r.w), r.y + static_cast<int>(c.v0 * r.h),
                            static_cast<int>((c.u1 - c.u0) * r.w), static_cast<int>((c.v1 - c.v0) * r.h)};
            s = &changed;
        }
        glm::vec2 size = sr->SizeInWorld();
        if (size.x == 0.f || size.y == 0.f) continue;
        if (sr->flipX) size.x = -size.x;
        Color tint = sr->color;
        const Texture* tex = s->texture.get();
        if (const MaterialPtr& m = sr->material(); m && m->shader() && tex && Renderer::Current()) {
            const Shader::Effect effect = m->shader()->effect();
            if (tex->pendingCut && (effect == Shader::Effect::Grey || effect == Shader::Effect::Silhouette) &&
                DrawList::BillboardMayShow(view, axes, screen, s->pivot, sr->transform()->position(), size)) {
                WantCut(tex);
                MakeWantedCuts();
            }
            if (effect == Shader::Effect::Grey && m->GetInt("_IsGray") == -1)
                tex = Renderer::Current()->WithLook(tex, Renderer::Look::Grey);
            else if (m->shader()->effect() == Shader::Effect::Silhouette) {
                tex = Renderer::Current()->WithLook(tex, Renderer::Look::Silhouette);
                tint = m->GetColor("_SilhouetteColor", Color::black());
            }
        }
        // Day and night: the scenery's "_Brightness" darkens the sprite in the blit's own multiply;
        // its "_Fade" takes the sprite's opacity away (0 whole, 1 gone, and a gone one is not drawn).
        if (const MaterialPtr& m = sr->material()) {
            const float b = std::clamp(m->Brightness(), 0.f, 1.f);
            tint = {tint.r * b, tint.g * b, tint.b * b, tint.a};
            if (const float fade = m->Fade(); fade > 0.f) {
                if (fade >= 1.f) continue;
                tint.a *= 1.f - fade;
            }
        }
        // WithLook hands back a texture owned by the plain one; a sprite view keeps the plain one alive.
        if (tex != s->texture.get()) {
            if (s != &changed) {
                changed = *s;
                s = &changed;
            }
            changed.texture = std::shared_ptr<Texture>(changed.texture, const_cast<Texture*>(tex));
        }
        const std::size_t before = list.Size();
        list.AddBillboard(view, axes, screen, *s, sr->transform()->position(), size, tint, sr->sortingOrder);
        // A cut on the screen stays; one off it for a while lets its pixels go (ReleaseIdleCuts).
        if (list.Size() > before && sr->sprite()->texture) {
            WantCut(sr->sprite()->texture.get());
            sr->sprite()->texture->shownFrame = frame;
        }
    }
    if (Texture::WantedCuts() > 0) MakeWantedCuts();
}

void EnsureDrawer() {
    static bool registered = false;
    if (!registered) {
        registered = true;
        ui::FrameRenderer::AddWorldDrawer(DrawAll);
    }
}
}  // namespace

SpriteRenderer::~SpriteRenderer() { std::erase(Enabled(), this); }

glm::vec2 SpriteRenderer::SizeInWorld() const {
    if (!sprite_) return {0, 0};
    const float ppu = sprite_->pixelsPerUnit > 0 ? sprite_->pixelsPerUnit : 100.f;
    const glm::vec3 sc = transform()->lossyScale();
    return {static_cast<float>(sprite_->rect.w) / ppu * sc.x, static_cast<float>(sprite_->rect.h) / ppu * sc.y};
}

namespace {
bool Animates(const MaterialPtr& m) {
    return m && m->shader() && m->shader()->effect() == Shader::Effect::SpriteSheet;
}
}  // namespace

void SpriteRenderer::SetMaterial(MaterialPtr m) {
    material_ = std::move(m);
    materialTime_ = 0.f;
    // Only a sprite-sheet material has a clock to run.
    SetUpdateWanted(Animates(material_));
}

void SpriteRenderer::OnEnable() {
    SetUpdateWanted(Animates(material_));
    EnsureDrawer();
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}

void SpriteRenderer::OnDisable() { std::erase(Enabled(), this); }

void SpriteRenderer::Update() {
    if (!Animates(material_)) return;
    if (material_->GetInt("_Stop") != 0) materialTime_ = 0.f;
    else if (material_->GetInt("_Pause") == 0) materialTime_ += Time::deltaTime();
}

std::size_t SpriteRenderer::EnabledCount() { return Enabled().size(); }

}  // namespace engine::render
