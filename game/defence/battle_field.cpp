#include "game/defence/battle_field.h"

#include "engine/anim/anim_library.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "engine/assets/asset_bundle.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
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
#include "game/framework/assets/assets_loader_mgr.h"
#include "game/framework/util/pool_mgr.h"

namespace game {
namespace {

constexpr const char* kAnimBundle = "MonsterAnim";
constexpr const char* kClips[] = {"Idle", "walk", "walk2", "run", "run2", "Die", "Act1", "Act2"};

}  // namespace

void BattleField::RegisterComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<BattleField>("BattleField").Field("template", &BattleField::templateName);
    ComponentRegistry::Register<CityWallMgr>("CityWallMgr");
    ComponentRegistry::Register<CityWall_Door>("CityWall_Door");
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
    if (lib.FindController("Monster")) return;
    AssetsLoaderMgr* loader = AssetsLoaderMgr::Ins();
    if (!loader) return;
    auto text = [&](const std::string& entry) {
        std::string out;
        loader->LoadAssetOfKind(engine::assets::AssetKind::Text, kAnimBundle, entry, [&](AssetPtr a) {
            if (auto t = std::dynamic_pointer_cast<engine::assets::TextAsset>(a)) out = t->text;
        });
        return out;
    };
    for (const char* c : kClips) {
        const std::string key = std::string("Monster/") + c;
        const std::string src = text(key + ".anim");
        std::string err;
        if (auto clip = src.empty() ? nullptr : engine::anim::AnimationClip::FromText(src, &err))
            lib.AddClip(key, clip);
        else
            engine::Log::Error("BattleField: monster clip " + key + " missing " + err);
    }
    const std::string ctrl = text("Monster.controller");
    std::string err;
    if (ctrl.empty() || !lib.AddControllerJson(nlohmann::json::parse(ctrl, nullptr, false), &err))
        engine::Log::Error("BattleField: monster controller missing " + err);
}

void BattleField::Start() {
    LoadMonsterAnimations();
    if (!CityWallMgr::Current()) {
        if (PoolMgr* pool = PoolMgr::Ins())
            pool->Spawn(templateName, transform(), [](engine::Transform* t) {
                if (!t) engine::Log::Error("BattleField: the battle template cannot load; monsters wait at the wall");
            });
    }
    if (!CityWallMgr::Current()) engine::Log::Error("BattleField: no wall manager; the door cannot be struck");
    if (CombatMgr* c = CombatMgr::Ins()) c->OnInit();
}

void BattleField::OnDestroy() { CombatMgr::ChapterGone(); }

}  // namespace game
