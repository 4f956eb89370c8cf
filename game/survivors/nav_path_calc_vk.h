// NavPathCalc_VK: the front of the path queue. It turns an area name into the request's mask,
// agent and radius, and a role's position names into the cache key.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "game/state/path_role.h"

namespace game {

class NavPathCalc_VK {
public:
    // area + "_" + curPos_Name + "_TO_" + targetPos_Name.
    static std::string MakeKey(const std::string& area, IPathRole* role);
    static int GetAreaMask(std::string_view area);
    static int GetAreaMask(const std::vector<std::string>& areas);
    static int GetAgentTypeId(std::string_view area);
    static float GetSampleRadius(std::string_view area);

    static void CalcPath(bool save, const std::string& area, glm::vec3 start, glm::vec3 end, IPathRole* role,
                         RoleAction arrivedAction);
    static void CalcPath(const std::string& area, glm::vec3 start, glm::vec3 end, PathAction pathAction);
    static void CalcAssartPath(glm::vec3 start, glm::vec3 end, IPathRole* role, RoleAction arrivedAction);
    static void CalcAssartOnlyPath(glm::vec3 start, glm::vec3 end, IPathRole* role, RoleAction arrivedAction);
    static void CalcMinPath(bool save, const std::string& area, glm::vec3 start, IPathRole* role,
                            RoleAction arrivedAction, const std::vector<glm::vec3>& ends);
    static void CalcMinPath(const std::string& area, glm::vec3 start, PathAction pathAction,
                            const std::vector<glm::vec3>& ends);
};

}  // namespace game
