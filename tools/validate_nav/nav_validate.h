// The navigation content check. Under a content folder it reads:
//   resources/Nav/NavSettings.json        areas and agents (must read)
//   scenes/*.nav.json                     walkable graphs: nodes, areas and agents known, one
//                                         connected whole
//   paths/templates/AIPath.json           7 lands of 2/5/4/5/6/5/4 plots with 1-2 door points
//                                         each; doors, "NewRoleToDoor", "HeroPos", "TowerPos",
//                                         "WallPos" and "Office" points within 1 of the ground
//   paths/templates/Room_<kind>_Path.json every group a room walk uses, each point within 1 of
//   paths/templates/Room_<kind>_NavMesh.json  the kind's piece; with that kind on every plot,
//                                         every plot's exits and entries reach the newcomers'
//                                         door (so every plot reaches every other)
//   resources/PathData/PathData.json      present and well formed
// Each problem reads "file: object \"name\": rule: detail".
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace navcheck {

struct Report {
    std::vector<std::string> problems;
    int graphs = 0, plots = 0, kinds = 0;
};

// Leaves the process's nav settings as the content sets them.
Report ValidateNavContent(const std::filesystem::path& contentDir);

}  // namespace navcheck
