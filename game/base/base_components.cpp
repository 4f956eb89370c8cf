#include "game/base/base_components.h"

#include <functional>

#include "engine/core/component_registry.h"
#include "game/base/building_item.h"
#include "game/base/building_mgr.h"
#include "game/base/room_base.h"
#include "game/base/room_model_lv.h"
#include "game/base/room_state_assart.h"
#include "game/base/room_state_build.h"
#include "game/base/unlock_room_game_manager.h"
#include "game/base/wait_unlock.h"

namespace game {

void RegisterBasePickComponents() {
    engine::ComponentRegistry::Register<WaitUnlock>("WaitUnlock")
        .Field("roomLayout", std::function<bool(WaitUnlock&, const nlohmann::json&)>(
                                 [](WaitUnlock& w, const nlohmann::json& j) {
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

}  // namespace game
