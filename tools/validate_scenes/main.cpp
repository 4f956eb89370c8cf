// validate_scenes DIR: every *.scene.json under DIR uses known tags and layers, and its touch
// camera has bounds with min below max and zoom limits around the camera's size.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/tags.h"
#include "game/framework/scene/scene_components.h"

namespace {

// Counts problems over all scene files; main turns it into the exit code.
int problems = 0;

void Problem(const std::string& file, const std::string& object, const std::string& what) {
    std::fprintf(stderr, "%s: object \"%s\": %s\n", file.c_str(), object.c_str(), what.c_str());
    ++problems;
}

void CheckObject(const std::string& file, const nlohmann::json& o) {
    const std::string name = o.value("name", std::string("?"));
    if (o.contains("tag")) {
        const std::string tag = o["tag"].is_string() ? o["tag"].get<std::string>() : "";
        if (engine::Tags::IndexOf(tag) < 0) Problem(file, name, "unknown tag \"" + tag + "\"");
    }
    if (o.contains("layer")) {
        // Anything but an integer becomes -1 and fails the range test, which comes first so that
        // only 0 to 31 is looked up as a name.
        const int layer = o["layer"].is_number_integer() ? o["layer"].get<int>() : -1;
        if (layer < 0 || layer > 31 || engine::LayerMask::LayerToName(layer).empty())
            Problem(file, name, "unknown layer " + o["layer"].dump());
    }
    // A size of -1 means this object has no Camera. Size and zoom limits are compared after the
    // loop, so the two components may come in either order, but they must sit on the same object.
    float size = -1.f, zmin = 0.f, zmax = 0.f;
    bool touch = false;
    for (const auto& c : o.value("components", nlohmann::json::array())) {
        const std::string type = c.value("type", std::string());
        if (type == "Camera") size = c.value("orthographicSize", 5.f);
        if (type == "TouchCameraController") {
            touch = true;
            // Omitted values fall back to defaults that agree with each other: zoom 4 to 30 holds
            // the default size 5.
            zmin = c.value("camZoomMin", 4.f);
            zmax = c.value("camZoomMax", 30.f);
            const auto mn = c.value("boundaryMin", std::vector<float>{-20, -20});
            const auto mx = c.value("boundaryMax", std::vector<float>{20, 20});
            // The sizes are tested before the elements are read. Equal bounds fail too, as they
            // leave no area.
            if (mn.size() != 2 || mx.size() != 2 || !(mn[0] < mx[0]) || !(mn[1] < mx[1]))
                Problem(file, name, "camera bounds need boundaryMin < boundaryMax on x and z");
        }
    }
    if (touch && size >= 0.f && !(zmin <= size && size <= zmax))
        Problem(file, name, "zoom limits must hold the camera's size (camZoomMin <= orthographicSize <= camZoomMax)");
    // Children are checked on their own; a camera size is not passed down to them.
    for (const auto& child : o.value("children", nlohmann::json::array())) CheckObject(file, child);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: validate_scenes DIR\n");
        return 2;
    }
    game::RegisterSceneComponents();
    // The night battle's monsters: their colliders sit on layer 8 and carry the tag "monster".
    engine::LayerMask::Define(8, "Monster");
    // Must be defined before the loop, since CheckObject looks tags and layers up by what is
    // registered.
    engine::Tags::Add("monster");
    for (const auto& e : std::filesystem::directory_iterator(argv[1])) {
        const std::string file = e.path().string();
        // ".scene.json" has 11 characters; the length test keeps size() - 11 from wrapping round
        // on shorter paths. Subfolders are not entered.
        if (!e.is_regular_file() || file.size() < 11 || file.substr(file.size() - 11) != ".scene.json") continue;
        std::ifstream in(e.path());
        // With exceptions turned off, malformed or empty text gives a discarded value, so one bad
        // file is reported and the rest are still checked.
        const auto j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_discarded() || !j.contains("objects")) {
            Problem(file, "-", "not a scene document");
            continue;
        }
        for (const auto& o : j["objects"]) CheckObject(file, o);
    }
    return problems ? 1 : 0;
}
