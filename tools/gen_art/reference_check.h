// The table <-> content check: every sprite, sprite set and clip that a table row
// names must exist among the art and sound sources.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tools::art {

// An object template or scene the bundles pack, as authored.
struct AuthoredTemplate {
    std::string name;  // the asset name the game loads it by
    std::string file;  // path below content/, for messages
    nlohmann::json json;
};

// What the sources provide: sprite names per set, clip names, templates and scenes.
struct Catalogue {
    std::map<std::string, std::set<std::string>> sets;
    std::set<std::string> clips;
    std::vector<AuthoredTemplate> templates;  // template, scene and skeleton entries of the bundles, content/scenes
    // Animation clips of content/world/anim/<family>/<Clip>.json by family, then clip name.
    std::map<std::string, std::map<std::string, nlohmann::json>> animClips;
    // Reads content/art (each set's sprite names, set.json templates expanded),
    // content/sound (each <Clip>.json) and the templates and scenes of contentDir
    // (bundles.json, bundles/*.json, scenes/*.scene.json; empty: artDir's parent).
    // Throws ArtError on a malformed source.
    static Catalogue Load(const std::filesystem::path& artDir, const std::filesystem::path& soundDir,
                          const std::filesystem::path& contentDir = {});
    bool HasSprite(const std::string& name) const;
    const AuthoredTemplate* FindTemplate(const std::string& name) const;
};

// Sprites a template or scene names (renderers, images, sprite keys of its clips) with the
// object path that names them, and the clip names of its Animation components.
struct TemplateUse {
    std::vector<std::pair<std::string, std::string>> sprites;  // object path, sprite
    // Particle sprites by the loader that looks them up: a canvas particle (UIParticleGraphic)
    // asks the interface kit set, a world particle the world sets.
    std::vector<std::pair<std::string, std::string>> screenParticleSprites, worldParticleSprites;
    std::set<std::string> clips;
    // A UI skeleton draws its skins' sprites from one sprite set only (its "atlas"); its
    // animations count as its clips. Empty for object templates and scenes.
    std::string atlas;
};
TemplateUse ScanTemplate(const nlohmann::json& tpl);

struct ReferenceProblem {
    std::string sheet;   // table name, empty for names the code uses directly
    int row = -1;        // row index from 0
    std::string column;
    std::string message; // the whole line, naming table, row, column and the missing name
};

// A sheet's rows by table name, or nothing when that table is not authored.
using SheetSource = std::function<std::optional<nlohmann::json>(const std::string& sheet)>;

// Reads content/tables/<Sheet>.json (an array of row objects).
SheetSource TablesFolder(const std::filesystem::path& dir);

// Runs the rules of content/art/references.json:
//   "sprites": [{sheet, column?, sets | setFromValue+sprites, format?, map?}]
//       format: "{}" is the cell value, "{row}" the row index + 1; map: value -> sprite name
//   "clips":   [{sheet, column}]
//   "fixed":   {set: [sprite, ...]}  and  "fixedClips": [clip, ...]  (names the code uses)
//   "templates": [{sheet, column, format? | map?}]  table cells naming object templates (map: value
//       -> template name; values it does not list name none)
//   "fixedTemplates": [name, ...]            templates the code spawns by name
//   "states": [{"templates": [name, ...] | {sheet, column, format?}, "clips": [...]}]
//       clips each of those templates must hold (in any Animation below it)
//   "bones": [{"templates": ..., "bones": [...]}]  objects each cut-out rig must have
//   "animStates": [{"families": [...], "clips": [...]}]  clips each animation family must hold
//   "animEvents": [{"families": [...], "clip", "fn", "count"}]  how often a clip raises an event
//   "animBones": [{"families": [...], "templates": ...}]  every track of those families' clips moves
//       an object of each template that holds something (a sprite, a collider) at or below it
// Clip files are checked as they load: a name matching the file, a length, key times not
// negative and in order, events inside 0..1 with a handler name (ArtError otherwise).
// Every sprite a template or scene names must exist in some set. Each missing name is
// reported once, with the first place that asked for it.
// Tables that are not authored are skipped; malformed rules throw ArtError.
std::vector<ReferenceProblem> CheckReferences(const nlohmann::json& rules, const SheetSource& sheets,
                                              const Catalogue& have);

}  // namespace tools::art
