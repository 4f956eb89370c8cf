// The kind -> room factory: the room class a built room's object carries, by its kind. Kinds
// without a class of their own get the plain RoomBase.
#pragma once

#include "game/state/room_types.h"

namespace engine {
class GameObject;
}

namespace game {

class RoomBase;

RoomBase* AddRoomOfKind(engine::GameObject* go, RoomType kind);

}  // namespace game
