// Reading authored navigation graphs and pieces.
//
//   { "area": "Walkable", "agent": 0,                  defaults for the edges below
//     "nodes": [ { "id": "door_1", "pos": [x, y, z], "portal": true }, ... ],
//     "edges": [ { "from": "door_1", "to": "hall_3", "area": "inRoom", "agent": 2 },
//                [ "hall_3", "hall_4" ], ... ] }
//
// Node ids are unique names; edges name their nodes; an area is a name of NavSettings, an
// agent an index or the name of agent settings. Any error refuses the whole graph: each is
// logged and listed with the source, the node (index and id) or edge (index and ends) and
// the field.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/nav/nav_graph.h"

namespace engine::nav {

inline constexpr std::size_t kMaxNavNodes = 100000;
inline constexpr std::size_t kMaxNavEdges = 200000;

bool ReadNavGraph(const nlohmann::json& j, std::string_view source, NavGraphData& out,
                  std::vector<std::string>* errors = nullptr);
bool ReadNavGraphText(std::string_view text, std::string_view source, NavGraphData& out,
                      std::vector<std::string>* errors = nullptr);
bool ReadNavGraphFile(const std::filesystem::path& file, NavGraphData& out, std::vector<std::string>* errors = nullptr);

}  // namespace engine::nav
