/*
 * Registers the component types that scene files can name, and draws each enabled PlaceholderBox
 * as a shaded box of six quads. Boxes enter one shared list when enabled and leave it when
 * disabled. The first box enabled also hooks a single draw function into the frame renderer, which
 * from then on walks that list with the camera it is given. Registration does not depend on the
 * list and does its work on the first call only.
 */
#include "game/framework/scene/scene_components.h"

#include <algorithm>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/nav/nav_graph_piece.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/tags.h"
#include "engine/core/transform.h"
#include "engine/input/touch_camera_controller.h"
#include "engine/physics/collider.h"
#include "engine/render/camera_component.h"
#include "engine/render/draw_list.h"
#include "engine/ui/ui_system.h"
#include "game/framework/scene/carmer_mgr.h"
#include "game/framework/boot/game_entry_mgr.h"
#include "game/framework/boot/loading_page_mgr.h"
#include "game/framework/scene/raycast_click_mgr.h"

namespace game {

namespace {
// The list does not own the boxes. OnDisable has to take a box out before it is destroyed, or
// DrawBoxes would follow a dead pointer.
std::vector<PlaceholderBox*>& Boxes() {
    static std::vector<PlaceholderBox*> v;
    return v;
}

engine::Color Shade(engine::Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

void DrawBoxes(const engine::Camera& camera, engine::render::DrawList& list, glm::ivec2 screen) {
    const engine::render::CameraView& view = camera.View();
    // Faces as corner indices of the unit box, each wound counter-clockwise seen from outside so
    // the draw list drops the ones facing away; with a light factor (top brightest).
    static const int faces[6][4] = {{2, 3, 7, 6}, {0, 4, 5, 1}, {0, 2, 6, 4}, {1, 5, 7, 3}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    // Matched to faces by index, so reorder both together. Face 0 uses corners 2, 3, 7 and 6,
    // which all have bit 2 set and so lie at y = +0.5: the top, with factor 1.
    static const float light[6] = {1.f, 0.4f, 0.75f, 0.6f, 0.7f, 0.55f};
    for (PlaceholderBox* b : Boxes()) {
        if (!b->isActiveAndEnabled()) continue;
        const glm::mat4 m = b->transform()->localToWorldMatrix();
        glm::vec3 px[8];
        for (int i = 0; i < 8; ++i) {
            // The bits of i choose the corner: bit 1 is x, bit 2 is y, bit 4 is z. For i = 6 that
            // gives (-0.5, 0.5, 0.5), which is scaled by size and shifted by center before the
            // object's own matrix applies.
            const glm::vec3 local = b->center + b->size * glm::vec3((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f,
                                                                    (i & 4) ? 0.5f : -0.5f);
            const glm::vec3 s = view.WorldToScreenPoint(glm::vec3(m * glm::vec4(local, 1.f)), screen);
            // Mirrors y within the screen height: at 1280, a point at 1000 lands at 280. Mirroring
            // also reverses the winding of the corners on screen, so removing it would swap the
            // faces that Cull::Back drops.
            px[i] = {s.x, static_cast<float>(screen.y) - s.y, s.z};
        }
        for (int f = 0; f < 6; ++f) {
            engine::render::Vertex v[4];
            float depth = 0.f;
            for (int k = 0; k < 4; ++k) {
                v[k].pos = {px[faces[f][k]].x, px[faces[f][k]].y};
                v[k].color = engine::Color32(Shade(b->color, light[f]));
                // Adds a quarter of each corner's depth, so the quad sorts by its average: 4, 4, 6
                // and 6 give 5.
                depth += px[faces[f][k]].z * 0.25f;
            }
            // Splits the quad along the diagonal 0-2; both triangles keep the winding of the face,
            // which culling relies on.
            static const int idx[6] = {0, 1, 2, 0, 2, 3};
            list.Add(nullptr, v, idx, depth, b->sortingOrder, engine::render::DrawList::Cull::Back);
        }
    }
}
}  // namespace

void PlaceholderBox::OnEnable() {
    static bool drawer = false;
    // The flag is shared by all boxes. Without it each enable would add another drawer, and every
    // box would be drawn once per drawer.
    if (!drawer) {
        drawer = true;
        engine::ui::FrameRenderer::AddWorldDrawer(DrawBoxes);
    }
    Boxes().push_back(this);
}

void PlaceholderBox::OnDisable() { std::erase(Boxes(), this); }

void RegisterSceneComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::LayerMask::Define(kClickLayer, kClickLayerName);
    for (std::string_view t : kPickTags) engine::Tags::Add(t);
    engine::Physics::RegisterComponents();
    engine::nav::NavGraphPiece::RegisterComponent();  // the chapter's graph and the rooms' in-room pieces
    using engine::ComponentRegistry;
    // If "Camera" is already registered, that entry stays as it is and the two fields below are
    // not added to it.
    if (!ComponentRegistry::Find("Camera"))
        ComponentRegistry::Register<engine::Camera>("Camera")
            .Field("orthographicSize",
                   std::function<bool(engine::Camera&, const nlohmann::json&)>([](engine::Camera& c, const nlohmann::json& j) {
                       // Returning false before the conversion leaves the setting unchanged,
                       // whereas get<float>() on a string would throw.
                       if (!j.is_number()) return false;
                       c.settings.orthographicSize = j.get<float>();
                       return true;
                   }))
            .Field("farClip", std::function<bool(engine::Camera&, const nlohmann::json&)>(
                                  [](engine::Camera& c, const nlohmann::json& j) {
                                      if (!j.is_number()) return false;
                                      c.settings.farClip = j.get<float>();
                                      return true;
                                  }));
    ComponentRegistry::Register<GameEntryMgr>("GameEntryMgr");
    ComponentRegistry::Register<GameController>("GameController");
    ComponentRegistry::Register<RaycastClickMgr>("RaycastClickMgr");
    ComponentRegistry::Register<CameraExcursion>("CameraExcursion");
    ComponentRegistry::Register<PlaceholderBox>("PlaceholderBox")
        .Field("size", &PlaceholderBox::size)
        .Field("center", &PlaceholderBox::center)
        .Field("color", &PlaceholderBox::color)
        .Field("sortingOrder", &PlaceholderBox::sortingOrder);
    ComponentRegistry::Register<LoadingPageItem>("LoadingPageItem")
        .Field("bgBundle", &LoadingPageItem::bgBundle)
        .Field("bgSprite", &LoadingPageItem::bgSprite)
        .Field("barBundle", &LoadingPageItem::barBundle)
        .Field("barWidth", &LoadingPageItem::barWidth)
        .Field("barY", &LoadingPageItem::barY);
    ComponentRegistry::Register<LoadingPageMgr>("LoadingPageMgr")
        .Field("shortScreenCanvasName", &LoadingPageMgr::shortScreenCanvasName)
        .Field("longScreenCanvasName", &LoadingPageMgr::longScreenCanvasName)
        .Field("particPostion", &LoadingPageMgr::particPostion);
}

}  // namespace game
