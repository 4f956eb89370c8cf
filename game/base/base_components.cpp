/*
 * Ties the base's room and building components to the names they are registered under, and gives
 * two helpers that work on transform trees. Registration writes to the engine's component
 * registry; nothing is kept here. One helper walks down by child index, the other gathers the
 * materials of a tree's sprite renderers and may change those renderers as it goes.
 */
#include "game/base/base_components.h"

#include <algorithm>
#include <functional>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "game/base/building_item.h"
#include "game/base/building_mgr.h"
#include "game/base/room_base.h"
#include "game/base/room_model_lv.h"
#include "game/base/room_state_assart.h"
#include "game/base/room_state_build.h"
#include "game/base/unlock_room_game_manager.h"
#include "game/base/wait_unlock.h"
#include "game/framework/assets/world_sprites.h"
#include "game/framework/scene/scene_animation.h"

namespace game {

// Each index picks a child of the transform reached so far: {1, 0} gives the first child of the
// second child. An empty path returns t itself; a null t or an index out of range gives null.
engine::Transform* ChildAt(engine::Transform* t, std::initializer_list<int> path) {
    for (int i : path) {
        if (!t || i < 0 || i >= t->childCount()) return nullptr;
        t = t->GetChild(i);
    }
    return t;
}

void RegisterBasePickComponents() {
    // The world templates draw through sprite renderers and animate through clips: both read from
    // the template data, their sprites from the world atlases.
    RegisterSceneAnimComponents();
    WorldSprites::Install();
    engine::ComponentRegistry::Register<WaitUnlock>("WaitUnlock")
        .Field("roomLayout", std::function<bool(WaitUnlock&, const nlohmann::json&)>(
                                 [](WaitUnlock& w, const nlohmann::json& j) {
                                     // Only a JSON integer is taken: 3 is cast to the enum, while
                                     // 3.0 or "3" returns false and leaves roomLayout as it was.
                                     if (!j.is_number_integer()) return false;
                                     w.roomLayout = static_cast<RoomLayout>(j.get<int>());
                                     return true;
                                 }));
    engine::ComponentRegistry::Register<UnlockRoom_GameManager>("UnlockRoom_GameManager");
    engine::ComponentRegistry::Register<BuildingMgr>("BuildingMgr");
    engine::ComponentRegistry::Register<BuildingItem>("BuildingItem")
        .Field("RoomId", &BuildingItem::RoomId)
        .Field("playWaitUnlockAppearAnim", &BuildingItem::playWaitUnlockAppearAnim);
    engine::ComponentRegistry::Register<RoomBase>("RoomBase");
    engine::ComponentRegistry::Register<RoomModelLv>("RoomModelLv");
    engine::ComponentRegistry::Register<RoomState_Build>("RoomState_Build");
    engine::ComponentRegistry::Register<RoomState_Assart>("RoomState_Assart");
}

// Adds to out without clearing it, so one list can gather several roots without repeats.
void CollectBrightnessMaterials(engine::Transform* root, std::vector<std::shared_ptr<engine::render::Material>>& out) {
    if (!root) return;
    std::shared_ptr<engine::render::Material> own;
    for (auto* sr : root->gameObject()->GetComponentsInChildren<engine::render::SpriteRenderer>(true)) {
        if (!sr->material()) {
            if (!own) {
                // Made at the first renderer without a material and shared by the later ones in
                // this call: renderers holding A, none, A, none add A and one new material.
                own = std::make_shared<engine::render::Material>(engine::render::Shader::Find("UI/Default"));
                out.push_back(own);
            }
            sr->SetMaterial(own);
            continue;
        }
        // Compares pointers, so two separate materials with equal settings are both kept.
        if (std::find(out.begin(), out.end(), sr->material()) == out.end()) out.push_back(sr->material());
    }
}

}  // namespace game
