#include "tools/gen_art/bundle_list.h"

#include <algorithm>
#include <fstream>

#include "tools/gen_art/art_error.h"
#include "tools/gen_art/sprite_set.h"

namespace tools::art {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// One bundle holding one asset of the same name, as the game loads them.
json Bundle(const std::string& name, const char* type, const std::string& source) {
    return {{"name", name}, {"dependencies", json::array()}, {"entries", {{{"type", type}, {"source", source}}}}};
}
}  // namespace

json BundleList(const fs::path& artDir, const fs::path& soundDir, const fs::path& fontsJson) {
    json out = json::array();
    for (const auto& set : ListSetNames(artDir))
        out.push_back(Bundle(set, "atlas", "generated:atlas/" + set));
    std::vector<std::string> clips;
    if (fs::is_directory(soundDir))
        for (const auto& e : fs::directory_iterator(soundDir))
            if (e.is_regular_file() && e.path().extension() == ".json") clips.push_back(e.path().stem().string());
    std::sort(clips.begin(), clips.end());
    for (const auto& c : clips)
        out.push_back(Bundle(c, "clip", "generated:sound/" + c + ".wav"));
    std::ifstream in(fontsJson);
    const json fonts = json::parse(in, nullptr, false);
    if (fonts.is_discarded() || !fonts.is_array()) throw ArtError(fontsJson.string(), "must be a JSON array of fonts");
    for (const auto& f : fonts) {
        const std::string name = f.value("name", "");
        if (name.empty()) throw ArtError(fontsJson.string(), "every font needs a \"name\"");
        out.push_back(Bundle(name, "font", "generated:fonts/" + name + ".ttf"));
    }
    return out;
}

}  // namespace tools::art
