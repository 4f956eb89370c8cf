/*
 * Prepares a battle scene: it registers the component types, fills the shared animation library
 * with monster and soldier clips and controllers, and brings in the battle template. Start loads
 * the animations before it spawns the template, so that the controllers are in the library when
 * the models appear. Missing assets are logged and the rest of the loading goes on. When the
 * component is destroyed, the combat manager is told that the chapter is gone.
 */
#include "game/defence/battle_field.h"

#include <string>
#include <vector>

#include "engine/anim/anim_components.h"
#include "engine/anim/anim_library.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "engine/assets/asset_bundle.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/asset_sprite.h"
#include "engine/render/sprite.h"
#include "game/defence/city_wall_door.h"
#include "game/defence/city_wall_mgr.h"
#include "game/defence/combat_mgr.h"
#include "game/defence/door_monster_stand.h"
#include "game/defence/monster_base.h"
#include "game/defence/monster_battle.h"
#include "game/defence/monster_mgr.h"
#include "game/defence/monster_move.h"
#include "game/defence/monster_normal_atk.h"
#include "game/defence/monster_spawn_route.h"
#include "game/defence/role_battle.h"
#include "game/defence/tower_bullet.h"
#include "game/framework/assets/assets_loader_mgr.h"
#include "game/framework/assets/world_sprites.h"
#include "game/framework/util/pool_mgr.h"

namespace game {
namespace {

// The controller is the battle's; the clips are the world art's zombie family.
constexpr const char* kControllerBundle = "MonsterAnim";
constexpr const char* kClipBundle = "Anim_monster";
// Each name is loaded and stored under a prefixed key, such as "monster/Idle".
constexpr const char* kClips[] = {"Idle", "walk", "walk2", "run", "run2", "Die", "Act1", "Act2"};
// The shield carrier (1006) raises its shield with a cast of its own and marches behind it: its
// controller plays its family's clips for these states.
constexpr const char* kShieldCarrierClipBundle = "Anim_monster_1006";
// These names also occur in kClips; the "monster_1006/" prefix keeps the two sets of clips apart
// in the library.
constexpr const char* kShieldCarrierClips[] = {"Act2", "walk2", "run2"};
// "Monster" is also the name LoadMonsterAnimations looks up to tell whether its work is already
// done, so renaming it means changing that check.
constexpr const char* kMonsterControllers[] = {"Monster", "Monster_1006"};
// The zombies' cut-out parts and the battle's effects.
constexpr const char* kSpriteSets[] = {"WorldMonster", "WorldFx", "WorldActor", "WorldTower", "WorldUI"};
// The wall soldiers: their clips are the world art's battle soldiers, their controllers the battle's.
constexpr const char* kSoldierClips[] = {"Idle", "Atk", "Relod", "IdleX1", "IdleX2"};
// Each pair is the bundle to open and the key prefix of its clips: "Anim_battle_men" holds the
// entry "battle_men/Atk.anim", stored as "battle_men/Atk".
constexpr const char* kSoldierSets[][2] = {{"Anim_battle_men", "battle_men"}, {"Anim_battle_women", "battle_women"}};
constexpr const char* kSoldierControllers[] = {"BattleSoldier_Men", "BattleSoldier_Women"};
// Each tower gun n (1-9) has its own fire, reload and idle clips "Q<n>Act", "Q<n>relod", "Q<n>Idle",
// "Q<n>Idle2" and a controller "<soldier controller>_Q<n>" over them; the wall's rifle (gun 6)
// uses the soldier's own controller.
constexpr const char* kGunClips[] = {"Act", "relod", "Idle", "Idle2"};
// Guns are numbered from 1. Leaving out gun 6 gives 8 x 4 = 32 gun clips plus 5 basic ones, 37 per
// soldier set, and 9 controllers per soldier kind.
constexpr int kGuns = 9, kWallGun = 6;

}  // namespace

void BattleField::RegisterComponents() {
    using engine::ComponentRegistry;
    // The monsters' models carry the engine's Animator and sprite renderers.
    engine::anim::RegisterAnimComponents();
    // The strings are registered names, separate from the C++ identifiers. The field is called
    // "template" here, but the member needs another name because template is a C++ keyword.
    ComponentRegistry::Register<BattleField>("BattleField").Field("template", &BattleField::templateName);
    ComponentRegistry::Register<CityWallMgr>("CityWallMgr")
        .Field("soldierControllers_men", &CityWallMgr::soldierControllers_men)
        .Field("soldierControllers_women", &CityWallMgr::soldierControllers_women)
        .Field("walkSpeed", &CityWallMgr::walkSpeed);
    ComponentRegistry::Register<CityWall_Door>("CityWall_Door");
    ComponentRegistry::Register<CheckAttackRange_Door>("CheckAttackRange_Door");
    ComponentRegistry::Register<CityWallDorr_path>("CityWallDorr_path");
    ComponentRegistry::Register<DoorBulletUI_Slot>("DoorBulletUI_Slot");
    ComponentRegistry::Register<Role_Battle>("Role_Battle");
    ComponentRegistry::Register<TowerBullet>("TowerBullet");
    ComponentRegistry::Register<BulletTrailCleaner>("BulletTrailCleaner");
    ComponentRegistry::Register<DoorMonsterStand>("DoorMonsterStand")
        .Field("rowSpacing", &DoorMonsterStand::rowSpacing)
        .Field("colAlongSpacing", &DoorMonsterStand::colAlongSpacing)
        .Field("maxRows", &DoorMonsterStand::maxRows);
    ComponentRegistry::Register<MonsterSpawnRoute>("MonsterSpawnRoute").Field("routeIndex", &MonsterSpawnRoute::routeIndex);
    ComponentRegistry::Register<Monster_Base>("Monster_Base");
    ComponentRegistry::Register<MonsterBattle>("MonsterBattle");
    ComponentRegistry::Register<Monster_move>("Monster_move");
    ComponentRegistry::Register<Monster_NormalAtk>("Monster_NormalAtk");
}

void BattleField::LoadMonsterAnimations() {
    auto& lib = engine::anim::AnimLibrary::Instance();
    // The library is shared and outlives one call, so a later battle stops here, soldiers
    // included. If this controller could not be added, the next call runs the whole load again.
    if (lib.FindController("Monster")) return;
    AssetsLoaderMgr* loader = AssetsLoaderMgr::Ins();
    // Returning before anything is added leaves the marker controller absent, so a later call can
    // still load everything.
    if (!loader) return;
    // Reads a text asset as a plain string. The callback has to run before LoadAssetOfKind
    // returns, because out is a local captured by reference and is returned straight afterwards.
    // An asset that is not text leaves the string empty, which the callers report as missing.
    auto text = [&](const char* bundle, const std::string& entry) {
        std::string out;
        loader->LoadAssetOfKind(engine::assets::AssetKind::Text, bundle, entry, [&](AssetPtr a) {
            if (auto t = std::dynamic_pointer_cast<engine::assets::TextAsset>(a)) out = t->text;
        });
        return out;
    };
    auto addClip = [&](const char* bundle, const std::string& key) {
        const std::string src = text(bundle, key + ".anim");
        std::string err;
        // An empty source never reaches the parser, so the message then ends without a reason; a
        // clip that fails to parse adds the text from err.
        if (auto clip = src.empty() ? nullptr : engine::anim::AnimationClip::FromText(src, &err))
            lib.AddClip(key, clip);
        else
            engine::Log::Error("BattleField: monster clip " + key + " missing " + err);
    };
    for (const char* c : kClips) addClip(kClipBundle, std::string("monster/") + c);
    for (const char* c : kShieldCarrierClips) addClip(kShieldCarrierClipBundle, std::string("monster_1006/") + c);
    // The zombies' and effects' sprites are world sprites: with the world resolver in place each is
    // read when a night first shows it (a day never holds them); without it the sets go whole into
    // the sprite library.
    if (!WorldSprites::Installed())
        for (const char* set : kSpriteSets)
            loader->LoadAllTexture(set, [set](std::map<std::string, SpritePtr> sprites) {
                if (sprites.empty()) engine::Log::Error(std::string("BattleField: sprite set ") + set + " missing");
                // This lib is the sprite library and hides the animation library of the enclosing
                // function.
                auto& lib = engine::render::SpriteLibrary::Instance();
                // A name already in the library is kept, so where two sets share a sprite name the
                // one delivered first wins. Null sprites and failed conversions are skipped
                // silently.
                for (auto& [name, sprite] : sprites)
                    if (sprite && !lib.Find(name))
                        if (auto s = engine::render::FromAsset(sprite)) lib.Add(s);
            });
    for (const char* name : kMonsterControllers) {
        const std::string ctrl = text(kControllerBundle, std::string(name) + ".controller");
        std::string err;
        // The false argument turns off parse exceptions: malformed JSON becomes a discarded value
        // handed to AddControllerJson instead of an exception that would end the loading.
        if (ctrl.empty() || !lib.AddControllerJson(nlohmann::json::parse(ctrl, nullptr, false), &err))
            engine::Log::Error(std::string("BattleField: monster controller ") + name + " missing " + err);
    }
    std::vector<std::string> soldierClips(std::begin(kSoldierClips), std::end(kSoldierClips));
    // Adds "Q1Act", "Q1relod" and so on up to gun 9. The list is built once and used for both
    // soldier sets.
    for (int n = 1; n <= kGuns; ++n)
        if (n != kWallGun)
            for (const char* c : kGunClips) soldierClips.push_back("Q" + std::to_string(n) + c);
    for (const auto& set : kSoldierSets)
        for (const std::string& c : soldierClips) {
            const std::string key = std::string(set[1]) + "/" + c;
            // Unlike the monster clips, soldier clips and controllers are checked one by one, so a
            // repeated load fetches only those still absent.
            if (lib.FindClip(key)) continue;
            const std::string src = text(set[0], key + ".anim");
            std::string clipErr;
            if (auto clip = src.empty() ? nullptr : engine::anim::AnimationClip::FromText(src, &clipErr))
                lib.AddClip(key, clip);
            else
                engine::Log::Error("BattleField: soldier clip " + key + " missing " + clipErr);
        }
    std::vector<std::string> controllers;
    for (const char* name : kSoldierControllers) {
        controllers.emplace_back(name);
        // For gun 1 this gives "BattleSoldier_Men_Q1"; the plain name added above serves the
        // wall's rifle.
        for (int n = 1; n <= kGuns; ++n)
            if (n != kWallGun) controllers.push_back(std::string(name) + "_Q" + std::to_string(n));
    }
    for (const std::string& name : controllers) {
        if (lib.FindController(name)) continue;
        const std::string json = text(kControllerBundle, name + ".controller");
        std::string ctrlErr;
        if (json.empty() || !lib.AddControllerJson(nlohmann::json::parse(json, nullptr, false), &ctrlErr))
            engine::Log::Error("BattleField: soldier controller " + name + " missing " + ctrlErr);
    }
}

void BattleField::Start() {
    LoadMonsterAnimations();
    // A wall manager that is already present means the battle is in place, and spawning the
    // template again would add a second one.
    if (!CityWallMgr::Current()) {
        if (PoolMgr* pool = PoolMgr::Ins())
            pool->Spawn(templateName, transform(), [](engine::Transform* t) {
                // The callback only reports a failed load; the spawned transform needs no further
                // work here.
                if (!t) engine::Log::Error("BattleField: the battle template cannot load; monsters wait at the wall");
            });
    }
    // Checked again because the first test was made before spawning. It also covers the cases
    // where there is no pool or the template brought no wall manager, which the callback above
    // does not report. The wall manager must already be current when Spawn returns for this to
    // stay quiet.
    if (!CityWallMgr::Current()) engine::Log::Error("BattleField: no wall manager; the door cannot be struck");
}

// Runs without any condition, even if Start never found a wall manager.
void BattleField::OnDestroy() { CombatMgr::ChapterGone(); }

}  // namespace game
