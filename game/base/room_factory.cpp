#include "game/base/room_factory.h"

#include "engine/core/game_object.h"
#include "game/base/room_bar.h"
#include "game/base/room_base.h"
#include "game/base/room_canteen.h"
#include "game/base/room_dorm.h"
#include "game/base/room_farm.h"
#include "game/base/room_garage.h"
#include "game/base/room_livestock.h"
#include "game/base/room_lumber.h"
#include "game/base/room_medical.h"
#include "game/base/room_water.h"
#include "game/base/room_weapon.h"

namespace game {

RoomBase* AddRoomOfKind(engine::GameObject* go, RoomType kind) {
    if (!go) return nullptr;
    switch (kind) {
        // ---- one line per kind ----
        case RoomType::canteen: return go->AddComponent<Room_Canteen>();
        case RoomType::dorm: return go->AddComponent<Room_Dorm>();
        case RoomType::bar: return go->AddComponent<Room_Bar>();
        case RoomType::medical_room: return go->AddComponent<Room_Medical>();
        case RoomType::boil_water: return go->AddComponent<Room_boilWater>();
        case RoomType::water_treatment_plant: return go->AddComponent<Room_TWater>();
        case RoomType::weapon: return go->AddComponent<Room_Weapon>();
        case RoomType::farm: return go->AddComponent<Room_Farm>();
        case RoomType::shuPei: return go->AddComponent<Room_shuPei>();
        case RoomType::explore: return go->AddComponent<Room_Explore>();
        case RoomType::livestock: return go->AddComponent<Room_livestock>();
        case RoomType::lumber_plant: return go->AddComponent<Room_lumber>();
        default: return go->AddComponent<RoomBase>();
    }
}

}  // namespace game
