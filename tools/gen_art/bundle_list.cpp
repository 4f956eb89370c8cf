/*
 * Builds JSON lists of bundles from folders of art, sound, fonts and world files, and prints such
 * a list as text. BundleList covers generated assets that depend on nothing; WorldBundleList reads
 * each template and skeleton to find the sprite sets it depends on. File names are sorted before
 * use, because directory iteration has no fixed order and the output should not change between
 * runs. JSON that does not parse ends the run with ArtError.
 */
#include "tools/gen_art/bundle_list.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

#include "tools/gen_art/art_error.h"
#include "tools/gen_art/reference_check.h"
#include "tools/gen_art/sprite_set.h"

namespace tools::art {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// One bundle holding one asset of the same name, as the game loads them.
json Bundle(const std::string& name, const char* type, const std::string& source) {
    // The extra pair of braces makes "entries" an array holding one object instead of the object
    // itself.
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
    // With exceptions off, a missing file and malformed text both come back as a discarded value,
    // so the one test below covers them.
    const json fonts = json::parse(in, nullptr, false);
    if (fonts.is_discarded() || !fonts.is_array()) throw ArtError(fontsJson.string(), "must be a JSON array of fonts");
    for (const auto& f : fonts) {
        const std::string name = f.value("name", "");
        if (name.empty()) throw ArtError(fontsJson.string(), "every font needs a \"name\"");
        out.push_back(Bundle(name, "font", "generated:fonts/" + name + ".ttf"));
    }
    return out;
}

json WorldBundleList(const fs::path& artDir, const fs::path& worldDir) {
    const Style style = Style::Load(artDir / "style.json");
    // emplace leaves an existing entry alone, so a sprite held by two sets stays with the set
    // listed first.
    std::map<std::string, std::string> owner;  // sprite -> first set by name holding it
    for (const auto& set : ListSetNames(artDir))
        for (const auto& s : LoadSpriteSet(artDir / set, style, artDir / "_lib").sprites) owner.emplace(s.name, set);
    // Sorted .json files directly inside a folder. A missing folder gives an empty list, so a
    // world may lack templates or skeletons.
    auto files = [](const fs::path& dir) {
        std::vector<fs::path> out;
        if (fs::is_directory(dir))
            for (const auto& e : fs::directory_iterator(dir))
                if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path());
        std::sort(out.begin(), out.end());
        return out;
    };
    auto read = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        const json j = json::parse(in, nullptr, false);
        if (j.is_discarded()) throw ArtError(p.string(), "not valid JSON");
        return j;
    };
    // The last folder name starts each source path: "content/world" gives
    // "world/templates/Crate.json".
    const std::string base = worldDir.filename().string();
    json out = json::array();
    for (const auto& f : files(worldDir / "templates")) {
        // A set, so a template drawing ten sprites of one sprite set depends on it once, and the
        // dependencies come out sorted. Sprites without an owner add nothing here; CheckReferences
        // is what reports them.
        std::set<std::string> deps;
        for (const auto& [path, sprite] : ScanTemplate(read(f)).sprites)
            if (auto it = owner.find(sprite); it != owner.end()) deps.insert(it->second);
        const std::string name = f.stem().string();
        out.push_back({{"name", name}, {"dependencies", deps},
                       {"entries", {{{"type", "template"}, {"source", base + "/templates/" + name + ".json"}}}}});
    }
    for (const auto& f : files(worldDir / "skeletons")) {
        const json sk = read(f);
        const std::string name = f.stem().string();
        json deps = json::array();
        // The atlas is taken as named, without a look at whether such a sprite set exists. A
        // skeleton without one gets an empty dependency list.
        if (sk.is_object() && sk.contains("atlas") && sk["atlas"].is_string()) deps.push_back(sk["atlas"]);
        out.push_back({{"name", name}, {"dependencies", deps},
                       {"entries", {{{"type", "skeleton"}, {"source", base + "/skeletons/" + name + ".json"},
                                     {"name", name + "_SkeletonData.asset"}}}}});
    }
    // Animation clips: one bundle per family ("Anim_<family>"), each clip keyed "<family>/<Clip>".
    if (fs::is_directory(worldDir / "anim")) {
        std::vector<fs::path> families;
        for (const auto& e : fs::directory_iterator(worldDir / "anim"))
            if (e.is_directory()) families.push_back(e.path());
        std::sort(families.begin(), families.end());
        for (const auto& fam : families) {
            const std::string family = fam.filename().string();
            json entries = json::array();
            for (const auto& f : files(fam))
                entries.push_back({{"type", "animclip"}, {"source", base + "/anim/" + family + "/" + f.filename().string()},
                                   {"name", family + "/" + f.stem().string()}});
            // A family folder without clips gets no bundle at all.
            if (!entries.empty())
                out.push_back({{"name", "Anim_" + family}, {"dependencies", json::array()}, {"entries", entries}});
        }
    }
    return out;
}

std::string BundleListText(const json& list) {
    std::string text = "[\n";
    // dump() without an indent keeps each bundle on one line. The last one gets no comma, and an
    // empty list becomes just the two brackets on their own lines.
    for (std::size_t i = 0; i < list.size(); ++i) text += "  " + list[i].dump() + (i + 1 < list.size() ? ",\n" : "\n");
    return text + "]\n";
}

}  // namespace tools::art
