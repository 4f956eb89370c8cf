/*
 * Holds the slots of a chapter with the lists of standing rooms and construction sites, and
 * answers the hub, the state code and the clock from them. OnInit comes first: it finds the slots
 * under the manager's lands, numbers them, publishes the manager in the hooks and lets the slots
 * spawn their objects. Slots report back through AddRoomDic, RemoveRoomFromDic and the
 * construction list methods, so the lists follow what is shown. Work done elsewhere goes through
 * forwards(), where unset entries are passed over. OnChapterExit withdraws the hooks again.
 */
#include "game/base/building_mgr.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/base/building_item.h"
#include "game/base/room_base.h"
#include "game/base/wait_unlock.h"
#include "game/config/tables.h"
#include "game/state/game_data.h"
#include "game/state/game_data_mgr.h"

namespace game {

namespace {
// A function-local static is built at its first use, so it is ready whatever the start-up order of
// other files.
engine::Ref<BuildingMgr>& Current() {
    static engine::Ref<BuildingMgr> current;
    return current;
}
// GetRooms returns a reference, so a kind without rooms needs a list that outlives the call.
const std::vector<engine::Ref<RoomBase>>& NoRooms() {
    static const std::vector<engine::Ref<RoomBase>> none;
    return none;
}
const BuildBase_ExcleField* FindBuildBase(int roomId) {
    for (const auto& row : BuildBase_ExcleData::GetArray())
        if (row.ID == roomId) return &row;
    return nullptr;
}
}  // namespace

BuildingMgr::Forwards& BuildingMgr::forwards() {
    static Forwards f;
    return f;
}
FnSeam<void(BuildingItem*)>& BuildingMgr::unlockFollowUps() {
    static FnSeam<void(BuildingItem*)> fn{"BuildingMgr::unlockFollowUps"};
    return fn;
}

BuildingMgr* BuildingMgr::InsIfExists() { return Current().get(); }
void BuildingMgr::Awake() {
    // The first manager to awake stays current; OnInit later takes the place without asking.
    if (!Current()) Current() = this;
}
// Leaving the chapter and being destroyed share one clean-up. It may run twice, as each hook is
// let go only while it still points here.
void BuildingMgr::OnDestroy() { OnChapterExit(); }

// The slots when the scene gives the manager no land children (tests, tools): the lands in rows
// 6 units apart over the ground, each land's plots 6 units apart and centred, as in Chapter_1.
void BuildingMgr::MakeDefaultGrid() {
    engine::Transform* root = transform();
    for (int land = 0; land < kLandCount; ++land) {
        engine::GameObject* l = engine::GameObject::Create(fmt::format("Land_{0}", land + 1), root);
        l->transform()->SetLocalPosition({0.f, 0.f, -18.f + 6.f * static_cast<float>(land)});
        // Centres the row on the land: 3 plots start at -6 and stand at -6, 0 and 6, while a
        // single plot stands at 0.
        const float first = -3.f * static_cast<float>(kPlotsPerLand[land] - 1);
        for (int plot = 0; plot < kPlotsPerLand[land]; ++plot) {
            engine::GameObject* p = engine::GameObject::Create(fmt::format("Plot_{0}_{1}", land + 1, plot + 1), l->transform());
            p->SetLayer(7);
            p->transform()->SetLocalPosition({first + 6.f * static_cast<float>(plot), 0.f, 0.f});
        }
    }
}

// Collects the slots by position in the hierarchy: the order of the lands and of the plots below
// them becomes the slot number in OnInit, so reordering the scene's children moves saves to other
// plots.
void BuildingMgr::InitGetRoomItem() {
    buildingItem.clear();
    engine::Transform* root = transform();
    if (root->childCount() == 0) MakeDefaultGrid();
    for (engine::Transform* land : root->children()) {
        std::vector<engine::Ref<BuildingItem>> row;
        for (engine::Transform* plot : land->children()) {
            BuildingItem* item = plot->GetComponent<BuildingItem>();
            if (!item) item = plot->gameObject()->AddComponent<BuildingItem>();
            plot->SetLocalScale(glm::vec3(1.f));
            row.push_back(item);
        }
        buildingItem.push_back(std::move(row));
    }
}

void BuildingMgr::OnInit() {
    // Set before any slot is initialised, because a room that spawns then registers itself through
    // InsIfExists.
    Current() = this;
    BuildBaseTrim::TrimUnlockArrays();  // once per chapter start (trimming twice changes nothing)
    // The slots are collected once and kept over chapter exits; the lists derived from them are
    // rebuilt below on every call.
    if (buildingItem.empty()) InitGetRoomItem();
    buildingItemDic.clear();
    buildingItemList.clear();
    allRoom.clear();
    recordRoom.clear();
    roomDic.clear();
    roomTabSaveList.clear();
    underConstBuildItems.clear();
    RoomBase::ClearWaitMaterialRegistry();
    // Stores the addresses of the game state's own entries, not copies, so the pointers are good
    // only while those entries stay where they are.
    if (auto* saves = GameDataMgr::Ins()->GetRoomTabSaveList())
        for (auto& [key, save] : *saves) roomTabSaveList[key] = &save;

    StateHooks::Get().buildings = this;
    StateHooks::Get().roomMap = this;
    ClockHooks::Get().base = this;

    for (std::size_t i = 0; i < buildingItem.size(); ++i)
        for (std::size_t j = 0; j < buildingItem[i].size(); ++j) {
            // Builds the land and plot digits from zero-based indices: i 0, j 0 gives 11, and i 2,
            // j 1 gives 32. This holds for up to 9 plots a land; a tenth would carry into the next
            // land's digits.
            const auto key = static_cast<RoomLayout>(10 * static_cast<int>(i) + static_cast<int>(j) + 11);
            buildingItemDic[key] = buildingItem[i][j];
            buildingItemList.push_back(buildingItem[i][j]);
        }
    // A separate pass after the map is filled, so that GetItem already finds every slot while the
    // first ones spawn.
    for (auto& [key, item] : buildingItemDic)
        if (item) item->OnInit(key);
    // Puts sites restored from the save back on the list, which otherwise gains entries through
    // ConstructionRoom. The state alone is not enough: a room id above 0 must be there too.
    for (auto& item : buildingItemList)
        if (item && item->buildingSave && item->buildingSave->tabState == RoomTabState::RS_underConst &&
            item->buildingSave->ConstRoomId > 0)
            AddUnderConstBuildingItem(item.get());
    // Starts at land 2 and leaves the first land out. Lands count from 1 and the array from 0,
    // hence the index land - 1.
    if (auto* lands = GameDataMgr::Ins()->GetBuildLayoutState())
        for (int land = 2; land <= kLandCount; ++land)
            if ((*lands)[land - 1] == RoomTabState::RS_unlock && forwards().trySetNextSmallPlotPending)
                forwards().trySetNextSmallPlotPending(land);
    if (forwards().refreshLandStates) forwards().refreshLandStates();
    engine::Log::Info(fmt::format("BuildingMgr: {0} slots, {1} rooms, {2} under construction",
                                  buildingItemList.size(), allRoom.size(), underConstBuildItems.size()));
}

// The comparisons keep a manager that leaves late from clearing the hooks of one that has already
// taken over.
void BuildingMgr::OnChapterExit() {
    if (StateHooks::Get().buildings == this) StateHooks::Get().buildings = nullptr;
    if (StateHooks::Get().roomMap == this) StateHooks::Get().roomMap = nullptr;
    if (ClockHooks::Get().base == this) ClockHooks::Get().base = nullptr;
    if (Current().get() == this) Current() = nullptr;
    roomDic.clear();
    allRoom.clear();
    underConstBuildItems.clear();
    RoomBase::ClearWaitMaterialRegistry();
}

// Null both for an unknown key and for a slot object that no longer exists.
BuildingItem* BuildingMgr::GetItem(RoomLayout key) const {
    auto it = buildingItemDic.find(key);
    return it == buildingItemDic.end() ? nullptr : it->second.get();
}

// The reference points into the map. Do not keep it while rooms are removed, since
// RemoveRoomFromDic erases the entry with its last room.
const std::vector<engine::Ref<RoomBase>>& BuildingMgr::GetRooms(RoomType kind) const {
    auto it = roomDic.find(kind);
    return it == roomDic.end() ? NoRooms() : it->second;
}

// Files the room under the id in its save, whereas RemoveRoomFromDic searches under roomType; the
// two must agree for the room to leave its list. Adding the same room twice changes nothing.
void BuildingMgr::AddRoomDic(BuildingItem* item) {
    if (!item || !item->room || !item->roomSave()) return;
    const auto kind = static_cast<RoomType>(item->roomSave()->RoomId);
    auto& list = roomDic[kind];
    // Drops dead references from the back, so an erase shifts only entries that were already
    // looked at.
    for (std::size_t i = list.size(); i-- > 0;)
        if (!list[i]) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    RoomBase* rb = item->room.get();
    if (std::find(list.begin(), list.end(), rb) == list.end()) list.push_back(rb);
    if (std::find(allRoom.begin(), allRoom.end(), rb) == allRoom.end()) allRoom.push_back(rb);
}

void BuildingMgr::RemoveRoomFromDic(RoomBase* rb) {
    if (!rb) return;
    auto it = roomDic.find(rb->roomType);
    if (it != roomDic.end()) {
        auto& list = it->second;
        list.erase(std::remove(list.begin(), list.end(), rb), list.end());
        // An empty entry may not stay behind: HasMedicalRoom and HasBar ask whether the key
        // exists, not how many rooms it holds.
        if (list.empty()) roomDic.erase(it);
    }
    allRoom.erase(std::remove(allRoom.begin(), allRoom.end(), rb), allRoom.end());
}

void BuildingMgr::AddUnderConstBuildingItem(BuildingItem* item) { underConstBuildItems.push_back(item); }

// Takes off one entry; a slot that is not listed is ignored, so UnlockRoom may call this for any
// slot.
void BuildingMgr::RemoveUnderConstBuildingItem(BuildingItem* item) {
    auto it = std::find(underConstBuildItems.begin(), underConstBuildItems.end(), item);
    if (it != underConstBuildItems.end()) underConstBuildItems.erase(it);
}

bool BuildingMgr::IsRoomIdUnderConst(int roomId) const {
    for (auto& item : underConstBuildItems)
        if (item && item->buildingSave && item->buildingSave->ConstRoomId == roomId) return true;
    return false;
}

bool BuildingMgr::TryGetUnderConstBuildPosition(int roomId, glm::vec3& position) const {
    for (auto& item : underConstBuildItems)
        if (item && item->buildingSave && item->buildingSave->ConstRoomId == roomId) {
            position = item->transform()->position();
            return true;
        }
    // The origin is only a filler here. It could also be a real place, so callers have to go by
    // the returned flag.
    position = glm::vec3(0.f);
    return false;
}

// Starts construction of a room and records it as unlocked for the scene; the finished room comes
// later through BuildingItem::UnlockRoom. Without scene data the construction still goes ahead.
void BuildingMgr::UnlockRoom(BuildingItem* item, int roomID) {
    if (!item) return;
    item->ConstructionRoom(roomID);
    if (SceneData* scene = GameDataMgr::Ins()->GetCurSceneData()) {
        const auto kind = static_cast<RoomType>(roomID);
        // The list holds each kind once, so building a second room of a kind adds nothing.
        if (std::find(scene->unlockRoomId.begin(), scene->unlockRoomId.end(), kind) == scene->unlockRoomId.end())
            scene->unlockRoomId.push_back(kind);
        if (const BuildBase_ExcleField* row = FindBuildBase(roomID)) {
            const int type = row->BuildType;
            auto& order = scene->buildTypeRecordUnlockOrder;
            // Type 3 uses index 2, and types outside 1 to the list's size are skipped. The value
            // only rises: with 2 stored, a row with BuildUnlock 4 makes it 4, and a later row with
            // 3 leaves it at 4.
            if (type > 0 && static_cast<int>(order.size()) >= type && order[type - 1] < row->BuildUnlock)
                order[type - 1] = row->BuildUnlock;
        }
    }
    const RoomLayout key = item->roomLayout;
    // The two door plots are a pair: building on one opens the other, provided it is still locked.
    // One that is already waiting, under construction or built is left alone.
    if (key == RoomLayout::RL_1_1 || key == RoomLayout::RL_1_2) {
        BuildingItem* other = GetItem(key == RoomLayout::RL_1_1 ? RoomLayout::RL_1_2 : RoomLayout::RL_1_1);
        if (other && other->buildingSave && other->buildingSave->tabState == RoomTabState::RS_lock)
            other->SetBuildingState(RoomTabState::RS_waitUnlock);
    }
}

void BuildingMgr::OnAssartComplete(RoomLayout) {}

void BuildingMgr::UpRoomLevel(RoomBase* room) {
    if (room) room->UpRoomLevel();
}

bool BuildingMgr::OnBuildAdvance(RoomBase* room) { return room && room->OnBuildAdvance(); }

// ---- state hooks ----
void BuildingMgr::ResumeWeaponWorkersWaitingOnBulletCap() {
    // An unset forward makes the call do nothing; the other void forwards below behave the same
    // way.
    if (forwards().resumeWeaponWorkersWaitingOnBulletCap) forwards().resumeWeaponWorkersWaitingOnBulletCap();
}
void BuildingMgr::StopWeaponWorkersAtBulletCap() {
    if (forwards().stopWeaponWorkersAtBulletCap) forwards().stopWeaponWorkersAtBulletCap();
}
void BuildingMgr::TryResumeWaitingRolesByResource(ResType id) { RoomBase::TryResumeWaitingRolesByResource(id); }
void BuildingMgr::UnlockBuildLayout(int index) {
    if (forwards().unlockBuildLayout) forwards().unlockBuildLayout(index);
}
void BuildingMgr::RefreshSmallPlotLockUI() {
    if (forwards().refreshSmallPlotLockUI) forwards().refreshSmallPlotLockUI();
}

// ---- clock hooks ----
void BuildingMgr::SetRoomsBrightness(float b) {
    // The list can hold references to rooms that are gone, hence the test on each.
    for (auto& r : allRoom)
        if (r) r->SetBrightnessByTimeState(b);
}
void BuildingMgr::SetPlotsBrightness(float) {
    // Waiting plots and construction sites listen to the clock's brightness themselves.
}
void BuildingMgr::SetMapBrightness(float b, float field) {
    if (forwards().setMapBrightness) forwards().setMapBrightness(b, field);
}
void BuildingMgr::RefreshDoorLamps(float b) {
    if (forwards().refreshDoorLamps) forwards().refreshDoorLamps(b);
}
void BuildingMgr::RefreshShelterDoorAnimator(DayTime segment) {
    if (forwards().refreshShelterDoorAnimator) forwards().refreshShelterDoorAnimator(segment);
}
bool BuildingMgr::HasMedicalRoom() { return roomDic.count(RoomType::medical_room) > 0; }
bool BuildingMgr::HasBar() { return roomDic.count(RoomType::bar) > 0; }
int BuildingMgr::CanteenStoredFood(int canteenKey) {
    // With no forward set the canteen counts as empty, and the reserved count below is 0 as well.
    return forwards().canteenStoredFood ? forwards().canteenStoredFood(canteenKey) : 0;
}
int BuildingMgr::CountFoodReserved(int canteenKey) {
    return forwards().countFoodReserved ? forwards().countFoodReserved(canteenKey) : 0;
}

// ---- the room map as the hub sees it ----
namespace {
// Null when the hub's room is not a RoomBase. The result is a pointer, so the calls below reach
// the overloads taking pointers and do not call themselves.
RoomBase* AsRoom(IHubRoom& room) { return dynamic_cast<RoomBase*>(&room); }
}  // namespace

IHubSlot* BuildingMgr::SlotAt(int index) {
    // Indices from the hub are checked against the list, and an index in range can still give null
    // when that slot's object is gone.
    if (index < 0 || index >= static_cast<int>(buildingItemList.size())) return nullptr;
    return buildingItemList[static_cast<std::size_t>(index)].get();
}
IHubRoom* BuildingMgr::RoomAt(int index) {
    if (index < 0 || index >= static_cast<int>(allRoom.size())) return nullptr;
    return allRoom[static_cast<std::size_t>(index)].get();
}
IHubRoom* BuildingMgr::RoomOf(RoomType kind, int index) {
    // A kind without rooms yields the shared empty list, so even index 0 is refused by the range
    // check.
    const auto& list = GetRooms(kind);
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}
void BuildingMgr::UpRoomLevel(IHubRoom& room) { UpRoomLevel(AsRoom(room)); }
void BuildingMgr::OnBuildAdvance(IHubRoom& room) { (void)OnBuildAdvance(AsRoom(room)); }
void BuildingMgr::OnBuildDelete(IHubRoom& room) { OnBuildDelete(AsRoom(room)); }
void BuildingMgr::ClickWaitUnlock(const engine::Ref<WaitUnlock>& plot, int buildId) {
    if (WaitUnlock* w = plot.get()) w->Click(buildId);
}
// The hub's staffing buttons go to the staffing members (building_mgr_staffing.cpp).
AddWorkerFailReason BuildingMgr::AddEmployee(IHubRoom& room) { return AddEmployee(static_cast<IWorkRoom*>(AsRoom(room))); }
// The cast selects the overload for IWorkRoom; a null from AsRoom stays null through it.
void BuildingMgr::DismissEmployee(IHubRoom& room) { DismissEmployee(static_cast<IWorkRoom*>(AsRoom(room))); }
void BuildingMgr::DismissTowerEmployee(const engine::Ref<Tower>& tower) {
    if (forwards().dismissTowerEmployee) forwards().dismissTowerEmployee(tower);
}

// The slots of this file join the registry's list at start-up, not at their first use.
[[maybe_unused]] static const bool kSlotsListed = ((void)BuildingMgr::unlockFollowUps(), (void)BuildingMgr::forwards(), true);

}  // namespace game
