#include "game/base/base_components.h"

#include <functional>

#include "engine/core/component_registry.h"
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
}

}  // namespace game
