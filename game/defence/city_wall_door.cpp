/*
 * Runs the wall's door in the night battle: it keeps hit points, seats soldiers and a hero in
 * numbered slots, and holds each slot's magazine and reload timer. OnInit must run first, because
 * it sizes the per-slot arrays that the other methods index. A monster entering the range trigger
 * makes the door wake its seated roles; BeginWork gives each a shooter, adds it to the battle list
 * and deals targets anew. Seats live in the role's save and magazines in the wall's save, while
 * running reloads live only here. Pooled bodies and bars arrive through callbacks, so their set-up
 * may finish after the call that asked for them.
 */
#include "game/defence/city_wall_door.h"

#include "game/defence/tower_mgr.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cassert>
#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "game/defence/city_wall_mgr.h"
#include "game/survivors/ai_controller.h"
#include "game/survivors/role_base.h"
#include "game/survivors/role_bone_col.h"
#include "game/defence/door_monster_stand.h"
#include "game/defence/monster_base.h"
#include "game/defence/monster_spawn_route.h"
#include "game/defence/role_battle.h"
#include "game/framework/util/log_line.h"
#include "game/framework/util/pool_mgr.h"
#include "game/state/function_merge.h"
#include "game/state/game_data_mgr.h"
#include "game/state/hub_hooks.h"
#include "game/state/state_hooks.h"
#include "game/state/global_buff_mgr.h"
#include "game/state/tower_save.h"
#include "game/state/role_save.h"

namespace game {

namespace {
// One hook object serves whichever door last ran OnInit. It reads the door through gReserveDoor,
// so it can stay installed while that pointer is null and then counts the door's share as 0.
CityWall_Door::ReserveHooks gReserveHooks;
// The opening's night battle: its beat and the shooters on the wall that bring its first wave.
constexpr int kGuideWaveCount = 4;
constexpr std::size_t kGuideWaveShooters = 2;
CityWall_Door* gReserveDoor = nullptr;

// Both helpers give null when there is no save or its list was not created yet, so callers test
// one pointer instead of two.
std::vector<std::int32_t>* Bullets(CityWallSave* s) { return s && s->slotBullets ? &*s->slotBullets : nullptr; }
std::vector<std::int32_t>* Reserve(CityWallSave* s) { return s && s->slotReloadReserve ? &*s->slotReloadReserve : nullptr; }

// Crosses from the role interface to the worker interface through the role's behaviour. The result
// is null when that behaviour is no worker.
IRoomWorker* AsWorker(ICombatRole* r) { return r ? dynamic_cast<IRoomWorker*>(r->PostBehaviour()) : nullptr; }

// Matches a part of the name, so a body still counts when its object name has something added
// before or after the base name.
bool IsBattleModelOf(const engine::GameObject* go, bool men) {
    if (!go) return false;
    return go->name().find(men ? "BattleMenSoldier" : "BattleWomanSoldier") != std::string::npos;
}
}  // namespace

// ---- tables and numbers ----

const WallBase_ExcleField* CityWall_Door::WallRowOfLevel(int level) {
    for (const auto& r : WallBase_ExcleData::GetArray())
        if (r.ID == level) return &r;
    return nullptr;
}

// The fallback is used only when the whole table is empty. With rows present, a level that has no
// row gives 0. Without a save the level is read as 1.
int CityWall_Door::HpOfLevel() {
    const auto& rows = WallBase_ExcleData::GetArray();
    if (rows.empty()) return kFallbackHp;
    int level = 1;
    if (auto* gd = GameDataMgr::InsIfAlive())
        if (CityWallSave* s = gd->data ? gd->GetCityWallSave(-1) : nullptr) level = s->level;
    const WallBase_ExcleField* row = WallRowOfLevel(level);
    return row ? row->Hp : 0;
}

// Halves go to the even neighbour under the default rounding mode: 2.5 gives 2 and 3.5 gives 4. A
// plain cast would cut both down instead.
int CityWall_Door::RoundHalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }

float CityWall_Door::Now() { return engine::Time::time(); }

ICombatRole* CityWall_Door::AsCombatRole(IRoomWorker* w) {
    return w ? dynamic_cast<ICombatRole*>(w->WorkerBehaviour()) : nullptr;
}

glm::vec3 CityWall_Door::GetMinStorDoor_Pos(IRoomWorker*) const { return transform()->position(); }

int CityWall_Door::maxWorker() const { return WallBase_excleData ? WallBase_excleData->Worker : 0; }

// The row's attack goes through the global buffs as a float and is rounded only afterwards, so
// fractions from the buffs are not lost early.
int CityWall_Door::hit() const {
    if (!WallBase_excleData) return 0;
    return RoundHalfEven(
        GlobalBuffMgr::GetBuffed(BuffEffectType::TowerAttack_16, DoorBuffTarget{}, static_cast<float>(WallBase_excleData->Atk)));
}

float CityWall_Door::BaseAtkCd() const { return WallBase_excleData ? WallBase_excleData->AtkCd : 0.f; }

// Adds up the rounds in the magazines of all slots, the hero's included; a single slot's rounds
// come from GetSlotBullets.
int CityWall_Door::bulletCount() const {
    int sum = 0;
    if (auto* b = Bullets(cityWallSave))
        for (int v : *b) sum += v;
    return sum;
}
int CityWall_Door::bulletCount_max() const { return WallBase_excleData ? WallBase_excleData->BulletCount : 0; }
int CityWall_Door::bulletConst() const { return WallBase_excleData ? WallBase_excleData->Cost : 0; }

// The seat is stored in the role's own save, and -1 means no seat. A null role or one without a
// save also reads as -1, so callers can test the result alone.
int CityWall_Door::SlotOf(const ICombatRole* role) { return role && role->PostSave() ? role->PostSave()->wallIndex : -1; }
void CityWall_Door::SetSlotOf(ICombatRole* role, int slot) {
    if (role && role->PostSave()) role->PostSave()->wallIndex = slot;
}

// ---- set-up ----

void CityWall_Door::OnInit() {
    // Builds the door's state from the save, the tables and the scene children. The order matters:
    // the wall row and the post count must be known before the slot arrays are sized and the
    // magazines are cut to their limit.
    battleRolesList.clear();
    GameDataMgr* gd = GameDataMgr::InsIfAlive();
    cityWallSave = gd && gd->data ? gd->GetCityWallSave(-1) : nullptr;
    // The corrected level is written back to the save, so later readers of the save get the same
    // level as the row lookup below.
    if (cityWallSave && (cityWallSave->level < 1 || cityWallSave->level > 10)) {
        const int was = cityWallSave->level;
        cityWallSave->level = std::clamp(cityWallSave->level, 1, 10);
        engine::Log::Warning("CityWall_Door: wall level " + std::to_string(was) + " outside 1-10, read as " +
                             std::to_string(cityWallSave->level));
    }
    const int level = cityWallSave ? cityWallSave->level : 1;
    WallBase_excleData = WallRowOfLevel(level);
    if (!WallBase_excleData && !WallBase_ExcleData::GetArray().empty())
        engine::Log::Error("CityWall_Door: no WallBase row for level " + std::to_string(level) + "; wall shots do nothing");
    // This row supplies the outfit that SetWorkCloths puts on. Without it that method returns
    // false and changes nothing.
    for (const auto& r : EmployeeModel_ExcleData::GetArray())
        if (r.ID == 99) employeeModel_Excle = &r;
    if (!door_Path) door_Path = gameObject()->GetComponent<CityWallDorr_path>();
    hit_pos = nullptr;
    for (engine::Transform* c : transform()->children())
        if (c && c->gameObject()->name() == "hitPos") hit_pos = c;
    if (!hit_pos) engine::Log::Error("CityWall_Door: no \"hitPos\" child; monsters strike the door's own point");
    // The range trigger: the third child of the door's parent.
    door_chekRang = nullptr;
    // The trigger is found by position among the siblings, so reordering the children of the
    // parent breaks the lookup. The count is checked first because index 2 needs three children.
    if (engine::Transform* parent = transform()->parent(); parent && parent->childCount() > 2)
        if (engine::Transform* third = parent->children()[2]) door_chekRang = third->gameObject()->GetComponent<CheckAttackRange_Door>();
    if (door_Path) door_Path->OnInit(this);
    if (door_chekRang) {
        door_chekRang->OnInit(this);
    } else if (!loggedNoTrigger_) {
        loggedNoTrigger_ = true;
        engine::Log::Error("CityWall_Door: no range trigger on the third child of its parent; the crew wake only on duty");
    }
    if (!doorMonsterStand) doorMonsterStand = gameObject()->GetComponent<DoorMonsterStand>();
    if (!doorMonsterStand) doorMonsterStand = gameObject()->AddComponent<DoorMonsterStand>();
    doorMonsterStand->logTaking = true;
    doorMonsterStand->Init(this);
    // The post count comes from door_Path, which is why its OnInit had to run above.
    const int n = door_Path ? static_cast<int>(door_Path->SitPos.size()) : 0;
    if (n == 0 && !loggedNoSit_) {
        loggedNoSit_ = true;
        engine::Log::Error("CityWall_Door: no \"Sit\" post points; the wall has no soldier posts");
    }
    // The hero slot comes right after the soldier posts, hence n + 1 entries. With 4 posts the
    // soldiers use slots 0 to 3 and the hero uses slot 4.
    wallHeroSlotIndex = n;
    // True means the seat is free. AddRole and AddWallHeroRole set it to false, and the dismissing
    // methods set it back.
    sit.assign(static_cast<std::size_t>(n + 1), true);
    battleModelCacheArr.assign(static_cast<std::size_t>(n + 1), {});
    battleRoleCacheArr.assign(static_cast<std::size_t>(n + 1), {});
    modelRequested_.assign(static_cast<std::size_t>(n + 1), false);
    // Takes its length from sit and its round limit from the wall row, so it has to follow both.
    EnsureSlotArrays();
    maxHP = curHP = HpOfLevel();
    if (cityWallSave) cityWallSave->curHP = curHP;
    m_die = false;
    // The last door to be set up answers for the reload reserves from here on.
    gReserveDoor = this;
    StateHooks::Get().bulletReserves = &gReserveHooks;
}

void CityWall_Door::OnDestroy() {
    // Clears the registration only if it still belongs to this door. When another door has run
    // OnInit in the meantime, its registration has to survive this one's end.
    if (gReserveDoor == this) {
        gReserveDoor = nullptr;
        if (StateHooks::Get().bulletReserves.get() == &gReserveHooks) StateHooks::Get().bulletReserves = nullptr;
    }
}

int CityWall_Door::ReserveHooks::ReloadReserveBullets() {
    const int door = gReserveDoor ? gReserveDoor->ReloadReserveForOccupancy() : 0;
    // towers: their reload reserves are held too
    return door + (TowerMgr::Ins() ? TowerMgr::Ins()->ReloadReserveBullets() : 0);
}

// Brings the lists indexed by slot to the current slot count. Repeated calls change nothing once
// the sizes fit, so methods call it before they touch a slot. Without a save or before the seats
// are sized it does nothing.
void CityWall_Door::EnsureSlotArrays() {
    const std::size_t n = sit.size();
    if (!cityWallSave || n == 0) return;
    auto resize = [&](NullableList<std::int32_t>& list) {
        if (!list) list.emplace();
        if (list->size() != n) list->resize(n, 0);  // the first entries stay, new ones start empty
    };
    // Saved rounds survive a change in the number of posts: {6, 4, 2} grown to five slots becomes
    // {6, 4, 2, 0, 0}.
    resize(cityWallSave->slotBullets);
    resize(cityWallSave->slotReloadReserve);
    // Magazines hold 0 … BulletCount rounds.
    const int cap = bulletCount_max();
    // A saved magazine may hold more than the present row allows: 15 rounds with a limit of 12
    // become 12.
    for (auto& v : *cityWallSave->slotBullets) v = std::clamp<std::int32_t>(v, 0, std::max(0, cap));
    // A changed slot count drops the running reloads, so the counter goes back to 0 together with
    // the flags. The two must agree, as StepReloads asserts.
    if (slotReloading.size() != n) {
        slotReloading.assign(n, false);
        slotReloadOverAt.assign(n, 0.f);
        reloadingSlots_ = 0;
    }
    if (slotBulletUiArr.size() != n) {
        slotBulletUiArr.assign(n, {});
        slotBulletUiScriptArr.assign(n, {});
    }
}

// ---- battle ----

void CityWall_Door::BeginCombat() {
    // Starts the night with a standing door at full strength, whatever the last night left. During
    // the first sign-in step of the guide it stops after that, and no hit point bar is made or
    // shown.
    m_die = false;
    maxHP = curHP = HpOfLevel();
    if (cityWallSave) cityWallSave->curHP = curHP;
    if (auto* gd = GameDataMgr::InsIfAlive(); gd && gd->data && gd->GetGuideStep() == GuideStep::FirstSigninGame) return;
    // The bar is spawned once and only switched on in later nights. The request flag keeps a
    // second call from asking for another bar while the first is still on its way.
    if (!doorHpUI && !hpUiRequested_) {
        hpUiRequested_ = true;
        if (PoolMgr* pool = PoolMgr::Ins())
            pool->Spawn(DoorHpUIName, transform(), [this, self = engine::Ref<CityWall_Door>(this)](engine::Transform* t) {
                // The door may be gone by the time the bar arrives. The bar then goes back to the
                // pool, and no member of the door is touched.
                if (!self) {
                    if (t && PoolMgr::Ins()) PoolMgr::Ins()->Despawn(t->gameObject());
                    return;
                }
                hpUiRequested_ = false;
                if (!t) return;
                doorHpUI = t->gameObject();
                t->SetLocalPosition(glm::vec3(0.f, 4.2f, 0.f));
                // The parts are found by position: below the first child, child 0 is the image
                // that is scaled and child 1 is the text.
                if (engine::Transform* first = t->childCount() > 0 ? t->children()[0] : nullptr) {
                    if (first->childCount() > 0) doorHpImage = first->children()[0];
                    if (first->childCount() > 1) doorHpText = first->children()[1];
                }
                RefreshDoorHpUI();
            });
    } else if (doorHpUI) {
        doorHpUI->SetActive(true);
    }
    RefreshDoorHpUI();
}

// Shows strength by scaling the image in x: 250 of 1000 points gives 0.25. The clamp keeps the bar
// at 0 when the last blow took curHP below zero, and a missing row also gives 0.
void CityWall_Door::RefreshDoorHpUI() {
    const int hp = WallBase_excleData ? WallBase_excleData->Hp : 0;
    const float f = hp > 0 ? std::clamp(static_cast<float>(curHP) / static_cast<float>(hp), 0.f, 1.f) : 0.f;
    if (doorHpImage) {
        glm::vec3 s = doorHpImage->localScale();
        s.x = f;
        doorHpImage->SetLocalScale(s);
    }
}

void CityWall_Door::CombatOver() {
    // Only hides the bar, so the next BeginCombat can show the same object again. The two counters
    // are logged before they are set back for the next night.
    if (doorHpUI) doorHpUI->SetActive(false);
    engine::Log::Info("CityWall_Door: night over, " + std::to_string(shotsThisNight) + " shots from the posts, " +
                      std::to_string(reloadsThisNight) + " reloads, door " + std::to_string(std::max(0, curHP)) + "/" +
                      std::to_string(maxHP));
    shotsThisNight = reloadsThisNight = 0;
}

// Without a trigger the shared empty list is returned, so the returned reference stays valid and
// callers can loop over it without a test.
const std::vector<Monster_Base*>& CityWall_Door::monsterOnRange() const {
    return door_chekRang ? door_chekRang->monsterOnRange : Role_Battle::EmptyMonsterList;
}
const std::vector<Monster_Base*>& CityWall_Door::GetMonsterOnRange(int) const { return monsterOnRange(); }

// The origin lies on the ground plane, at y = 0, so the door's height does not add to a measured
// distance.
glm::vec3 CityWall_Door::GetMonsterRangeOrigin(int slot) const {
    if (door_chekRang) return door_chekRang->GetRangeOrigin(slot);
    glm::vec3 p = transform()->position();
    p.y = 0.f;
    return p;
}

float CityWall_Door::RangeRadius() const { return door_chekRang ? door_chekRang->Radius() : 0.f; }

// Runs for each accepted trigger entry, so it may be called many times in a row. WakeRole passes
// over the roles that already fight, and the targets are dealt anew at the end.
void CityWall_Door::OnMonsterEnteredRange() {
    if (monsterOnRange().empty()) return;
    if (door_chekRang) door_chekRang->BeginCombat();
    // Slot by slot: first the roster's working heroes seated there (the wall hero is not in the
    // crew list), then the crew. Both are listed once: waking a role may change the lists (a
    // survivor without a post joins).
    CollectCrewRoles(wakeScratch);
    heroWakeScratch.clear();
    if (AIController* roster = AIController::Existing())
        for (Role_Base* hero : roster->heroRolesWorking)
            if (hero) heroWakeScratch.push_back(hero);
    // The monster list is tested again for each slot, so the waking stops as soon as the range is
    // empty.
    for (int slot = 0; slot < SlotCount() && !monsterOnRange().empty(); ++slot) {
        for (ICombatRole* r : heroWakeScratch)
            if (SlotOf(r) == slot) WakeRole(r);
        for (ICombatRole* r : wakeScratch)
            if (SlotOf(r) == slot) WakeRole(r);
    }
    ReassignAllBattleTargets();
}

// Brings a seated role into the fight by the shortest way its state allows. Dead roles, roles
// without a seat and roles whose shooter already fights are left alone.
void CityWall_Door::WakeRole(ICombatRole* role) {
    if (!role || role->PostDead() || SlotOf(role) < 0) return;
    Role_Battle* shooter = role->PostShooter();
    const bool fighting = role->PostState() == WorkState::battle && shooter && shooter->beginCombat;
    if (fighting) return;
    // A wall hero already in battle state only lacks a running shooter, so its slot is set up
    // again without the dressing and state changes of BeginWork.
    if (role->PostIsWallHero() && role->PostState() == WorkState::battle) {
        SetupSlotBattle(SlotOf(role), role);
    } else if (role->PostAtStandby()) {
        // The role already stands at its post and can start at once; one that is elsewhere is sent
        // to combat by the next branch instead.
        BeginWork(role);
    } else if (role->PostState() != WorkState::battle) {
        role->PostGotoCombat();
    } else {
        // In battle state but its shooter stands idle (a model still arriving): set the slot up again.
        SetupSlotBattle(SlotOf(role), role);
    }
}

// Deals targets to the fighting shooters in slot order, so the result does not depend on the order
// in which they joined the list.
void CityWall_Door::ReassignAllBattleTargets() {
    if (battleRolesList.empty()) return;
    // The scratch list keeps its capacity between calls, so up to eight shooters need no new
    // memory here after the first time.
    if (reassignScratch.capacity() < 8) reassignScratch.reserve(8);
    reassignScratch.clear();
    for (const auto& r : battleRolesList)
        if (r && r->beginCombat) reassignScratch.push_back(r.get());
    if (reassignScratch.empty()) return;
    // By slot, in list order within a slot: an insertion sort keeps the order and, unlike
    // std::stable_sort, takes no buffer (a handful of shooters).
    auto slotOf = [](Role_Battle* r) { return r->Role() ? r->wallPosIndex() : 1 << 30; };
    // Slots 2, 0, 2, 1 become 0, 1, 2, 2, and the two shooters of slot 2 keep their order because
    // only a strictly greater slot is moved. A shooter without a role gets a huge slot number and
    // comes last.
    for (std::size_t i = 1; i < reassignScratch.size(); ++i) {
        Role_Battle* r = reassignScratch[i];
        std::size_t j = i;
        for (; j > 0 && slotOf(reassignScratch[j - 1]) > slotOf(r); --j) reassignScratch[j] = reassignScratch[j - 1];
        reassignScratch[j] = r;
    }
    // The old targets are all cleared before the first shooter chooses, so nobody chooses while
    // another still holds a target from the last round.
    for (Role_Battle* r : reassignScratch) r->target_monster = nullptr;
    for (Role_Battle* r : reassignScratch) r->ReassignTarget();
}

// ---- magazines ----

int CityWall_Door::GetSlotBullets(int slot) const {
    // A slot outside the list, a missing save and a missing list all read as an empty magazine, so
    // CheckBulletConst then refuses the shot.
    auto* b = Bullets(cityWallSave);
    if (!b || slot < 0 || slot >= static_cast<int>(b->size())) return 0;
    return (*b)[static_cast<std::size_t>(slot)];
}

bool CityWall_Door::IsSlotReloading(int slot) const {
    return slot >= 0 && slot < static_cast<int>(slotReloading.size()) && slotReloading[static_cast<std::size_t>(slot)];
}

bool CityWall_Door::CheckBulletConst(int slot) const { return GetSlotBullets(slot) >= 1; }

// Takes one round for a shot and stops at 0. It starts no reload by itself; that takes a call to
// BeginReload.
void CityWall_Door::BulletConsumption(int slot) {
    auto* b = Bullets(cityWallSave);
    if (!b || slot < 0 || slot >= static_cast<int>(b->size())) return;
    auto& v = (*b)[static_cast<std::size_t>(slot)];
    v = std::max(0, v - 1);
    ++shotsThisNight;
    RefreshSlotBulletUI(slot);
}

// Starts the slot's timer. The magazine keeps its rounds during the reload, and ReloadOver fills
// it when the time is up.
void CityWall_Door::BeginReload(int slot) {
    EnsureSlotArrays();
    auto* b = Bullets(cityWallSave);
    if (!b || slot < 0 || slot >= static_cast<int>(b->size()) || slot >= static_cast<int>(slotReloading.size())) return;
    const auto i = static_cast<std::size_t>(slot);
    // A second call during a reload must not count the slot twice or push its end further away. A
    // full magazine has nothing to load.
    if (slotReloading[i] || (*b)[i] >= bulletCount_max()) return;
    slotReloading[i] = true;
    // The counter moves only together with a flag. It lets Update tell without a scan whether
    // there is work, and Update has to be asked for because it switches itself off when idle.
    ++reloadingSlots_;
    SetUpdateWanted(true);
    // The end is kept as a point in time, not a countdown: a reload of 2.5 seconds begun at 100 is
    // over at 102.5.
    slotReloadOverAt[i] = Now() + (WallBase_excleData ? WallBase_excleData->AtkRelo : 0.f);
    // The count goes up for each reload, since CombatOver reports it, but only the first
    // kLoggedReloads write a line.
    if (reloadsThisNight++ < kLoggedReloads)
        LogLine::Info("CityWall_Door: post {0} reloads ({1}/{2} rounds left)", slot, (*b)[i], bulletCount_max());
    RefreshSlotBulletUI(slot);
    // The shooter is told last, when the flag and the end time are already set and can be read.
    if (Role_Battle* s = SlotShooter(slot)) s->BeginReload();
}

void CityWall_Door::ReloadOver(int slot) {
    // Fills the magazine to the row's limit, however many rounds were left, and clears the slot's
    // reserve, which would otherwise still be counted as held.
    auto* b = Bullets(cityWallSave);
    if (!b || slot < 0 || slot >= static_cast<int>(slotReloading.size()) || slot >= static_cast<int>(b->size())) return;
    const auto i = static_cast<std::size_t>(slot);
    // Counts down only when the slot was really reloading, so a call for an idle slot cannot push
    // the counter below the number of set flags.
    if (slotReloading[i]) --reloadingSlots_;
    slotReloading[i] = false;
    (*b)[i] = bulletCount_max();
    if (auto* r = Reserve(cityWallSave); r && i < r->size()) (*r)[i] = 0;
    RefreshSlotBulletUI(slot);
    if (Role_Battle* s = SlotShooter(slot)) s->OnReloadOver();
}

// Ends the running reloads without filling anything: a magazine at 3 rounds stays at 3. The
// reserve is given up and the shooter is told that its reload is over, so it does not go on
// waiting for one.
void CityWall_Door::CancelAllReloads() {
    for (std::size_t i = 0; i < slotReloading.size(); ++i) {
        if (!slotReloading[i]) continue;
        slotReloading[i] = false;
        --reloadingSlots_;
        if (auto* r = Reserve(cityWallSave); r && i < r->size()) (*r)[i] = 0;
        if (Role_Battle* s = SlotShooter(static_cast<int>(i))) s->OnReloadOver();
    }
}

// Adds up the rounds held back for reloads; a missing save or list counts as 0. The list is only
// read here.
int CityWall_Door::ReloadReserveForOccupancy() const {
    int sum = 0;
    if (auto* r = Reserve(const_cast<CityWallSave*>(cityWallSave)))
        for (int v : *r) sum += v;
    return sum;
}

void CityWall_Door::StepReloads(float now) {
    // The counter has to equal the number of set flags. If it were too low, the early return below
    // would leave a reload hanging.
    assert(reloadingSlots_ == std::count(slotReloading.begin(), slotReloading.end(), true));
    if (reloadingSlots_ == 0) return;
    for (std::size_t i = 0; i < slotReloading.size(); ++i)
        if (slotReloading[i] && now >= slotReloadOverAt[i]) ReloadOver(static_cast<int>(i));
}

// With no reload running the step leaves the walk; a reload that starts wants it again.
void CityWall_Door::Update() {
    if (reloadingSlots_ == 0) {
        SetUpdateWanted(false);
        return;
    }
    StepReloads(Now());
}

// ---- damage ----

void CityWall_Door::BeInjuried(int damage, Monster_Base* attacker) {
    // A fallen door takes no more damage, so one fall reports WallDeath at most once. BeginCombat,
    // RepairWall and OnInit make it stand again.
    if (m_die) return;
    // The hit is heard only while the door is on screen.
    if (MonsterSpawnRoute::IsWorldPosOnMainCameraScreen(transform()->position()))
        FunctionMerge::PlayMusicEff(BattleAudioType::B_Wall_Hit, nullptr, false);
    const int before = curHP;
    curHP -= damage;
    if (cityWallSave) cityWallSave->curHP = curHP;
    RefreshDoorHpUI();
    // The log shows the door's fall in tenths, written into a buffer of its own (no string made).
    if (maxHP > 0 && before * 10 / maxHP != std::max(0, curHP) * 10 / maxHP) {
        // With 1000 points, a fall from 720 to 680 changes the tenths from 7 to 6 and is logged,
        // while a fall from 680 to 610 stays at 6 and is not.
        char line[96];
        const auto out = fmt::format_to_n(line, sizeof line, "CityWall_Door: struck for {}, {}/{} left", damage,
                                          std::max(0, curHP), maxHP);
        // The size that format_to_n returns is the full length of the text, even when it was cut,
        // so it is limited to the buffer before the view is made.
        engine::Log::Info(std::string_view(line, std::min(out.size, sizeof line)));
    }
    if (curHP <= 0) {
        // Set before the manager is told, so damage that arrives during WallDeath is already
        // ignored.
        m_die = true;
        engine::Log::Info("CityWall_Door: the door fell");
        if (CityWallMgr* mgr = CityWallMgr::Current()) mgr->WallDeath();
        return;
    }
    // Reached only when the door survives the blow. Listeners get the attacker's z, or 0 when
    // there is no attacker.
    if (onHurt) onHurt(attacker ? attacker->transform()->position().z : 0.f);
}

// Takes a dead monster out of everything that points at it: the shooters first, then the range
// list, then the stand grid. A null monster stops before the grid.
void CityWall_Door::MonsterDeath(Monster_Base* monster) {
    for (const auto& r : battleRolesList)
        if (r) r->MonsterDeath(monster);
    if (door_chekRang) door_chekRang->MonsterDeaath(monster);
    if (!doorMonsterStand || !monster) return;
    // Read before Release gives the place up, because PromoteCascade needs to know which place
    // opened. A negative index means the monster held none.
    const int hole = monster->doorStandSlotIndex;
    doorMonsterStand->Release(monster);
    if (hole >= 0) doorMonsterStand->PromoteCascade(hole);
}

// ---- crew ----

std::vector<ICombatRole*> CityWall_Door::CrewRoles() const {
    std::vector<ICombatRole*> out;
    CollectCrewRoles(out);
    return out;
}

// Refills the caller's list instead of returning a new one, so a scratch list can keep its memory.
// Workers that are gone or have no combat role are left out.
void CityWall_Door::CollectCrewRoles(std::vector<ICombatRole*>& out) const {
    out.clear();
    for (const WorkerRef& w : allRole)
        if (IRoomWorker* rw = w.get())
            if (ICombatRole* r = AsCombatRole(rw)) out.push_back(r);
}

// Answers yes or no despite its name: with 3 listed and a limit of 4 it is true. The wall hero is
// not in the list and takes no place from the limit.
bool CityWall_Door::GetVacancyCount() const { return static_cast<int>(allRole.size()) < maxWorker(); }

bool CityWall_Door::AddRole(IRoomWorker* role) {
    ICombatRole* r = AsCombatRole(role);
    return r && AddRole(r);
}

// Seats a soldier and lists it as crew. It does not start the fight; BeginWork does that.
bool CityWall_Door::AddRole(ICombatRole* role) {
    if (!role) return false;
    const bool listed = std::any_of(allRole.begin(), allRole.end(), [&](const WorkerRef& w) { return w.get() == AsWorker(role); });
    if (listed || static_cast<int>(allRole.size()) >= maxWorker()) {
        engine::Log::Info("员工已满");
        return false;
    }
    // Soldier posts stop below the hero slot, whatever the crew limit says.
    const int limit = std::min({maxWorker(), SlotCount(), PostCount()});
    // The seat in the role's save is kept when it is a soldier post and free; otherwise the lowest
    // free post is taken. With a limit of 3, seat 0 taken and a saved seat of 5, the role gets
    // slot 1.
    int slot = SlotOf(role);
    if (slot < 0 || slot >= limit || !sit[static_cast<std::size_t>(slot)]) {
        slot = -1;
        for (int i = 0; i < limit; ++i)
            if (sit[static_cast<std::size_t>(i)]) {
                slot = i;
                break;
            }
    }
    // Nothing has been changed up to here, so a refusal leaves the crew, the seats and the role's
    // save as they were.
    if (slot < 0) return false;
    allRole.push_back(AsWorker(role));
    sit[static_cast<std::size_t>(slot)] = false;
    SetSlotOf(role, slot);
    role->PostSetJob(true);
    return true;
}

// Seats the hero in the slot behind the soldier posts. The hero is not added to allRole, so
// CrewRoles and the crew limit do not see it.
bool CityWall_Door::AddWallHeroRole(ICombatRole* role) {
    if (!role) return false;
    if (wallHeroSlotIndex < 0 || wallHeroSlotIndex >= SlotCount()) {
        engine::Log::Warning("战斗英雄入编失败 wallHeroSlotIndex=" + std::to_string(wallHeroSlotIndex) +
                             " sitLen=" + std::to_string(SlotCount()));
        return false;
    }
    // A taken seat is accepted when the role's own save already names it, so the same hero can be
    // entered again.
    if (!sit[static_cast<std::size_t>(wallHeroSlotIndex)] && SlotOf(role) != wallHeroSlotIndex) {
        engine::Log::Warning("战斗英雄位已被占用 wallHeroSlotIndex=" + std::to_string(wallHeroSlotIndex));
        return false;
    }
    sit[static_cast<std::size_t>(wallHeroSlotIndex)] = false;
    SetSlotOf(role, wallHeroSlotIndex);
    role->PostSetJob(true);
    return true;
}

bool CityWall_Door::SetWorkCloths(IRoomWorker* role) {
    ICombatRole* r = AsCombatRole(role);
    return SetWorkCloths(r);
}

bool CityWall_Door::SetWorkCloths(ICombatRole* role) {
    if (!role || !employeeModel_Excle || employeeModel_Excle->fuzhuangModel <= 0) return false;
    return role->PostDress(employeeModel_Excle->fuzhuangModel);
}

void CityWall_Door::BeginWork(IRoomWorker* role) {
    if (ICombatRole* r = AsCombatRole(role)) BeginWork(r);
}

// Puts a seated role into battle. The state is set before the slot is set up, because
// OnSlotModelArrived goes on only for a role in battle state, and a soldier's bullet bar reads
// that state too.
void CityWall_Door::BeginWork(ICombatRole* role) {
    if (!role) return;
    const int slot = SlotOf(role);
    if (slot >= 0) SyncWallPostRouteContext(role);
    SetWorkCloths(role);
    role->PostSetState(WorkState::battle);
    if (door_chekRang) door_chekRang->BeginCombat();
    SetupSlotBattle(slot, role);
    if (slot >= 0) EnsureSlotBulletUI(slot);
    // The hero counts as battling only if its shooter has really begun. A soldier counts from now
    // on, even while its body is still being spawned.
    if (role->PostIsWallHero())
        role->PostSetBattling(role->PostShooter() && role->PostShooter()->beginCombat);
    else
        role->PostSetBattling(true);
    // The opening's night: once its fourth beat has two shooters on the wall, its first wave comes.
    if (auto* guide = StateHooks::Get().guide.get())
        if (auto* gd = GameDataMgr::InsIfAlive(); gd && gd->data && gd->GetGuideStep() == GuideStep::NightBattle &&
                                                  guide->GuideCount() == kGuideWaveCount && battleRolesList.size() == kGuideWaveShooters)
            guide->SpawnNightBattleFirstWaveFromStageTable();
}

// Starts a role with a shooter it already carries, on its model or else on its own object, instead
// of asking the pool for a battle body. It skips the dressing and the route that BeginWork sets.
void CityWall_Door::BeginWork_Guide(ICombatRole* role) {
    if (!role) return;
    const int slot = SlotOf(role);
    role->PostSetState(WorkState::battle);
    if (door_chekRang) door_chekRang->BeginCombat();
    if (slot < 0 || slot >= static_cast<int>(battleRoleCacheArr.size())) return;
    Role_Battle* own = role->PostModel() ? role->PostModel()->GetComponent<Role_Battle>() : nullptr;
    if (!own) own = role->PostBehaviour()->gameObject()->GetComponent<Role_Battle>();
    // The shooter has to be in the slot's cache before TryStartWallBattle, which looks it up there
    // and does nothing when the slot has none.
    if (own) {
        battleRoleCacheArr[static_cast<std::size_t>(slot)] = own;
        own->BindRole(role);
        own->Door = this;
        role->PostLinkShooter(own);
    }
    TryStartWallBattle(slot, role);
    EnsureSlotBulletUI(slot);
    role->PostSetBattling(true);
}

// Gives null for a slot outside the range, so callers can pass the -1 of an unseated role straight
// from SlotOf.
Role_Battle* CityWall_Door::SlotShooter(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(battleRoleCacheArr.size())) return nullptr;
    return battleRoleCacheArr[static_cast<std::size_t>(slot)].get();
}

// Works in up to two passes for a soldier. Without a body it asks the pool and returns;
// OnSlotModelArrived then calls it again, and the second pass places the body and starts the
// fight. A body that is already cached needs only the second.
void CityWall_Door::SetupSlotBattle(int slot, ICombatRole* role) {
    if (!role || !door_Path || slot < 0 || slot >= static_cast<int>(battleRoleCacheArr.size())) return;
    if (slot == wallHeroSlotIndex && role->PostIsWallHero()) {
        SetupHeroBattle(slot, role);
        return;
    }
    if (slot >= PostCount()) return;
    const auto i = static_cast<std::size_t>(slot);
    // The cached body may be of the other kind when a new role took the seat. It goes back to the
    // pool, and its shooter is forgotten with it because it belongs to that body.
    if (battleModelCacheArr[i] && !IsBattleModelOf(battleModelCacheArr[i].get(), role->PostMen())) {
        if (PoolMgr* pool = PoolMgr::Ins()) pool->Despawn(battleModelCacheArr[i].get());
        battleModelCacheArr[i] = nullptr;
        battleRoleCacheArr[i] = nullptr;
    }
    if (!battleModelCacheArr[i]) {
        // A request is already on its way. A second one would bring two bodies for one slot.
        if (modelRequested_[i]) return;
        modelRequested_[i] = true;
        const std::string name = std::string(role->PostMen() ? "BattleMenSoldier_Base" : "BattleWomanSoldier_Base");
        // The role is held as a plain interface pointer, which cannot tell whether its object
        // still lives. This reference can, and the callback passes the role on only while it
        // holds.
        engine::Ref<engine::Behaviour> whoLife(role->PostBehaviour());
        engine::Ref<CityWall_Door> self(this);
        if (PoolMgr* pool = PoolMgr::Ins())
            pool->Spawn(name, transform(), [self, whoLife, role, slot](engine::Transform* t) {
                if (!self) {
                    if (t && PoolMgr::Ins()) PoolMgr::Ins()->Despawn(t->gameObject());
                    return;
                }
                self->OnSlotModelArrived(slot, t, whoLife ? role : nullptr);
            });
        return;
    }
    engine::Transform* stand = SlotStandPoint(slot);
    engine::Transform* model = battleModelCacheArr[i]->transform();
    // The body is hung below the stand point without keeping its world position, and then its
    // local values are set, so what it had at its last post or in the pool does not carry over.
    model->SetParent(stand ? stand : transform(), false);
    model->SetLocalPosition(glm::vec3(0.f));
    model->SetLocalEulerAngles(glm::vec3(0.f, -90.f, 0.f));
    model->SetLocalScale(glm::vec3(1.f));
    battleModelCacheArr[i]->SetActive(true);
    if (Role_Battle* shooter = battleRoleCacheArr[i].get()) {
        shooter->BindRole(role);
        role->PostLinkShooter(shooter);
        shooter->SetGunIndex(WallGunIndex);
    }
    // The role's everyday body is hidden once the battle body is shown, so the same soldier is not
    // seen twice.
    role->PostHideLife();
    TryStartWallBattle(slot, role);
}

void CityWall_Door::OnSlotModelArrived(int slot, engine::Transform* t, ICombatRole* role) {
    if (slot < 0 || slot >= static_cast<int>(modelRequested_.size())) {
        if (t && PoolMgr::Ins()) PoolMgr::Ins()->Despawn(t->gameObject());
        return;
    }
    // The request is over even if no body came, so a later SetupSlotBattle may ask again.
    modelRequested_[static_cast<std::size_t>(slot)] = false;
    if (!t) {
        engine::Log::Error("CityWall_Door: no battle body for post " + std::to_string(slot));
        return;
    }
    const auto i = static_cast<std::size_t>(slot);
    // The body stays hidden until SetupSlotBattle shows it. If the role has left meanwhile, the
    // body waits in the cache for the next one in this slot.
    t->gameObject()->SetActive(false);
    battleModelCacheArr[i] = t->gameObject();
    Role_Battle* shooter = t->gameObject()->GetComponentInChildren<Role_Battle>(true);
    if (!shooter) shooter = t->gameObject()->AddComponent<Role_Battle>();
    shooter->BindRole(role);
    shooter->OnInit();
    battleRoleCacheArr[i] = shooter;
    // The role may have left the slot while its body was on the way.
    if (role && SlotOf(role) == slot && role->PostState() == WorkState::battle) SetupSlotBattle(slot, role);
}

// The hero has no pooled body: its shooter sits on its own model and goes into the same per-slot
// cache as the soldiers' shooters, so the shared methods find it there.
void CityWall_Door::SetupHeroBattle(int slot, ICombatRole* role) {
    if (!role->PostModel()) {
        engine::Log::Warning("战斗英雄开战失败 HeroID=" + std::to_string(role->PostHeroId()) + "：英雄模型为空");
        return;
    }
    // The hero fights from its own model: a shooter is put on it when it has none yet, and its
    // body wears the outfit's battle hair and the wall's gun.
    engine::GameObject* model = role->PostModel();
    Role_Battle* shooter = model->GetComponentInChildren<Role_Battle>(true);
    if (!shooter) {
        shooter = model->AddComponent<Role_Battle>();
        // Only a newly added shooter is set up here; one that is already on the model keeps its
        // state.
        if (shooter) {
            shooter->BindRole(role);
            shooter->OnInit();
        }
    }
    if (auto* body = model->GetComponentInChildren<RoleBoneCol>(true)) {
        body->SetBattleHairFromClothingId(role->PostSave() ? role->PostSave()->clothingId : 0);
        body->SetBattleGunIndex(WallGunIndex);
    }
    if (!shooter) {
        engine::Log::Warning("战斗英雄开战失败 HeroID=" + std::to_string(role->PostHeroId()) +
                             " wallPosIndex=" + std::to_string(slot) + "：Role_Battle 未就绪");
        return;
    }
    battleRoleCacheArr[static_cast<std::size_t>(slot)] = shooter;
    // The hero has to stand in its place before TryStartWallBattle, which spawns an effect at the
    // shooter's position.
    PlaceWallHeroAtHeroPos(role);
    role->PostBehaviour()->gameObject()->SetActive(true);
    role->PostModel()->SetActive(true);
    shooter->SetGunIndex(WallGunIndex);
    TryStartWallBattle(slot, role);
}

// The common last step for soldiers, the hero and the guide's roles. It ties role and shooter to
// each other, so that each can be reached from the other.
void CityWall_Door::TryStartWallBattle(int slot, ICombatRole* role) {
    Role_Battle* shooter = SlotShooter(slot);
    if (!shooter || !role) return;
    role->PostLinkShooter(shooter);
    shooter->BindRole(role);
    // Setting a slot up again must not list its shooter twice, or it would be dealt a target
    // twice.
    if (std::none_of(battleRolesList.begin(), battleRolesList.end(), [&](const auto& r) { return r.get() == shooter; }))
        battleRolesList.push_back(shooter);
    shooter->StandToBattle_tower(this);
    // Runs after the shooter has joined and taken its stand, so the newcomer is included when the
    // targets are dealt.
    ReassignAllBattleTargets();
    if (PoolMgr* pool = PoolMgr::Ins())
        pool->Spawn("RoleClothesSwapEff", nullptr, shooter->transform()->position(), [](engine::Transform* t) {
            if (t && PoolMgr::Ins()) PoolMgr::Ins()->Despawn(t->gameObject());
        });
}

// Also drops entries whose shooter is gone. The shooter is off the list before it is told that the
// combat is over, and a null shooter is accepted.
void CityWall_Door::LeaveBattleList(Role_Battle* shooter) {
    if (!shooter) return;
    std::erase_if(battleRolesList, [&](const auto& r) { return !r || r.get() == shooter; });
    shooter->CombatOver();
}

// The body stays in the cache and is only switched off, so the next role of the same kind can use
// it without a new spawn.
void CityWall_Door::HideSlotModel(int slot) {
    if (slot < 0 || slot >= static_cast<int>(battleModelCacheArr.size())) return;
    if (engine::GameObject* m = battleModelCacheArr[static_cast<std::size_t>(slot)].get()) m->SetActive(false);
}

// Brings back the soldiers that have already left battle state. Roles still in battle state and
// the wall hero are passed over, so a caller has to change the states first.
void CityWall_Door::WorkOver() {
    CancelAllReloads();
    // A copy is walked because the calls on roles and shooters below may change the list itself.
    const auto copy = battleRolesList;
    for (const auto& ref : copy) {
        Role_Battle* shooter = ref.get();
        ICombatRole* role = shooter ? shooter->Role() : nullptr;
        if (!role || role->PostIsWallHero() || role->PostState() == WorkState::battle) continue;
        const int slot = SlotOf(role);
        HideSlotModel(slot);
        role->PostShowLife();
        SetWorkCloths(role);
        role->PostUnderRoleParent();
        role->PostStopMoving();
        role->PostEndConsumption();
        // Set after the role is back under its usual parent, since moving it between parents could
        // shift a position given earlier.
        if (slot >= 0 && slot < PostCount()) role->PostBehaviour()->transform()->SetPosition(GetWallSitAnchorWorldPosition(slot));
        SyncWallPostRouteContext(role);
        role->PostBehaviour()->transform()->SetLocalScale(glm::vec3(1.f));
        role->PostLinkShooter(nullptr);
        role->PostSetBattling(false);
        shooter->CombatOver();
    }
    // One sweep removes the entries that are gone, have no role or have left battle state, the
    // hero's included, after the loop no longer needs them.
    std::erase_if(battleRolesList, [](const auto& r) {
        return !r || !r->Role() || r->Role()->PostState() != WorkState::battle;
    });
    if (door_chekRang) door_chekRang->CombatOver();
    for (int s = 0; s < SlotCount(); ++s) RefreshSlotBulletUI(s);
}

// Takes a role out of the fight but leaves it at its post: seat, job and crew entry are kept,
// unlike in DismissEmployee. The hero goes to the hero point and has no pooled body to hide.
void CityWall_Door::ApplyStandbyAtPost(ICombatRole* role) {
    if (!role) return;
    const int slot = SlotOf(role);
    if (Role_Battle* s = SlotShooter(slot)) LeaveBattleList(s);
    if (role->PostIsWallHero()) {
        PlaceWallHeroAtHeroPos(role);
    } else {
        HideSlotModel(slot);
        role->PostShowLife();
        role->PostUnderRoleParent();
        role->PostBehaviour()->transform()->SetLocalScale(glm::vec3(1.f));
        role->PostBehaviour()->transform()->SetPosition(GetWallStandChildWorldPosition(slot));
    }
    SyncWallPostRouteContext(role);
    SetWorkCloths(role);
    role->PostSetState(WorkState::NONE);
    role->PostLinkShooter(nullptr);
    role->PostSetBattling(false);
}

// Puts the everyday body back and stops the shooter, but leaves the role's state, seat and shooter
// link as they are. The wall hero is ignored because it fights in its own model.
void CityWall_Door::ClearBattleVisualOnlyForRole(ICombatRole* role) {
    if (!role || role->PostIsWallHero()) return;
    SyncWallPostRouteContext(role);
    const int slot = SlotOf(role);
    if (Role_Battle* s = SlotShooter(slot)) LeaveBattleList(s);
    HideSlotModel(slot);
    role->PostSetBattling(false);
    role->PostShowLife();
    SetWorkCloths(role);
}

void CityWall_Door::DismissEmployee(IRoomWorker* role) {
    if (ICombatRole* r = AsCombatRole(role)) DismissEmployee(r);
}

// Dismisses the one who joined last. If that worker's object is gone, only the stale entry is
// removed.
void CityWall_Door::DismissEmployee() {
    if (allRole.empty()) return;
    if (IRoomWorker* w = allRole.back().get()) DismissEmployee(w);
    else allRole.pop_back();
}

// Gives up the role's post for good: crew entry, seat, job and shooter link.
void CityWall_Door::DismissEmployee(ICombatRole* role) {
    if (!role) return;
    std::erase_if(allRole, [&](const WorkerRef& w) { return !w || w.get() == AsWorker(role); });
    // Read before the seat is set to -1 below, because the shooter, the body and the bar are all
    // found by it.
    const int slot = SlotOf(role);
    if (Role_Battle* s = SlotShooter(slot)) LeaveBattleList(s);
    if (slot >= 0 && slot < SlotCount()) sit[static_cast<std::size_t>(slot)] = true;
    HideSlotModel(slot);
    role->PostSetJob(false);
    role->PostShowLife();
    SetSlotOf(role, -1);
    role->PostLinkShooter(nullptr);
    role->PostSetBattling(false);
    if (slot >= 0 && slot < static_cast<int>(slotBulletUiArr.size()))
        if (engine::GameObject* bar = slotBulletUiArr[static_cast<std::size_t>(slot)].get()) bar->SetActive(false);
    // Only a role taken out of the middle of a battle has its state reset and is told which room
    // dismissed it; another role keeps its state.
    if (role->PostState() == WorkState::battle) {
        role->PostSetState(WorkState::NONE);
        role->PostSetDismissRoom(this);
    }
}

// Frees the hero's seat and stops its shooter. The role's linked shooter is preferred to the
// slot's cached one, and having neither is fine because LeaveBattleList accepts null.
void CityWall_Door::ReleaseWallHeroSlot(ICombatRole* role) {
    if (!role) return;
    const int slot = SlotOf(role);
    Role_Battle* s = role->PostShooter() ? role->PostShooter() : SlotShooter(slot);
    LeaveBattleList(s);
    if (slot >= 0 && slot < SlotCount()) sit[static_cast<std::size_t>(slot)] = true;
    SetSlotOf(role, -1);
    role->PostLinkShooter(nullptr);
}

// Empties the soldiers' crew, whatever the name says, since the hero is not listed there. It walks
// the copy that CrewRoles returns, and the lists themselves are cleared at the end.
void CityWall_Door::ClearWallHeroRole() {
    for (ICombatRole* role : CrewRoles()) {
        const int slot = SlotOf(role);
        if (Role_Battle* s = SlotShooter(slot)) {
            LeaveBattleList(s);
            battleRoleCacheArr[static_cast<std::size_t>(slot)] = nullptr;
        }
        HideSlotModel(slot);
        if (slot >= 0 && slot < SlotCount()) sit[static_cast<std::size_t>(slot)] = true;
        SetSlotOf(role, -1);
        role->PostLinkShooter(nullptr);
        role->PostSetState(WorkState::NONE);
        role->PostSetBattling(false);
    }
    allRole.clear();
    battleRolesList.clear();
    for (const auto& bar : slotBulletUiArr)
        if (bar) bar->SetActive(false);
}

// ---- geometry ----

glm::vec3 CityWall_Door::GetWallSitAnchorWorldPosition(int slot) const {
    // Gives the post's own point, not the stand point below it that SlotStandPoint prefers. A slot
    // without a point falls back to the door's position.
    if (door_Path) {
        if (slot == wallHeroSlotIndex && door_Path->HeroPos) return door_Path->HeroPos->position();
        if (slot >= 0 && slot < static_cast<int>(door_Path->SitPos.size()) && door_Path->SitPos[static_cast<std::size_t>(slot)])
            return door_Path->SitPos[static_cast<std::size_t>(slot)]->position();
    }
    return transform()->position();
}

engine::Transform* CityWall_Door::SlotStandPoint(int slot) const {
    engine::Transform* p = nullptr;
    if (door_Path) {
        if (slot == wallHeroSlotIndex) p = door_Path->HeroPos.get();
        else if (slot >= 0 && slot < static_cast<int>(door_Path->SitPos.size())) p = door_Path->SitPos[static_cast<std::size_t>(slot)].get();
    }
    // The first child of a post is where the body stands; a post without children serves as its
    // own stand point.
    if (p && p->childCount() > 0) return p->children()[0];
    return p;
}

glm::vec3 CityWall_Door::GetWallStandChildWorldPosition(int slot) const {
    engine::Transform* p = SlotStandPoint(slot);
    return p ? p->position() : transform()->position();
}

// Names the role's route after its seat: slot 2 gives "RL_Wall_2". A role without a seat keeps the
// route it has.
void CityWall_Door::SyncWallPostRouteContext(ICombatRole* role) {
    const int slot = SlotOf(role);
    if (!role || slot < 0) return;
    role->PostSetRoute(RoomLayout::RL_Wall, "RL_Wall_" + std::to_string(slot));
}

// Hangs the hero below the hero point with fixed local values, so it follows that point. Without
// the point the hero stays where it is.
void CityWall_Door::PlaceWallHeroAtHeroPos(ICombatRole* role) {
    if (!role || !door_Path || !door_Path->HeroPos) return;
    role->PostBehaviour()->transform()->SetParent(door_Path->HeroPos.get(), false);
    role->PostBehaviour()->transform()->SetLocalPosition(glm::vec3(0.f));
    role->PostBehaviour()->transform()->SetLocalEulerAngles(glm::vec3(0.f, -90.f, 0.f));
    role->PostBehaviour()->transform()->SetLocalScale(glm::vec3(1.f));
}

// ---- bars ----

bool CityWall_Door::IsSlotOnCombatDuty(int slot) const {
    if (slot < 0 || slot >= SlotCount()) return false;
    // The hero slot is on duty as soon as it is taken, fighting or not. A soldier's slot needs a
    // shooter whose role is in battle state.
    if (slot == wallHeroSlotIndex) return !sit[static_cast<std::size_t>(slot)];
    Role_Battle* s = SlotShooter(slot);
    return s && s->Role() && s->Role()->PostState() == WorkState::battle;
}

// Makes the slot's bar on first use and afterwards only refreshes it.
void CityWall_Door::EnsureSlotBulletUI(int slot) {
    EnsureSlotArrays();
    if (slot < 0 || slot >= static_cast<int>(slotBulletUiArr.size())) return;
    const auto i = static_cast<std::size_t>(slot);
    if (slotBulletUiArr[i]) {
        RefreshSlotBulletUI(slot);
        return;
    }
    PoolMgr* pool = PoolMgr::Ins();
    if (!pool) return;
    engine::Ref<CityWall_Door> self(this);
    pool->Spawn(DoorBulletUIName, transform(), [self, slot](engine::Transform* t) {
        // Two requests may be under way for the same slot, since none is marked as pending. The
        // first bar to arrive is kept and a later one goes back to the pool.
        if (!self || slot >= static_cast<int>(self->slotBulletUiArr.size()) || self->slotBulletUiArr[static_cast<std::size_t>(slot)]) {
            if (t && PoolMgr::Ins()) PoolMgr::Ins()->Despawn(t->gameObject());
            return;
        }
        if (!t) return;
        const auto i = static_cast<std::size_t>(slot);
        self->slotBulletUiArr[i] = t->gameObject();
        DoorBulletUI_Slot* bar = t->gameObject()->GetComponent<DoorBulletUI_Slot>();
        if (!bar) bar = t->gameObject()->AddComponent<DoorBulletUI_Slot>();
        self->slotBulletUiScriptArr[i] = bar;
        bar->Init(self.get(), slot);
        self->RefreshSlotBulletUI(slot);
    });
}

void CityWall_Door::RefreshSlotBulletUI(int slot) {
    if (slot < 0 || slot >= static_cast<int>(slotBulletUiArr.size())) return;
    engine::GameObject* bar = slotBulletUiArr[static_cast<std::size_t>(slot)].get();
    DoorBulletUI_Slot* ui = slotBulletUiScriptArr[static_cast<std::size_t>(slot)].get();
    if (!bar || !ui) return;
    // A bar off duty is hidden, not returned to the pool, so it is ready when the post is manned
    // again.
    if (!IsSlotOnCombatDuty(slot)) {
        bar->SetActive(false);
        return;
    }
    bar->SetActive(true);
    // The bar floats over its post's stand point.
    bar->transform()->SetPosition(GetWallStandChildWorldPosition(slot) + glm::vec3(0.f, 2.6f, 0.f));
    ui->Init(this, slot);
}

// ---- upgrade ----

void CityWall_Door::WallUpdate() {
    // Reads the wall row again for the level now in the save and refills the door. The trigger's
    // radius follows the new row; magazines are cut to the new limit when EnsureSlotArrays next
    // runs.
    const int level = cityWallSave ? cityWallSave->level : 1;
    WallBase_excleData = WallRowOfLevel(level);
    maxHP = curHP = WallBase_excleData ? WallBase_excleData->Hp : 0;
    if (cityWallSave) cityWallSave->curHP = curHP;
    if (door_chekRang && WallBase_excleData) door_chekRang->SetRadius(WallBase_excleData->AtkRange);
    RefreshDoorHpUI();
}

void CityWall_Door::RepairWall() {
    // Restores full strength and lifts the fallen state, without which BeInjuried would go on
    // ignoring blows.
    maxHP = curHP = WallBase_excleData ? WallBase_excleData->Hp : 0;
    if (cityWallSave) cityWallSave->curHP = curHP;
    m_die = false;
    RefreshDoorHpUI();
}

// ---- the range trigger ----

void CheckAttackRange_Door::OnInit(CityWall_Door* door) {
    // Readies the trigger for a door. Monsters listed earlier are forgotten, so the list fills
    // again only through new trigger entries.
    _door = door;
    if (!sphere) sphere = gameObject()->GetComponent<engine::SphereCollider>();
    if (!sphere) {
        sphere = gameObject()->AddComponent<engine::SphereCollider>();
        sphere->isTrigger = true;
    }
    // The mask has only bit 8 set, the same layer that OnTriggerEnter asks for. The two must be
    // changed together.
    sphere->triggerMask = 1u << 8;
    if (door && door->WallBase_excleData) SetRadius(door->WallBase_excleData->AtkRange);
    sphere->SetEnabled(true);
    monsterOnRange.clear();
}

void CheckAttackRange_Door::SetRadius(float r) {
    if (sphere) sphere->radius = r;
}
float CheckAttackRange_Door::Radius() const { return sphere ? sphere->radius : 0.f; }
// The purge reaches 2 units past the trigger, so a monster at its very edge is not dropped: a
// radius of 10 gives 12.
float CheckAttackRange_Door::GetPurgeMaxRange() const { return Radius() + 2.f; }

glm::vec3 CheckAttackRange_Door::GetRangeOrigin(int) const {
    glm::vec3 p = transform()->position();
    p.y = 0.f;
    return p;
}

void CheckAttackRange_Door::MonsterDeaath(Monster_Base* monster) { std::erase(monsterOnRange, monster); }

// Drops null entries and monsters beyond the reach. The result says whether no living monster is
// left in the list, not whether something was removed.
bool CheckAttackRange_Door::PurgeFarther(glm::vec3 origin, float reach) {
    auto& list = monsterOnRange;
    bool living = false;
    // Walks from the back, so erasing an entry does not move one that is still to be looked at.
    for (std::size_t i = list.size(); i-- > 0;) {
        Monster_Base* m = list[i];
        if (m) {
            const glm::vec3 p = m->transform()->position();
            const float dx = p.x - origin.x, dz = p.z - origin.z;
            // Compares squares and ignores height. With a reach of 10, offsets of 6 and 8 give 100
            // against 100, so a monster exactly on the edge stays.
            if (!(dx * dx + dz * dz > reach * reach)) {
                // A dead monster within reach stays in the list but does not count as living.
                living = living || !m->_die();
                continue;
            }
        }
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return !living;
}

void CheckAttackRange_Door::OnTriggerEnter(engine::Collider* other) {
    if (!other || other->gameObject()->layer() != 8 || other->gameObject()->tag() != "monster") return;
    // The collider may sit on a part below the monster's own object, so the monster is looked for
    // upwards from it.
    Monster_Base* m = other->gameObject()->GetComponentInParent<Monster_Base>(true);
    if (!m) return;
    // A monster is listed once, even if several of its colliders enter.
    if (std::find(monsterOnRange.begin(), monsterOnRange.end(), m) == monsterOnRange.end()) monsterOnRange.push_back(m);
    if (_door) _door->OnMonsterEnteredRange();
}

void CheckAttackRange_Door::OnTriggerExit(engine::Collider* other) {
    if (!other) return;
    // The monster leaves the list only; no shooter is given a new target from here.
    if (Monster_Base* m = other->gameObject()->GetComponentInParent<Monster_Base>(true)) std::erase(monsterOnRange, m);
}

// ---- post points ----

void CityWallDorr_path::OnInit(CityWall_Door* _room) {
    door = _room;
    // The points are collected afresh, so a second call does not double them. The order of the
    // children below "Sit" becomes the slot number, so moving them in the scene changes which post
    // a saved seat means.
    SitPos.clear();
    HeroPos = nullptr;
    for (engine::Transform* c : transform()->children()) {
        if (!c) continue;
        if (c->gameObject()->name() == "Sit")
            for (engine::Transform* p : c->children()) SitPos.push_back(p);
        else if (c->gameObject()->name() == "HeroPos")
            HeroPos = c;
    }
    if (!HeroPos) engine::Log::Error("CityWallDorr_path: no \"HeroPos\"; the hero slot stands at the door");
}

// ---- bullet bars ----

void DoorBulletUI_Slot::Init(CityWall_Door* door, int slotIndex) {
    _door = door;
    _slotIndex = slotIndex;
    // Forces the next Refresh to write the image's scale, because the remembered fill may not
    // match what the image shows now.
    barShown_ = false;
    if (!bulletBgObj) bulletBgObj = transform()->Find("BulletBg_obj");
    if (!bulletBgImg) bulletBgImg = transform()->Find("BulletBg_obj/BulletBg_img");
    Refresh();
}

void DoorBulletUI_Slot::Refresh() {
    // A bar without a door has nothing to show and switches itself off. RefreshSlotBulletUI on the
    // door switches a bar on again when its slot is on duty.
    if (!_door) {
        gameObject()->SetActive(false);
        return;
    }
    const bool duty = _door->IsSlotOnCombatDuty(_slotIndex);
    if (gameObject()->activeSelf() != duty) gameObject()->SetActive(duty);
    if (!duty) return;
    if (bulletBgObj && !bulletBgObj->gameObject()->activeSelf()) bulletBgObj->gameObject()->SetActive(true);
    float f = 0.f;
    if (_door->IsSlotReloading(_slotIndex)) {
        // During a reload the bar fills once a second from the fraction of the clock: at 12.75 it
        // shows 0.75. It signals that a reload is running, not how far it has come.
        const float t = CityWall_Door::Now();
        f = t - std::floor(t);
    } else {
        // 3 of 12 rounds give 0.25. The limit is at least 1 here, so a missing wall row does not
        // divide by zero.
        f = static_cast<float>(_door->GetSlotBullets(_slotIndex)) / static_cast<float>(std::max(1, _door->bulletCount_max()));
    }
    fill = std::clamp(f, 0.f, 1.f);
    // Only this bar scales its image: a fill it already shows is left as it is.
    if (bulletBgImg && !(barShown_ && bulletBgImg.id() == barImage_ &&
                                        std::bit_cast<std::uint32_t>(fill) == std::bit_cast<std::uint32_t>(barFill_))) {
        glm::vec3 s = bulletBgImg->localScale();
        s.x = fill;
        bulletBgImg->SetLocalScale(s);
        // The image's id is kept along with the fill, so a different image gets its scale written
        // even when the fill is the same.
        barShown_ = true;
        barImage_ = bulletBgImg.id();
        barFill_ = fill;
    }
    // Holds only while nothing else scales the image in x; other code that did so would be caught
    // here.
    assert(!bulletBgImg || bulletBgImg->localScale().x == fill);
}

void DoorBulletUI_Slot::Update() {
    // Limits the refresh to once per refreshInterval. The time is set to 0 and not reduced by the
    // interval, so the overshoot is dropped and the real gap is never shorter than the interval.
    refreshDownTime += engine::Time::deltaTime();
    if (refreshDownTime < refreshInterval) return;
    refreshDownTime = 0.f;
    Refresh();
}

}  // namespace game
