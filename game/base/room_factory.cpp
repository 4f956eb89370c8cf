#include "game/base/room_factory.h"

#include "engine/core/game_object.h"
#include "game/base/room_bar.h"
#include "game/base/room_canteen.h"
#include "game/base/room_dorm.h"
#include "game/base/room_medical.h"
#include "game/base/room_water.h"

namespace game {

RoomBase* AddRoomComponent(engine::GameObject* go, RoomType kind) {
    if (!go) return nullptr;
    switch (kind) {
        // ---- one line per kind ----
        case RoomType::canteen: return go->AddComponent<Room_Canteen>();
        case RoomType::dorm: return go->AddComponent<Room_Dorm>();
        case RoomType::bar: return go->AddComponent<Room_Bar>();
        case RoomType::medical_room: return go->AddComponent<Room_Medical>();
        case RoomType::boil_water: return go->AddComponent<Room_boilWater>();
        case RoomType::water_treatment_plant: return go->AddComponent<Room_TWater>();
        default: return go->AddComponent<RoomBase>();
    }
}

}  // namespace game
