/*
 * Compares the names that tables, rules and templates use with the sprites, clips and templates
 * that exist. Catalogue::Load gathers what exists, ScanTemplate lists what one template draws and
 * plays, and CheckReferences goes through the rules and then through all packed templates. Missing
 * content is collected as problems so that one run reports it together, while malformed rules or
 * files throw and stop the run. The animation clips are validated on loading, and the later checks
 * count on that when they read tracks and events.
 */
#include "tools/gen_art/reference_check.h"

#include <algorithm>
#include <fstream>

#include <fmt/format.h>

#include "tools/gen_art/art_error.h"
#include "tools/gen_art/sprite_set.h"

namespace tools::art {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// The set canvas particles take their sprite from (the game's kScreenParticleSpriteSet).
constexpr const char* kScreenParticleSet = "UICommon";
// Tests the stream before parsing, so a missing file is told apart from a malformed one. Parse
// errors are thrown again with the path, which the JSON library does not know.
nlohmann::json ReadJson(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw ArtError(p.string(), "cannot read file");
    try {
        return json::parse(in);
    } catch (const json::exception& e) {
        throw ArtError(p.string(), e.what());
    }
}

// Collects the templates, scenes and skeletons that bundle lists name, then the scene files in the
// scenes folder. Sources are relative to contentDir, and a listed source that cannot be read
// throws. A source listed twice is added twice.
void LoadTemplates(const fs::path& contentDir, std::vector<AuthoredTemplate>& out) {
    std::vector<fs::path> lists;
    // Both places for bundle lists are optional, and when both exist their entries are pooled.
    if (fs::is_regular_file(contentDir / "bundles.json")) lists.push_back(contentDir / "bundles.json");
    if (fs::is_directory(contentDir / "bundles"))
        for (const auto& e : fs::directory_iterator(contentDir / "bundles"))
            if (e.is_regular_file() && e.path().extension() == ".json") lists.push_back(e.path());
    std::sort(lists.begin(), lists.end());
    for (const auto& list : lists) {
        const json bundles = ReadJson(list);
        if (!bundles.is_array()) continue;  // the packer reports malformed bundle lists
        for (const auto& b : bundles) {
            if (!b.is_object() || !b.contains("entries") || !b["entries"].is_array()) continue;
            for (const auto& e : b["entries"]) {
                if (!e.is_object()) continue;
                const std::string type = e.value("type", ""), source = e.value("source", "");
                // A colon marks a source with a prefix, such as "generated:atlas/UICommon", which
                // is not a path below contentDir and cannot be read from there.
                if ((type != "template" && type != "scene" && type != "skeleton") || source.empty() ||
                    source.find(':') != std::string::npos)
                    continue;
                std::string name = e.value("name", "");
                // Without a name of its own an entry goes by its file:
                // "world/templates/Crate.json" is "Crate".
                if (name.empty()) name = fs::path(source).stem().string();
                // Rules name a skeleton without the asset ending: "Shop_SkeletonData.asset" is
                // stored as "Shop".
                if (const std::string tail = "_SkeletonData.asset"; type == "skeleton" && name.ends_with(tail))
                    name.resize(name.size() - tail.size());
                // "Yard.scene" becomes "Yard". The length test leaves a name that is nothing but
                // ".scene" from turning empty.
                if (type == "scene" && name.size() > 6 && name.ends_with(".scene")) name.resize(name.size() - 6);
                out.push_back({name, source, ReadJson(contentDir / source)});
            }
        }
    }
    if (fs::is_directory(contentDir / "scenes"))
        for (const auto& e : fs::directory_iterator(contentDir / "scenes")) {
            const std::string f = e.path().filename().string();
            // 11 is the length of ".scene.json", so "Yard.scene.json" is stored as "Scenes/Yard"
            // with the file "scenes/Yard.scene.json".
            if (e.is_regular_file() && f.ends_with(".scene.json"))
                out.push_back({"Scenes/" + f.substr(0, f.size() - 11), "scenes/" + f, ReadJson(e.path())});
        }
    // Directory order varies, so sorting by file keeps the order of reported problems steady. It
    // also settles which template FindTemplate meets first when two files give the same name.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.file < b.file; });
}

// One clip file as the animation system reads it; faults name the file and the field.
void CheckClip(const json& c, const fs::path& file, const std::string& stem) {
    const std::string f = file.string();
    if (!c.is_object()) throw ArtError(f, "a clip must be a JSON object");
    // LoadAnimClips stores a clip under its file's stem, so this keeps that key and the name
    // inside the file the same.
    if (!c.contains("name") || !c["name"].is_string() || c["name"].get<std::string>() != stem)
        throw ArtError(f, "name: must be \"" + stem + "\", the file's name");
    if (!c.contains("length") || !c["length"].is_number() || c["length"].get<double>() < 0)
        throw ArtError(f, "length: must be a number not below 0");
    // A clip without tracks passes as one with an empty list; only a value of the wrong kind is a
    // fault. Events are treated the same way below.
    const json tracks = c.value("tracks", json::array());
    if (!tracks.is_array()) throw ArtError(f, "tracks: must be an array");
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        if (!tracks[i].is_object()) throw ArtError(f, fmt::format("tracks[{}]: must be an object", i));
        for (const char* member : {"position", "rotation", "scale", "alpha", "sprite"}) {
            // A track needs none of these members, but one that is present must be a proper key
            // list.
            if (!tracks[i].contains(member)) continue;
            const json& ks = tracks[i][member];
            if (!ks.is_array()) throw ArtError(f, fmt::format("tracks[{}].{}: must be an array of keys", i, member));
            // Starts anew for each member, and below 0 so that a first key at 0 passes. Equal
            // times are allowed: 0, 0.5, 0.5 is accepted, while 0, 0.5, 0.4 throws at key 2.
            double last = -1;
            for (std::size_t k = 0; k < ks.size(); ++k) {
                // The value only has to be there; its kind is not tested, as it differs between
                // members.
                if (!ks[k].is_object() || !ks[k].contains("t") || !ks[k]["t"].is_number() || !ks[k].contains("v"))
                    throw ArtError(f, fmt::format("tracks[{}].{}[{}]: a key needs \"t\" and \"v\"", i, member, k));
                const double t = ks[k]["t"].get<double>();
                if (t < 0 || t < last)
                    throw ArtError(f, fmt::format("tracks[{}].{}[{}].t: {} is out of order (keys must not go back in time)",
                                                  i, member, k, t));
                last = t;
            }
        }
    }
    const json events = c.value("events", json::array());
    if (!events.is_array()) throw ArtError(f, "events: must be an array");
    for (std::size_t i = 0; i < events.size(); ++i) {
        const json& e = events[i];
        if (!e.is_object() || !e.contains("fn") || !e["fn"].is_string() || e["fn"].get<std::string>().empty())
            throw ArtError(f, fmt::format("events[{}].fn: missing", i));
        // Event times are fractions of the clip, with 0 and 1 both allowed. The key times above
        // have no upper limit.
        if (!e.contains("t") || !e["t"].is_number() || e["t"].get<double>() < 0 || e["t"].get<double>() > 1)
            throw ArtError(f, fmt::format("events[{}].t: must be a normalised time within 0..1", i));
    }
}

// Fills a map from family folder to clip name to clip body. A missing folder leaves the map as it
// was, and the first faulty clip throws.
void LoadAnimClips(const fs::path& animDir, std::map<std::string, std::map<std::string, json>>& out) {
    if (!fs::is_directory(animDir)) return;
    for (const auto& fam : fs::directory_iterator(animDir)) {
        if (!fam.is_directory()) continue;
        // Creates the family's entry before any clip is read, so an empty folder still counts as a
        // family.
        auto& clips = out[fam.path().filename().string()];
        for (const auto& e : fs::directory_iterator(fam.path())) {
            if (!e.is_regular_file() || e.path().extension() != ".json") continue;
            const json c = ReadJson(e.path());
            // Checked before it is stored, so whoever reads the map may take tracks and events to
            // be arrays of objects.
            CheckClip(c, e.path(), e.path().stem().string());
            clips[e.path().stem().string()] = c;
        }
    }
}

// Adds the sprites and clips of one object to use, then does the same for its children. Each
// sprite is recorded with the slash-joined path of its object, such as "Crate/Lid", where "?"
// stands for an object without a name. Parts of the wrong kind are skipped without an error.
void ScanObject(const json& obj, const std::string& parent, TemplateUse& use) {
    if (!obj.is_object()) return;
    const std::string name = obj.contains("name") && obj["name"].is_string() ? obj["name"].get<std::string>() : "?";
    const std::string path = parent.empty() ? name : parent + "/" + name;
    // Settled in a loop of its own, because the UIParticleGraphic component may come after the
    // ParticleSystem it affects.
    bool onCanvas = false;
    if (obj.contains("components") && obj["components"].is_array())
        for (const auto& c : obj["components"])
            if (c.is_object() && c.value("type", "") == "UIParticleGraphic") onCanvas = true;
    if (obj.contains("components") && obj["components"].is_array())
        for (const auto& c : obj["components"]) {
            if (!c.is_object()) continue;
            if (c.contains("sprite") && c["sprite"].is_string() && !c["sprite"].get<std::string>().empty()) {
                // A particle sprite goes into the general list as well as its particle list, so it
                // is checked twice: that it exists at all, and that it is in a set its kind of
                // particle may use.
                use.sprites.emplace_back(path, c["sprite"].get<std::string>());
                if (c.value("type", "") == "ParticleSystem")
                    (onCanvas ? use.screenParticleSprites : use.worldParticleSprites).emplace_back(path, c["sprite"].get<std::string>());
            }
            if (c.contains("skins") && c["skins"].is_array())  // cut-out part variants
                for (const auto& sk : c["skins"])
                    if (sk.is_string()) use.sprites.emplace_back(path, sk.get<std::string>());
            // Leaves the component when it has no clips. The sprite and skins have to be read
            // before this point, or components without clips would lose them.
            if (!c.contains("clips") || !c["clips"].is_array()) continue;
            for (const auto& clip : c["clips"]) {
                if (!clip.is_object()) continue;
                const std::string clipName = clip.value("name", "");
                if (!clipName.empty()) use.clips.insert(clipName);
                // A "sprite" track swaps the picture while the clip plays, so each of its keys
                // names a sprite in use. The recorded place names the clip too, as in "Crate/Lid
                // (clip Open)".
                for (const auto& tr : clip.value("tracks", json::array())) {
                    if (!tr.is_object() || !tr.contains("sprite") || !tr["sprite"].is_array()) continue;
                    const std::string at = path + " (clip " + clipName + ")";
                    for (const auto& k : tr["sprite"])
                        if (k.is_object() && k.contains("v") && k["v"].is_string()) use.sprites.emplace_back(at, k["v"]);
                }
            }
        }
    // Passing this object's path down is what makes the children's paths complete.
    if (obj.contains("children") && obj["children"].is_array())
        for (const auto& ch : obj["children"]) ScanObject(ch, path, use);
}
// Gathers the names of an object and everything below it. Objects without a name add nothing, but
// their children are still visited.
void CollectNames(const json& obj, std::set<std::string>& out) {
    if (!obj.is_object()) return;
    if (obj.contains("name") && obj["name"].is_string()) out.insert(obj["name"].get<std::string>());
    if (obj.contains("children") && obj["children"].is_array())
        for (const auto& ch : obj["children"]) CollectNames(ch, out);
}

// The names found at any depth, the root's included. As a set it tells that a name occurs, not
// where or how often.
std::set<std::string> ObjectNames(const json& tpl) {
    std::set<std::string> out;
    CollectNames(tpl, out);
    return out;
}

// The object at a clip track's path ("Bip001/Bip001 Pelvis") below a template's root; null
// when a step names no child.
const json* ObjectAt(const json& tpl, const std::string& path) {
    // The result points into tpl, so tpl has to outlive it. An empty path skips the loop and gives
    // the root itself.
    const json* at = &tpl;
    std::size_t from = 0;
    while (from < path.size()) {
        const std::size_t slash = path.find('/', from);
        const std::string step = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        // For "Bip001/Bip001 Pelvis" the first step is "Bip001" and from becomes 7; the second
        // finds no slash, takes the rest and sets from to the end, which stops the loop.
        from = slash == std::string::npos ? path.size() : slash + 1;
        const json* next = nullptr;
        if (at->is_object() && at->contains("children") && (*at)["children"].is_array())
            for (const auto& c : (*at)["children"])
                if (c.is_object() && c.value("name", "") == step) {
                    // The first child with the name wins, and the search does not come back to try
                    // a sibling of the same name.
                    next = &c;
                    break;
                }
        if (!next) return nullptr;
        at = next;
    }
    return at;
}

// Whether an object or one below it carries any component (a sprite, a collider, a muzzle's
// script): what a track moving it can show or touch.
bool HoldsComponents(const json& obj) {
    if (!obj.is_object()) return false;
    // An empty components array counts as none, so the search goes on to the children.
    if (obj.contains("components") && obj["components"].is_array() && !obj["components"].empty()) return true;
    if (obj.contains("children") && obj["children"].is_array())
        for (const auto& c : obj["children"])
            if (HoldsComponents(c)) return true;
    return false;
}
}  // namespace

// Tells three forms apart by their root: an object "skins" makes a skeleton, an array "objects" a
// scene with several roots, and anything else is read as a single object tree. A value that is no
// object gives an empty result.
TemplateUse ScanTemplate(const json& tpl) {
    TemplateUse use;
    if (tpl.is_object() && tpl.contains("skins") && tpl["skins"].is_object()) {  // a UI skeleton
        use.atlas = tpl.value("atlas", "");
        // Two levels, skin and then slot, so a sprite's place reads like "skins/default/head".
        for (const auto& [skin, slots] : tpl["skins"].items())
            if (slots.is_object())
                for (const auto& [slot, sprite] : slots.items())
                    if (sprite.is_string()) use.sprites.emplace_back("skins/" + skin + "/" + slot, sprite.get<std::string>());
        // The keys are the animation names. Storing them as clips lets a states rule check a
        // skeleton the same way as an object template.
        if (tpl.contains("animations") && tpl["animations"].is_object())
            for (const auto& [name, anim] : tpl["animations"].items()) use.clips.insert(name);
        return use;
    }
    if (tpl.is_object() && tpl.contains("objects") && tpl["objects"].is_array()) {
        // Roots have no parent, so their paths begin with their own names.
        for (const auto& o : tpl["objects"]) ScanObject(o, "", use);
    } else {
        ScanObject(tpl, "", use);
    }
    return use;
}

// Looks through all sets, for sprites whose user does not say which set they come from.
bool Catalogue::HasSprite(const std::string& name) const {
    for (const auto& [set, names] : sets)
        if (names.count(name)) return true;
    return false;
}

// Returns the first match in the order of templates, or null. The pointer stays good only as long
// as that vector is not changed.
const AuthoredTemplate* Catalogue::FindTemplate(const std::string& name) const {
    for (const auto& t : templates)
        if (t.name == name) return &t;
    return nullptr;
}

Catalogue Catalogue::Load(const fs::path& artDir, const fs::path& soundDir, const fs::path& contentDir) {
    Catalogue c;
    // Without a content folder the parent of the art folder is taken: "content/art" gives
    // "content".
    const fs::path content = contentDir.empty() ? artDir.parent_path() : contentDir;
    LoadTemplates(content, c.templates);
    LoadAnimClips(content / "world" / "anim", c.animClips);
    const Style style = Style::Load(artDir / "style.json");
    for (const auto& name : ListSetNames(artDir)) {
        const SpriteSet set = LoadSpriteSet(artDir / name, style, artDir / "_lib");
        // Makes the entry even when the set holds no sprites, so that an empty set is not reported
        // as one that does not exist.
        auto& names = c.sets[name];
        for (const auto& s : set.sprites) names.insert(s.name);
    }
    if (fs::is_directory(soundDir))
        for (const auto& e : fs::directory_iterator(soundDir))
            if (e.is_regular_file() && e.path().extension() == ".json") c.clips.insert(e.path().stem().string());
    return c;
}

// Returns a function that reads "<sheet>.json" from the folder on each call. It holds its own copy
// of dir, so it may outlive the argument.
SheetSource TablesFolder(const fs::path& dir) {
    return [dir](const std::string& sheet) -> std::optional<json> {
        const fs::path p = dir / (sheet + ".json");
        // A missing table is not an error: the empty result makes CheckReferences skip the rules
        // for that sheet. A table that exists but does not parse throws.
        if (!fs::exists(p)) return std::nullopt;
        std::ifstream in(p, std::ios::binary);
        try {
            return json::parse(in);
        } catch (const json::exception& e) {
            throw ArtError(p.string(), e.what());
        }
    };
}

namespace {

// Gives a cell as the text to look up: the integer 12 as "12", 1.5 as "1.5". Booleans, null,
// arrays and objects give an empty string, which the callers take to mean that the cell names
// nothing.
std::string CellText(const json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    if (v.is_number()) return v.dump();
    return {};
}

// Puts the cell's value in place of "{}" and the row, counted from 1, in place of "{row}".
// "Item_{}_{row}" with value "7" in row 0 gives "Item_7_1". Inserted text is not scanned again, so
// braces inside a cell stay as they are.
std::string Format(const std::string& fmtText, const std::string& value, int row) {
    std::string out;
    for (std::size_t i = 0; i < fmtText.size();) {
        if (fmtText.compare(i, 2, "{}") == 0) {
            out += value;
            i += 2;
        } else if (fmtText.compare(i, 5, "{row}") == 0) {
            out += std::to_string(row + 1);
            i += 5;
        } else {
            out += fmtText[i++];
        }
    }
    return out;
}

// Accepts a bare array or an object with a "rows" array. The result refers into table, which
// therefore has to stay alive while the rows are in use.
const json& Rows(const json& table, const std::string& sheet) {
    if (table.is_array()) return table;
    if (table.is_object() && table.contains("rows") && table["rows"].is_array()) return table["rows"];
    throw ArtError(sheet + ".json", "a table must be an array of row objects");
}

// Reads an optional list of names from a rule. A missing key gives an empty list, while a value
// that is no array, or an element that is no string, throws.
std::vector<std::string> Strings(const json& rule, const char* key) {
    std::vector<std::string> out;
    if (!rule.contains(key)) return out;
    if (!rule[key].is_array()) throw ArtError("references.json", fmt::format("\"{}\" must be an array of names", key));
    for (const auto& e : rule[key]) {
        if (!e.is_string()) throw ArtError("references.json", fmt::format("\"{}\" must be an array of names", key));
        out.push_back(e.get<std::string>());
    }
    return out;
}

// The row is printed counted from 0, as in the problem record, unlike the "{row}" of Format, which
// counts from 1.
std::string Where(const std::string& sheet, int row, const std::string& column) {
    return column.empty() ? fmt::format("{} row {}", sheet, row) : fmt::format("{} row {} column {}", sheet, row, column);
}

}  // namespace

// Goes through the rule groups one after another and then checks all packed templates, whether a
// rule names them or not. A group missing from the rules counts as empty. Problems come back in
// the order they were found, and an empty result means the check passed.
std::vector<ReferenceProblem> CheckReferences(const json& rules, const SheetSource& sheets, const Catalogue& have) {
    std::vector<ReferenceProblem> problems;
    // A set that does not exist counts as lacking the sprite, so callers need no separate test.
    auto spriteMissing = [&](const std::string& set, const std::string& sprite) {
        auto it = have.sets.find(set);
        return it == have.sets.end() || !it->second.count(sprite);
    };
    // Keeps each sheet after its first use, missing ones too, so that sheets is asked once for a
    // name. References into a std::map survive later insertions, which is why the loops below can
    // hold on to a table and its rows.
    std::map<std::string, std::optional<json>> cache;
    auto sheet = [&](const std::string& name) -> const std::optional<json>& {
        auto it = cache.find(name);
        if (it == cache.end()) it = cache.emplace(name, sheets(name)).first;
        return it->second;
    };

    // A sprite rule turns each row of a sheet into a sprite name, by a map or a format, and looks
    // for it in the listed sets. With "setFromValue" the cell names the set instead.
    for (const auto& rule : rules.value("sprites", json::array())) {
        if (!rule.is_object() || !rule.contains("sheet") || !rule["sheet"].is_string())
            throw ArtError("references.json", "each sprite rule needs a \"sheet\"");
        const std::string name = rule["sheet"];
        const std::string column = rule.value("column", "");
        const std::string format = rule.value("format", "{}");
        const bool setFromValue = rule.value("setFromValue", false);
        const auto sets = Strings(rule, "sets");
        const auto sprites = Strings(rule, "sprites");
        const json map = rule.value("map", json::object());
        const auto& table = sheet(name);
        if (!table) continue;
        const json& rows = Rows(*table, name);
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            const json& row = rows[r];
            std::string value;
            // A rule without a column runs for every row with an empty value. That suits names
            // built from the row alone: "Slot_{row}" asks for Slot_1, Slot_2 and so on.
            if (!column.empty()) {
                if (!row.is_object() || !row.contains(column)) continue;
                value = CellText(row[column]);
                if (value.empty()) continue;
            }
            if (setFromValue) {
                if (!have.sets.count(value)) {
                    problems.push_back({name, r, column,
                                        fmt::format("{}: sprite set \"{}\" does not exist", Where(name, r, column), value)});
                    // Without this, a set that does not exist would also be reported once for each
                    // sprite expected in it.
                    continue;
                }
                for (const auto& sp : sprites)
                    if (spriteMissing(value, sp))
                        problems.push_back({name, r, column,
                                            fmt::format("{}: sprite \"{}\" is missing from sprite set \"{}\"",
                                                        Where(name, r, column), sp, value)});
                continue;
            }
            std::string sprite;
            // A map replaces the format altogether: with {"1": "Wood"} the cell 1 asks for "Wood",
            // and a cell it does not list is skipped.
            if (!map.empty()) {
                if (!map.contains(value)) continue;  // the game logs unknown kinds itself
                sprite = map[value].get<std::string>();
            } else {
                sprite = Format(format, value, r);
            }
            // The sprite has to be in each of the listed sets, and every set lacking it gives a
            // problem of its own.
            for (const auto& set : sets)
                if (spriteMissing(set, sprite))
                    problems.push_back({name, r, column,
                                        fmt::format("{}: sprite \"{}\" is missing from sprite set \"{}\"",
                                                    Where(name, r, column), sprite, set)});
        }
    }

    for (const auto& rule : rules.value("clips", json::array())) {
        if (!rule.is_object() || !rule.contains("sheet") || !rule.contains("column"))
            throw ArtError("references.json", "each clip rule needs \"sheet\" and \"column\"");
        const std::string name = rule["sheet"], column = rule["column"];
        const auto& table = sheet(name);
        if (!table) continue;
        const json& rows = Rows(*table, name);
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            const json& row = rows[r];
            if (!row.is_object() || !row.contains(column)) continue;
            const std::string clip = CellText(row[column]);
            // An empty cell means that the row plays no clip.
            if (!clip.empty() && !have.clips.count(clip))
                problems.push_back({name, r, column,
                                    fmt::format("{}: clip \"{}\" has no source content/sound/{}.json",
                                                Where(name, r, column), clip, clip)});
        }
    }

    // Maps a set's name to the sprites wanted from it. The copy keeps the object alive while the
    // iterators run over it.
    const json fixed = rules.value("fixed", json::object());
    for (auto it = fixed.begin(); it != fixed.end(); ++it)
        for (const auto& sp : it.value()) {
            const std::string sprite = sp.get<std::string>();
            // These names come from no table, so the problem has an empty sheet and row -1, as do
            // most of those below.
            if (spriteMissing(it.key(), sprite))
                problems.push_back({"", -1, "",
                                    fmt::format("sprite \"{}\" of sprite set \"{}\" (used by the game code) is missing",
                                                sprite, it.key())});
        }
    // Object templates: named by table cells and by the code, each with the states its family plays.
    auto templateNames = [&](const json& rule, const char* what) {
        // Pairs each template name with the place that asked for it. Whether the template exists
        // is left to needTemplate, and a missing sheet gives an empty list.
        std::vector<std::pair<std::string, std::string>> out;  // where, name
        if (!rule.is_object() || !rule.contains("sheet") || !rule.contains("column"))
            throw ArtError("references.json", fmt::format("each {} rule needs \"sheet\" and \"column\"", what));
        const std::string name = rule["sheet"], column = rule["column"], format = rule.value("format", "{}");
        // map: cell value -> template name; values it does not list name no template (0: none).
        const json map = rule.value("map", json::object());
        const auto& table = sheet(name);
        if (!table) return out;
        const json& rows = Rows(*table, name);
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            if (!rows[r].is_object() || !rows[r].contains(column)) continue;
            const std::string v = CellText(rows[r][column]);
            if (v.empty()) continue;
            // The format applies only when the rule has no map. With a map, a value it does not
            // list, or lists with something other than a string, is passed over.
            if (map.empty()) out.emplace_back(Where(name, r, column), Format(format, v, r));
            else if (map.contains(v) && map[v].is_string()) out.emplace_back(Where(name, r, column), map[v].get<std::string>());
        }
        return out;
    };
    // A family's templates: a list of names the code uses, or a table column naming them.
    auto listed = [&](const json& which, const char* what) {
        // An array is taken as the names themselves; anything else has to be a rule with a sheet
        // and a column, or templateNames throws.
        if (!which.is_array()) return templateNames(which, what);
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& n : which) out.emplace_back("used by the game code", n.get<std::string>());
        return out;
    };
    // Remembers the missing templates over all the rule groups below, so each is reported once,
    // with the place that asked first. Later callers still get null and must skip their own
    // checks.
    std::set<std::string> reportedTemplates;
    auto needTemplate = [&](const std::string& where, const std::string& tpl) -> const AuthoredTemplate* {
        const AuthoredTemplate* t = have.FindTemplate(tpl);
        if (!t && reportedTemplates.insert(tpl).second)
            problems.push_back({"", -1, "", fmt::format("{}: template \"{}\" is not packed by any bundle", where, tpl)});
        return t;
    };
    for (const auto& rule : rules.value("templates", json::array()))
        for (const auto& [where, tpl] : templateNames(rule, "template")) needTemplate(where, tpl);
    for (const auto& t : rules.value("fixedTemplates", json::array()))
        needTemplate("used by the game code", t.get<std::string>());
    for (const auto& rule : rules.value("states", json::array())) {
        if (!rule.is_object() || !rule.contains("templates") || !rule.contains("clips"))
            throw ArtError("references.json", "each states rule needs \"templates\" and \"clips\"");
        // Each template of the rule must have each of its clips. One that is not packed is
        // reported as such and not once more for every clip.
        const auto names = listed(rule["templates"], "states");
        const auto clips = Strings(rule, "clips");
        for (const auto& [where, tpl] : names) {
            const AuthoredTemplate* t = needTemplate(where, tpl);
            if (!t) continue;
            const TemplateUse use = ScanTemplate(t->json);
            for (const auto& clip : clips)
                if (!use.clips.count(clip))
                    problems.push_back({"", -1, "", fmt::format("{} ({}): template \"{}\" has no clip \"{}\"", t->file,
                                                                where, tpl, clip)});
        }
    }
    for (const auto& rule : rules.value("bones", json::array())) {
        if (!rule.is_object() || !rule.contains("templates") || !rule.contains("bones"))
            throw ArtError("references.json", "each bones rule needs \"templates\" and \"bones\"");
        for (const auto& [where, tpl] : listed(rule["templates"], "bones")) {
            const AuthoredTemplate* t = needTemplate(where, tpl);
            if (!t) continue;
            // A bone is found by name at any depth, so moving it elsewhere in the template does
            // not break the rule.
            const std::set<std::string> objects = ObjectNames(t->json);
            for (const auto& bone : Strings(rule, "bones"))
                if (!objects.count(bone))
                    problems.push_back({"", -1, "", fmt::format("{} ({}): template \"{}\" has no bone \"{}\"", t->file,
                                                                where, tpl, bone)});
        }
    }
    auto families = [&](const json& rule, const char* what) {
        const auto list = Strings(rule, "families");
        // A rule without families would check nothing and pass unnoticed, so it is rejected.
        if (list.empty()) throw ArtError("references.json", fmt::format("each {} rule needs \"families\"", what));
        return list;
    };
    // A family's clips move only what its templates hold: a track on a path the template lacks,
    // or on a bone with nothing below it (a part merged into another), animates nothing.
    for (const auto& rule : rules.value("animBones", json::array())) {
        if (!rule.is_object() || !rule.contains("templates"))
            throw ArtError("references.json", "each animBones rule needs \"families\" and \"templates\"");
        const auto fams = families(rule, "animBones");
        for (const auto& [where, tpl] : listed(rule["templates"], "animBones")) {
            const AuthoredTemplate* t = needTemplate(where, tpl);
            if (!t) continue;
            // Each track of each clip in the family is tried on each template, so a clip shared by
            // several templates has to suit them all.
            for (const auto& fam : fams) {
                const auto it = have.animClips.find(fam);
                if (it == have.animClips.end()) continue;  // animStates reports a missing family
                for (const auto& [clip, body] : it->second)
                    for (const auto& track : body.value("tracks", json::array())) {
                        // A track without a path is taken to move the root.
                        const std::string path = track.is_object() ? track.value("path", "") : "";
                        const json* obj = ObjectAt(t->json, path);
                        // Null has to be ruled out first, as HoldsComponents needs an object to
                        // look at.
                        if (!obj)
                            problems.push_back({"", -1, "", fmt::format("world/anim/{}/{}.json: moves \"{}\", which template \"{}\" "
                                                                        "({}) lacks", fam, clip, path, tpl, t->file)});
                        else if (!HoldsComponents(*obj))
                            problems.push_back({"", -1, "", fmt::format("world/anim/{}/{}.json: moves \"{}\", below which template "
                                                                        "\"{}\" ({}) holds nothing", fam, clip, path, tpl, t->file)});
                    }
            }
        }
    }
    for (const auto& rule : rules.value("animStates", json::array()))
        for (const auto& fam : families(rule, "animStates")) {
            const auto it = have.animClips.find(fam);
            // When the family itself is missing, each clip the rule expects is reported.
            for (const auto& clip : Strings(rule, "clips"))
                if (it == have.animClips.end() || !it->second.count(clip))
                    problems.push_back({"", -1, "", fmt::format("world/anim/{}: no clip \"{}\" ({}/{}.json)", fam, clip, fam, clip)});
        }
    for (const auto& rule : rules.value("animEvents", json::array()))
        for (const auto& fam : families(rule, "animEvents")) {
            const std::string clip = rule.value("clip", ""), fn = rule.value("fn", "");
            // The number has to match exactly, and it is 1 when the rule gives none. A count of 0
            // demands that the clip never raises the event.
            const int want = rule.value("count", 1);
            const auto it = have.animClips.find(fam);
            if (it == have.animClips.end() || !it->second.count(clip)) continue;  // animStates reports it
            int n = 0;
            for (const auto& e : it->second.at(clip).value("events", json::array()))
                if (e.value("fn", "") == fn) ++n;
            if (n != want)
                problems.push_back({"", -1, "", fmt::format("world/anim/{}/{}.json: raises \"{}\" {} times, the game expects {}",
                                                            fam, clip, fn, n, want)});
        }
    // Shared by all templates, so a sprite that is in no set is reported once, with the first
    // object found using it.
    std::set<std::string> reportedSprites;
    for (const auto& t : have.templates) {
        const TemplateUse use = ScanTemplate(t.json);
        // From here on end() stands for a template without an atlas; one whose atlas is unknown
        // leaves the loop just below, before its sprites are each reported against it.
        const auto atlas = use.atlas.empty() ? have.sets.end() : have.sets.find(use.atlas);
        if (!use.atlas.empty() && atlas == have.sets.end()) {
            problems.push_back({"", -1, "", fmt::format("{}: atlas \"{}\" is no sprite set", t.file, use.atlas)});
            continue;
        }
        const auto screenSet = have.sets.find(kScreenParticleSet);
        // Canvas particles are held to one fixed set. A sprite that exists only in another set is
        // still a problem here, though the general check below would accept it.
        for (const auto& [path, sprite] : use.screenParticleSprites)
            if (screenSet == have.sets.end() || !screenSet->second.count(sprite))
                problems.push_back({"", -1, "", fmt::format("{}: {}: canvas particle sprite \"{}\" is not in \"{}\"", t.file,
                                                            path, sprite, kScreenParticleSet)});
        for (const auto& [path, sprite] : use.worldParticleSprites) {
            // World particles may use any set whose name begins with "World", so "WorldProps"
            // would do and "UICommon" would not.
            const bool inWorld = std::any_of(have.sets.begin(), have.sets.end(), [&sprite](const auto& set) {
                return set.first.starts_with("World") && set.second.count(sprite);
            });
            if (!inWorld)
                problems.push_back({"", -1, "", fmt::format("{}: {}: world particle sprite \"{}\" is in no World* set",
                                                            t.file, path, sprite)});
        }
        for (const auto& [path, sprite] : use.sprites) {
            // With an atlas, a sprite has to be in that very set, and each miss is reported.
            // Without one, any set will do.
            if (atlas != have.sets.end()) {
                if (!atlas->second.count(sprite))
                    problems.push_back({"", -1, "", fmt::format("{}: {}: sprite \"{}\" is not in its atlas \"{}\"", t.file,
                                                                path, sprite, use.atlas)});
            } else if (!have.HasSprite(sprite) && reportedSprites.insert(sprite).second) {
                problems.push_back({"", -1, "", fmt::format("{}: object {}: sprite \"{}\" is in no sprite set", t.file,
                                                            path, sprite)});
            }
        }
    }

    // Sound clips that the rules list by name alone, with no table cell to point to.
    for (const auto& c : rules.value("fixedClips", json::array()))
        if (!have.clips.count(c.get<std::string>()))
            problems.push_back({"", -1, "", fmt::format("clip \"{}\" (used by the game code) has no source", c.get<std::string>())});
    return problems;
}

}  // namespace tools::art
