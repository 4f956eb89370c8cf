// Fakes of what the rule hub reads above the game state: roles, rooms, slots, the slot map with
// its staffing service, the roster, tower posts, the expedition manager and the screens. A
// HubTest fixture puts a new game in the manager, fills every slot with them and resets the hub.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/config/game_const.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_method.h"
#include "game/state/hub_hooks.h"
#include "game/state/room_production_stats_mgr.h"
#include "game/state/state_hooks.h"
#include "support/slot_scope.h"
#include "support/state_fakes.h"
#include "support/state_test_support.h"

namespace hub_test {

using namespace game;
using state_test::CallLog;

// Hub rules run here on the real chapter save, while everything live around it is a double with
// settable fields. FakeRoomMap ties the two together: its slots and rooms point at records inside
// the save, so what the hub writes there is what a test reads back. FakeRoster and the rooms hold
// plain role pointers that the test owns, and the map, roster, screens and guide write their calls
// to one CallLog, which gives a single order across them. HubTest builds this in a fixed order:
// tables, new game, mirrored slots, then hooks.
struct FakeRole : IHubRole {
    RoleAtts atts;
    bool alive = true;
    // When false, Atts() returns null, which lets a test cover a role without attributes.
    bool hasAtts = true;
    bool hero = false;
    bool canWorkHealth = true;
    bool canWorkStates = true;
    float efficiency = 1.f;
    int workIndex = 0;
    WorkState state = WorkState::working;
    int bubbleResets = 0;
    bool IsAlive() const override { return alive; }
    RoleAtts* Atts() override { return hasAtts ? &atts : nullptr; }
    bool IsHero() const override { return hero; }
    bool CanWorkByHealth() const override { return canWorkHealth; }
    bool CanWorkByNegativeStates() const override { return canWorkStates; }
    void ResetAttrBubble() override { ++bubbleResets; }
    float WorkEfficiencyRate() const override { return efficiency; }
    int WorkIndex() const override { return workIndex; }
    WorkState CurWorkState() const override { return state; }
};

// The numbers are independent fields: adding to staff raises StaffCount but leaves curWorker and
// occupied alone, so a test sets the ones its rule reads.
struct FakeRoom : IHubRoom {
    // Points at the slot's curRoom record once AddRoom has run. ReceiveDistributedFood reads and
    // writes through it, so it must be set before food is handed out.
    RoomSave* save = nullptr;
    RoomType kind = RoomType::canteen;
    RoomLayout layout = RoomLayout::RL_None;
    bool alive = true;
    int curWorker = 0;
    int maxWorker = 0;
    int occupied = 0;
    const BuildLevel_ExcleField* levelRow = nullptr;
    float produceTime = 0.f;
    float outputPerCycle = 0.f;
    const BuildCost_ExcleField* costRow = nullptr;
    // CostValues() hands out a view of this vector, so it must not be resized while a caller still
    // holds the span.
    std::vector<float> costValues;
    std::vector<IHubRole*> staff;
    // With the default of 0 and an empty store, the room takes no food; set this before testing
    // distribution.
    int maxFood = 0;
    int carCrew = 0;
    // Optional list of the amounts taken. Several rooms can share one vector, which then shows the
    // order in which they were served.
    std::vector<int>* received = nullptr;
    bool boostColour = false;
    int hungryCalls = 0;

    RoomSave* Save() override { return save; }
    RoomType Kind() const override { return kind; }
    RoomLayout Layout() const override { return layout; }
    bool IsAlive() const override { return alive; }
    int CurWorker() const override { return curWorker; }
    int MaxWorker() const override { return maxWorker; }
    int OccupiedWorkstations() const override { return occupied; }
    const BuildLevel_ExcleField* LevelRow() const override { return levelRow; }
    float BuffedProduceTime() const override { return produceTime; }
    float BuffedOutputMatF() const override { return outputPerCycle; }
    const BuildCost_ExcleField* CostRow() const override { return costRow; }
    std::span<const float> CostValues() const override { return costValues; }
    int StaffCount() const override { return static_cast<int>(staff.size()); }
    // The index is not checked; it must lie from 0 to StaffCount() - 1.
    IHubRole* Staff(int i) override { return staff[static_cast<std::size_t>(i)]; }
    int MaxFood() const override { return maxFood; }
    int ReceiveDistributedFood(int amount, bool) override {
        // Takes what fits: with maxFood 20 and 17 stored, an offer of 5 gives min(5, 3) = 3, so
        // the store becomes 20 and 3 is returned. A full room takes 0, and that 0 is still added
        // to received.
        const int take = std::min(amount, maxFood - save->food);
        save->food += take;
        if (received) received->push_back(take);
        return take;
    }
    void NotifyHungryWorkersAfterFoodDistribution() override { ++hungryCalls; }
    void SetWorkBubblesProductIncreaseColor(bool active) override { boostColour = active; }
    int CurCarWorkNum() const override { return carCrew; }
};

// A slot without a room returns null from Room(), while its save entry is there from MirrorSave
// on.
struct FakeSlot : IHubSlot {
    RoomLayout layout = RoomLayout::RL_None;
    BuildingSave* save = nullptr;
    FakeRoom* room = nullptr;
    glm::vec3 pos{0.f};
    RoomLayout Layout() const override { return layout; }
    BuildingSave* Save() override { return save; }
    IHubRoom* Room() override { return room; }
    glm::vec3 WorldPosition() const override { return pos; }
};

// The slot map over the chapter save: one slot per save entry in key order, rooms built on
// demand by AddRoom.
struct FakeRoomMap : IStateRoomMapHooks {
    // May be null; Log() then drops the entry.
    CallLog* log = nullptr;
    // Deques, because adding at the end does not move existing elements. The pointers in slotOrder
    // and FakeSlot::room, and the references AddRoom returns, stay valid as more are added.
    std::deque<FakeSlot> slots;
    std::deque<FakeRoom> rooms;
    // Kept apart from slots so that a test can insert nulls. SlotCount counts those too, and
    // SlotAt returns them.
    std::vector<IHubSlot*> slotOrder;  // may hold nulls (absent items)
    bool emptyDormList = false;  // the map keeps a dormitory list with no room in it
    // What AddEmployee answers. The fake does not staff the room, whatever the value.
    AddWorkerFailReason hireResult = AddWorkerFailReason::None;
    bool idleEmployee = true;

    explicit FakeRoomMap(CallLog* l) : log(l) {}
    void Log(const std::string& s) {
        if (log) log->Add(s);
    }

    // Mirrors the chapter's slot saves, in key order.
    void MirrorSave(GameDataMgr& mgr) {
        // Bound by reference, so each slot keeps the address of the entry in the save and not of a
        // copy. Call this once per map: a second call would append the same slots again.
        for (auto& [key, save] : *mgr.GetRoomTabSaveList(-1)) {
            FakeSlot& s = slots.emplace_back();
            s.layout = key;
            s.save = &save;
            slotOrder.push_back(&s);
        }
    }
    // Returns null for a layout that has no mirrored save entry.
    FakeSlot* SlotFor(RoomLayout key) {
        for (auto& s : slots)
            if (s.layout == key) return &s;
        return nullptr;
    }
    // Builds a room of `kind` at (big, small) on the slot (the save and the live room).
    FakeRoom& AddRoom(RoomLayout key, RoomType kind, int big = 0, int small = 1) {
        // The slot must exist already, so MirrorSave has to run before rooms are added.
        FakeSlot* s = SlotFor(key);
        EXPECT_NE(s, nullptr) << static_cast<int>(key);
        s->save->tabState = RoomTabState::RS_unlock;
        // The save owns this record and the FakeRoom below merely points at it. A second room on
        // the same slot would free the record the first one uses, so add one per slot.
        s->save->curRoom = std::make_unique<RoomSave>(static_cast<int>(kind));
        s->save->curRoom->level_big = big;
        s->save->curRoom->level_small = small;
        FakeRoom& r = rooms.emplace_back();
        r.save = s->save->curRoom.get();
        r.kind = kind;
        r.layout = key;
        // Links the room to its slot as well, so it is found both through SlotAt and through the
        // room list.
        s->room = &r;
        return r;
    }

    int SlotCount() override { return static_cast<int>(slotOrder.size()); }
    IHubSlot* SlotAt(int i) override { return slotOrder[static_cast<std::size_t>(i)]; }
    int RoomCount() override { return static_cast<int>(rooms.size()); }
    IHubRoom* RoomAt(int i) override { return &rooms[static_cast<std::size_t>(i)]; }
    // Differs from RoomCountOf in one case: with emptyDormList set and no dormitory built, this is
    // true while the count is 0.
    bool HasRoomListOf(RoomType kind) override {
        return RoomCountOf(kind) > 0 || (kind == RoomType::dorm && emptyDormList);
    }
    int RoomCountOf(RoomType kind) override {
        int n = 0;
        for (auto& r : rooms) n += r.kind == kind;
        return n;
    }
    IHubRoom* RoomOf(RoomType kind, int i) override {
        // i drops for rooms of the wanted kind alone, since && skips the decrement otherwise. For
        // dorm, canteen, dorm and i = 1, the first dorm lowers i to 0, the canteen is passed over
        // and the second dorm is returned. Past the last match the result is null.
        for (auto& r : rooms)
            if (r.kind == kind && i-- == 0) return &r;
        return nullptr;
    }
    // Logs the layout number and leaves the level as it was, as the advance and delete calls below
    // leave the room. Hiring and dismissal log the room kind instead.
    void UpRoomLevel(IHubRoom& r) override { Log("upLevel:" + std::to_string(static_cast<int>(r.Layout()))); }
    void OnBuildAdvance(IHubRoom& r) override { Log("advance:" + std::to_string(static_cast<int>(r.Layout()))); }
    void OnBuildDelete(IHubRoom& r) override { Log("delete:" + std::to_string(static_cast<int>(r.Layout()))); }
    void ClickWaitUnlock(const engine::Ref<WaitUnlock>&, int buildId) override { Log("plotClick:" + std::to_string(buildId)); }
    // The attempt is logged even when hireResult is a failure, and staff and curWorker do not
    // change.
    AddWorkerFailReason AddEmployee(IHubRoom& r) override {
        Log("hire:" + std::to_string(static_cast<int>(r.Kind())));
        return hireResult;
    }
    void DismissEmployee(IHubRoom& r) override { Log("dismiss:" + std::to_string(static_cast<int>(r.Kind()))); }
    void DispatchEmployeesToAllRooms() override { Log("dispatch"); }
    bool HasIdleEmployee(IHubRoom&) override { return idleEmployee; }
    void DismissTowerEmployee(const engine::Ref<Tower>&) override { Log("towerDismiss"); }
};

// The lists are separate, so a hero who should also count as a worker must be put in both. Unlike
// the room map, the roster needs a log that is not null.
struct FakeRoster : IStateRosterHooks {
    CallLog* log = nullptr;
    std::vector<IHubRole*> workers, heroes, jobless;
    int allRoles = -1;  // -1: the worker count
    explicit FakeRoster(CallLog* l) : log(l) {}
    int WorkerCount() override { return static_cast<int>(workers.size()); }
    IHubRole* WorkerAt(int i) override { return workers[static_cast<std::size_t>(i)]; }
    int WorkingHeroCount() override { return static_cast<int>(heroes.size()); }
    IHubRole* WorkingHeroAt(int i) override { return heroes[static_cast<std::size_t>(i)]; }
    int JoblessCount() override { return static_cast<int>(jobless.size()); }
    IHubRole* JoblessAt(int i) override { return jobless[static_cast<std::size_t>(i)]; }
    // Zero is a real override here: allRoles = 0 reports no roles even with workers listed, while
    // -1 falls back to their count.
    int AllRoleCount() override { return allRoles >= 0 ? allRoles : WorkerCount(); }
    void ClearNeedLists() override { log->Add("clearNeedLists"); }
    void SpawnSurvivorsAtDormDoor(int count, bool) override { log->Add("spawn:" + std::to_string(count)); }
    void OnPopulationChanged() override { log->Add("population"); }
};

// One object serves three screen interfaces, and the prefix of an entry tells which screen was
// meant. Enum arguments are logged as their numbers.
struct FakeScreens : IStateHubScreenHooks, IStateFeatureScreenHooks, IStateBattleScreenHooks {
    CallLog* log;
    explicit FakeScreens(CallLog* l) : log(l) {}
    void FlashFoodNumber() override { log->Add("top:food"); }
    void FlashWaterNumber() override { log->Add("top:water"); }
    void FlashWorkerNumber() override { log->Add("top:workers"); }
    void FlashGemCount() override { log->Add("home:gems"); }
    void CheckTechRedPoint() override { log->Add("home:tech"); }
    void HomeResOnResChange(ResType t) override { log->Add("res:" + std::to_string(static_cast<int>(t))); }
    void SetSystemUnlock_UI(SystemUnlockType t, bool) override { log->Add("home:unlock:" + std::to_string(static_cast<int>(t))); }
    void FlashTaskButton() override { log->Add("home:task"); }
    void FlashMonthlyCardAndDailyGem() override { log->Add("home:monthly"); }
    void FlashAdFreeButton() override { log->Add("home:adFree"); }
    void ShowPeopleState(PeopleTipState s) override { log->Add("people:" + std::to_string(static_cast<int>(s))); }
    void ShowNormalTip(NormalTipType t) override { log->Add("tip:" + std::to_string(static_cast<int>(t))); }
    void ShowTipText(const std::string& s) override { log->Add("tipText:" + s); }
    void MarkLongDisDirty(IHubRoom& r) override { log->Add("markers:" + std::to_string(static_cast<int>(r.Layout()))); }
    void RoomScreenHeroChanged() override { log->Add("room:hero"); }
    void HideBuildListQuietly() override { log->Add("buildList:hide"); }
    void AdConstIncreaseFlashMiddle() override { log->Add("adOffer:flash"); }
    void BuyHeroExpFlash() override { log->Add("heroExp:flash"); }
    // There is no screen to close, so done runs at once. Whatever it logs comes after the
    // "unlockScreen" entry, and an empty callback is allowed.
    void ShowSystemUnlock(SystemUnlockType t, std::function<void()> done) override {
        log->Add("unlockScreen:" + std::to_string(static_cast<int>(t)));
        if (done) done();
    }
    void ShowBossComing() override { log->Add("battle:boss"); }
    void OnZombieDie(bool boss) override { log->Add(std::string("battle:kill:") + (boss ? "boss" : "minion")); }
    void OnBulletChange(int left) override { log->Add("battle:bullets:" + std::to_string(left)); }
};

// Calls are noted without any guide effect, so hub tests see when a guide check is due and the
// save stays as the hub left it.
struct FakeGuide : IStateGuideHooks {
    CallLog* log;
    explicit FakeGuide(CallLog* l) : log(l) {}
    void TryCheckTriggerSwitchDish() override { log->Add("guide:switchDish"); }
    void GuideTask() override { log->Add("guide:task"); }
    void OnLandOpened(int landIndex) override { log->Add("guide:land:" + std::to_string(landIndex)); }
    void OnRoomBuilt(RoomType kind) override { log->Add("guide:built:" + std::to_string(static_cast<int>(kind))); }
};

// The authored tables with some sheets replaced by texts.
inline void UseHubTables(std::map<std::string, std::string> replaced = {}) {
    // The map is copied into the source, which is read after this call ends. A replacement stands
    // for the whole sheet: rows missing from its text are not filled in from the authored file.
    StateTables::ReadSheetsFrom([replaced](std::string_view sheet) -> std::optional<std::string> {
        if (auto it = replaced.find(std::string(sheet)); it != replaced.end()) return it->second;
        return state_test::ReadText(std::filesystem::path(SHELTER_SOURCE_DIR) / "content/tables" /
                                    (std::string(sheet) + ".json"));
    });
    GameConst::ResetForTests();
}

// A derived fixture changes the tables by overriding Tables(), and a test then builds the rooms
// and roles it needs on top of this set-up.
class HubTest : public state_test::StateTest {
protected:
    // Declared ahead of the fakes, so it exists before SetUp runs and is still there when TearDown
    // destroys the hub.
    engine::Engine engine;  // the hub's runner, the figures and the test objects live in its scene
    void SetUp() override {
        StateTest::SetUp();
        // Tables() is virtual and is called from SetUp, not from a constructor, so a derived
        // fixture's override is used. It comes before NewGame, so the new game is made from these
        // sheets.
        UseHubTables(Tables());
        GlobalMethod::DestroyInstance();
        NewGame();
        // Follows NewGame because the slots keep addresses inside that game's save.
        map.MirrorSave(*GameDataMgr::Ins());
        auto& h = StateHooks::Get();
        slots.Set(h.roomMap, &map);
        slots.Set(h.roster, &roster);
        // The same object fills this slot and the next two, so all screen calls land in one log.
        slots.Set(h.hubScreens, &screens);
        slots.Set(h.featureScreens, &screens);
        slots.Set(h.battleScreens, &screens);
        slots.Set(h.guide, &guide);
        slots.Set(h.tasks, &tasks);
    }
    void TearDown() override {
        // The manager may not exist in a given test, hence the null check.
        if (auto* stats = RoomProductionStatsMgr::Ins()) stats->ResetForTests();
        GlobalMethod::DestroyInstance();
        StateTest::TearDown();
        // Done last, so constants read from this fixture's replaced sheets do not reach the next
        // test.
        GameConst::ResetForTests();
    }
    virtual std::map<std::string, std::string> Tables() { return {}; }
    static GlobalMethod& H() { return *GlobalMethod::Ins(); }
    static SceneData& Scene() { return *GameDataMgr::Ins()->GetCurSceneData(-1); }
    // Opens lands (1-based) in the chapter's land list.
    static void OpenLands(std::initializer_list<int> ids, RoomTabState st = RoomTabState::RS_unlock) {
        // Land 1 is stored at index 0, so OpenLands({1, 3}) writes entries 0 and 2; ids must start
        // at 1. This sets the save directly, so no guide or screen call is logged for it.
        for (int id : ids) Scene().buildLayoutUnlock[static_cast<std::size_t>(id - 1)] = st;
    }

    // Built with the fixture, so it is in place before SetUp starts.
    engine::Log::Capture logs;
    CallLog log;
    FakeRoomMap map{&log};
    FakeRoster roster{&log};
    FakeScreens screens{&log};
    FakeGuide guide{&log};
    state_test::FakeTasks tasks{&log};
};

}  // namespace hub_test
