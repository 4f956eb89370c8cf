// The fixed per-kind look of work in a room: facing, work animation, props and the work bubble's
// offset, one row per room kind (tuned to our room templates).
#pragma once

#include <glm/vec3.hpp>

#include "game/state/room_types.h"

namespace game {

struct RoomKindLook {
    RoomType kind = RoomType::_lock;
    enum class Facing { Keep, Reset, Set } facing = Facing::Set;
    float yaw = -90.f;
    const char* anim1 = nullptr;  // null: idle only
    const char* anim2 = nullptr;  // the two-step form's second state
    bool plainAnimator = false;
    int prop = -1;
    int prop2 = -1;
    bool hasBubbleOffset = false;
    glm::vec3 bubbleOffset{0.f};
};

// The row of a kind; kinds without one get the default row (facing -90, idle, no prop).
const RoomKindLook& LookOf(RoomType kind);
// Facing of the farm and livestock workstations, which turn by index; `keep` when unchanged.
float FacingFor(const RoomKindLook& look, int workIndex, bool& keep);
// The bubble offset for the farm and livestock by bubble count (including the new one).
bool BubbleOffsetFor(RoomType kind, int bubbleCount, glm::vec3& out);

}  // namespace game
