/*
 * Turns the active UI trees into a drawn frame. UISystem::Prepare sizes the root canvases, runs
 * layout and flattens each tree into draw items and raycast entries; DrawCanvas later turns a
 * canvas's slice of those items into screen vertices. FrameRenderer decides in which order
 * cameras, world drawers and canvases are drawn, and UIRuntime calls it all from engine hooks.
 * Everything shares one State, so Prepare has to run before anything reads the lists.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include <glm/matrix.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera_component.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_layout.h"

namespace engine::ui {

namespace {

// The first Prepare always does a full pass, because dirty starts out true. The vectors are
// cleared and refilled rather than replaced, which keeps their capacity between frames.
struct State {
    bool dirty = true;
    bool inPrepare = false;
    bool hooked = false;
    std::int64_t frame = -1;
    glm::ivec2 screen{0, 0};
    std::uint64_t passes = 0;
    std::vector<UISystem::DrawItem> items;
    std::vector<UISystem::CanvasDraw> canvases;
    std::vector<render::Vertex> scratch;
    std::vector<std::pair<std::uint64_t, FrameRenderer::WorldDrawer>> worldDrawers;
    std::uint64_t nextDrawer = 1;
    std::vector<const Camera*> drawnCameras;
    // Kept from frame to frame so a steady frame allocates nothing.
    render::DrawList list;
    std::vector<Camera*> bases;
    std::vector<Canvas*> roots;
    std::vector<Engine::HookId> hooks;
    // The hooks capture nothing (the engine copies a hook's function each time it runs it).
    std::function<void()> beforeInput;
    render::Renderer* renderer = nullptr;
    bool present = false;
};

// Built on the first call, so code running during static initialisation also gets a constructed
// State. Nothing here locks it.
State& S() {
    static State s;
    return s;
}

// Post-order: content-size fitters, children first so a parent sees their final sizes.
void FitTree(Transform* t) {
    if (!t->gameObject()->activeInHierarchy()) return;
    for (Transform* ch : t->children()) FitTree(ch);
    RectTransform* rt = t->AsRect();
    if (!rt) return;
    ContentSizeFitter* f = t->gameObject()->GetComponent<ContentSizeFitter>();
    if (!f || !f->enabled()) return;
    // Measured once before either axis is set, so the height comes from the same measurement as
    // the width.
    const glm::vec2 pref = PreferredSizeOf(rt);
    if (f->horizontalFit != ContentSizeFitter::FitMode::Unconstrained) SetSizeWithCurrentAnchors(rt, 0, pref.x);
    if (f->verticalFit != ContentSizeFitter::FitMode::Unconstrained) SetSizeWithCurrentAnchors(rt, 1, pref.y);
}

// Pre-order: layout groups place their children, then every rect takes its position.
void PlaceTree(Transform* t, const Rect& parentRect) {
    if (!t->gameObject()->activeInHierarchy()) return;
    RectTransform* rt = t->AsRect();
    Rect mine = parentRect;
    if (rt) {
        // The position is synced against the parent's rect before the children are visited. A
        // transform without a rect passes its parent's rect straight through to them.
        SyncPosition(rt, parentRect);
        const glm::vec2 size = RectSize(parentRect, rt);
        // The rect is in local space with the pivot at the origin: a 200 x 100 rect with a centred
        // pivot starts at (-100, -50). The group then writes its children's layout before the
        // recursion below reads it.
        mine = Rect(-size * rt->pivot, size);
        if (LayoutGroup* g = t->gameObject()->GetComponent<LayoutGroup>(); g && g->enabled()) g->SetChildren();
    }
    for (Transform* ch : t->children()) PlaceTree(ch, mine);
}

// The upper edges are clamped to the lower ones, so rects that don't meet give an empty rect and
// not a negative size: 0..10 and 20..30 become 20..20.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// What a node inherits from its ancestors. It is copied at each level, so a group or mask affects
// its own subtree and not its siblings.
struct Walk {
    glm::mat4 m;
    float alpha;
    bool blocks;
    Rect clip;
    bool hasClip;
};

void CollectTree(Transform* t, const Walk& parent, bool isRoot, const glm::mat4& rootMatrix) {
    if (!t->gameObject()->activeInHierarchy()) return;
    State& s = S();
    Walk w = parent;
    // The root's matrix already leads from the canvas to the screen, so the root's own local
    // matrix is left out; every other node multiplies onto its parent's.
    w.m = isRoot ? rootMatrix : parent.m * LocalMatrix(t);
    GameObject* go = t->gameObject();
    const std::uint32_t groupKind = KindBitOf<CanvasGroup>(), graphicKind = KindBitOf<Graphic>();
    // Groups are read before any graphic, so a group also applies to graphics on its own object.
    // Alphas multiply down the tree, 0.5 inside 0.5 giving 0.25, and one group that doesn't block
    // is enough to stop raycasts below it, unless a deeper group ignores its parents and starts
    // afresh.
    for (auto& c : go->components()) {
        if (!c->HasKind(groupKind)) continue;
        if (auto* g = static_cast<CanvasGroup*>(c.get()); g->enabled() && !g->IsDead()) {
            if (g->ignoreParentGroups) {
                w.alpha = g->alpha;
                w.blocks = g->blocksRaycasts;
            } else {
                w.alpha *= g->alpha;
                w.blocks = w.blocks && g->blocksRaycasts;
            }
        }
    }
    RectTransform* rt = t->AsRect();
    if (rt) {
        if (auto* mask = go->GetComponent<RectMask2D>(); mask && mask->enabled()) {
            // The clip is kept in screen space so that nested masks can simply be intersected. It
            // is set before the items are stored, so a mask clips graphics on its own object too.
            const Rect r = ToScreenBounds(w.m, GetRect(rt));
            w.clip = w.hasClip ? Intersect(w.clip, r) : r;
            w.hasClip = true;
        }
        // Under a group faded to 0 nothing is drawn or hit; the objects' behaviours still run.
        for (auto& c : go->components()) {
            // Ends only this object's graphics. The children are still walked, since a group below
            // that ignores its parents can bring the alpha back above 0.
            if (w.alpha <= 0.f) break;
            if (!c->HasKind(graphicKind)) continue;
            auto* g = static_cast<Graphic*>(c.get());
            if (!g->enabled() || g->IsDead()) continue;
            s.items.push_back({g, w.m, w.alpha, w.clip, w.hasClip});
            if (g->raycastTarget && w.blocks) {
                RaycastEntry e;
                e.graphic = g;
                e.screenBounds = ToScreenBounds(w.m, GetRect(rt));
                e.clip = w.clip;
                e.hasClip = w.hasClip;
                e.blocks = true;
                // Taken after the item was added, so the first item has depth 1 and whatever is
                // drawn later has a higher depth, across canvases as well.
                e.depth = static_cast<int>(s.items.size());
                EventSystem::RaycastList().push_back(e);
            }
        }
    }
    for (Transform* ch : t->children()) CollectTree(ch, w, false, rootMatrix);
}

void HookRectChanges() {
    State& s = S();
    if (s.hooked) return;
    s.hooked = true;
    RectTransform::onChanged = [](RectTransform&) {
        // Layout itself moves rects during a pass. Counting those changes would leave the UI dirty
        // after every pass and force another one.
        if (!S().inPrepare) S().dirty = true;
    };
}

}  // namespace

void UISystem::MarkDirty() {
    if (!S().inPrepare) S().dirty = true;
}

std::uint64_t UISystem::passes() { return S().passes; }
const std::vector<UISystem::DrawItem>& UISystem::Items() { return S().items; }
const std::vector<UISystem::CanvasDraw>& UISystem::Canvases() { return S().canvases; }

void UISystem::Prepare(bool force) {
    State& s = S();
    HookRectChanges();
    // Without an engine the frame stays at -1, and then only a dirty mark, a new screen size or
    // force starts another pass.
    const std::int64_t frame = Engine::Current() ? Time::frameCount() : -1;
    const glm::ivec2 screen = Screen::size();
    // Lets callers ask freely: the AfterLateUpdate hook and Render both call this in one frame,
    // and the second call returns here if nothing changed in between.
    if (!force && !s.dirty && frame == s.frame && screen == s.screen) return;
    s.inPrepare = true;
    s.frame = frame;
    s.screen = screen;
    ++s.passes;
    s.items.clear();
    s.canvases.clear();
    EventSystem::RaycastList().clear();
    Canvas::RootCanvases(s.roots);
    for (Canvas* c : s.roots) {
        if (CanvasScaler* sc = c->GetComponent<CanvasScaler>(); sc && sc->enabled()) sc->Apply();
        else c->UpdateRootRect();
        Transform* root = c->transform();
        // The order matters: fitters settle sizes from the leaves up, then placement runs from the
        // parents down using those sizes, and only then can the matrices be collected.
        FitTree(root);
        const RectTransform* rrt = root->AsRect();
        const Rect rootRect = GetRect(rrt);
        for (Transform* ch : root->children()) PlaceTree(ch, rootRect);
        // The root is not passed to PlaceTree, so its own layout group is run here. The second
        // walk is needed to pick up what the group wrote to the children.
        if (LayoutGroup* g = root->gameObject()->GetComponent<LayoutGroup>(); g && g->enabled()) {
            g->SetChildren();
            for (Transform* ch : root->children()) PlaceTree(ch, rootRect);
        }
        const std::size_t first = s.items.size();
        Walk w{glm::mat4(1.f), 1.f, true, Rect{}, false};
        CollectTree(root, w, true, c->CanvasToScreen());
        // Each canvas owns one contiguous slice of the item list: if the first canvas adds 5
        // items, the next one's slice starts at 5.
        s.canvases.push_back({c, first, s.items.size() - first});
    }
    s.dirty = false;
    s.inPrepare = false;
}

void UISystem::DrawCanvas(render::Renderer& r, const Canvas* canvas) {
    State& s = S();
    const RectPassScope rects;  // every graphic's rect (and its parents') computed once
    const float screenH = static_cast<float>(r.OutputSize().y);
    for (const CanvasDraw& cd : s.canvases) {
        if (cd.canvas != canvas) continue;
        std::optional<Rect> activeClip;
        for (std::size_t i = cd.first; i < cd.first + cd.count; ++i) {
            DrawItem& it = s.items[i];
            Graphic* g = it.graphic;
            // The list may be older than the graphic's state, so a graphic disabled or marked dead
            // since Prepare is skipped here.
            if (g->IsDead() || !g->enabled() || it.alpha <= 0.f) continue;
            const VertexHelper& vh = g->GetMesh();
            if (vh.currentVertCount() == 0) continue;
            const render::Texture* tex = g->mainTexture();
            const bool textured = tex != nullptr;
            if (!textured && !g->drawsWithoutTexture()) continue;  // a text without glyphs draws nothing
            if (textured) tex = r.WithLook(tex, g->look());
            // Clip changes.
            const std::optional<Rect> want = it.hasClip ? std::optional<Rect>(it.clip) : std::nullopt;
            // Neighbouring items with the same clip share one push. The old clip is popped before
            // a new one goes on, so this function holds at most one at a time, and the pop after
            // the loop removes the last.
            if (want != activeClip) {
                if (activeClip) r.PopClip();
                if (want) {
                    const Rect& c = *want;
                    // UI space has y pointing up and the renderer has it pointing down, so the
                    // clip's top comes from yMax: on a 1280 pixel high output, a clip from y 100
                    // to 300 starts at 980.
                    r.PushClip({static_cast<int>(std::floor(c.xMin())), static_cast<int>(std::floor(screenH - c.yMax())),
                                static_cast<int>(std::ceil(c.width)), static_cast<int>(std::ceil(c.height))});
                }
                activeClip = want;
            }
            const Color tint = g->tint;
            // The graphic's tint and the inherited group alpha both scale the vertex alpha. The
            // result is cut, not rounded: 255 with 0.5 and 0.5 gives 63.
            const float ka = tint.a * it.alpha;
            s.scratch.resize(vh.vertices().size());
            // WithLook is only applied to a texture, so an untextured silhouette gets its black
            // from the vertices, which keep their alpha.
            const bool silhouette = g->look() == Look::Silhouette && !textured;
            for (std::size_t k = 0; k < vh.vertices().size(); ++k) {
                const UIVertex& v = vh.vertices()[k];
                const glm::vec4 p = it.toScreen * glm::vec4(v.position, 1.f);
                render::Vertex& o = s.scratch[k];
                o.pos = {p.x, screenH - p.y};
                Color32 c = v.color;
                if (silhouette) c = Color32(0, 0, 0, c.a);
                o.color = {static_cast<std::uint8_t>(c.r * tint.r), static_cast<std::uint8_t>(c.g * tint.g),
                           static_cast<std::uint8_t>(c.b * tint.b), static_cast<std::uint8_t>(c.a * ka)};
                o.uv = v.uv0;
            }
            // The indices come straight from the graphic's mesh, so scratch must hold the vertices
            // in the same order and number.
            r.DrawGeometry(textured ? tex : nullptr, s.scratch, vh.indices());
        }
        if (activeClip) r.PopClip();
    }
}

namespace {
// Canvases bound to a camera: screen-space-camera canvases of that camera, and world canvases whose
// camera (or, without one, the main camera) it is.
void DrawCanvasesOf(render::Renderer& r, const Camera* cam) {
    for (const UISystem::CanvasDraw& cd : UISystem::Canvases()) {
        const Canvas* c = cd.canvas;
        const bool mine = (c->renderMode == RenderMode::ScreenSpaceCamera && c->worldCamera.get() == cam) ||
                          (c->renderMode == RenderMode::WorldSpace &&
                           (c->worldCamera ? c->worldCamera.get() : Camera::main()) == cam);
        if (mine) UISystem::DrawCanvas(r, c);
    }
}
}  // namespace

// Ids count up from 1 and are not reused. Drawers run while the list is being iterated, so a
// drawer must not add or remove drawers itself.
std::uint64_t FrameRenderer::AddWorldDrawer(WorldDrawer fn) {
    const std::uint64_t id = S().nextDrawer++;
    S().worldDrawers.emplace_back(id, std::move(fn));
    return id;
}

void FrameRenderer::RemoveWorldDrawer(std::uint64_t id) {
    std::erase_if(S().worldDrawers, [id](const auto& p) { return p.first == id; });
}

const std::vector<const Camera*>& FrameRenderer::LastDrawnCameras() { return S().drawnCameras; }

void FrameRenderer::Render(render::Renderer& r) {
    State& s = S();
    UISystem::Prepare();
    s.drawnCameras.clear();
    const glm::ivec2 screen = r.OutputSize();
    std::vector<Camera*>& bases = s.bases;
    Camera::AllCameras(bases);
    // Overlay cameras are drawn only through the stack of a base camera, so they must not also
    // appear as bases.
    std::erase_if(bases, [](const Camera* c) { return c->IsOverlay(); });
    // By depth, ties in creation order (the list's order); std::sort needs no buffer, unlike stable_sort.
    std::sort(bases.begin(), bases.end(), [](const Camera* a, const Camera* b) {
        if (a->settings.depth != b->settings.depth) return a->settings.depth < b->settings.depth;
        return a->GetInstanceID() < b->GetInstanceID();
    });
    // The output is cleared once, with the background of the lowest-depth base, so this has to
    // follow the sort. Later bases draw over the earlier ones.
    r.Clear(bases.empty() ? Color::black() : bases.front()->settings.background);
    GlyphRunCache::Instance().NextFrame();
    auto canvasesFor = [&](const Camera* cam) { DrawCanvasesOf(r, cam); };
    render::DrawList& list = s.list;
    for (Camera* base : bases) {
        s.drawnCameras.push_back(base);
        list.Clear();
        // The list is refilled for each base and flushed before its canvases are drawn, so they
        // land on top of the world. Cameras in the stack add only canvases; world drawers are not
        // run for them.
        for (auto& [id, fn] : s.worldDrawers) fn(*base, list, screen);
        list.Sort();
        list.Flush(r);
        canvasesFor(base);
        for (const Ref<Camera>& ov : base->cameraStack) {
            Camera* o = ov.get();
            if (!o || !o->isActiveAndEnabled()) continue;
            s.drawnCameras.push_back(o);
            canvasesFor(o);
        }
    }
    // Overlay canvases, and camera canvases without a camera, come last.
    for (const UISystem::CanvasDraw& cd : UISystem::Canvases()) {
        const Canvas* c = cd.canvas;
        if (c->renderMode == RenderMode::ScreenSpaceOverlay ||
            (c->renderMode == RenderMode::ScreenSpaceCamera && !c->worldCamera))
            UISystem::DrawCanvas(r, c);
    }
}

// Uses the same draw list as Render, so it must not be called from inside a world drawer. It
// leaves LastDrawnCameras as it was and doesn't draw screen-space overlay canvases.
void FrameRenderer::RenderCamera(render::Renderer& r, const Camera& camera) {
    UISystem::Prepare();
    if (camera.settings.clearColor) r.Clear(camera.settings.background);
    render::DrawList& list = S().list;
    list.Clear();
    for (auto& [id, fn] : S().worldDrawers) fn(camera, list, r.OutputSize());
    list.Sort();
    list.Flush(r);
    auto canvasesFor = [&](const Camera* cam) { DrawCanvasesOf(r, cam); };
    canvasesFor(&camera);
    for (const Ref<Camera>& ov : camera.cameraStack)
        if (Camera* o = ov.get(); o && o->isActiveAndEnabled()) canvasesFor(o);
}

void UIRuntime::Install(Engine& engine, Options options) {
    State& s = S();
    // Makes a repeated Install replace the old hooks instead of doubling them. It also resets
    // beforeInput and the renderer, so the options have to be stored after it.
    Uninstall(engine);
    s.beforeInput = options.beforeInput;
    // Scripted events are fed in before the input frame begins, and the event system runs last so
    // that it works on this frame's input.
    s.hooks.push_back(engine.AddHook(FramePhase::Input, [] {
        if (S().beforeInput) S().beforeInput();
        input::Input::BeginFrame(Time::unscaledDeltaTime());
        if (EventSystem* es = EventSystem::current()) es->Process();
    }));
    s.hooks.push_back(engine.AddHook(FramePhase::AfterLateUpdate, [] { UISystem::Prepare(); }));
    s.renderer = options.renderer;
    s.present = options.present;
    // Without a renderer no drawing hook is added, but input and layout still run.
    if (s.renderer) {
        s.hooks.push_back(engine.AddHook(FramePhase::Render, [] {
            if (!S().renderer) return;
            FrameRenderer::Render(*S().renderer);
            if (S().present) S().renderer->Present();
        }));
    }
}

// The ids are only meaningful to the engine that issued them, so this expects the engine given to
// Install. Calling it with nothing installed is harmless.
void UIRuntime::Uninstall(Engine& engine) {
    for (Engine::HookId id : S().hooks) engine.RemoveHook(id);
    S().hooks.clear();
    S().beforeInput = nullptr;
    S().renderer = nullptr;
}

}  // namespace engine::ui
