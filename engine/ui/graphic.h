// Graphic: base of every drawn UI element (colour, raycast target, mesh, mesh effects).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/rect_transform.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/render/renderer.h"
#include "engine/ui/vertex_helper.h"

namespace engine::ui {

class Canvas;

using Look = render::Renderer::Look;

class Graphic : public Behaviour {
public:
    using KindOwner = Graphic;
    Graphic() { AddKind(KindBitOf<Graphic>()); }
    ~Graphic() override;

    const Color& color() const { return color_; }
    void SetColor(const Color& c);
    // Multiplied in at draw time (button tints use it, leaving color() to the game).
    Color tint = Color::white();
    // Not a raycast target: the pointer passes through to what is below.
    bool raycastTarget = true;
    // Material looks: grey ("UI/ImageGreyShader") and silhouette ("UI/Silhouette").
    Look look() const { return look_; }
    void SetLook(Look l);

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // Mesh in local space. Rebuilt when dirty or when the rect changed; mesh effects run after.
    const VertexHelper& GetMesh();
    void SetVerticesDirty();
    void SetLayoutDirty();
    void SetAllDirty();
    bool verticesDirty() const { return verticesDirty_; }
    // Number of mesh rebuilds so far (tests and benchmarks check caching with it).
    std::uint64_t rebuildCount() const { return rebuilds_; }

    virtual const render::Texture* mainTexture() { return nullptr; }
    // Without a texture: false draws nothing (a text with no glyphs), true draws flat colour.
    virtual bool drawsWithoutTexture() const { return true; }
    virtual void SetNativeSize() {}
    // Layout: preferred size of the content (0 where it has none).
    virtual float preferredWidth() { return 0.f; }
    virtual float preferredHeight() { return 0.f; }
    // Hit test in local space; the default is the rect.
    virtual bool IsRaycastLocationValid(glm::vec2 local) const;

    void OnEnable() override;
    void OnDisable() override;

    // Graphics of the loaded scenes that are enabled.
    static const std::vector<Graphic*>& AllEnabled();

protected:
    // Fill `vh` in local space. The default: one quad over the rect in the graphic's colour.
    virtual void OnPopulateMesh(VertexHelper& vh);
    Color32 VertexColor() const { return Color32(color_); }

private:
    Color color_ = Color::white();
    Look look_ = Look::Normal;
    VertexHelper mesh_;
    Rect lastRect_{};
    bool verticesDirty_ = true;
    bool layoutDirty_ = true;
    std::uint64_t rebuilds_ = 0;
};

// The hook through which components rewrite a graphic's mesh after it is built.
class BaseMeshEffect : public Behaviour {
public:
    using KindOwner = BaseMeshEffect;
    BaseMeshEffect() { AddKind(KindBitOf<BaseMeshEffect>()); }
    virtual void ModifyMesh(VertexHelper& vh) = 0;
    Graphic* graphic() const;
    bool IsActive() const { return isActiveAndEnabled(); }
    void OnEnable() override;
    void OnDisable() override;
};

// Copies of the mesh offset by effectDistance in effectColor, drawn under it.
class Shadow : public BaseMeshEffect {
public:
    Color effectColor{0, 0, 0, 0.5f};
    glm::vec2 effectDistance{1.f, -1.f};
    bool useGraphicAlpha = true;
    void ModifyMesh(VertexHelper& vh) override;

protected:
    void AppendShadow(VertexHelper& vh, const std::vector<UIVertex>& stream, glm::vec2 offset);
};

// Four shadows around the mesh: a text outline.
class Outline : public Shadow {
public:
    void ModifyMesh(VertexHelper& vh) override;
};

}  // namespace engine::ui
