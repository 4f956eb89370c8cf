/*
 * Tracks which lands of a chapter can be opened, finds the table row behind a plot and checks what
 * clearing it costs; land numbers count from 1, and the states vector runs parallel to the lands
 * by index.
 */
#include "game/config/land_rules.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace game::land_rules {

std::vector<LandState> LandStatesAtCreation(const std::vector<LandLayout_ExcleField>& lands) {
    std::vector<LandState> states(lands.size(), LandState::Locked);
    for (std::size_t i = 0; i < lands.size(); ++i) {
        // Lands at any other step stay Locked until UnlockLand reaches the step before theirs.
        if (lands[i].UnlockCond == 0) states[i] = LandState::Unlocked;
        else if (lands[i].UnlockCond == 1) states[i] = LandState::Ready;
    }
    return states;
}

void UnlockLand(std::vector<LandState>& states, const std::vector<LandLayout_ExcleField>& lands, int landNumber) {
    std::size_t index = static_cast<std::size_t>(landNumber - 1);
    if (landNumber < 1 || index >= lands.size() || index >= states.size()) return;
    states[index] = LandState::Unlocked;
    // Steps, not land numbers, form the chain: unlocking a land at step 1 readies all lands at
    // step 2, however many there are.
    for (std::size_t i = 0; i < lands.size() && i < states.size(); ++i)
        if (lands[i].UnlockCond == lands[index].UnlockCond + 1) states[i] = LandState::Ready;
}

bool UnlockOffered(const LandLayout_ExcleField& land, int survivedDays) { return survivedDays >= land.unlockLiveDay; }

int DefaultSlotOfLandOne(const LandLayout_ExcleField& landOne) { return landOne.RoomDefault + 10; }

// Slot 23 is land 2, plot 3, which sits at position 2.
const LandAssart_ExcleField& PlotRow(int slot) { return LandAssart_ExcleData::GetDataBySameID(slot / 10, slot % 10 - 1); }

int OfflineCap(int unlockedLands) { return LandLayout_ExcleData::GetDataByID(std::min(unlockedLands, 7)).OfflineOtherMax; }

ClearCheck CheckClearing(const LandAssart_ExcleField& row, int slot) {
    if (row.UnlockRoomID <= 0) {
        engine::Log::Error(fmt::format("LandAssart 未配置默认建筑 UnlockRoomID，roomLayout={}", slot));
        return ClearCheck::NoRoom;
    }
    const auto& ids = row.UnlockRoomNeedMatId;
    const auto& counts = row.UnlockRoomNeedMatCount;
    bool valid = !ids.empty() && ids.size() == counts.size();
    // The equal lengths tested above make counts[i] valid. Entries with id 0 are unused and their
    // count is ignored; a negative id or count spoils the row.
    for (std::size_t i = 0; valid && i < ids.size(); ++i)
        if (ids[i] != 0 && (ids[i] < 0 || counts[i] < 0)) valid = false;
    if (!valid) {
        engine::Log::Error("LandAssart 解锁资源 ID 与数量数组配置无效或长度不一致");
        return ClearCheck::BadCost;
    }
    return ClearCheck::Ok;
}

std::vector<std::pair<int, int>> ClearingCost(const LandAssart_ExcleField& row) {
    std::vector<std::pair<int, int>> out;
    // Skips the unused entries that CheckClearing tolerates, so call that first to refuse bad
    // rows.
    for (std::size_t i = 0; i < row.UnlockRoomNeedMatId.size() && i < row.UnlockRoomNeedMatCount.size(); ++i)
        if (row.UnlockRoomNeedMatId[i] > 0) out.emplace_back(row.UnlockRoomNeedMatId[i], row.UnlockRoomNeedMatCount[i]);
    return out;
}

}  // namespace game::land_rules
