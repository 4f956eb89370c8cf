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
//   tables/BuildBase.json (when present)  each kind's worker points cover the workstations its
//                                         rooms reach
// Each problem reads "file: object \"name\": rule: detail".
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/nav/nav_graph.h"

namespace navcheck {

struct Report {
    std::vector<std::string> problems;
    int graphs = 0, plots = 0, kinds = 0;
};

// Leaves the process's nav settings as the content sets them.
Report ValidateNavContent(const std::filesystem::path& contentDir);

// The first chapter as its survivors walk it: the ground graph with one room kind's piece
// (`kind`, e.g. "Room_canteen") on every plot, every plot's door points and the newcomers'
// door. False, with the problems listed, when the content does not give a whole chapter.
struct ChapterNav {
    engine::nav::NavGraph graph;
    std::vector<glm::vec3> doors;
    glm::vec3 birth{0.f};
    int walkAgent = 0, walkMask = -1;
    std::vector<std::string> problems;
};
bool BuildChapterNav(const std::filesystem::path& contentDir, const std::string& kind, ChapterNav& out);

}  // namespace navcheck
