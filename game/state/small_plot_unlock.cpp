/*
 * Holds the fixed plot order of each land and applies its start to the slot saves when a land
 * opens, writing at most two tab states and leaving the later plots as they are.
 */
#include "game/state/small_plot_unlock.h"

namespace game {

namespace {
constexpr int kOrder2[] = {5, 4, 1, 2, 3};
constexpr int kOrder3[] = {3, 4, 2, 1};
constexpr int kOrder4[] = {1, 2, 3, 4, 5};
constexpr int kOrder5[] = {6, 5, 4, 3, 2, 1};
constexpr int kOrder6[] = {4, 3, 2, 5, 1};
constexpr int kOrder7[] = {4, 3, 2, 1};
}  // namespace

std::span<const int> SmallPlotUnlock::GetSmallPlotUnlockOrder(int landId) {
    switch (landId) {
        case 2: return kOrder2;
        case 3: return kOrder3;
        case 4: return kOrder4;
        case 5: return kOrder5;
        case 6: return kOrder6;
        case 7: return kOrder7;
        default: return {};
    }
}

void SmallPlotUnlock::WriteLandUnlockSmallPlotSave(std::map<RoomLayout, BuildingSave>& roomTabSave, int landId) {
    if (landId < 2) return;
    const auto order = GetSmallPlotUnlockOrder(landId);
    if (order.empty()) return;
    auto slot = [&](int plot) -> BuildingSave* {
        // Land 3, whose order starts 3, 4, gives keys 33 and 34. find adds no entry, so a missing
        // slot yields null and is skipped.
        auto it = roomTabSave.find(static_cast<RoomLayout>(landId * 10 + plot));
        return it == roomTabSave.end() ? nullptr : &it->second;
    };
    // The first plot is set whatever its state was; the second moves only from RS_lock, so any
    // other state it holds is kept.
    if (BuildingSave* first = slot(order[0])) first->tabState = RoomTabState::RS_waitUnlock;
    if (order.size() > 1) {
        BuildingSave* second = slot(order[1]);
        if (second && second->tabState == RoomTabState::RS_lock) second->tabState = RoomTabState::RS_pendingUnlock;
    }
}

}  // namespace game
