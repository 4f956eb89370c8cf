// The point groups of a room's path object ("<modelName>_Path"): workstations, idle spots and
// worker spots, each a child group in child order. The in-room navigation (RoomPath_Base, owned
// by the paths area) implements IRoomPath on top of them; until it exists the room reads the
// groups itself.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/object.h"

namespace engine {
class Transform;
}

namespace game {

class RoomBase;

struct RoomPointGroups {
    std::vector<engine::Ref<engine::Transform>> workstationPosArr;  // child group "workstationPosArr"
    std::vector<engine::Ref<engine::Transform>> idlePos;            // child group "idlePos"
    std::vector<engine::Ref<engine::Transform>> workerPos;          // child group "workerPos"
    std::vector<engine::Ref<engine::Transform>> SitPos;             // child group "SitPos" (the lumber trees)

    // Reads the three groups below a path object (missing groups stay empty).
    void Collect(engine::Transform* pathObject);
    // World position of point k of a group; false when there is no such point.
    static bool PointAt(const std::vector<engine::Ref<engine::Transform>>& group, int k, glm::vec3& out);
};

// The in-room navigation of a room; the paths area implements it.
class IRoomPath {
public:
    virtual ~IRoomPath() = default;
    virtual void InitRoom(RoomBase* room) = 0;
};

}  // namespace game
