/*
 * Checks that the content folder holds the templates and animation clips that the tables and the
 * game's code ask for. ValidateLooksContent collects the template names first, because the outfit
 * and prop checks look names up in that set, and then goes through outfits, props, clips and clip
 * events. Template and clip names are largely built by the game's own functions, which keeps the
 * naming rules in one place. Problems are added as lines to a shared Report instead of ending the
 * run, so one pass lists them together.
 */
#include "tools/validate_looks/looks_validate.h"

#include <fstream>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "game/base/room_kind_table.h"
#include "game/state/room_types.h"
#include "game/survivors/role_base.h"
#include "game/survivors/role_bone_col.h"

namespace lookscheck {

namespace fs = std::filesystem;

namespace {

// The animation events the game answers (handlers registered by name on the animated objects:
// the survivors' bodies, the battle shooters, the monsters). A new handler is added here too.
const std::set<std::string>& KnownEventHandlers() {
    static const std::set<std::string> names = {
        "PlayChopTreeAnim",       "AnimatorEvent_AtkHit",  "AnimatorEvent_AtkEnd",   "AnimatorEvent_AtkEff",
        "AnimatorEvent_AtkGuide", "AnimatEvent_AtkBegin",  "AnimatEvent_AtkEff",     "AnimatEvent_AtkHit",
        "AnimatEvent_AtkOver",    "AnimatEvent_DeathOver", "AnimatEvent_SkillBegin", "AnimatEvent_SkillEff",
        "AnimatEvent_SkillHit",   "AnimatEvent_SkillOver"};
    return names;
}

// The uniforms of the tutorial's battle roles and the personal outfits.
constexpr int kTutorialUniforms = 5;
constexpr int kFirstOwnOutfit = 101, kLastOwnOutfit = 105;

nlohmann::json ReadJson(const fs::path& p, Report& r, const std::string& object) {
    std::ifstream in(p);
    // The false argument makes the parser return a discarded value instead of throwing. A missing
    // file and malformed text are thus reported alike, and the caller gets a null value that is
    // neither object nor array.
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (!in || j.is_discarded()) {
        r.problems.push_back(fmt::format("{0}: object \"{1}\": reads: not a JSON document", p.filename().string(), object));
        return nlohmann::json();
    }
    return j;
}

struct Templates {
    fs::path dir;
    std::set<std::string> names;
    bool Has(const std::string& n) const { return names.count(n) > 0; }
};

void CheckOutfit(const Templates& t, bool men, int id, const std::string& source, Report& r) {
    const std::string cloth = game::RoleBoneCol::GetClothingPrefabName(men, id);
    if (!t.Has(cloth)) {
        r.problems.push_back(fmt::format("{0}: object \"{1}\": outfit has both sexes: no template {2}", source,
                                         id, cloth));
        // Stops here so that a missing outfit gives one line, without more about its parts.
        return;
    }
    const auto [hand, foot] = game::RoleBoneCol::GetBodyPartIds(men, id);
    // A part id below 1 becomes an empty name, which the loop skips as nothing to look for.
    for (const std::string& part : {hand >= 1 ? game::RoleBoneCol::GetHandPrefabName(men, hand) : std::string(),
                                    foot >= 1 ? game::RoleBoneCol::GetFootPrefabName(men, foot) : std::string()})
        if (!part.empty() && !t.Has(part))
            r.problems.push_back(fmt::format("{0}: object \"{1}\": bare hands and feet: no template {2}", source,
                                             cloth, part));
    const auto [a, b] = game::RoleBoneCol::HeadAccessoryChildren(men, id);
    // A negative first index means that there is no head accessory to check.
    if (a < 0) return;
    // Read errors go into a throwaway report; an unreadable template then counts as having no
    // children and is reported through the test below.
    Report scratch;
    const auto j = ReadJson(t.dir / (cloth + ".json"), scratch, cloth);
    const int children = j.is_object() && j.contains("children") ? static_cast<int>(j["children"].size()) : 0;
    // Child indexes start at 0, so indexes 2 and 3 need four children, and the message names child
    // 3.
    const int wanted = std::max(a, b) + 1;
    if (children < wanted)
        r.problems.push_back(fmt::format("{0}.json: object \"{0}\": head accessory: {1} child(ren), child {2} wanted",
                                         cloth, children, wanted - 1));
}

void CheckEvents(const fs::path& file, const nlohmann::json& clip, Report& r) {
    for (const auto& e : clip.value("events", nlohmann::json::array())) {
        ++r.events;
        // An entry that is not an object, or has no "fn", yields an empty name, which is not in
        // the set and so is reported too.
        const std::string fn = e.is_object() ? e.value("fn", std::string()) : std::string();
        if (!KnownEventHandlers().count(fn))
            r.problems.push_back(fmt::format("{0}: object \"{1}\": event handler known: no handler \"{2}\"",
                                             file.filename().string(), clip.value("name", std::string("?")), fn));
    }
}

}  // namespace

Report ValidateLooksContent(const fs::path& contentDir) {
    Report r;
    Templates t{contentDir / "world" / "templates", {}};
    std::error_code ec;
    // With the error code passed in, a missing folder gives an empty listing rather than an
    // exception, and the next check reports it.
    for (const auto& e : fs::directory_iterator(t.dir, ec))
        if (e.path().extension() == ".json") t.names.insert(e.path().stem().string());
    if (t.names.empty()) r.problems.push_back(fmt::format("{0}: object \"-\": templates: none", t.dir.string()));

    // Outfits: the tables' uniforms, the tutorial's and the personal outfits, for both sexes.
    std::set<int> outfits;
    // The set merges ids that also occur in the table, so each outfit is checked once per sex.
    for (int id = 1; id <= kTutorialUniforms; ++id) outfits.insert(id);
    for (int id = kFirstOwnOutfit; id <= kLastOwnOutfit; ++id) outfits.insert(id);
    const auto rows = ReadJson(contentDir / "tables" / "EmployeeModel.json", r, "EmployeeModel");
    if (rows.is_array())
        for (const auto& row : rows)
            if (row.is_object() && row.value("fuzhuangModel", 0) > 0) outfits.insert(row.value("fuzhuangModel", 0));
    for (int id : outfits)
        for (bool men : {true, false}) {
            ++r.outfits;
            // The last choice only picks the label in messages: ids up to 5 or above 100 show as
            // "outfits", even when the table lists them as well.
            CheckOutfit(t, men, id, id > 100 || id <= kTutorialUniforms ? "outfits" : "EmployeeModel.json", r);
        }

    // Props: every index the rooms ask for has a name, and the name its templates.
    const auto& props = game::RoleBoneCol_Model::PropNames();
    std::set<int> used;
    // Starts with every index that has an entry; the rooms may add indexes past the end, which the
    // naming check below then reports.
    for (int k = 0; k < static_cast<int>(props.size()); ++k) used.insert(k);
    std::set<std::string> workClips;
    // The range of room kinds is fixed here, so a kind numbered above 21 is not looked at until
    // this bound is raised.
    for (int kind = 1; kind <= 21; ++kind) {
        const auto& look = game::LookOf(static_cast<game::RoomType>(kind));
        // A negative index means that the room has no such prop, just as a null name below means
        // no clip.
        for (int p : {look.prop, look.prop2})
            if (p >= 0) used.insert(p);
        for (const char* a : {look.anim1, look.anim2})
            if (a) workClips.insert(game::Role_Base::ClipNameFor(a));
    }
    for (int k : used) {
        if (k >= static_cast<int>(props.size()) || props[static_cast<std::size_t>(k)].empty()) {
            r.problems.push_back(fmt::format("props: object \"{0}\": prop index named: no name", k));
            continue;
        }
        for (const char* g : {"men", "women"}) {
            const std::string name = fmt::format("RoleProb_{0}_{1}", g, props[static_cast<std::size_t>(k)]);
            if (!t.Has(name))
                r.problems.push_back(fmt::format("props: object \"{0}\": prop has both sexes: no template {1}", k, name));
        }
    }

    // Clips: the shared names and every work clip, for both sexes.
    for (const auto& n : game::Role_Base::OverriddenClipNames()) workClips.insert(n);
    workClips.insert("sushefadai");
    for (const std::string& clip : workClips)
        for (const char* g : {"role_men", "role_women"}) {
            ++r.clips;
            if (!fs::exists(contentDir / "world" / "anim" / g / (clip + ".json")))
                r.problems.push_back(fmt::format("{0}: object \"{1}\": work clip has both sexes: no clip", g, clip));
        }

    // Events in every clip.
    for (const auto& e : fs::recursive_directory_iterator(contentDir / "world" / "anim", ec)) {
        if (e.path().extension() != ".json") continue;
        // An unreadable clip is recorded by ReadJson itself, and the object test then skips its
        // events.
        const auto clip = ReadJson(e.path(), r, e.path().stem().string());
        if (clip.is_object()) CheckEvents(e.path(), clip, r);
    }
    return r;
}

}  // namespace lookscheck
