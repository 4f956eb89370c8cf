// RolePathDataEditor: reads and writes the saved paths ("PathData/PathData"): one JSON object
// {"list": [{"pathName": key, "points": [{"x":..,"y":..,"z":..}, ...]}, ...]}, coordinates to
// two decimals. Bad input never crashes: an oversized or malformed file gives an empty cache
// (logged with file and offset); an entry with too many or non-finite points is skipped.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace game {

struct PathData {
    std::string pathName;
    std::vector<glm::vec3> points;
};

class RolePathDataEditor : public engine::Behaviour {
public:
    std::string fileName = "PathData/PathData";

    static constexpr std::size_t kMaxFileBytes = 8u << 20;
    static constexpr std::size_t kMaxPointsPerEntry = 512;

    // Loads the built-in text asset `fileName` into `out`; false when it is missing.
    bool OnInit(std::map<std::string, std::vector<glm::vec3>>& out);
    bool LoadPathsFromJson(const std::string& resourcePath, std::map<std::string, std::vector<glm::vec3>>& out);
    // Parses the text of a path-data file (source names it in the log).
    static bool ParsePathData(std::string_view text, std::string_view source,
                              std::map<std::string, std::vector<glm::vec3>>& out);
    static std::string ToJson(const std::map<std::string, std::vector<glm::vec3>>& cache);
    // Writes the cache under <data dir>/Resources/PathData/ (Debug model only; atomic).
    bool SavePathToJson(const std::map<std::string, std::vector<glm::vec3>>& cache);

    static void RegisterComponent();
};

}  // namespace game
