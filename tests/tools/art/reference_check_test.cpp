/*
 * Checks that names used in tables, templates, skeletons and clips lead to art that exists. The
 * ArtReferences tests pair a small hand-made Catalogue with JSON rules and tables, run
 * CheckReferences and compare the whole list of messages, so wording, order and the absence of
 * further reports are fixed together; malformed input is expected to throw ArtError instead. The
 * ArtContent tests run the same code on the shipped content and compare the committed bundle lists
 * with freshly computed ones. Tests share no state: each builds or loads the data it needs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/tools/scratch_dir.h"
#include "tools/gen_art/art_error.h"
#include "tools/gen_art/bundle_list.h"
#include "tools/gen_art/reference_check.h"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace tools::art;

namespace {

// The base catalogue has gaps that the tests rely on: there is no ResIcons_3, StageIcon_2 lacks
// Stage_2, and Dish stops at Dish2_Normal. Adding a name here can silence an expected message.
Catalogue Have() {
    Catalogue c;
    c.sets["Icons"] = {"ResIcons_1", "ResIcons_2", "HeroEff_101"};
    c.sets["StageIcon_1"] = {"Stage_1", "Stage_2"};
    c.sets["StageIcon_2"] = {"Stage_1"};
    c.sets["Dish"] = {"Dish1_Normal", "Dish2_Normal"};
    c.sets["BaseEffIcon"] = {"speedup", "sick"};
    c.clips = {"click1", "BGM_Main"};
    return c;
}

// The lambda keeps its own copy of the tables, so a temporary may be passed in. A sheet that is
// not in the object gives nullopt, which stands for a table nobody has authored, not for an empty
// one.
SheetSource Sheets(json tables) {
    return [tables](const std::string& name) -> std::optional<json> {
        if (!tables.contains(name)) return std::nullopt;
        return tables[name];
    };
}

// Keeps the order of the problems, so the comparisons below also fix the order in which they are
// reported.
std::vector<std::string> Messages(const std::vector<ReferenceProblem>& ps) {
    std::vector<std::string> out;
    for (const auto& p : ps) out.push_back(p.message);
    return out;
}

}  // namespace

TEST(ArtReferences, DanglingNamesAreReportedWithTableRowAndColumn) {
    // Each sprite rule forms its name in another way: the cell as it stands, the cell put into
    // "{}", the cell as the set with fixed sprite names, the row put into "{row}", and the cell
    // looked up in a map. iconIndex 7, for example, becomes "ResIcons_7".
    const json rules = json::parse(R"({
      "sprites": [
        {"sheet": "ResourceType", "column": "icon", "sets": ["Icons"]},
        {"sheet": "HeroBase", "column": "iconIndex", "format": "ResIcons_{}", "sets": ["Icons"]},
        {"sheet": "BuildBase", "column": "StageIcon", "setFromValue": true, "sprites": ["Stage_1", "Stage_2"]},
        {"sheet": "CanteenDish", "format": "Dish{row}_Normal", "sets": ["Dish"]},
        {"sheet": "Base", "column": "UIIconType", "sets": ["BaseEffIcon"], "map": {"1": "speedup", "2": "sick", "3": "food"}}
      ],
      "clips": [{"sheet": "MusicFile", "column": "SoundFile"}]
    })");
    // Good and bad rows are mixed. The empty icon of ID 4 and the UIIconType 99, which the map
    // does not list, are expected to pass without a message, while 3 maps to "food" and is
    // reported because the set lacks it.
    const json tables = json::parse(R"({
      "ResourceType": [{"ID": 1, "icon": "ResIcons_1"}, {"ID": 2, "icon": "ResIcons_2"}, {"ID": 3, "icon": "ResIcons_3"}, {"ID": 4, "icon": ""}],
      "HeroBase": [{"iconIndex": 2}, {"iconIndex": 7}],
      "BuildBase": [{"StageIcon": "StageIcon_1"}, {"StageIcon": "StageIcon_2"}, {"StageIcon": "StageIcon_9"}],
      "CanteenDish": [{"ID": 1}, {"ID": 2}, {"ID": 3}],
      "Base": [{"UIIconType": 1}, {"UIIconType": 3}, {"UIIconType": 99}],
      "MusicFile": [{"SoundFile": "click1"}, {"SoundFile": "UI_Nope"}]
    })");
    // Rows count from 0, so ID 3 is reported as row 2. A set that does not exist gives one
    // message, not one for each of its sprites, and the dish rule has no column, so its message
    // names none.
    EXPECT_EQ(Messages(CheckReferences(rules, Sheets(tables), Have())),
              (std::vector<std::string>{
                  "ResourceType row 2 column icon: sprite \"ResIcons_3\" is missing from sprite set \"Icons\"",
                  "HeroBase row 1 column iconIndex: sprite \"ResIcons_7\" is missing from sprite set \"Icons\"",
                  "BuildBase row 1 column StageIcon: sprite \"Stage_2\" is missing from sprite set \"StageIcon_2\"",
                  "BuildBase row 2 column StageIcon: sprite set \"StageIcon_9\" does not exist",
                  "CanteenDish row 2: sprite \"Dish3_Normal\" is missing from sprite set \"Dish\"",
                  "Base row 1 column UIIconType: sprite \"food\" is missing from sprite set \"BaseEffIcon\"",
                  "MusicFile row 1 column SoundFile: clip \"UI_Nope\" has no source content/sound/UI_Nope.json",
              }));
    // The table, row and column are also fields of the problem, so a caller need not take the
    // message apart.
    const auto problems = CheckReferences(rules, Sheets(tables), Have());
    EXPECT_EQ(problems[0].sheet, "ResourceType");
    EXPECT_EQ(problems[0].row, 2);
    EXPECT_EQ(problems[0].column, "icon");
}

// No table is supplied here, so the ResourceType rule has nothing to check and stays silent. The
// names under "fixed" and "fixedClips" depend on no table and are still checked; each list holds
// one name that exists and one that does not.
TEST(ArtReferences, TablesNotAuthoredAreSkippedAndCodeNamesChecked) {
    const json rules = json::parse(R"({
      "sprites": [{"sheet": "ResourceType", "column": "icon", "sets": ["Icons"]}],
      "fixed": {"Icons": ["HeroEff_101", "HeroEff_102"]},
      "fixedClips": ["click1", "ZombieComing"]
    })");
    EXPECT_EQ(Messages(CheckReferences(rules, Sheets(json::object()), Have())),
              (std::vector<std::string>{
                  "sprite \"HeroEff_102\" of sprite set \"Icons\" (used by the game code) is missing",
                  "clip \"ZombieComing\" (used by the game code) has no source",
              }));
}

// A rule without its sheet name and a sheet that is a number instead of a list of rows are errors
// in the input itself. They throw, unlike an absent sheet, which is skipped.
TEST(ArtReferences, MalformedRulesAndTablesThrow) {
    EXPECT_THROW(CheckReferences(json::parse(R"({"sprites": [{"column": "icon"}]})"), Sheets(json::object()), Have()),
                 ArtError);
    EXPECT_THROW(CheckReferences(json::parse(R"({"sprites": [{"sheet": "T", "column": "c", "sets": ["Icons"]}]})"),
                                 Sheets(json::parse(R"({"T": 5})")), Have()),
                 ArtError);
}

TEST(ArtReferences, TemplatesNameOnlySpritesAndClipsThatExist) {
    // Have() returns by value, so the templates added here stay within this test.
    Catalogue have = Have();
    // A room whose level child names a sprite nobody drew, twice; a monster with a clip key.
    have.templates.push_back({"Room_canteen", "world/templates/Room_canteen.json", json::parse(R"({
      "name": "Room_canteen", "children": [
        {"name": "lv_0", "components": [{"type": "SpriteRenderer", "sprite": "ResIcons_1"}],
         "children": [{"name": "group", "components": [{"type": "SpriteRenderer", "sprite": "Room_canteen_Shelf"}]}]},
        {"name": "lv_1", "components": [{"type": "SpriteRenderer", "sprite": "Room_canteen_Shelf"}]}]})")});
    // The clip "walk" names its sprite in a track key instead of a component, and that name has to
    // be checked too. "Idle" has no tracks but still counts as a clip the template has.
    have.templates.push_back({"Monster_1001", "world/templates/Monster_1001.json", json::parse(R"({
      "name": "Monster_1001", "components": [{"type": "Animation", "clips": [
        {"name": "walk", "tracks": [{"path": "Body", "sprite": [{"t": 0, "v": "Zombie_Walk_9"}]}]},
        {"name": "Idle", "tracks": []}]}]})")});
    // A scene lists its roots under "objects" instead of being one root object. Its sprite exists
    // in "Icons", so no message is expected for it.
    have.templates.push_back({"Scenes/Chapter_1", "scenes/Chapter_1.scene.json", json::parse(R"({
      "objects": [{"name": "Ground", "components": [{"type": "SpriteRenderer", "sprite": "HeroEff_101"}]}]})")});
    // Templates are asked for in three ways: by a cell, by a cell through a map, and by a fixed
    // name. fuzhuangModel 0 is not in the map and asks for nothing, 1 leads to a template that
    // exists, and 101 to one that does not.
    const json rules = json::parse(R"({
      "templates": [{"sheet": "BuildBase", "column": "modelName"},
                    {"sheet": "EmployeeModel", "column": "fuzhuangModel",
                     "map": {"1": "Room_canteen", "101": "RoleClothing_men_man1"}}],
      "fixedTemplates": ["Room_canteen", "RoomLock4"],
      "states": [{"templates": {"sheet": "EnemyBase", "column": "EnemyModel"}, "clips": ["Idle", "walk", "Die"]}]
    })");
    // Room_dorm stands in rows 1 and 2 but is expected once, at row 1.
    const json tables = json::parse(R"({
      "BuildBase": [{"modelName": "Room_canteen"}, {"modelName": "Room_dorm"}, {"modelName": "Room_dorm"}],
      "EmployeeModel": [{"fuzhuangModel": 0}, {"fuzhuangModel": 1}, {"fuzhuangModel": 101}],
      "EnemyBase": [{"EnemyModel": "Monster_1001"}]
    })");
    // Problems of the rules come first, then those found inside the templates. Room_canteen_Shelf
    // is used by two objects of one template and reported once, at the first of them, with the
    // path of names from the root. Of the three states asked of the monster only "Die" is lacking.
    EXPECT_EQ(Messages(CheckReferences(rules, Sheets(tables), have)),
              (std::vector<std::string>{
                  "BuildBase row 1 column modelName: template \"Room_dorm\" is not packed by any bundle",
                  "EmployeeModel row 2 column fuzhuangModel: template \"RoleClothing_men_man1\" is not packed by any bundle",
                  "used by the game code: template \"RoomLock4\" is not packed by any bundle",
                  "world/templates/Monster_1001.json (EnemyBase row 0 column EnemyModel): template \"Monster_1001\" has no clip \"Die\"",
                  "world/templates/Room_canteen.json: object Room_canteen/lv_0/group: sprite \"Room_canteen_Shelf\" is in no sprite set",
                  "world/templates/Monster_1001.json: object Monster_1001 (clip walk): sprite \"Zombie_Walk_9\" is in no sprite set",
              }));
}

// A particle's sprite is looked up by its loader: a canvas particle in the interface kit only, a
// world particle in the world sets only.
TEST(ArtReferences, ParticleSpritesComeFromTheirLoadersSets) {
    Catalogue have = Have();
    have.sets["UICommon"] = {"Spark_Soft"};
    have.sets["WorldFx"] = {"Fx_Spark"};
    // Makes a template with one particle component; adding a UIParticleGraphic is what turns it
    // into a canvas particle.
    auto fx = [](const char* name, const char* sprite, bool onCanvas) {
        json t = {{"name", name}, {"components", json::array({{{"type", "ParticleSystem"}, {"sprite", sprite}}})}};
        if (onCanvas) t["components"].push_back({{"type", "UIParticleGraphic"}});
        return AuthoredTemplate{name, std::string("t/") + name + ".json", t};
    };
    // Both sprites exist and each is used once on either side, so the two messages can come only
    // from the set being wrong for that kind of particle.
    have.templates = {fx("UiGood", "Spark_Soft", true), fx("UiWrongSet", "Fx_Spark", true),
                      fx("WorldGood", "Fx_Spark", false), fx("WorldWrongSet", "Spark_Soft", false)};
    // The rules are empty: this check needs no rule to run.
    EXPECT_EQ(Messages(CheckReferences(json::object(), Sheets(json::object()), have)),
              (std::vector<std::string>{
                  "t/UiWrongSet.json: UiWrongSet: canvas particle sprite \"Fx_Spark\" is not in \"UICommon\"",
                  "t/WorldWrongSet.json: WorldWrongSet: world particle sprite \"Spark_Soft\" is in no World* set",
              }));
}

// A hero's UI skeleton draws only from its own atlas and must play the states its screens ask for.
TEST(ArtReferences, SkeletonsDrawFromTheirAtlasAndPlayTheirStates) {
    Catalogue have = Have();
    // The default skin's "bust" names a sprite that exists, but in "Dish" and not in the
    // skeleton's atlas "Icons", so it must be reported just like the unknown ResIcons_9.
    have.templates.push_back({"HeroSkeleton_1", "world/skeletons/HeroSkeleton_1.json", json::parse(R"({
      "atlas": "Icons", "slots": [{"name": "head"}, {"name": "bust"}],
      "skins": {"default": {"head": "ResIcons_1", "bust": "Dish1_Normal"}, "alt": {"head": "ResIcons_9"}},
      "animations": {"animation": {"duration": 1}}})")});
    // With an unknown atlas the one expected message is about the atlas. No table row names this
    // skeleton, so its lack of animations is not reported.
    have.templates.push_back({"HeroSkeleton_2", "world/skeletons/HeroSkeleton_2.json", json::parse(R"({
      "atlas": "Nowhere", "slots": [], "skins": {"default": {}}, "animations": {}})")});
    const json rules = json::parse(R"({
      "states": [{"templates": {"sheet": "HeroBase", "column": "skeletonName"}, "clips": ["animation", "new2"]}]})");
    const json tables = json::parse(R"({"HeroBase": [{"skeletonName": "HeroSkeleton_1"}]})");
    // Within a skeleton the skins come in key order, "alt" before "default", because a parsed JSON
    // object sorts its keys rather than keeping the order of the text.
    EXPECT_EQ(Messages(CheckReferences(rules, Sheets(tables), have)),
              (std::vector<std::string>{
                  "world/skeletons/HeroSkeleton_1.json (HeroBase row 0 column skeletonName): template \"HeroSkeleton_1\" has no clip \"new2\"",
                  "world/skeletons/HeroSkeleton_1.json: skins/alt/head: sprite \"ResIcons_9\" is not in its atlas \"Icons\"",
                  "world/skeletons/HeroSkeleton_1.json: skins/default/bust: sprite \"Dish1_Normal\" is not in its atlas \"Icons\"",
                  "world/skeletons/HeroSkeleton_2.json: atlas \"Nowhere\" is no sprite set",
              }));
}

// Bones are found by name at any depth: Head and ArmL sit below Body and count as present, which
// leaves ArmR. The templates are listed by name instead of through a table, so the message says
// "used by the game code".
TEST(ArtReferences, RigTemplatesCarryEveryBone) {
    Catalogue have = Have();
    have.templates.push_back({"Body_1", "t/Body_1.json", json::parse(R"({"name": "Body_1", "children": [
        {"name": "Body", "children": [{"name": "Head"}, {"name": "ArmL"}]}]})")});
    const json rules = json::parse(R"({"bones": [{"templates": ["Body_1"], "bones": ["Body", "Head", "ArmL", "ArmR"]}]})");
    EXPECT_EQ(Messages(CheckReferences(rules, Sheets(json::object()), have)),
              (std::vector<std::string>{"t/Body_1.json (used by the game code): template \"Body_1\" has no bone \"ArmR\""}));
}

// A clip's track must move something the figure shows or carries: a path the template lacks,
// or a bone whose part was merged into another, animates nothing.
TEST(ArtReferences, ClipsMoveOnlyBonesThatHoldParts) {
    Catalogue have = Have();
    // Head is an empty node. Hand shows nothing itself but has a child with a collider, and that
    // is enough for a clip to move it.
    have.templates.push_back({"Zombie_1", "t/Zombie_1.json", json::parse(R"({"name": "Zombie_1", "children": [
        {"name": "Bip001", "children": [
          {"name": "Pelvis", "components": [{"type": "SpriteRenderer", "sprite": "ResIcons_1"}], "children": [
            {"name": "Head"},
            {"name": "Hand", "children": [{"name": "muzzle", "components": [{"type": "BoxCollider"}]}]}]}]}]})")});
    auto clip = [](const char* name, const char* path) {
        return json{{"name", name}, {"tracks", json::array({json{{"path", path}}})}};
    };
    // "walk" moves a bone with a sprite and "Act1" one that carries the muzzle, so both pass.
    // "Die" moves the empty Head and "run" a path the template lacks, which gives two different
    // messages.
    have.animClips["monster"]["walk"] = clip("walk", "Bip001/Pelvis");
    have.animClips["monster"]["Act1"] = clip("Act1", "Bip001/Pelvis/Hand");
    have.animClips["monster"]["Die"] = clip("Die", "Bip001/Pelvis/Head");
    have.animClips["monster"]["run"] = clip("run", "Bip001/Tail");
    // The family "monster_1006" has no clips in the catalogue, and this rule does not report that.
    const json rules = json::parse(R"({"animBones": [{"families": ["monster", "monster_1006"], "templates": ["Zombie_1"]}]})");
    EXPECT_EQ(Messages(CheckReferences(rules, Sheets(json::object()), have)),
              (std::vector<std::string>{
                  "world/anim/monster/Die.json: moves \"Bip001/Pelvis/Head\", below which template \"Zombie_1\" (t/Zombie_1.json) holds nothing",
                  "world/anim/monster/run.json: moves \"Bip001/Tail\", which template \"Zombie_1\" (t/Zombie_1.json) lacks"}));
    // A rule that leaves out its families is malformed and throws, even though its template
    // exists.
    EXPECT_THROW(CheckReferences(json::parse(R"({"animBones": [{"templates": ["Zombie_1"]}]})"), Sheets(json::object()), have),
                 ArtError);
}

// The shipped content: every table reference resolves, and the committed bundle list
// matches the sources (regenerate it with `gen_art bundles --out content/bundles/art.json`).
TEST(ArtContent, TablesReferOnlyToExistingSpritesAndClips) {
    const fs::path root = SHELTER_SOURCE_DIR;
    std::ifstream in(root / "content/art/references.json");
    const json rules = json::parse(in);
    const Catalogue have = Catalogue::Load(root / "content/art", root / "content/sound");
    // Comparing with an empty list makes a failure print each dangling name instead of just a
    // count.
    EXPECT_EQ(Messages(CheckReferences(rules, TablesFolder(root / "content/tables"), have)), std::vector<std::string>{});
    // These floors catch a catalogue that was loaded only in part.
    EXPECT_GE(have.sets.size(), 40u);
    EXPECT_GE(have.clips.size(), 79u);
}

TEST(ArtContent, BundleListMatchesTheSources) {
    const fs::path root = SHELTER_SOURCE_DIR;
    std::ifstream in(root / "content/bundles/art.json");
    const json committed = json::parse(in);
    // Parsed JSON is compared, so spacing and the order of keys in the committed file do not
    // matter, but the order of array elements does.
    EXPECT_EQ(committed, BundleList(root / "content/art", root / "content/sound", root / "content/fonts/fonts.json"));
}

// Clip files are refused whole, naming the file and the field, and each family is checked
// for the states it must play and how often a clip raises an event.
TEST(ArtReferences, AnimationClipsAreCheckedAsTheyLoad) {
    // `message` is a part of the expected error text, found by substring. The cases break one
    // thing each: a name unlike the file's, a negative length, a key at 0.2 after one at 0.5, an
    // alpha key without a time, an event at 1.5, and an event without a function.
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"name": "Other", "length": 1})", "name: must be \"walk\""},
        {R"({"name": "walk", "length": -1})", "length: must be a number not below 0"},
        {R"({"name": "walk", "length": 1, "tracks": [{"path": "Bip001", "position": [{"t": 0.5, "v": [0, 0, 0]}, {"t": 0.2, "v": [0, 1, 0]}]}]})",
         "tracks[0].position[1].t: 0.2 is out of order"},
        {R"({"name": "walk", "length": 1, "tracks": [{"alpha": [{"v": 1}]}]})", "tracks[0].alpha[0]: a key needs"},
        {R"({"name": "walk", "length": 1, "events": [{"t": 1.5, "fn": "AnimatEvent_AtkHit"}]})", "events[0].t: must be a normalised time"},
        {R"({"name": "walk", "length": 1, "events": [{"t": 0.5}]})", "events[0].fn: missing"},
    };
    for (const auto& c : cases) {
        // Adds the clip's text to any failure below, which tells the cases apart.
        SCOPED_TRACE(c.text);
        tools_test::ScratchDir dir;
        tools_test::WriteText(dir.path() / "art" / "style.json", "{}");
        // The clip goes into `world`, a sibling of `art`. Load is given just the art and sound
        // folders, so this layout has to be kept for the clip to be found.
        tools_test::WriteText(dir.path() / "world" / "anim" / "monster" / "walk.json", c.text);
        try {
            Catalogue::Load(dir.path() / "art", dir.path() / "sound");
            // Reached when nothing was thrown. The failure is not fatal, so the remaining cases
            // still run.
            ADD_FAILURE() << "no error";
        } catch (const ArtError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(e.File().find("monster/walk.json"), std::string::npos) << e.File();
        }
    }

    // From here the clips are put straight into the catalogue, without Load, to check the rules on
    // whole families.
    Catalogue have = Have();
    have.animClips["battle_men"]["Atk"] = json::parse(R"({"name": "Atk", "events": [
        {"t": 0.2, "fn": "AnimatorEvent_AtkHit"}, {"t": 0.6, "fn": "AnimatorEvent_AtkHit"}, {"t": 0.9, "fn": "AnimatorEvent_AtkEnd"}]})");
    // AtkHit is raised twice where 4 are expected and is reported; AtkEnd is raised once as
    // expected and is not. battle_women has no clips at all, so its "Atk" is missing.
    const json rules = json::parse(R"({
      "animStates": [{"families": ["battle_men", "battle_women"], "clips": ["Atk"]}],
      "animEvents": [{"families": ["battle_men"], "clip": "Atk", "fn": "AnimatorEvent_AtkHit", "count": 4},
                     {"families": ["battle_men"], "clip": "Atk", "fn": "AnimatorEvent_AtkEnd", "count": 1}]
    })");
    EXPECT_EQ(Messages(CheckReferences(rules, Sheets(json::object()), have)),
              (std::vector<std::string>{"world/anim/battle_women: no clip \"Atk\" (battle_women/Atk.json)",
                                        "world/anim/battle_men/Atk.json: raises \"AnimatorEvent_AtkHit\" 2 times, the game expects 4"}));
}

// The same comparison for the world list, which is computed from the art and the world templates;
// the text after the check is the command that writes the file again.
TEST(ArtContent, WorldBundleListMatchesTheTemplates) {
    const fs::path root = SHELTER_SOURCE_DIR;
    std::ifstream in(root / "content/bundles/world.json");
    const json committed = json::parse(in);
    EXPECT_EQ(committed, WorldBundleList(root / "content/art", root / "content/world"))
        << "regenerate it: gen_art bundles --world content/world --out content/bundles/world.json";
}
