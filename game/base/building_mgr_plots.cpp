// BuildingMgr, plots area: the small-plot turns of the opened lands and demolition.
#include <fmt/format.h>

#include "engine/core/log.h"
#include "game/base/building_item.h"
#include "game/base/building_mgr.h"
#include "game/base/chapter_map_controller.h"
#include "game/base/room_base.h"
#include "game/base/room_state_assart.h"
#include "game/framework/l10n/transtion_mgr.h"
#include "game/state/game_data.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_method.h"
#include "game/state/room_save.h"
#include "game/state/small_plot_unlock.h"
#include "game/state/state_hooks.h"

namespace game {

namespace {
bool LandInRange(int landId) { return landId >= 2 && landId <= 7; }
void Tip(int line) { GlobalMethod::Ins().ShowTips(TranstionMgr::GetTranstion(2, line)); }
constexpr int kDormRoomId = 2;
constexpr int kCanteenRoomId = 1;
}  // namespace

std::span<const int> BuildingMgr::GetSmallPlotUnlockOrder(int landId) { return SmallPlotUnlock::GetSmallPlotUnlockOrder(landId); }

RoomLayout BuildingMgr::GetPendingSmallPlotLayout(int landId) const {
    if (!LandInRange(landId)) return RoomLayout::RL_None;
    SceneData* s = GameDataMgr::Ins()->GetCurSceneData();
    if (!s) return RoomLayout::RL_None;
    for (const auto& [key, save] : s->roomTabSave)
        if (static_cast<int>(key) / 10 == landId && save.tabState == RoomTabState::RS_pendingUnlock) return key;
    return RoomLayout::RL_None;
}

bool BuildingMgr::HasAnyPendingSmallPlotInUnlockedLands() const {
    SceneData* s = GameDataMgr::Ins()->GetCurSceneData();
    if (!s) return false;
    for (std::size_t i = 0; i < s->buildLayoutUnlock.size(); ++i)
        if (s->buildLayoutUnlock[i] == RoomTabState::RS_unlock &&
            GetPendingSmallPlotLayout(static_cast<int>(i) + 1) != RoomLayout::RL_None)
            return true;
    return false;
}

void BuildingMgr::TrySetNextSmallPlotPending(int landId) {
    if (!LandInRange(landId)) return;
    if (const RoomLayout pending = GetPendingSmallPlotLayout(landId); pending != RoomLayout::RL_None) {
        engine::Log::Info(fmt::format("[AssartUI] Pending already exists land={0} layout={1}", landId, static_cast<int>(pending)));
        return;
    }
    const auto order = GetSmallPlotUnlockOrder(landId);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto key = static_cast<RoomLayout>(landId * 10 + order[i]);
        BuildingItem* slot = GetItem(key);
        if (!slot || !slot->buildingSave || slot->buildingSave->tabState != RoomTabState::RS_lock) continue;
        engine::Log::Info(fmt::format("[AssartUI] Set next pending land={0} layout={1} orderIndex={2}", landId,
                                      static_cast<int>(key), i));
        slot->SetBuildingState(RoomTabState::RS_pendingUnlock);
        return;
    }
    engine::Log::Info(fmt::format("[AssartUI] No locked plot remains land={0}", landId));
}

void BuildingMgr::AdvanceSmallPlotUnlockTurn(RoomLayout completedLayout) {
    const int key = static_cast<int>(completedLayout);
    if (key > 12) TrySetNextSmallPlotPending(key / 10);
}

void BuildingMgr::RegisterPlotForwards() {
    Forwards& f = forwards();
    f.trySetNextSmallPlotPending = [](int land) {
        if (auto* m = InsIfExists()) m->TrySetNextSmallPlotPending(land);
    };
    f.refreshLandStates = [] {
        if (auto* map = ChapterMapController::Ins()) map->RefreshBuildLayoutState();
    };
    f.unlockBuildLayout = [](int index) {
        BuildingMgr* m = InsIfExists();
        if (!m) return;
        if (auto* map = ChapterMapController::Ins()) map->RefreshBuildLayoutState();
        const int land = index + 1;
        engine::Log::Info(fmt::format("[AssartUI] UnlockBuildLayout land={0}", land));
        for (auto& [key, slot] : m->buildingItemDic)
            if (slot && static_cast<int>(key) / 10 == land && slot->buildingSave) slot->SetBuildingState(slot->buildingSave->tabState);
        m->TrySetNextSmallPlotPending(land);
    };
    f.refreshSmallPlotLockUI = [] {
        if (auto* m = InsIfExists())
            for (auto& [key, slot] : m->buildingItemDic)
                if (slot && slot->roomState_Assart) slot->roomState_Assart->RefreshUnlockUI();
    };
    f.setMapBrightness = [](float b, float field) {
        if (auto* map = ChapterMapController::Ins()) {
            map->SetBrightnessByTimeState(b);
            map->SetFieldBrightness(field);
        }
    };
    f.refreshDoorLamps = [](float b) {
        if (auto* map = ChapterMapController::Ins()) map->RefreshDoorDengGlowByBrightness(b);
    };
    f.refreshShelterDoorAnimator = [](DayTime segment) {
        if (auto* map = ChapterMapController::Ins()) map->RefreshShelterDoorAnimator(ChapterMapController::DoorOpenIn(segment));
    };
}

// ---------------------------------------------------------------- demolition

bool BuildingMgr::IsRoomDeleteTargetCurrent(RoomBase* room, const RoomSave* expectedSave) const {
    if (!room || !room->buildingItem || !expectedSave) return false;
    BuildingItem* slot = room->buildingItem.get();
    if (room->curRoomSave() != expectedSave || slot->room.get() != room) return false;
    if (!slot->buildingSave || slot->buildingSave->tabState != RoomTabState::RS_unlock) return false;
    auto it = buildingItemDic.find(slot->roomLayout);
    if (it == buildingItemDic.end() || it->second.get() != slot) return false;
    for (const auto& r : allRoom)
        if (r.get() == room) return true;
    return false;
}

bool BuildingMgr::TryDeleteRoom(RoomBase* room, const RoomSave* expectedSave) {
    if (!IsRoomDeleteTargetCurrent(room, expectedSave)) {
        Tip(59);
        return false;
    }
    // The refund is taken before anything changes: the room save goes with the room.
    const std::map<std::int32_t, std::int32_t> refund = expectedSave->recordUpgradeCostDic;
    const int roomId = expectedSave->RoomId;
    BuildingItem* slot = room->buildingItem.get();
    const int dorms = [&] {
        int n = 0;
        if (SceneData* s = GameDataMgr::Ins()->GetCurSceneData())
            for (const auto& [k, save] : s->roomTabSave)
                if (save.curRoom && save.curRoom->RoomId == kDormRoomId) ++n;
        return n;
    }();
    if (slot->deletingRoom) {
        Tip(53);
        return false;
    }
    if (roomId == kDormRoomId) {
        if (dorms < 2) {
            Tip(54);
            return false;
        }
        // Residents cannot be sent off safely here yet: a dormitory is demolished only when empty.
        if (!room->allRole.empty()) {
            Tip(53);
            return false;
        }
    }
    slot->deletingRoom = true;
    RemoveRoomFromDic(room);
    if (roomId == kCanteenRoomId && slot->buildingSave->curRoom) {
        RoomSave& rs = *slot->buildingSave->curRoom;
        if (rs.food > 0) GameDataMgr::Ins()->SetResNum(ResType::Food, -rs.food, false);
        rs.food = 0;
        rs.canteenFoods.fill(0);
    }
    for (auto& w : std::vector<WorkerRef>(room->allRole))
        if (w) room->DismissEmployee(w.get());
    if (RoomSave* rs = slot->buildingSave->curRoom.get()) rs->curWorkstation = rs->curWorker = rs->food = 0;
    if (GlobalMethod::Ins().clickRoomBase.get() == room) GlobalMethod::Ins().clickRoomBase = nullptr;
    room->DeleteRoom();
    slot->buildingSave->curRoom.reset();
    slot->buildingSave->waitUnlockFromDemolish = true;
    slot->room = nullptr;
    slot->SetBuildingState(RoomTabState::RS_waitUnlock);
    slot->deletingRoom = false;
    for (const auto& [id, amount] : refund) GameDataMgr::Ins()->SetResNum(id, amount, false);
    if (auto* a = StateHooks::Get().analytics.get()) a->SendDeleteRoomEvent(roomId);
    engine::Log::Info(fmt::format("BuildingMgr: room {0} on slot {1} demolished", roomId, static_cast<int>(slot->roomLayout)));
    return true;
}

void BuildingMgr::OnBuildDelete(RoomBase* room) {
    if (room) TryDeleteRoom(room, room->curRoomSave());
}

}  // namespace game
