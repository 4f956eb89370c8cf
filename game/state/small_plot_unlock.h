// The fixed order in which a land's plots open, and the first plot states of a newly opened land.
#pragma once

#include <map>
#include <span>

#include "game/state/save_records.h"

namespace game {

struct SmallPlotUnlock {
    // Plot numbers of the land in the order they become pending; empty for land 1 and any
    // number outside 2-7.
    static std::span<const int> GetSmallPlotUnlockOrder(int landId);
    // First plot of the order -> RS_waitUnlock; the second -> RS_pendingUnlock when still RS_lock.
    // Only the saves change. Nothing for lands below 2 or without an order.
    static void WriteLandUnlockSmallPlotSave(std::map<RoomLayout, BuildingSave>& roomTabSave, int landId);
};

}  // namespace game
