// The rule hub's building rules: level rows and the clicked room's cycle figures, cost columns
// and the upgrade refund record, build conditions and caps, the build confirmation, upgrade,
// advance and demolition, the tower actions, the land queries and the feature unlocks.
#include <algorithm>
#include <optional>

#include "engine/core/coroutine.h"
#include "engine/core/log.h"
#include "game/config/game_const.h"
#include "game/config/room_rules.h"
#include "game/config/tables.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_buff_mgr.h"
#include "game/state/global_method.h"
#include "game/state/small_plot_unlock.h"
#include "game/state/state_hooks.h"

namespace game {

namespace {

// Zero-based offset of the last row in a full run of 25. Lookups that use it cut higher levels
// back to this row: big 5 with small 2 gives 27, which becomes 24.
constexpr int kMaxLevelRow = 24;  // 25 rows per kind at most
// Reported by both TowerUpgrade and TowerAdvance, so the two actions count towards the same task.
constexpr int kTaskUpgradeTower = 11;

// The hook can be null, so callers test the returned pointer before they use it.
IStateRoomMapHooks* RoomMap() { return StateHooks::Get().roomMap; }
IStateHubScreenHooks* HubScreens() { return StateHooks::Get().hubScreens; }

// A land under construction already counts as open. The land counts, build caps and last-land
// queries below inherit that, while IsAllLandLayoutUnlock compares with RS_unlock directly and is
// stricter.
bool IsOpen(RoomTabState s) { return s == RoomTabState::RS_unlock || s == RoomTabState::RS_underConst; }

// The first row with the id, or null; unlike the table fronts it never hands out the first row.
template <class Front>
const typename Front::Row* FindById(int id) {
    for (const auto& row : Front::GetArray())
        if (static_cast<int>(row.ID) == id) return &row;
    return nullptr;
}

// Picks the column for a big level and returns a pointer to one of its own arguments, so the lists
// passed in must outlive the result. A level outside 0 to 5 gives null, and the caller decides
// what that means.
template <class List>
auto LevelColumn(const List& c0, const List& c1, const List& c2, const List& c3, const List& c4, const List& c5,
                 int big) -> const List* {
    switch (big) {
        case 0: return &c0;
        case 1: return &c1;
        case 2: return &c2;
        case 3: return &c3;
        case 4: return &c4;
        case 5: return &c5;
        default: return nullptr;
    }
}

// Both parameters are taken by value on purpose: they are kept in the coroutine frame, while
// references could dangle once the routine suspends and the caller returns.
engine::Routine WaitThen(float seconds, std::function<void()> then) {
    co_await engine::WaitForSeconds{seconds};
    then();
}

// Runs `then` after `seconds` of game time on the hub's runner (at once when there is none).
void Later(float seconds, std::function<void()> then) {
    if (GlobalMethodRunner* runner = GlobalMethodRunner::Ins()) {
        runner->StartCoroutine(WaitThen(seconds, std::move(then)));
        return;
    }
    then();
}

}  // namespace

// ---------------------------------------------------------------- level rows

int GlobalMethod::GetCurrentBuildLevelRowIndex(int big, int small) { return big * 5 + small - 1; }

// The row after the current one: big 1, small 2 is at offset 6 and this gives 7. At the end of the
// run it stays on offset 24 instead of stepping past it.
int GlobalMethod::GetUpgradeBuildLevelRowIndex(int big, int small) { return std::min(big * 5 + small, kMaxLevelRow); }

// Finds the row by counting within the kind's own rows, so rowIndex is relative to the first row
// with that ID and not to the table. A negative or too large index, or an unknown kind, logs an
// error and returns null.
const BuildLevel_ExcleField* GlobalMethod::FindBuildLevelRow(int buildID, int rowIndex) {
    if (rowIndex >= 0) {
        int count = 0;
        bool inRun = false;
        for (const auto& row : BuildLevel_ExcleData::GetArray()) {
            if (row.ID == buildID) {
                if (count == rowIndex) return &row;
                ++count;
                inRun = true;
            } else if (inRun) {
                // The search ends with the first run of matching rows, so a kind's rows must stand
                // together in the table and in level order. Rows placed after another kind's would
                // not be reached.
                break;
            }
        }
    }
    engine::Log::Error("表格：BuildLevel 中找不到ID： " + std::to_string(buildID) + " 下标：" + std::to_string(rowIndex));
    return nullptr;
}

const BuildLevel_ExcleField* GlobalMethod::BuildLevelExcleData(int buildID, int bigLev, int SmallLev) {
    return FindBuildLevelRow(buildID, GetCurrentBuildLevelRowIndex(bigLev, SmallLev));
}

// Row of the clicked room, or null without a log entry when no room is clicked or it has no save.
// A level that has no row does log, through FindBuildLevelRow.
const BuildLevel_ExcleField* GlobalMethod::GetClickBuildLevelExcleData() {
    IHubRoom* room = ClickRoom();
    RoomSave* save = room ? room->Save() : nullptr;
    if (!save) return nullptr;
    return FindBuildLevelRow(save->RoomId, std::min(save->level_big * 5 + save->level_small, kMaxLevelRow) - 1);
}

const BuildLevel_ExcleField* GlobalMethod::GetClickBuildLevelExcleData_AddSmall_1() {
    IHubRoom* room = ClickRoom();
    RoomSave* save = room ? room->Save() : nullptr;
    if (!save) return nullptr;
    // The offset is big * 5 + small - 1, as in GetCurrentBuildLevelRowIndex, but capped at the
    // last row. Big 2, small 3 reads offset 12.
    return FindBuildLevelRow(save->RoomId, std::min(save->level_big * 5 + save->level_small - 1, kMaxLevelRow));
}

// Keeps a copy of the explore room's row and looks it up again only when the saved level differs
// from the recorded one. The returned pointer refers to that shared copy, so its contents change
// on a later call after a level change; don't hold on to it as a snapshot.
const BuildLevel_ExcleField* GlobalMethod::GetExploreBuildLevelExcleData() {
    RoomSave* save = GameDataMgr::Ins()->GetExplorRoomSaveData();
    if (!save) return nullptr;
    if (save->level_big != recordBuildLevel_ExcleField_BigLev || save->level_small != recordBuildLevel_ExcleField_SmallLev) {
        const BuildLevel_ExcleField* row =
            BuildLevelExcleData(static_cast<int>(RoomType::explore), save->level_big, save->level_small);
        // A missing row is stored as an empty one and the level is recorded all the same, so the
        // failed search is not repeated on each call. Callers then get a default row, and null
        // only when there is no save.
        exploreLevExcleData = row ? *row : BuildLevel_ExcleField{};
        recordBuildLevel_ExcleField_BigLev = static_cast<short>(save->level_big);
        recordBuildLevel_ExcleField_SmallLev = static_cast<short>(save->level_small);
    }
    return &exploreLevExcleData;
}

const TowerLevel_ExcleField* GlobalMethod::GetClickTowerLevelExcleData_AddSmall_1() {
    IStateTowerHooks* towers = StateHooks::Get().towers;
    TowerSave* save = towers && Picked(clickTower) ? towers->SaveOf(clickTower) : nullptr;
    if (!save) return nullptr;
    int count = 0;
    bool inRun = false;
    for (const auto& row : TowerLevel_ExcleData::GetArray()) {
        if (row.ID == save->id) {
            // Tower levels start at 1, so level 1 is the first row of the tower's run and level 3
            // the third. As with buildings, rows with the same ID must stand together.
            if (count == save->level - 1) return &row;
            ++count;
            inRun = true;
        } else if (inRun) {
            break;
        }
    }
    engine::Log::Error("表格：TowerLevel 中找不到ID： " + std::to_string(save->id));
    return nullptr;
}

// ---------------------------------------------------------------- cycle figures and costs

void GlobalMethod::GetBuildCostTime(float& costTime, const BuildLevel_ExcleField* row) {
    // A null row means the clicked room's current row. If that is missing too, the time is 0, so a
    // caller that divides by it has to check first.
    if (!row) row = GetClickBuildLevelExcleData();
    costTime = row ? GlobalBuffMgr::GetBuffed(BuffEffectType::RoomProduceTimeReduce_103, RoomBuffTarget{row->ID},
                                              row->CostTime)
                   : 0.f;
}

void GlobalMethod::GetBuildOutPutAndCostTime(float& output, float& costTime, const BuildLevel_ExcleField* row) {
    // The row is settled here first so that the time and the output describe the same level.
    if (!row) row = GetClickBuildLevelExcleData();
    GetBuildCostTime(costTime, row);
    if (!row) {
        output = 0.f;
        return;
    }
    // The worker count comes from the clicked room even when the caller passes a row of its own.
    // That lets a different level be shown with the present staff: an OutPutMat of 10 with 3
    // workers is 30 before buffs.
    IHubRoom* room = ClickRoom();
    const int workers = std::max(1, room ? room->CurWorker() : 0);  // an empty room shows one worker's output
    output = GlobalBuffMgr::GetBuffed(BuffEffectType::RoomOutput_101, RoomBuffTarget{row->ID},
                                      static_cast<float>(row->OutPutMat) * static_cast<float>(workers));
}

// Returns a copy of the cost column for the room's big level and hands the table row back through
// costRow. Without a save or a cost row, costRow is null and the list empty. A big level outside 0
// to 5 also gives an empty list, but with costRow set, so test the list as well.
std::vector<float> GlobalMethod::GetBuildMatCountArray(IHubRoom& room, const BuildCost_ExcleField*& costRow) {
    costRow = nullptr;
    RoomSave* save = room.Save();
    if (!save) return {};
    costRow = FindById<BuildCost_ExcleData>(save->RoomId);
    if (!costRow) return {};
    const auto* col = LevelColumn(costRow->Costvalue0, costRow->Costvalue1, costRow->Costvalue2, costRow->Costvalue3,
                                  costRow->Costvalue4, costRow->Costvalue5, save->level_big);
    return col ? *col : std::vector<float>{};
}

namespace {
// The dish ID is used as a one-based position and not searched for: dish 3 is rows[2]. The table
// must therefore stay in ID order without gaps. An ID outside the table logs an error and gives
// null.
const CanteenDish_ExcleField* DishRow(int dishID) {
    const auto& rows = CanteenDish_ExcleData::GetArray();
    if (dishID < 1 || dishID > static_cast<int>(rows.size())) {
        engine::Log::Error("表格：CanteenDish 中下标越界： " + std::to_string(dishID - 1));
        return nullptr;
    }
    return &rows[static_cast<std::size_t>(dishID - 1)];
}
std::vector<int> DishColumn(const CanteenDish_ExcleField& d, int big) {
    const auto* col = LevelColumn(d.Costvalue0, d.Costvalue1, d.Costvalue2, d.Costvalue3, d.Costvalue4, d.Costvalue5, big);
    return col ? *col : std::vector<int>{};
}
}  // namespace

// Uses the dish currently chosen in the save and the given room's big level. A missing save or
// dish, or a level without a column, gives an empty list.
std::vector<int> GlobalMethod::GetCanteenCost(IHubRoom& room) {
    RoomSave* save = room.Save();
    CanteenDishSaveData* dish = GameDataMgr::Ins()->GetCanteenDishSaveData(-1);
    const CanteenDish_ExcleField* row = dish ? DishRow(dish->curID) : nullptr;
    if (!save || !row) return {};
    return DishColumn(*row, save->level_big);
}

std::vector<int> GlobalMethod::GetCanteenCost(int dishID) {
    const CanteenDish_ExcleField* row = DishRow(dishID);
    if (!row) return {};
    IHubRoom* room = ClickRoom();
    RoomSave* save = room ? room->Save() : nullptr;
    // Without a clicked room the costs of big level 0 are returned, so a dish can still be priced.
    const int big = save ? save->level_big : 0;
    // Levels outside 0 to 5 read the top column here.
    return DishColumn(*row, big >= 0 && big <= 5 ? big : 5);
}

namespace {
// Amounts add up per material: 30 and then 20 of the same one are kept as 50. The map's operator[]
// starts a new material at zero, so no separate insert is needed.
void AddCost(std::map<std::int32_t, std::int32_t>& record, int matID, int matCount) { record[matID] += matCount; }
}  // namespace

// Adds to the clicked room's running total and does not take the material from the balance. With
// no clicked room or no save the cost is dropped silently.
void GlobalMethod::RecordBuildCost(int matID, int matCount) {
    IHubRoom* room = ClickRoom();
    if (RoomSave* save = room ? room->Save() : nullptr) AddCost(save->recordUpgradeCostDic, matID, matCount);
}

void GlobalMethod::RecordTowerCost(int matID, int matCount) {
    IStateTowerHooks* towers = StateHooks::Get().towers;
    if (TowerSave* save = towers && Picked(clickTower) ? towers->SaveOf(clickTower) : nullptr)
        AddCost(save->recordUpgradeCostDic, matID, matCount);
}

// For callers that already hold the save and so don't depend on the clicked tower. Unlike the
// other overload, it logs when the save is null.
void GlobalMethod::RecordTowerCost(TowerSave* save, int matID, int matCount) {
    if (!save) {
        engine::Log::Error("BUG");
        return;
    }
    AddCost(save->recordUpgradeCostDic, matID, matCount);
}

// ---------------------------------------------------------------- may it be built, how many

bool GlobalMethod::CheckMeetCondition(const BuildBase_ExcleField& row, short& failIndex) {
    GameDataMgr& mgr = *GameDataMgr::Ins();
    room_rules::BuildConditionInputs in;
    // Finds the best overall level among the unlocked rooms of a kind, on the same scale of five
    // small steps per big level: big 2, small 3 counts as 13. A kind with no unlocked room yields
    // 0.
    in.highestOverallLevel = [&mgr](int kind) {
        int best = 0;
        for (RoomSave* r : mgr.GetUnlockRoomSaveList(-1))
            if (r && r->RoomId == kind) best = std::max(best, 5 * r->level_big + r->level_small);
        return best;
    };
    in.openLands = GetUnlockLandLayoutCount_NoDoorLand();
    // The worker capacity is worked out only when the row has this condition; otherwise 0 is
    // passed.
    in.dormCapacity = row.BuildCond2 != 0 ? Ins()->MaxWorkCount() : 0;
    failIndex = static_cast<short>(room_rules::FirstUnmetBuildCondition(row, in));
    return failIndex == 0;
}

short GlobalMethod::GetMaxBuildCount(const BuildBase_ExcleField& row) {
    // With only the door's land open the cap is the first entry.
    return static_cast<short>(room_rules::BuildCap(row, GetUnlockLandLayoutCount_NoDoorLand()));
}

bool GlobalMethod::ConfirmBuild(int buildID, bool openBySelectPanel) {
    // The asked ID travels along with the row because the table front can hand out its first row
    // for an unknown ID. The other overload compares the two and refuses a mismatch.
    return ConfirmBuild(BuildBase_ExcleData::GetDataByID(buildID), openBySelectPanel, buildID);
}

bool GlobalMethod::ConfirmBuild(const BuildBase_ExcleField& row, bool openBySelectPanel, int askedKind) {
    if (row.ID != askedKind) {
        engine::Log::Error("ConfirmBuild: BuildBase has no row for kind " + std::to_string(askedKind) +
                           " (got row " + std::to_string(row.ID) + "); nothing is built");
        return false;
    }
    IStateRoomMapHooks* map = RoomMap();
    // These checks come before any change, so a refused build leaves the plot, the open list and
    // the unlock record as they were.
    if (!Picked(waitUnlock) || !map) {
        engine::Log::Error("ConfirmBuild: no waiting plot is selected");
        return false;
    }
    // Building spends nothing here: the confirmation screen checks the materials beforehand.
    map->ClickWaitUnlock(waitUnlock, row.ID);
    if (openBySelectPanel)
        if (auto* screens = StateHooks::Get().featureScreens.get()) screens->HideBuildListQuietly();
    // Types are one-based, so type 1 is kept in slot 0, and type 0 has no record. The stored order
    // is only ever raised: with 4 recorded, building something of order 2 leaves 4. A missing
    // scene or slot skips the record, but the build still counts as done.
    if (row.BuildType != 0) {
        SceneData* scene = HubScene();
        const int slot = row.BuildType - 1;
        if (scene && slot >= 0 && slot < static_cast<int>(scene->buildTypeRecordUnlockOrder.size())) {
            auto& order = scene->buildTypeRecordUnlockOrder[static_cast<std::size_t>(slot)];
            if (order < row.BuildUnlock) order = row.BuildUnlock;
        }
    }
    return true;
}

// ---------------------------------------------------------------- upgrade, advance, demolish

void GlobalMethod::OnBuildUpgrade() {
    IHubRoom* room = ClickRoom();
    RoomSave* save = room ? room->Save() : nullptr;
    if (!save) return;
    // The save is raised before the map hook runs, so whatever reads the level from there on sees
    // the new one. Nothing here checks a cost or a level limit; that is up to the caller.
    save->level_small += 1;
    if (IStateRoomMapHooks* map = RoomMap()) map->UpRoomLevel(*room);
    if (IStateHubScreenHooks* s = HubScreens()) s->MarkLongDisDirty(*room);
}

void GlobalMethod::OnBuildAdvance() {
    IHubRoom* room = ClickRoom();
    RoomSave* save = room ? room->Save() : nullptr;
    if (!save) return;
    save->level_big += 1;
    // Resetting small to 0 keeps the flattened level continuous: 0/4 is row offset 3 and 1/0 is
    // offset 4.
    save->level_small = 0;
    // The room itself advances only while its workstations fit the kind's maximum; the level
    // changes either way.
    const BuildBase_ExcleField* base = FindById<BuildBase_ExcleData>(save->RoomId);
    // A dorm's workstations count double against the maximum, so 3 stations compare as 6, while in
    // other kinds they compare as 3.
    const int stations = save->curWorkstation * (room->Kind() == RoomType::dorm ? 2 : 1);
    if (base && stations <= base->MaxWorkerNumber)
        if (IStateRoomMapHooks* map = RoomMap()) map->OnBuildAdvance(*room);
    // The level has already been raised here, so a canteen going from big level 0 to 1 does not
    // trigger the guide, and going from 1 to 2 does.
    if (room->Kind() == RoomType::canteen && save->level_big > 1)
        if (auto* guide = StateHooks::Get().guide.get()) guide->TryCheckTriggerSwitchDish();
    if (IStateHubScreenHooks* s = HubScreens()) s->MarkLongDisDirty(*room);
}

void GlobalMethod::OnBuildDelete() {
    IHubRoom* room = ClickRoom();
    if (!room) return;
    if (IStateRoomMapHooks* map = RoomMap()) map->OnBuildDelete(*room);
}

// ---------------------------------------------------------------- towers

void GlobalMethod::TowerUnlock(int id) {
    auto& hooks = StateHooks::Get();
    if (Picked(towerWaitUnlock) && hooks.towers) hooks.towers->BuildTower(towerWaitUnlock, id);
    if (hooks.analytics) hooks.analytics->TowerBuilt(id);
}

void GlobalMethod::TowerUpgrade() {
    auto& hooks = StateHooks::Get();
    if (Picked(clickTower) && hooks.towers) hooks.towers->UpgradeTower(clickTower);
    if (hooks.tasks) hooks.tasks->SetTaskData(kTaskUpgradeTower, 0);
}

void GlobalMethod::TowerAdvance(int newId) {
    auto& hooks = StateHooks::Get();
    if (Picked(clickTower) && hooks.towers) {
        if (TowerSave* save = hooks.towers->SaveOf(clickTower)) {
            // The save gets its new ID and level before the tower hook runs. Level 1 selects the
            // first row of the new ID's run in GetClickTowerLevelExcleData_AddSmall_1; keeping the
            // old level could point past that run.
            save->level = 1;
            save->id = newId;
        }
        hooks.towers->AdvanceTower(clickTower, newId);
    }
    if (hooks.tasks) hooks.tasks->SetTaskData(kTaskUpgradeTower, 0);
    if (hooks.analytics) hooks.analytics->TowerAdvanced(newId);
}

void GlobalMethod::TowerDelete() {
    auto& hooks = StateHooks::Get();
    if (Picked(clickTower) && hooks.towers) hooks.towers->RemoveTower(clickTower);
}

// ---------------------------------------------------------------- lands

namespace {
const std::array<RoomTabState, kLandCount>* Lands() { return GameDataMgr::Ins()->GetBuildLayoutState(-1); }
// Land IDs are one-based and the state array is zero-based. An ID out of range or a missing state
// array reads as closed, so callers may pass unchecked IDs.
bool LandOpen(int landId) {
    const auto* lands = Lands();
    return lands && landId >= 1 && landId <= kLandCount && IsOpen((*lands)[static_cast<std::size_t>(landId - 1)]);
}
// Position in LandIdByUnlockSeq of the last opened land, walking from the end.
std::optional<std::size_t> LastOpenSeqPos() {
    const auto& seq = GlobalMethod::LandIdByUnlockSeq;
    // The index is unsigned, so it is tested before it is lowered. A plain i >= 0 test would never
    // fail, and this form also copes with an empty sequence.
    for (std::size_t i = seq.size(); i-- > 0;)
        if (LandOpen(seq[i])) return i;
    return std::nullopt;
}
}  // namespace

int GlobalMethod::GetUnlockLandLayoutCount() {
    const auto* lands = Lands();
    if (!lands) return 0;
    return static_cast<int>(std::count_if(lands->begin(), lands->end(), IsOpen));
}

// Takes one off for the door's land: 4 open lands give 3. The floor at 0 covers missing land data,
// where the count is 0 and the result would be -1.
int GlobalMethod::GetUnlockLandLayoutCount_NoDoorLand() { return std::max(0, GetUnlockLandLayoutCount() - 1); }

bool GlobalMethod::IsLandLayoutUnlock(int id) { return LandOpen(id); }

int GlobalMethod::GetLastUnlockedLandId() {
    auto pos = LastOpenSeqPos();
    // Falls back to land 1 when no land in the sequence is open.
    return pos ? LandIdByUnlockSeq[*pos] : 1;
}

int GlobalMethod::GetLastUnlockedLandLayoutPosIndex() {
    auto pos = LastOpenSeqPos();
    // The position found in LandIdByUnlockSeq is used to index LandLayoutPosUnlockOrder, so the
    // two arrays must keep the same order and length.
    return pos ? LandLayoutPosUnlockOrder[*pos] : 0;
}

RoomLayout GlobalMethod::GetLastUnlockedSmallPlotInLand(int landId) {
    static constexpr int kDoorPlots[] = {1, 2};
    std::span<const int> order;
    // The door's land has its own fixed plot order here; the other lands take theirs from
    // SmallPlotUnlock, and an empty order ends in RL_None.
    if (landId == 1) order = kDoorPlots;
    else order = SmallPlotUnlock::GetSmallPlotUnlockOrder(landId);
    if (order.empty()) return RoomLayout::RL_None;
    GameDataMgr& mgr = *GameDataMgr::Ins();
    RoomLayout last = RoomLayout::RL_None;
    for (int plot : order) {
        // Plot keys are the land times ten plus the plot, so land 3, plot 2 is 32. Plot numbers
        // must stay below 10, or the key would run into the next land's.
        const auto key = static_cast<RoomLayout>(landId * 10 + plot);
        BuildingSave* save = mgr.GetRoomTabSave(key, -1);
        // The loop does not stop at a locked plot, so the result is the open plot furthest along
        // the order, even if an earlier one is still closed.
        if (save && save->tabState != RoomTabState::RS_lock && save->tabState != RoomTabState::RS_pendingUnlock) last = key;
    }
    return last;
}

// Judges by one land, the last one in landLayoutOrder whose state is RS_unlock. True means that
// this land has no pending small plot. When one is pending, the result is false and position is
// where that plot lies. When there is no such land, the result is false and position stays at
// zero.
bool GlobalMethod::IsAllLandLayoutUnlock(glm::vec3& position) {
    position = glm::vec3(0.f);
    const auto* lands = Lands();
    if (!lands) return false;
    int land = 0;
    for (std::size_t i = landLayoutOrder.size(); i-- > 0;) {
        const int id = landLayoutOrder[i];
        // This index has no range check, so landLayoutOrder may hold only IDs from 1 to
        // kLandCount.
        if ((*lands)[static_cast<std::size_t>(id - 1)] == RoomTabState::RS_unlock) {
            land = id;
            break;
        }
    }
    if (land == 0) return false;
    IStateChapterMapHooks* chapter = StateHooks::Get().chapterMap;
    const RoomLayout pending = chapter ? chapter->GetPendingSmallPlotLayout(land) : RoomLayout::RL_None;
    if (pending != RoomLayout::RL_None) {
        const int key = static_cast<int>(pending);
        // Splits the key back into its parts: 32 is land 3, plot 2.
        position = GetSmallLandPosition(key / 10, key % 10);
        return false;
    }
    if (chapter) position = chapter->GetCurShowBuildPlotWorldPostion();
    return true;
}

engine::GameObject* GlobalMethod::GetLandLayoutObject(int id) {
    IStateChapterMapHooks* chapter = StateHooks::Get().chapterMap;
    return chapter ? chapter->LandLayoutObject(id - 1) : nullptr;
}

// Searches the map's slots for the key. The zero vector stands for "not found", so a caller cannot
// tell it from a slot at the origin.
glm::vec3 GlobalMethod::GetSmallLandPosition(int id, int index) {
    const auto key = static_cast<RoomLayout>(id * 10 + index);
    if (IStateRoomMapHooks* map = RoomMap())
        for (int i = 0, n = map->SlotCount(); i < n; ++i)
            if (IHubSlot* slot = map->SlotAt(i); slot && slot->Layout() == key) return slot->WorldPosition();
    return glm::vec3(0.f);
}

// ---------------------------------------------------------------- guide costs and feature unlocks

void GlobalMethod::AccumulateUpgradeMatsForGuide(int roomId, int startBig, int startSmall, int clickCount,
                                                 std::vector<int>& matIds, std::vector<int>& matCounts) {
    int big = startBig;
    int small = startSmall;
    for (int step = 0; step < clickCount; ++step) {
        const BuildLevel_ExcleField* row = FindBuildLevelRow(roomId, GetCurrentBuildLevelRowIndex(big, small));
        // Running out of rows ends the sum early, and what was added so far stays in the lists.
        if (!row) return;
        for (std::size_t j = 0; j < row->UpgradeMat.size() && j < row->UpMatCount.size(); ++j) {
            const int mat = row->UpgradeMat[j];
            // Material 0 marks an unused entry in the row.
            if (mat == 0) continue;
            auto it = std::find(matIds.begin(), matIds.end(), mat);
            if (it != matIds.end() && static_cast<std::size_t>(it - matIds.begin()) < matCounts.size()) {
                matCounts[static_cast<std::size_t>(it - matIds.begin())] += row->UpMatCount[j];
            } else {
                matIds.push_back(mat);
                matCounts.push_back(row->UpMatCount[j]);
            }
        }
        // Small level 4 is the last step, so the next click is the advance to the following big
        // level at small 0, just as OnBuildAdvance sets it.
        if (small == 4) {
            ++big;
            small = 0;
        } else {
            ++small;
        }
    }
}

void GlobalMethod::CheckSystemUnlock(int baseLevel) {
    CheckSystemUnlock(baseLevel, SystemUnlockType::Tech);
    // Heroes depend on the number of open lands, while the other two depend on the base level.
    CheckSystemUnlock(GetUnlockLandLayoutCount_NoDoorLand(), SystemUnlockType::Hero);
    CheckSystemUnlock(baseLevel, SystemUnlockType::Manager);
}

// Unlocks one feature when value reaches its threshold and remembers that in the save. With a
// threshold of 3, a value of 2 does nothing, 3 unlocks and announces, and later calls return at
// the stored flag.
void GlobalMethod::CheckSystemUnlock(int value, SystemUnlockType type) {
    const auto& c = *GameConst::Ins();
    int threshold = 0;
    switch (type) {
        case SystemUnlockType::Tech: threshold = c.SystemUnlcokTech; break;
        case SystemUnlockType::Manager: threshold = c.SystemUnlcokMgr; break;
        case SystemUnlockType::Hero: threshold = c.SystemUnlcokHero; break;
        default: break;
    }
    if (value < threshold) return;
    GameDataMgr& mgr = *GameDataMgr::Ins();
    const auto slot = static_cast<std::size_t>(type);
    // Without save data or a slot for the type this is null. The unlock then still goes ahead but
    // cannot be remembered, so a later call repeats it.
    bool* announced = mgr.data && slot < mgr.data->systemUnlock.size() ? &mgr.data->systemUnlock[slot] : nullptr;
    if (announced && *announced) return;
    if (IStateHubScreenHooks* s = HubScreens()) s->SetSystemUnlock_UI(type, true);
    // The flag is set before the announcement opens, so a check made while it is being shown
    // returns early.
    if (announced) *announced = true;
    // A threshold of 0 means open from the start: the button is enabled but no announcement is
    // shown.
    if (threshold != 0) {
        if (auto* screens = StateHooks::Get().featureScreens.get()) screens->ShowSystemUnlock(type, {});
        else if (UIMgr* ui = UIMgr::Ins()) ui->ShowUIByName("SystemUnlock_Panel");
    }
}

void GlobalMethod::LaterCheckSystemUnlock() {
    // The base level is read when the delay ends and not when it is set up, so a level gained in
    // between counts.
    Later(1.f, [] { Ins()->CheckSystemUnlock(GameDataMgr::Ins()->GetBaseLevel()); });
}

void GlobalMethod::LaterShowBaseLevUpPanel(float seconds) {
    Later(seconds, [] {
        if (UIMgr* ui = UIMgr::Ins()) ui->ShowUIByName("BaseLevelUp_Panel");
    });
}

void GlobalMethod::ShowTaskGuide() {
    if (TaskSaveData* tasks = GameDataMgr::Ins()->GetTaskSaveData(-1)) tasks->isSystemUnlock = true;
    if (IStateHubScreenHooks* s = HubScreens()) s->FlashTaskButton();
    // The callback captures nothing and looks the guide up when it runs, so the screen may keep it
    // after this function returns. The fallback panel is opened by name and is not given the
    // callback.
    auto guideTask = [] {
        if (auto* guide = StateHooks::Get().guide.get()) guide->GuideTask();
    };
    if (auto* screens = StateHooks::Get().featureScreens.get()) screens->ShowSystemUnlock(SystemUnlockType::Task, guideTask);
    else if (UIMgr* ui = UIMgr::Ins()) ui->ShowUIByName("SystemUnlock_Panel");
}

}  // namespace game
