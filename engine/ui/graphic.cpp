/*
 * Enabled graphics sit in one shared list, and each builds its mesh only when someone asks for it.
 * Setters just raise a flag and mark the UI system; GetMesh later checks the flag and the rect,
 * has OnPopulateMesh fill the mesh, then lets the object's active effects rewrite it in component
 * order. Shadow and Outline take that mesh as loose triangles, clear it and put tinted copies in
 * front of the originals.
 */
#include "engine/ui/graphic.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

namespace {
// The pointers are not owned. OnDisable and the destructor take them out, so an entry never
// outlives its graphic.
std::vector<Graphic*>& Enabled() {
    static std::vector<Graphic*> v;
    return v;
}
}  // namespace

Graphic::~Graphic() { std::erase(Enabled(), this); }

void Graphic::OnEnable() {
    // The search keeps a second enable from listing the graphic twice.
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
    SetAllDirty();
}
void Graphic::OnDisable() {
    std::erase(Enabled(), this);
    UISystem::MarkDirty();
}

const std::vector<Graphic*>& Graphic::AllEnabled() { return Enabled(); }

void Graphic::SetVerticesDirty() {
    verticesDirty_ = true;
    UISystem::MarkDirty();
}
void Graphic::SetLayoutDirty() {
    layoutDirty_ = true;
    UISystem::MarkDirty();
}
void Graphic::SetAllDirty() {
    verticesDirty_ = true;
    layoutDirty_ = true;
    UISystem::MarkDirty();
}

void Graphic::SetColor(const Color& c) {
    if (c == color_) return;
    color_ = c;
    SetVerticesDirty();
}

void Graphic::SetLook(Look l) { look_ = l; }

RectTransform* Graphic::rectTransform() const { return transform() ? transform()->AsRect() : nullptr; }

Canvas* Graphic::canvas() const {
    Canvas* c = GetComponentInParent<Canvas>(true);
    return c ? c->rootCanvas() : nullptr;
}

bool Graphic::IsRaycastLocationValid(glm::vec2 local) const {
    const Rect r = GetRect(rectTransform());
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

const VertexHelper& Graphic::GetMesh() {
    const Rect r = GetRect(rectTransform());
    // The rect is compared as well as the flag, so a resize that marked nothing still rebuilds.
    if (!verticesDirty_ && r == lastRect_) return mesh_;
    lastRect_ = r;
    // Lowered before the build, so a change marked while the mesh is being filled survives to the
    // next call.
    verticesDirty_ = false;
    ++rebuilds_;
    mesh_.Clear();
    OnPopulateMesh(mesh_);
    // The object's mesh effects in their order, walked in place (no list made: a rebuilt label
    // with an outline allocates nothing).
    const std::uint32_t effectKind = KindBitOf<BaseMeshEffect>();
    if (gameObject()->MayHaveKind(effectKind))
        for (const auto& c : gameObject()->components())
            if (c->HasKind(effectKind) && !c->IsDead())
                if (auto* e = static_cast<BaseMeshEffect*>(c.get()); e->IsActive()) e->ModifyMesh(mesh_);
    return mesh_;
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    const Rect r = GetRect(rectTransform());
    const Color32 c = VertexColor();
    // Corners run bottom left, top left, top right, bottom right; v is 1 at the bottom because
    // texture rows go down.
    UIVertex q[4] = {{{r.xMin(), r.yMin(), 0}, c, {0, 1}},
                     {{r.xMin(), r.yMax(), 0}, c, {0, 0}},
                     {{r.xMax(), r.yMax(), 0}, c, {1, 0}},
                     {{r.xMax(), r.yMin(), 0}, c, {1, 1}}};
    vh.AddUIVertexQuad(q);
}

Graphic* BaseMeshEffect::graphic() const { return GetComponent<Graphic>(); }

void BaseMeshEffect::OnEnable() {
    if (Graphic* g = graphic()) g->SetVerticesDirty();
}
void BaseMeshEffect::OnDisable() {
    if (Graphic* g = graphic()) g->SetVerticesDirty();
}

void Shadow::AppendShadow(VertexHelper& vh, const std::vector<UIVertex>& stream, glm::vec2 offset) {
    // Three stream vertices make one triangle, so the copies share no vertices.
    for (std::size_t i = 0; i + 2 < stream.size(); i += 3) {
        const int s = vh.currentVertCount();
        for (int k = 0; k < 3; ++k) {
            UIVertex v = stream[i + k];
            v.position += glm::vec3(offset, 0.f);
            Color32 c(effectColor);
            // The product is worked in int, so it cannot overflow the byte: 128 over a vertex
            // alpha of 128 gives 64.
            if (useGraphicAlpha) c.a = static_cast<std::uint8_t>(c.a * v.color.a / 255);
            v.color = c;
            vh.AddVert(v);
        }
        vh.AddTriangle(s, s + 1, s + 2);
    }
}

void Shadow::ModifyMesh(VertexHelper& vh) {
    if (!IsActive()) return;
    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    // The stream must be taken before the clear. Copies go in first and the originals last, so the
    // graphic is drawn over its shadow.
    vh.Clear();
    AppendShadow(vh, stream, effectDistance);
    vh.AddUIVertexTriangleStream(stream);
}

void Outline::ModifyMesh(VertexHelper& vh) {
    if (!IsActive()) return;
    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    vh.Clear();
    const glm::vec2 d = effectDistance;
    // One copy towards each diagonal: a quad's 6 stream vertices come out as 30, 24 of them
    // outline.
    for (glm::vec2 o : {glm::vec2(d.x, d.y), glm::vec2(d.x, -d.y), glm::vec2(-d.x, d.y), glm::vec2(-d.x, -d.y)})
        AppendShadow(vh, stream, o);
    vh.AddUIVertexTriangleStream(stream);
}

}  // namespace engine::ui
