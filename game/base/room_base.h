// RoomBase: a built room. Stand-in until the rooms land: only the members picking and the
// camera read (its save, its workers).
#pragma once

#include "engine/core/component.h"

namespace game {

struct RoomSave;

class RoomBase : public engine::Behaviour {
public:
    RoomSave* curRoomSave = nullptr;
    int curWorker = 0;
    int maxWorker = 0;
};

}  // namespace game
