// The room-under-construction screen's argument record (the screen lands with the rooms).
#pragma once

#include "engine/core/object.h"
#include "game/base/room_state_build.h"
#include "game/framework/ui/ui_types.h"

namespace game {

struct RoomUnderBuild_PanelData : UIData {
    engine::Ref<RoomState_Build> _build;
};

}  // namespace game
