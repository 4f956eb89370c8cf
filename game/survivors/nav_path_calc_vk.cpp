/*
 * Turns area names and roles into the arguments of a path request and queues it with
 * PathCalcMgr_VK; no path is calculated here. The result comes later, when the queue is processed:
 * through the role's mover for a request with a role, through `pathAction` otherwise. The only
 * state kept here is the string in which role requests build their key.
 */
#include "game/survivors/nav_path_calc_vk.h"

#include "engine/nav/nav_graph.h"
#include "game/survivors/path_calc_mgr_vk.h"

namespace game {

namespace {
// A request's saved-path key (empty when the walk is not saved), built in one kept string: the
// queue copies it into its request, so queueing a walk allocates nothing for its key.
const std::string& KeyFor(bool save, const std::string& area, IPathRole* role) {
    // The next call overwrites the string behind the returned reference, so it must be copied
    // first: MakeKey does so by returning a value, MakeRequest by assigning it to the request.
    static std::string key;
    key.clear();
    if (!save) return key;
    if (!role) return key.append(area).append("__TO_");
    const RoleRoute& r = role->route();
    return key.append(area).append("_").append(r.curPos_Name).append("_TO_").append(r.targetPos_Name);
}
}  // namespace

std::string NavPathCalc_VK::MakeKey(const std::string& area, IPathRole* role) { return KeyFor(true, area, role); }

int NavPathCalc_VK::GetAreaMask(std::string_view area) { return engine::nav::NavSettings::GetAreaMask(area); }

int NavPathCalc_VK::GetAreaMask(const std::vector<std::string>& areas) {
    int mask = 0;
    for (const std::string& a : areas) {
        const int i = engine::nav::NavSettings::GetAreaFromName(a);
        // Areas 3 and 5 give 8 | 32 = 40; an unknown name has a negative index and adds no bit.
        if (i >= 0) mask |= 1 << i;
    }
    // With no known name, -1 sets every bit, so the mask excludes no area.
    return mask == 0 ? -1 : mask;
}

int NavPathCalc_VK::GetAgentTypeId(std::string_view area) {
    return area == kAreaInRoom ? PathCalcMgr_VK::InRoomAgent() : PathCalcMgr_VK::WalkableAgent();
}

float NavPathCalc_VK::GetSampleRadius(std::string_view) { return PathCalcMgr_VK::Ins()->sampleRadius; }

void NavPathCalc_VK::CalcPath(bool save, const std::string& area, glm::vec3 start, glm::vec3 end, IPathRole* role,
                              RoleAction arrivedAction) {
    // `save` decides more than caching: it makes the key non-empty, and Dispatch drops the first
    // corner of a role's path that has a key.
    PathCalcMgr_VK::Ins()->EnqueuePath(KeyFor(save, area, role), GetAreaMask(area),
                                       GetAgentTypeId(area), GetSampleRadius(area), start, end, role,
                                       std::move(arrivedAction), save);
}

void NavPathCalc_VK::CalcPath(const std::string& area, glm::vec3 start, glm::vec3 end, PathAction pathAction) {
    // A failed request still calls the action, with a list of one point; a found path has at least
    // two corners.
    PathCalcMgr_VK::Ins()->EnqueuePath(std::string(), GetAreaMask(area), GetAgentTypeId(area), GetSampleRadius(area),
                                       start, end, std::move(pathAction), false);
}

void NavPathCalc_VK::CalcAssartPath(glm::vec3 start, glm::vec3 end, IPathRole* role, RoleAction arrivedAction) {
    PathCalcMgr_VK::Ins()->EnqueuePath(std::string(), GetAreaMask(std::vector<std::string>{kAreaWalkable, kAreaAssart}),
                                       PathCalcMgr_VK::WalkableAgent(), GetSampleRadius(kAreaWalkable), start, end,
                                       role, std::move(arrivedAction), false);
}

void NavPathCalc_VK::CalcAssartOnlyPath(glm::vec3 start, glm::vec3 end, IPathRole* role, RoleAction arrivedAction) {
    PathCalcMgr_VK::Ins()->EnqueuePath(std::string(), GetAreaMask(kAreaAssart), PathCalcMgr_VK::WalkableAgent(),
                                       GetSampleRadius(kAreaAssart), start, end, role, std::move(arrivedAction),
                                       false);
}

void NavPathCalc_VK::CalcMinPath(bool save, const std::string& area, glm::vec3 start, IPathRole* role,
                                 RoleAction arrivedAction, const std::vector<glm::vec3>& ends) {
    // The key holds the role's position names, not `ends`: a cache hit returns the stored path
    // without looking at the list, so with `save` the same names must stand for the same targets.
    PathCalcMgr_VK::Ins()->EnqueueMinPath(save, KeyFor(save, area, role), GetAreaMask(area),
                                          GetAgentTypeId(area), GetSampleRadius(area), start, role,
                                          std::move(arrivedAction), ends);
}

void NavPathCalc_VK::CalcMinPath(const std::string& area, glm::vec3 start, PathAction pathAction,
                                 const std::vector<glm::vec3>& ends) {
    PathCalcMgr_VK::Ins()->EnqueueMinPath(std::string(), GetAreaMask(area), GetAgentTypeId(area),
                                          GetSampleRadius(area), start, std::move(pathAction), ends);
}

}  // namespace game
