/*
 * Fills the point groups from the children of a path object, so that later lookups by index need
 * no search by name.
 */
#include "game/base/room_points.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace game {

namespace {
// The first child with the name wins and a later one of the same name is ignored. The list is
// emptied first, so reading again replaces the points.
void Read(engine::Transform* root, const char* name, std::vector<engine::Ref<engine::Transform>>& out) {
    out.clear();
    for (engine::Transform* c : root->children())
        if (c->gameObject()->name() == name) {
            for (engine::Transform* p : c->children()) out.emplace_back(p);
            return;
        }
}
}  // namespace

void RoomPointGroups::Collect(engine::Transform* pathObject) {
    // Without a path object the groups keep what they held before.
    if (!pathObject) return;
    Read(pathObject, "workstationPosArr", workstationPosArr);
    Read(pathObject, "idlePos", idlePos);
    Read(pathObject, "workerPos", workerPos);
    Read(pathObject, "SitPos", SitPos);
}

bool RoomPointGroups::PointAt(const std::vector<engine::Ref<engine::Transform>>& group, int k, glm::vec3& out) {
    if (k < 0 || k >= static_cast<int>(group.size()) || !group[static_cast<std::size_t>(k)]) return false;
    out = group[static_cast<std::size_t>(k)]->position();
    return true;
}

}  // namespace game
