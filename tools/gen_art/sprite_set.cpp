/*
 * Turns a folder of SVG sources, steered by an optional set.json, into a SpriteSet: expanded SVG
 * text with size, pivot and border per sprite, plus a hash of it all. LoadSpriteSet enters the
 * recursive LoadSet, which gathers sprites from the folder itself, then from included folders,
 * then from generated templates. Template variables are expanded before links are checked and
 * before the root element is measured, so both steps see the final text. Overrides from set.json
 * come after measuring, and the range checks run last, on the values that will be used. Bad input
 * surfaces as an ArtError naming the file at fault.
 */
#include "tools/gen_art/sprite_set.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "tools/gen_art/art_error.h"

namespace tools::art {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Bumped whenever the generator draws differently, so cached atlases are redone.
constexpr const char* kGeneratorVersion = "gen_art 2";

// Binary mode hands the bytes over unchanged, line endings included; SVG text read here ends up in
// the set hash.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw ArtError(p.string(), "cannot read file");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// stod stops at the first character it can't use and reports how many it took; the rest must be
// empty or exactly "px". So "24px" gives 24, while "50%" and "24 px" (the rest is " px") are
// refused.
double ParseLength(const std::string& v, const std::string& file, const char* what) {
    std::size_t used = 0;
    double d = 0;
    try {
        d = std::stod(v, &used);
    } catch (const std::exception&) {
        throw ArtError(file, fmt::format("root {} \"{}\" is not a number", what, v));
    }
    const std::string unit = v.substr(used);
    if (!(unit.empty() || unit == "px") || d <= 0)
        throw ArtError(file, fmt::format("root {} \"{}\" must be a positive length in px", what, v));
    return d;
}

// Commas count as spaces, so "0,0 32 32" yields four numbers. The eof test tells a finished list
// from one stopped by stray text: "0 0 32 32 x" has the right count but fails before the end, and
// is refused.
std::vector<double> ParseNumbers(const std::string& v, const std::string& file, const char* what, std::size_t n) {
    std::vector<double> out;
    std::string s = v;
    std::replace(s.begin(), s.end(), ',', ' ');
    std::istringstream in(s);
    double d;
    while (in >> d) out.push_back(d);
    if (out.size() != n || !in.eof())
        throw ArtError(file, fmt::format("{} \"{}\" needs {} numbers", what, v, n));
    return out;
}

std::vector<double> JsonNumbers(const json& j, const std::string& file, const char* what, std::size_t n) {
    if (!j.is_array() || j.size() != n)
        throw ArtError(file, fmt::format("\"{}\" needs an array of {} numbers", what, n));
    std::vector<double> out;
    for (const auto& e : j) {
        if (!e.is_number()) throw ArtError(file, fmt::format("\"{}\" needs numbers", what));
        out.push_back(e.get<double>());
    }
    return out;
}

// Size, pivot and border from the root element; set.json may override them after.
void Measure(SpriteSource& s) {
    const auto attrs = RootAttributes(s.svg);
    if (attrs.empty()) throw ArtError(s.file, "no <svg> root element");
    // Width and height count only as a pair; with just one of them the viewBox size is taken
    // instead. With neither source nothing is written here, and a size from set.json can still
    // fill the gap before Check runs.
    if (attrs.count("width") && attrs.count("height")) {
        s.width = ParseLength(attrs.at("width"), s.file, "width");
        s.height = ParseLength(attrs.at("height"), s.file, "height");
    } else if (attrs.count("viewBox")) {
        const auto vb = ParseNumbers(attrs.at("viewBox"), s.file, "viewBox", 4);
        s.width = vb[2];
        s.height = vb[3];
    }
    if (attrs.count("data-pivot") && attrs.at("data-pivot") == "origin") {
        // World art: the object's origin is the viewBox point (0, 0).
        if (!attrs.count("viewBox")) throw ArtError(s.file, "data-pivot=\"origin\" needs a viewBox");
        const auto vb = ParseNumbers(attrs.at("viewBox"), s.file, "viewBox", 4);
        // The pivot is a fraction of the viewBox, with y counted upwards from the bottom edge
        // although SVG's y runs down. For viewBox "-50 -80 100 100" this gives x = 50/100 = 0.5
        // and y = (-80+100)/100 = 0.2, as the origin lies 20 above the bottom.
        s.pivot = {-vb[0] / vb[2], (vb[1] + vb[3]) / vb[3]};
    } else if (attrs.count("data-pivot")) {
        const auto p = ParseNumbers(attrs.at("data-pivot"), s.file, "data-pivot", 2);
        s.pivot = {p[0], p[1]};
    }
    if (attrs.count("data-border")) {
        const auto b = ParseNumbers(attrs.at("data-border"), s.file, "data-border", 4);
        s.border = {b[0], b[1], b[2], b[3]};
    }
}

// Judges the final values, so it must follow both Measure and the set.json overrides. Borders 0
// and 2 share the width, 1 and 3 the height; they may meet but not overlap: on a width of 32, 16
// and 16 pass, 17 and 16 do not.
void Check(const SpriteSource& s) {
    if (s.width <= 0 || s.height <= 0)
        throw ArtError(s.file, "sprite " + s.name + " has no size (give the root width/height or set.json size)");
    if (s.pivot[0] < 0 || s.pivot[0] > 1 || s.pivot[1] < 0 || s.pivot[1] > 1)
        throw ArtError(s.file, "pivot of " + s.name + " must lie within 0..1");
    for (double b : s.border)
        if (b < 0) throw ArtError(s.file, "border of " + s.name + " is negative");
    if (s.border[0] + s.border[2] > s.width || s.border[1] + s.border[3] > s.height)
        throw ArtError(s.file, "border of " + s.name + " is wider than the sprite");
}

// Counts the newlines before pos, so the first line is 1. The position refers to the expanded
// text, which can have more or fewer lines than the source file.
int LineAt(const std::string& text, std::size_t pos) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(pos), '\n'));
}

// A sprite draws only from itself and the art folder: no URL of any scheme, no file
// outside content/art. Same-document references (#id) are what the sources use.
void CheckLinks(const std::string& svg, const std::string& file, const fs::path& dir, const fs::path& artDir) {
    // Never returns, as it always throws; the code after each call relies on that and has no
    // return of its own.
    auto refuse = [&](std::size_t at, const std::string& target) {
        throw ArtError(file, fmt::format("line {}: reference \"{}\" leaves the art folder (only #id or a file below "
                                         "content/art may be named)", LineAt(svg, at), target));
    };
    auto check = [&](std::size_t at, std::string target) {
        while (!target.empty() && std::isspace(static_cast<unsigned char>(target.front()))) target.erase(0, 1);
        // CSS allows url('a.png') with quotes inside the brackets, so one pair is stripped; href
        // values arrive here already without theirs.
        if (target.size() >= 2 && (target.front() == '"' || target.front() == '\'')) target = target.substr(1, target.size() - 2);
        if (target.empty() || target[0] == '#') return;
        // A colon ahead of the first slash marks a scheme: "data:image/png" has its colon at 4 and
        // its slash at 10, so it is refused. In "icons/a:b.png" the slash comes first, and the
        // name goes on to the path tests.
        const std::size_t colon = target.find(':'), slash = target.find('/');
        if (colon != std::string::npos && (slash == std::string::npos || colon < slash)) refuse(at, target);  // a scheme
        const fs::path rel = fs::path(target);
        if (rel.is_absolute()) refuse(at, target);
        // Resolved by text alone, relative to the source's own folder, so the target need not
        // exist. From content/art/icons, "../_shared/a.png" becomes "_shared/a.png" below the art
        // folder and passes; "../../x.png" becomes "../x.png" and is refused.
        const fs::path full = (dir / rel).lexically_normal();
        const fs::path back = full.lexically_relative(artDir.lexically_normal());
        if (back.empty() || *back.begin() == "..") refuse(at, target);
    };
    // A plain substring search, so xlink:href is matched as well.
    for (const char* key : {"href=", "href ="}) {
        for (std::size_t at = svg.find(key); at != std::string::npos; at = svg.find(key, at + 1)) {
            std::size_t q = at + std::string(key).size();
            while (q < svg.size() && std::isspace(static_cast<unsigned char>(svg[q]))) ++q;
            if (q >= svg.size() || (svg[q] != '"' && svg[q] != '\'')) continue;
            const std::size_t end = svg.find(svg[q], q + 1);
            if (end == std::string::npos) continue;
            check(at, svg.substr(q + 1, end - q - 1));
        }
    }
    for (std::size_t at = svg.find("url("); at != std::string::npos; at = svg.find("url(", at + 1)) {
        const std::size_t end = svg.find(')', at);
        if (end == std::string::npos) refuse(at, svg.substr(at));
        check(at, svg.substr(at + 4, end - at - 4));
    }
    // Refused whatever it names, even a file inside the art folder.
    if (const std::size_t at = svg.find("@import"); at != std::string::npos) refuse(at, "@import");
}

// Templates substitute text, so numbers and booleans are turned into their JSON spelling: 3
// becomes "3", true becomes "true". Null, arrays and nested objects throw.
Vars ItemVars(const json& item, const std::string& file) {
    Vars v;
    if (!item.is_object()) throw ArtError(file, "each template item must be an object of variables");
    for (auto it = item.begin(); it != item.end(); ++it) {
        if (it->is_string())
            v[it.key()] = it->get<std::string>();
        else if (it->is_number() || it->is_boolean())
            v[it.key()] = it->dump();
        else
            throw ArtError(file, "template variable \"" + it.key() + "\" must be a string or a number");
    }
    return v;
}

}  // namespace

// The running value h is both taken and returned, so calls chain and several pieces of data feed
// one hash. The xor must come before the multiplication; swapping them gives a different hash.
std::uint64_t Fnv1a(const std::string& data, std::uint64_t h) {
    for (unsigned char c : data) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

namespace {
// Declared ahead because LoadSpriteSet, outside this unnamed namespace, calls it before its
// definition.
SpriteSet LoadSet(const fs::path& setDir, const Style& style, const fs::path& libDir, int depth);
}

SpriteSet LoadSpriteSet(const fs::path& setDir, const Style& style, const fs::path& libDir) {
    return LoadSet(setDir, style, libDir, 0);
}

namespace {
SpriteSet LoadSet(const fs::path& setDir, const Style& style, const fs::path& libDir, int depth) {
    // The outermost set has depth 0, so four levels of nested includes are accepted. This also
    // ends the recursion when sets include each other in a circle.
    if (depth > 4) throw ArtError(setDir.string(), "set.json includes nest too deep");
    SpriteSet set;
    // The last path component becomes the name, so setDir must not end in a slash, which would
    // leave it empty.
    set.name = setDir.filename().string();
    if (!fs::is_directory(setDir)) throw ArtError(setDir.string(), "no such sprite set folder");

    json cfg = json::object();
    const fs::path cfgFile = setDir / "set.json";
    if (fs::exists(cfgFile)) {
        try {
            cfg = json::parse(ReadText(cfgFile));
        } catch (const json::exception& e) {
            throw ArtError(cfgFile.string(), e.what());
        }
        if (!cfg.is_object()) throw ArtError(cfgFile.string(), "set.json must be a JSON object");
    }
    const std::string cfgName = cfgFile.string();
    // value() falls back to the default only when the key is absent; a key of the wrong type
    // throws, and is rethrown here with the file's name.
    try {
        set.scale = cfg.value("scale", 2.0);
        set.padding = cfg.value("padding", 2);
        // The default follows the scale: 200 at scale 2, 300 at scale 3. It therefore has to be
        // read after scale.
        set.pixelsPerUnit = cfg.value("pixelsPerUnit", 100.0 * set.scale);
    } catch (const json::exception& e) {
        throw ArtError(cfgName, e.what());
    }
    if (set.scale <= 0 || set.scale > 8) throw ArtError(cfgName, "scale must be within 0..8");
    if (set.padding < 0 || set.padding > 64) throw ArtError(cfgName, "padding must be within 0..64");
    if (set.pixelsPerUnit <= 0) throw ArtError(cfgName, "pixelsPerUnit must be above 0");
    // The link checks take the parent of libDir as the art folder, so libDir must sit directly
    // below it.
    const fs::path artDir = libDir.parent_path();

    std::vector<SpriteSource> sprites;
    auto addFile = [&](const fs::path& p) {
        SpriteSource s;
        s.name = p.stem().string();
        s.file = p.string();
        s.svg = ExpandTemplate(ReadText(p), style.vars, libDir, s.file);
        CheckLinks(s.svg, s.file, p.parent_path(), artDir);
        sprites.push_back(std::move(s));
    };
    auto addFolder = [&](const fs::path& dir) {
        if (!fs::is_directory(dir)) throw ArtError(cfgName, "no source folder " + dir.string());
        // The test against setDir keeps the set's own folder from loading itself again. Of an
        // included set only the sprites are kept; its name, scale, padding and hash are dropped in
        // favour of this set's.
        if (dir != setDir && fs::exists(dir / "set.json")) {
            // A shared folder with its own set.json brings its sprites, templates and all.
            for (auto& s : LoadSet(dir, style, libDir, depth + 1).sprites) sprites.push_back(std::move(s));
            return;
        }
        // Only .svg files directly in the folder count, without descending into subfolders. A
        // generate template lying here with that extension would thus be loaded as a plain sprite
        // too. Directory order is unspecified, so sorting keeps the load order, and with it which
        // error comes first, the same between runs.
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.is_regular_file() && e.path().extension() == ".svg") files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (const auto& f : files) addFile(f);
    };
    addFolder(setDir);
    if (cfg.contains("include")) {
        if (!cfg["include"].is_array()) throw ArtError(cfgName, "\"include\" must be an array of folders");
        for (const auto& d : cfg["include"]) {
            if (!d.is_string()) throw ArtError(cfgName, "\"include\" must be an array of folders");
            addFolder(setDir / d.get<std::string>());
        }
    }
    if (cfg.contains("generate")) {
        if (!cfg["generate"].is_array()) throw ArtError(cfgName, "\"generate\" must be an array");
        for (const auto& g : cfg["generate"]) {
            if (!g.is_object() || !g.contains("template") || !g.contains("name") || !g["template"].is_string() ||
                !g["name"].is_string())
                throw ArtError(cfgName, "each \"generate\" entry needs \"template\" and \"name\" strings");
            const fs::path tpl = setDir / g["template"].get<std::string>();
            const std::string tplText = ReadText(tpl);
            // A fresh copy for each entry, so one entry's vars don't leak into the next.
            Vars common = style.vars;
            if (g.contains("vars"))
                for (auto& [k, v] : ItemVars(g["vars"], cfgName)) common[k] = v;
            // "each" and "range" append to one list instead of multiplying: 4 items and a range of
            // 3 give 7 sprites, not 12. An entry with neither produces none.
            std::vector<Vars> items;
            if (g.contains("each")) {
                json each = g["each"];
                std::string eachName = cfgName;
                if (each.is_string()) {  // a shared list of items, e.g. one entry per hero
                    const fs::path listFile = setDir / each.get<std::string>();
                    eachName = listFile.string();
                    try {
                        each = json::parse(ReadText(listFile));
                    } catch (const json::exception& e) {
                        throw ArtError(eachName, e.what());
                    }
                }
                if (!each.is_array()) throw ArtError(eachName, "\"each\" must be an array of objects");
                for (const auto& it : each) items.push_back(ItemVars(it, eachName));
            }
            // Both ends are included: [1, 3] sets the variable to "1", "2" and "3". Fractions are
            // cut off by the cast, and a range whose start exceeds its end adds nothing.
            if (g.contains("range")) {
                const auto r = JsonNumbers(g["range"], cfgName, "range", 2);
                const std::string var = g.value("var", "n");
                for (int n = static_cast<int>(r[0]); n <= static_cast<int>(r[1]); ++n) items.push_back({{var, std::to_string(n)}});
            }
            for (const auto& item : items) {
                // Later writes win, so an item's variable beats the entry's vars, which beat the
                // style's.
                Vars v = common;
                for (auto& [k, val] : item) v[k] = val;
                SpriteSource s;
                s.name = ExpandTemplate(g["name"].get<std::string>(), v, libDir, cfgName);
                s.file = tpl.string() + " (as " + s.name + ")";
                s.svg = ExpandTemplate(tplText, v, libDir, s.file);
                // Links resolve against the template's folder; s.file can't serve for that, since
                // it carries the "(as ...)" suffix for messages.
                CheckLinks(s.svg, s.file, tpl.parent_path(), artDir);
                sprites.push_back(std::move(s));
            }
        }
    }

    std::vector<double> setSize;
    if (cfg.contains("size")) setSize = JsonNumbers(cfg["size"], cfgName, "size", 2);
    const json overrides = cfg.value("sprites", json::object());
    if (!overrides.is_object()) throw ArtError(cfgName, "\"sprites\" must be an object keyed by sprite name");
    std::set<std::string> names;
    for (auto& s : sprites) {
        // Names must be unique across own, included and generated sprites together, because the
        // overrides below are looked up by name.
        if (!names.insert(s.name).second) throw ArtError(s.file, "sprite name " + s.name + " is used twice in " + set.name);
        Measure(s);
        // Size is settled in rising priority: root element, the set-wide "size", then the sprite's
        // own entry under "sprites".
        if (!setSize.empty()) {
            s.width = setSize[0];
            s.height = setSize[1];
        }
        if (overrides.contains(s.name)) {
            const auto& o = overrides[s.name];
            if (o.contains("size")) {
                const auto v = JsonNumbers(o["size"], cfgName, "size", 2);
                s.width = v[0];
                s.height = v[1];
            }
            if (o.contains("pivot")) {
                const auto v = JsonNumbers(o["pivot"], cfgName, "pivot", 2);
                s.pivot = {v[0], v[1]};
            }
            if (o.contains("border")) {
                const auto v = JsonNumbers(o["border"], cfgName, "border", 4);
                s.border = {v[0], v[1], v[2], v[3]};
            }
        }
        Check(s);
    }
    // Catches overrides left behind after a sprite was renamed or removed. It has to wait until
    // the loop above has collected all names.
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        if (!names.count(it.key())) throw ArtError(cfgName, "\"sprites\" names " + it.key() + ", which the set does not have");
    if (sprites.empty()) throw ArtError(setDir.string(), "sprite set has no sprites");
    // Sorting before hashing makes the hash independent of whether a sprite came from a file, an
    // include or a template.
    std::sort(sprites.begin(), sprites.end(), [](const auto& a, const auto& b) { return a.name < b.name; });

    // Covers the generator version, the set's settings and each sprite's geometry and expanded
    // SVG, so a changed style variable shows up wherever it alters the text. Source paths are left
    // out. A new field that affects the drawing must be added here, or the hash won't change with
    // it.
    std::uint64_t h = Fnv1a(kGeneratorVersion);
    h = Fnv1a(fmt::format("{}|{}|{}|{}", set.name, set.scale, set.padding, set.pixelsPerUnit), h);
    for (const auto& s : sprites)
        h = Fnv1a(fmt::format("{}|{}|{}|{},{}|{},{},{},{}|", s.name, s.width, s.height, s.pivot[0], s.pivot[1],
                              s.border[0], s.border[1], s.border[2], s.border[3]) + s.svg, h);
    set.hash = fmt::format("{:016x}", h);
    set.sprites = std::move(sprites);
    return set;
}
}  // namespace

// Folders starting with "_" or "." are not listed as sets, though a set.json may still include
// them. A missing art folder gives an empty list, not an error.
std::vector<std::string> ListSetNames(const fs::path& artDir) {
    std::vector<std::string> out;
    if (!fs::is_directory(artDir)) return out;
    for (const auto& e : fs::directory_iterator(artDir)) {
        const std::string n = e.path().filename().string();
        if (e.is_directory() && !n.empty() && n[0] != '_' && n[0] != '.') out.push_back(n);
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace tools::art
