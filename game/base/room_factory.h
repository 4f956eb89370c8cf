// The kind -> room component table: the component a freshly spawned room object gets for its
// room kind (the room base for kinds without their own class).
#pragma once

#include "game/state/room_types.h"

namespace engine {
class GameObject;
}

namespace game {

class RoomBase;

RoomBase* AddRoomComponent(engine::GameObject* roomObject, RoomType kind);

}  // namespace game
