#include "tools/gen_art/bundle_list.h"

#include <algorithm>
#include <fstream>

#include "tools/gen_art/art_error.h"
#include "tools/gen_art/sprite_set.h"

namespace tools::art {
namespace fs = std::filesystem;
using nlohmann::json;

json BundleList(const fs::path& artDir, const fs::path& soundDir, const fs::path& fontsJson) {
    json out = json::array();
    for (const auto& set : ListSetNames(artDir))
        out.push_back({{"name", set},
                       {"type", "atlas"},
                       {"sources", {"generated/atlas/" + set + ".png", "generated/atlas/" + set + ".json"}},
                       {"dependencies", json::array()}});
    std::vector<std::string> clips;
    if (fs::is_directory(soundDir))
        for (const auto& e : fs::directory_iterator(soundDir))
            if (e.is_regular_file() && e.path().extension() == ".json") clips.push_back(e.path().stem().string());
    std::sort(clips.begin(), clips.end());
    for (const auto& c : clips)
        out.push_back({{"name", c},
                       {"type", "audio"},
                       {"sources", {"generated/sound/" + c + ".wav"}},
                       {"dependencies", json::array()}});
    std::ifstream in(fontsJson);
    const json fonts = json::parse(in, nullptr, false);
    if (fonts.is_discarded() || !fonts.is_array()) throw ArtError(fontsJson.string(), "must be a JSON array of fonts");
    for (const auto& f : fonts) {
        const std::string name = f.value("name", "");
        if (name.empty()) throw ArtError(fontsJson.string(), "every font needs a \"name\"");
        out.push_back({{"name", name},
                       {"type", "font"},
                       {"sources", {"generated/fonts/" + name + ".ttf"}},
                       {"dependencies", json::array()}});
    }
    return out;
}

}  // namespace tools::art
