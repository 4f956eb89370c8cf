/*
 * Puts owned heroes on the map and keeps them moving. A hero's config row names a room kind; the
 * code picks a usable room of that kind, creates the role, applies its buff and lets it roam,
 * while the wall hero takes a seat and the manager is left to the office. Roaming is a chain of
 * callbacks: RoamRoom walks to an idle point, waits and calls itself again, now and then crossing
 * to another room of the kind. The working flag in the hero save, the buff record in the role save
 * and the SceneHeroes map describe one deployment and have to change together.
 */
#include "game/survivors/hero_deploy_mgr.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "game/framework/util/log_line.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_buff_mgr.h"
#include "game/state/room_production_stats_mgr.h"
#include "game/survivors/ai_controller.h"
#include "game/survivors/nav_path_calc_vk.h"
#include "game/survivors/role_base.h"
#include "game/survivors/role_move.h"

namespace game {

namespace {

// Scratch lists, refilled by each pick to spare an allocation. Their contents mean nothing once
// the pick has returned, so nothing may hold on to them.
std::vector<IHubRoom*> roomCache;
std::vector<engine::Transform*> pointCache;
// The hero role saves: never in the chapter's role list, kept while their roles may live.
std::vector<std::unique_ptr<RoleSave>>& RoleSaves() {
    // Roles point at their save with a raw pointer; the unique_ptr keeps each save at a fixed
    // address while the vector grows.
    static std::vector<std::unique_ptr<RoleSave>> saves;
    return saves;
}
// The roles on the map by hero id (weak: a destroyed role reads null).
std::map<int, engine::Ref<Role_Base>>& SceneHeroes() {
    static std::map<int, engine::Ref<Role_Base>> heroes;
    return heroes;
}

// Null when the data manager is not alive or has no hero map; callers then act as if no hero were
// owned.
std::map<std::int32_t, HeroSave>* HeroMap() {
    auto* mgr = GameDataMgr::InsIfAlive();
    return mgr ? mgr->GetAllHeroDataSave() : nullptr;
}
// Being in the map is what counts as owning a hero, so null also means not owned.
HeroSave* HeroSaveOf(int heroId) {
    auto* map = HeroMap();
    if (!map) return nullptr;
    auto it = map->find(heroId);
    return it == map->end() ? nullptr : &it->second;
}
void SetWorking(int heroId, bool on) {
    if (HeroSave* s = HeroSaveOf(heroId)) s->workeing = on;
}
// The chapter map decides when there is one; the deploy world is asked only in its absence, and
// with neither the game has not begun.
bool GameBegun() {
    if (auto* map = StateHooks::Get().chapterMap.get()) return map->GameBegin();
    IHeroDeployWorld* w = HeroDeployMgr::world();
    return w && w->GameBegun();
}
void MarkStatsDirty() {
    if (auto* stats = engine::FindObjectOfType<RoomProductionStatsMgr>()) stats->MarkDirty();
}
int RoomIdOf(IHubRoom& room) {
    RoomSave* s = room.Save();
    return s ? static_cast<int>(s->RoomId) : 0;
}
bool Alive(const Role_Base* r) { return r && !r->m_die && r->workState() != WorkState::death; }

// What a hero does on arriving (held inline: heroes roam all day).
using HeroArrival = engine::InlineFunction<void(Role_Base&), 32>;

// Walks a hero along the in-room graph (the one path queue) and runs `then` on arrival. The
// queue hands the path over once, so the continuation moves on into the walk.
void WalkInRoom(Role_Base& role, glm::vec3 to, HeroArrival then, bool inRoom) {
    // The path is delivered through a callback and the walk ends later still, so the role is held
    // by a ref and tested again at both points.
    engine::Ref<Role_Base> ref = &role;
    const glm::vec3 from = role.transform()->position();
    auto arrive = [ref, then = std::move(then)](const std::vector<glm::vec3>& corners) mutable {
        Role_Base* r = ref.get();
        if (!r || !r->aiMove) return;
        if (corners.size() < 2) {  // no path: the hero tries again later
            HeroDeployMgr::OnSceneHeroNavFailed(*r);
            return;
        }
        r->aiMove->SetMoveTarget(corners, [ref, then = std::move(then)](IPathRole*) {
            if (Role_Base* rr = ref.get(); rr && then) then(*rr);
        });
    };
    // Set before the path is asked for, so it already matches the area the walk will use: in-room,
    // or the walkable ground between two doors.
    if (role.aiMove) role.aiMove->inRoom = inRoom;
    static std::vector<glm::vec3> ends(1);  // kept: the path queue copies its ends
    ends[0] = to;
    NavPathCalc_VK::CalcMinPath(inRoom ? kAreaInRoom : kAreaWalkable, from, std::move(arrive), ends);
}

class HeroStateHooks final : public IStateHeroDeployHooks {
public:
    void OnHeroOwned(int heroId) override { HeroDeployMgr::OnHeroOwned(heroId); }
    float GetManagerProductionBonus() override { return HeroDeployMgr::GetManagerProductionBonus(); }
    void OnRoomPathReady(IHubRoom& room) override { HeroDeployMgr::OnRoomPathReady(room); }
    void OnRoomDeleted(IHubRoom& room) override { HeroDeployMgr::OnRoomDeleted(room); }
    int GetRoomDeployedHeroID(IHubRoom& room) override { return HeroDeployMgr::GetRoomDeployedHeroID(room); }
};

class HeroNavFail final : public IStateHeroNavFailHooks {
public:
    void OnSceneHeroNavFailed(IPathRole* role) override {
        if (!role || !role->WorkerBehaviour()) return;
        // The path code knows only the IPathRole, so the Role_Base is found on the game object of
        // its behaviour.
        if (auto* r = role->WorkerBehaviour()->gameObject()->GetComponent<Role_Base>())
            HeroDeployMgr::OnSceneHeroNavFailed(*r);
    }
};

}  // namespace

// May be unset, in which case it reads as null; each use in this file tests for that.
Seam<IHeroDeployWorld>& HeroDeployMgr::world() {
    static Seam<IHeroDeployWorld> w{"HeroDeployMgr::world"};
    return w;
}
// The slots of this file join the registry's list at start-up, not at their first use.
[[maybe_unused]] static const bool kSlotsListed = ((void)HeroDeployMgr::world(), true);

IStateHeroDeployHooks& HeroDeployMgr::StateHooksImpl() {
    static HeroStateHooks hooks;
    return hooks;
}

IStateHeroNavFailHooks& HeroDeployMgr::NavFailHooksImpl() {
    static HeroNavFail hooks;
    return hooks;
}

// ---------------------------------------------------------------- rules

const HeroBase_ExcleField* HeroDeployMgr::Row(int heroId) {
    // A linear search; the result points into the config table, and null means the hero has no
    // row.
    for (const auto& r : HeroBase_ExcleData::GetArray())
        if (r.HeroID == heroId) return &r;
    return nullptr;
}

bool HeroDeployMgr::HasManagerOwned() { return HeroSaveOf(ManagerHeroId) != nullptr; }

// Picks the column of a level's effect list. Room kinds count from 1, so with 5 effects kind 3
// reads index 2 and kind 9 is held to index 4. The manager and the combat hero have fixed columns,
// capped at the last one.
int HeroDeployMgr::GetHeroEffIndex(const HeroBase_ExcleField* row, int effCount) {
    if (!row || effCount <= 0) return 0;
    if (row->HeroID == ManagerHeroId) return std::min(ManagerHeroEffIndex, effCount - 1);
    if (row->HeroID == CombatHeroId) return std::min(CombatHeroEffIndex, effCount - 1);
    return std::clamp(row->ShopID1 - 1, 0, effCount - 1);
}

// Levels count from 1 and the table from 0. A level past the end uses the last entry, and level 0
// uses the first. A missing row or an empty table gives 0.
float HeroDeployMgr::GetHeroEffValue(int heroId, int level) {
    const HeroBase_ExcleField* row = Row(heroId);
    const auto& levels = HeroLevel_ExcleData::GetArray();
    if (!row || levels.empty()) return 0.f;
    const int idx = std::clamp(level - 1, 0, static_cast<int>(levels.size()) - 1);
    const auto& eff = levels[static_cast<std::size_t>(idx)].HeroEff;
    if (eff.empty()) return 0.f;
    return static_cast<float>(eff[static_cast<std::size_t>(GetHeroEffIndex(row, static_cast<int>(eff.size())))]);
}

// Computed once and then kept, including the 0 of a manager not yet owned. Any change of ownership
// or level must therefore call InvalidateManagerBonus first.
float HeroDeployMgr::GetManagerProductionBonus() {
    if (managerBonusValid_) return managerBonus_;
    const HeroSave* s = HeroSaveOf(ManagerHeroId);
    managerBonus_ = s ? GetHeroEffValue(ManagerHeroId, s->heroLevel) : 0.f;
    managerBonusValid_ = true;
    return managerBonus_;
}

// ---------------------------------------------------------------- buffs

void HeroDeployMgr::AddHeroBuff(Role_Base& role) {
    if (!role.IsHeroRole()) return;
    // Taking the old buff off first makes a repeated call harmless: the effect is replaced, not
    // stacked. If the row or save is then missing, the role is left with no buff.
    RemoveHeroBuff(role);
    const int heroId = role.GetHeroID();
    const HeroBase_ExcleField* row = Row(heroId);
    const HeroSave* save = HeroSaveOf(heroId);
    if (!row || !save) return;
    const float value = GetHeroEffValue(heroId, save->heroLevel);
    const auto effect = static_cast<BuffEffectType>(row->EffectBonusType);
    // The attack buff is filed under target -1; other effects are filed under the hero's room
    // kind.
    const int target = effect == BuffEffectType::AllAttackPower_105 ? -1 : row->ShopID1;
    const int targets[1] = {target};
    GlobalBuffMgr::AddBuffAuto(effect, value, targets);
    // What was really added is recorded, so removal does not depend on the current level. A buff
    // of 10 that becomes 15 is undone as -10 before 15 goes in.
    role.roleSave->heroDeployBuffEffectId = row->EffectBonusType;
    role.roleSave->heroDeployBuffValue = value;
    role.roleSave->heroDeployBuffTargetId = target;
}

void HeroDeployMgr::RemoveHeroBuff(Role_Base& role) {
    RoleSave* s = role.roleSave;
    // An effect id of 0 marks that no buff is applied, so a second removal does nothing.
    if (!s || s->heroDeployBuffEffectId == 0) return;
    const int targets[1] = {s->heroDeployBuffTargetId};
    GlobalBuffMgr::AddBuffAuto(static_cast<BuffEffectType>(s->heroDeployBuffEffectId), -s->heroDeployBuffValue, targets);
    s->heroDeployBuffEffectId = 0;
    s->heroDeployBuffValue = 0;
    s->heroDeployBuffTargetId = 0;
}

// ---------------------------------------------------------------- ownership

void HeroDeployMgr::OnHeroOwned(int heroId) {
    // Dropped before the views refresh, so a view that asks for the bonus gets the new value.
    InvalidateManagerBonus();
    if (heroId == ManagerHeroId) RefreshManagerProductionBonusViews();
    TrySpawnSceneHeroById(heroId, nullptr);
}

void HeroDeployMgr::OnHeroLevelChanged(int heroId) {
    InvalidateManagerBonus();
    // The manager's effect is the cached production bonus, so only the views need a refresh. Other
    // heroes carry a buff that has to be applied again at the new level.
    if (heroId == ManagerHeroId) {
        RefreshManagerProductionBonusViews();
        return;
    }
    if (Role_Base* r = FindSceneHeroById(heroId)) AddHeroBuff(*r);
    if (GameBegun()) MarkStatsDirty();
}

// Does nothing before the game has begun or while the manager is not owned, so it can be called
// from several paths without checks.
void HeroDeployMgr::EnsureManagerRoomAndDeployIfOwned() {
    if (!GameBegun() || !HasManagerOwned()) return;
    if (IHeroDeployWorld* w = world()) w->RefreshManagerOffice();
}

void HeroDeployMgr::RefreshManagerProductionBonusViews() {
    if (!GameBegun()) return;
    MarkStatsDirty();
    if (IHeroDeployWorld* w = world()) w->RefreshManagerBonusViews();
}

// ---------------------------------------------------------------- deployment

void HeroDeployMgr::ForgetRoleSaves() {
    SceneHeroes().clear();
    RoleSaves().clear();
}

void HeroDeployMgr::RefreshAllSceneHeroes() {
    // The office shows its lock until the manager is owned, so it is refreshed either way.
    if (IHeroDeployWorld* w = world()) w->RefreshManagerOffice();
    auto* map = HeroMap();
    if (!map) return;
    // Ids are copied first, so the walk over the save map is over before spawning begins.
    std::vector<int> ids;
    for (auto& [id, save] : *map) ids.push_back(id);
    for (int id : ids) {
        if (!Row(id)) {
            engine::Log::Error(fmt::format("hero {0}: no HeroBase row; the save is kept, the hero is not deployed", id));
            continue;
        }
        // A loaded save can still say a hero is working when no role stands on the map. The flag
        // is cleared here and set again by a spawn that succeeds.
        if (id != ManagerHeroId && !FindSceneHeroById(id)) SetWorking(id, false);
        TrySpawnSceneHeroById(id, nullptr);
    }
}

// True means the request was dealt with, not that a new role exists. It is also returned for the
// manager, for a hero already present, for a room kind that has its hero, and for a wall hero who
// got no seat.
bool HeroDeployMgr::TrySpawnSceneHeroById(int heroId, IHubRoom* preferred) {
    AIController* roster = AIController::Existing();
    if (!roster || !roster->roleParent) return false;
    if (heroId == ManagerHeroId) {
        EnsureManagerRoomAndDeployIfOwned();
        return true;
    }
    HeroSave* save = HeroSaveOf(heroId);
    if (!save) return false;
    if (Role_Base* r = FindSceneHeroById(heroId)) {
        // The hero is already on the map: its buff is renewed at the present level and no second
        // body is made.
        AddHeroBuff(*r);
        save->workeing = true;
        return true;
    }
    const HeroBase_ExcleField* row = Row(heroId);
    if (!row) return false;
    if (row->ShopID1 == CommanderShopId) {
        EnsureManagerRoomAndDeployIfOwned();
        return true;
    }
    // One hero per room kind: a second owned hero of the same kind stays off the map while the
    // first is there.
    if (HasSceneHeroForRoom(row->ShopID1)) return true;
    // Set ahead of the checks below, which take it back when no seat, room or idle point is found.
    save->workeing = true;
    if (row->ShopID1 == WallCombatShopId) {
        if (!SpawnWallCombatHero(heroId)) save->workeing = false;
        return true;
    }
    // The caller's room wins if it is of the right kind, alive and has a path; otherwise one is
    // drawn at random.
    IHubRoom* room = IsUsableRoom(preferred, row->ShopID1, nullptr) ? preferred : TryPickRoom(row->ShopID1, nullptr);
    if (!room) {
        save->workeing = false;
        return false;
    }
    // Only a test that a point exists, made before any role is created. PutHeroInRoom draws its
    // own point later.
    if (!TryPickHeroIdlePoint(*room)) {
        engine::Log::Error(fmt::format("英雄生成失败 HeroID={0} roomId={1} layout={2}：缺少 HeroIdlePos", heroId,
                                       row->ShopID1, static_cast<int>(room->Layout())));
        save->workeing = false;
        return false;
    }
    SpawnRoomHero(heroId, row->ShopID1, *room);
    return true;
}

RoleSave* HeroDeployMgr::CreateHeroRoleSave(int heroId) {
    auto s = std::make_unique<RoleSave>();
    s->name = std::string("hero");
    s->clothingId = 200;
    s->dorm_Layout = RoomLayout::RL_DOOR;
    s->boundHeroId = heroId;
    s->men = true;
    s->roleAtts._healthValue = s->roleAtts._StaminaValue = s->roleAtts._HungerValue = s->roleAtts._HydrationValue = 100;
    RoleSaves().push_back(std::move(s));
    // The local pointer is empty after the move, so the address is read back from the list that
    // now owns the save.
    return RoleSaves().back().get();
}

void HeroDeployMgr::SpawnRoomHero(int heroId, int roomId, IHubRoom& room) {
    AIController* roster = AIController::Existing();
    if (!roster) return;
    IHubRoom* target = &room;
    Role_Base* role = roster->CreateHeroRoleModel(heroId, CreateHeroRoleSave(heroId), [](Role_Base&) {});
    if (!role) return;
    // Registered before the hero is placed, so FindSceneHeroById finds it from here on.
    SceneHeroes()[heroId] = role;
    role->roleSave->work_Layout = RoomLayout::RL_Path;
    role->roleSave->wallIndex = -1;
    role->workRoom = nullptr;
    role->SetWorkState(WorkState::NONE);
    PutHeroInRoom(*role, *target);
    AddHeroBuff(*role);
    engine::Log::Info(fmt::format("hero {0} deployed in room {1} on slot {2}", heroId, roomId,
                                  static_cast<int>(room.Layout())));
    // Has to come last: when it finds no usable room it takes the buff off and has the role
    // destroyed, so nothing may touch the role after it.
    RoamRoom(*role, roomId);
}

bool HeroDeployMgr::SpawnWallCombatHero(int heroId) {
    IHeroDeployWorld* w = world();
    int slot = -1, seats = 0;
    bool free = false;
    if (!w || !w->WallHeroSeat(slot, seats, free)) {
        engine::Log::Error(fmt::format("战斗英雄生成失败 HeroID={0}：城墙 HeroPos 未配置", heroId));
        return false;
    }
    // With 2 seats only slots 0 and 1 pass, and the seat must also be free.
    if (slot < 0 || slot >= seats || !free) {
        engine::Log::Error(fmt::format("战斗英雄生成失败 HeroID={0} wallHeroSlotIndex={1} sitLen={2}", heroId, slot, seats));
        return false;
    }
    AIController* roster = AIController::Existing();
    if (!roster) return false;
    Role_Base* role = roster->CreateHeroRoleModel(heroId, CreateHeroRoleSave(heroId), [](Role_Base&) {});
    if (!role) return false;
    role->roleSave->work_Layout = RoomLayout::RL_Path;
    role->workRoom = nullptr;
    // The slot is written before SeatWallHero is called, so the save already names the seat when
    // the wall takes the hero.
    role->roleSave->wallIndex = slot;
    if (!w->SeatWallHero(*role)) {
        engine::Log::Error(fmt::format("战斗英雄入编失败 HeroID={0} wallHeroSlotIndex={1}", heroId, slot));
        // Registration and buff wait until the seat is granted, so a refused hero has neither to
        // undo.
        engine::Object::Destroy(role->gameObject());
        return false;
    }
    SceneHeroes()[heroId] = role;
    role->curInRooom = RoomLayout::RL_Wall;
    if (role->aiMove) role->aiMove->inRoom = false;
    AddHeroBuff(*role);
    engine::Log::Info(fmt::format("hero {0} deployed at the wall's hero seat {1}", heroId, slot));
    return true;
}

// A room counts only if it is alive, of the asked kind and has a path; a room that is built but
// not yet connected is turned down. Without a deploy world no room is usable.
bool HeroDeployMgr::IsUsableRoom(IHubRoom* room, int roomId, IHubRoom* excluded) {
    if (!room || room == excluded || !room->IsAlive()) return false;
    RoomSave* s = room->Save();
    IHeroDeployWorld* w = world();
    return s && static_cast<int>(s->RoomId) == roomId && w && w->HasPath(*room);
}

void HeroDeployMgr::CollectRoomsForHeroSpawn(int roomId, IHubRoom* excluded, std::vector<IHubRoom*>& out) {
    out.clear();
    auto* map = StateHooks::Get().roomMap.get();
    if (!map) return;
    const auto kind = static_cast<RoomType>(roomId);
    for (int i = 0, n = map->RoomCountOf(kind); i < n; ++i)
        if (IHubRoom* r = map->RoomOf(kind, i); IsUsableRoom(r, roomId, excluded)) out.push_back(r);
    // The slots are walked only when the list by kind gave nothing usable, so no room can be
    // entered twice.
    if (!out.empty()) return;
    for (int i = 0, n = map->SlotCount(); i < n; ++i)
        if (IHubSlot* slot = map->SlotAt(i))
            if (IHubRoom* r = slot->Room(); IsUsableRoom(r, roomId, excluded)) out.push_back(r);
}

IHubRoom* HeroDeployMgr::TryPickRoom(int roomId, IHubRoom* excluded) {
    CollectRoomsForHeroSpawn(roomId, excluded, roomCache);
    if (roomCache.empty()) return nullptr;
    // The upper bound is exclusive: three rooms give index 0, 1 or 2.
    return roomCache[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(roomCache.size())))];
}

engine::Transform* HeroDeployMgr::TryPickHeroIdlePoint(IHubRoom& room) {
    IHeroDeployWorld* w = world();
    if (!w) return nullptr;
    pointCache.clear();
    // Points that no longer exist read as null and are left out, so the draw is made among live
    // ones only.
    for (const auto& p : w->HeroIdlePoints(room))
        if (p) pointCache.push_back(p.get());
    if (pointCache.empty()) return nullptr;
    return pointCache[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pointCache.size())))];
}

// Moves the hero at once, without walking. With no idle point it logs and returns, leaving
// position, plot and movement as they were.
void HeroDeployMgr::PutHeroInRoom(Role_Base& role, IHubRoom& room) {
    engine::Transform* point = TryPickHeroIdlePoint(room);
    if (!point) {
        engine::Log::Error(fmt::format("英雄放入房间失败 HeroID={0} roomId={1} layout={2}：缺少 HeroIdlePos", role.GetHeroID(),
                                       RoomIdOf(room), static_cast<int>(room.Layout())));
        return;
    }
    if (role.aiMove) {
        // The present movement is stopped before the position is set, so an old walk does not go
        // on from the new place.
        role.aiMove->StopAllState();
        role.aiMove->inRoom = true;
    }
    role.curInRooom = room.Layout();
    role.curToRooom = nullptr;
    role.transform()->SetPosition(point->position());
    if (role.aiMove) role.aiMove->SetAiAnimator(AiState::idle);
}

RoomLayout HeroDeployMgr::HeroPlot(const Role_Base& role) { return role.curInRooom; }

// The room the hero stands in, provided it still suits. Null while the hero is between rooms, on a
// plot numbered 10 or lower, or when the room is no longer usable for this kind; RoamRoom then
// picks another.
IHubRoom* HeroDeployMgr::GetCurrentHeroRoom(Role_Base& role, int roomId) {
    IHeroDeployWorld* w = world();
    if (!w || !role.aiMove || !role.aiMove->inRoom || static_cast<int>(role.curInRooom) <= 10) return nullptr;
    IHubRoom* r = w->RoomAt(role.curInRooom);
    return IsUsableRoom(r, roomId, nullptr) ? r : nullptr;
}

// One step of the roaming loop: find the room, walk to a random idle point, rest, and come back
// here through a timer. The loop ends when the role dies or no usable room is left.
void HeroDeployMgr::RoamRoom(Role_Base& role, int roomId) {
    if (!Alive(&role)) return;
    IHubRoom* room = GetCurrentHeroRoom(role, roomId);
    if (!room) {
        room = TryPickRoom(roomId, nullptr);
        if (room) PutHeroInRoom(role, *room);
    }
    if (!room) {
        // No room of the kind is left. The flag and the buff are undone while the role still
        // exists, and only then is it destroyed.
        SetWorking(role.GetHeroID(), false);
        RemoveHeroBuff(role);
        if (AIController* roster = AIController::Existing()) roster->DestorRole(&role);
        return;
    }
    engine::Transform* point = TryPickHeroIdlePoint(*room);
    engine::Ref<Role_Base> ref = &role;
    if (!point) {
        LogLine::Error("英雄闲逛失败 HeroID={0} roomId={1} layout={2}：缺少 HeroIdlePos", role.GetHeroID(), roomId,
                       static_cast<int>(room->Layout()));
        // Tries again after 3 seconds, so a room without points pauses the hero instead of ending
        // the loop.
        if (role.aiMove) role.aiMove->WaitTime(3.f, [ref, roomId](IPathRole*) {
            if (ref) RoamRoom(*ref, roomId);
        });
        return;
    }
    if (role.aiMove) role.aiMove->SetAiAnimator(AiState::walk);
    // The walk outlives this call and the room may be deleted meanwhile, so the plot is carried
    // along and the room looked up again on arrival.
    const RoomLayout plot = room->Layout();
    WalkInRoom(role, point->position(), [roomId, plot](Role_Base& r) {
        if (!Alive(&r)) return;
        if (r.aiMove) r.aiMove->inRoom = true;
        r.curInRooom = plot;
        if (r.aiMove) r.aiMove->SetAiAnimator(AiState::idle);
        IHeroDeployWorld* w = world();
        IHubRoom* here = w ? w->RoomAt(plot) : nullptr;
        // Values 0 to 4 out of 100 pass, a chance of 5 percent per arrival. If there is no other
        // room of the kind, the hero rests here as usual.
        if (engine::Random::Range(0, 100) <= 4) {
            if (IHubRoom* other = TryPickRoom(roomId, here)) {
                GoHeroRoamToOtherRoom(r, here, *other, roomId);
                return;
            }
        }
        engine::Ref<Role_Base> rr = &r;
        if (r.aiMove) r.aiMove->WaitTime(engine::Random::Range(3.f, 8.f), [rr, roomId](IPathRole*) {
            if (rr) RoamRoom(*rr, roomId);
        });
    }, true);
}

// A crossing has up to three walks, each started by the arrival of the one before: to the source
// door, over open ground to the target's outer door point, then inside through EnterRoomThenRoam.
void HeroDeployMgr::GoHeroRoamToOtherRoom(Role_Base& role, IHubRoom* from, IHubRoom& to, int roomId) {
    IHeroDeployWorld* w = world();
    if (!w) return;
    if (role.aiMove) role.aiMove->StopAllState();
    glm::vec3 fromOut{0}, fromIn{0}, toOut{0}, toIn{0};
    const bool haveFrom = from && w->DoorPoints(*from, fromOut, fromIn);
    // Without door points there is nothing to walk to, so the hero is put straight into the target
    // room.
    if (!w->DoorPoints(to, toOut, toIn)) {
        PutHeroInRoom(role, to);
        RoamRoom(role, roomId);
        return;
    }
    if (from) role.lastInRooom = from->Layout();
    // Marks the hero as under way, which lets OnRoomDeleted redirect it if the target goes before
    // it arrives.
    role.curToRooom = dynamic_cast<IWorkRoom*>(&to);
    const RoomLayout target = to.Layout();
    // The target is looked up by its plot on arrival, since the room object may have been deleted
    // during the walk.
    auto enter = [roomId, target](Role_Base& r) {
        IHeroDeployWorld* ww = world();
        if (IHubRoom* dest = ww ? ww->RoomAt(target) : nullptr) EnterRoomThenRoam(r, *dest, roomId);
    };
    // Out through the source room's door, over the walkable ground to the target's door.
    auto overGround = [toOut, enter](Role_Base& r) { WalkInRoom(r, toOut, enter, false); };
    if (haveFrom) WalkInRoom(role, fromOut, overGround, true);
    else overGround(role);
}

void HeroDeployMgr::EnterRoomThenRoam(Role_Base& role, IHubRoom& room, int roomId) {
    IHeroDeployWorld* w = world();
    glm::vec3 out{0}, in{0};
    // The arrival below calls this method again, and this distance test ends that repetition:
    // within 1 unit of the inner door point the hero counts as inside. A room without door points
    // is entered at once.
    if (w && w->DoorPoints(room, out, in) && glm::distance(role.transform()->position(), in) >= 1.f) {
        const RoomLayout plot = room.Layout();
        WalkInRoom(role, in, [plot, roomId](Role_Base& r) {
            IHeroDeployWorld* ww = world();
            if (IHubRoom* dest = ww ? ww->RoomAt(plot) : nullptr) {
                r.curInRooom = plot;
                if (r.aiMove) r.aiMove->inRoom = true;
                EnterRoomThenRoam(r, *dest, roomId);
            }
        }, true);
        return;
    }
    if (role.aiMove) role.aiMove->inRoom = true;
    // The crossing is over; left set, a later deletion of this room would still treat the hero as
    // heading for it.
    role.curToRooom = nullptr;
    role.curInRooom = room.Layout();
    if (role.aiMove) role.aiMove->SetAiAnimator(AiState::idle);
    RoamRoom(role, roomId);
}

void HeroDeployMgr::OnRoomPathReady(IHubRoom& room) {
    RoomSave* s = room.Save();
    // Dorms take no heroes from here.
    if (!s || s->RoomId == static_cast<int>(RoomType::dorm)) return;
    auto* map = HeroMap();
    if (!map) return;
    // The matching ids are gathered before any spawn, so the save map is not being walked while
    // spawning writes to it.
    std::vector<int> ids;
    for (auto& [id, save] : *map) {
        const HeroBase_ExcleField* row = Row(id);
        if (id != ManagerHeroId && row && row->ShopID1 == static_cast<int>(s->RoomId)) ids.push_back(id);
    }
    // The new room is passed as the preferred one; a hero already on the map stays where it is.
    for (int id : ids) TrySpawnSceneHeroById(id, &room);
}

void HeroDeployMgr::OnRoomDeleted(IHubRoom& room) {
    RoomSave* s = room.Save();
    auto* map = HeroMap();
    if (!s || !map) return;
    const int roomId = static_cast<int>(s->RoomId);
    std::vector<int> ids;
    for (auto& [id, save] : *map)
        if (const HeroBase_ExcleField* row = Row(id); row && row->ShopID1 == roomId) ids.push_back(id);
    for (int id : ids) {
        Role_Base* hero = FindSceneHeroById(id);
        // The room being deleted is excluded by hand, because it may still be listed as alive
        // during this call.
        if (IHubRoom* other = TryPickRoom(roomId, &room)) {
            if (!hero) {
                // The hero was owned but had no body, so the other room is an occasion to try a
                // normal spawn.
                SetWorking(id, false);
                TrySpawnSceneHeroById(id, other);
            } else if (hero->curInRooom == room.Layout() ||
                       (hero->curToRooom && hero->curToRooom == dynamic_cast<IWorkRoom*>(&room))) {
                // Only heroes in the deleted room or on their way to it are sent on; one busy in
                // another room is left alone.
                GoHeroRoamToOtherRoom(*hero, &room, *other, roomId);
            }
            continue;
        }
        if (hero) {
            // No room of the kind remains. The buff comes off and the map entry goes before the
            // role is destroyed, so neither outlives the hero.
            RemoveHeroBuff(*hero);
            SceneHeroes().erase(id);
            if (AIController* roster = AIController::Existing()) roster->DestorRole(hero);
            engine::Log::Info(fmt::format("hero {0} leaves: no room {1} left", id, roomId));
        }
        SetWorking(id, false);
    }
}

void HeroDeployMgr::OnHeroRoleDeath(Role_Base& role) {
    if (!role.IsHeroRole()) return;
    // The wall is told first, while the role still carries its seat, so that the seat can be given
    // up.
    if (role.IsWallBattleHero())
        if (IHeroDeployWorld* w = world()) w->ReleaseWallHero(role);
    RemoveHeroBuff(role);
    SetWorking(role.GetHeroID(), false);
}

// A hero with no path pauses 2 seconds and then roams again, usually to another idle point. Wall
// heroes, roles bound to a work room and heroes whose working flag is off are not restarted.
void HeroDeployMgr::OnSceneHeroNavFailed(Role_Base& role) {
    if (!role.IsHeroRole() || role.IsWallBattleHero() || role.workRoom) return;
    const int heroId = role.GetHeroID();
    const HeroSave* save = HeroSaveOf(heroId);
    const HeroBase_ExcleField* row = Row(heroId);
    if (!save || !save->workeing || !row || row->ShopID1 == CommanderShopId) return;
    if (!role.aiMove) return;
    engine::Ref<Role_Base> ref = &role;
    const int roomId = row->ShopID1;
    role.aiMove->WaitTime(2.f, [ref, roomId](IPathRole*) {
        if (ref) RoamRoom(*ref, roomId);
    });
}

// ---------------------------------------------------------------- queries

int HeroDeployMgr::GetRoomDeployedHeroID(IHubRoom& room) {
    RoomSave* s = room.Save();
    auto* map = HeroMap();
    if (!s || !map) return 0;
    for (auto& [id, save] : *map)
        if (const HeroBase_ExcleField* row = Row(id); row && row->ShopID1 == static_cast<int>(s->RoomId)) return id;
    return 0;
}

// Unlike GetRoomDeployedHeroID, this also asks for a living role on the map.
bool HeroDeployMgr::HasSceneHeroForRoom(int roomId) {
    auto* map = HeroMap();
    if (!map) return false;
    for (auto& [id, save] : *map)
        if (const HeroBase_ExcleField* row = Row(id); row && row->ShopID1 == roomId && FindSceneHeroById(id)) return true;
    return false;
}

// Looks in the roster's working list, then in the map kept here, then among the children of
// roleParent, so a role missing from one list is still found and not spawned twice. Dead roles are
// passed over at each stage.
Role_Base* HeroDeployMgr::FindSceneHeroById(int heroId) {
    AIController* roster = AIController::Existing();
    if (heroId <= 0 || !roster) return nullptr;
    for (Role_Base* r : roster->heroRolesWorking)
        if (r && r->GetHeroID() == heroId && !r->m_die) return r;
    auto it = SceneHeroes().find(heroId);
    if (it != SceneHeroes().end()) {
        if (Role_Base* r = it->second.get(); r && !r->m_die) return r;
        // The entry points at a destroyed or dead role, so it is dropped here and the search goes
        // on.
        SceneHeroes().erase(it);
    }
    if (roster->roleParent) {
        engine::Transform* p = roster->roleParent->transform();
        for (int i = 0, n = p->childCount(); i < n; ++i)
            if (auto* r = p->GetChild(i)->gameObject()->GetComponent<Role_Base>();
                r && r->GetHeroID() == heroId && !r->m_die)
                return r;
    }
    return nullptr;
}

}  // namespace game
