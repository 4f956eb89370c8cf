// RoomProductionStatsMgr: per-minute output and use of every registered room and of the whole
// shelter at the current staffing, levels and buffs, rebuilt lazily (late in the frame after a
// room marked it dirty, or on a face query), and the supply faces of the people screen.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/framework/util/singleton.h"
#include "game/state/hub_hooks.h"
#include "game/state/state_types.h"

namespace game {

// Figures per minute by chapter resource (ids 1-15); a resource nobody makes or uses is absent
// and reads 0. Fixed size, so a rebuild allocates nothing.
class ResRates {
public:
    static constexpr int kFirst = 1;
    static constexpr int kLast = 15;
    static constexpr bool Holds(int id) { return id >= kFirst && id <= kLast; }

    bool Has(ResType t) const { return Holds(Id(t)) && (present_ >> Id(t)) & 1u; }
    float Get(ResType t) const { return Has(t) ? values_[static_cast<std::size_t>(Id(t))] : 0.f; }
    bool empty() const { return present_ == 0; }
    void Set(ResType t, float v);
    void Add(ResType t, float v);  // insert when absent
    void Clear() {
        present_ = 0;
        values_.fill(0.f);
    }
    template <class F>
    void ForEach(F&& f) const {
        for (int id = kFirst; id <= kLast; ++id)
            if ((present_ >> id) & 1u) f(static_cast<ResType>(id), values_[static_cast<std::size_t>(id)]);
    }

private:
    static constexpr int Id(ResType t) { return static_cast<int>(t); }
    std::array<float, kLast + 1> values_{};
    std::uint32_t present_ = 0;
};

class RoomProductionStatsMgr : public Singleton_Keep<RoomProductionStatsMgr> {
public:
    struct RoomRates {
        int assignedWorkerCount = 0;
        ResRates outputPerMin;
        ResRates consumePerMin;
    };

    // Fields in declared order (the per-room figures sit beside `rooms`, same positions).
    std::vector<IHubRoom*> rooms;
    std::vector<RoomRates> roomRatesDic;
    ResRates totalOutputPerMin;
    ResRates totalConsumePerMin;
    bool dirty = false;
    bool m_rebuildComplete = false;
    bool RebulidComplete() const { return m_rebuildComplete; }

    void RegisterRoom(IHubRoom* room);
    void UnregisterRoom(IHubRoom* room);
    void MarkDirty(IHubRoom* room = nullptr);
    const RoomRates* GetRoomRates(IHubRoom* room) const;
    const ResRates& GetTotalOutputPerMin() const { return totalOutputPerMin; }
    const ResRates& GetTotalConsumePerMin() const { return totalConsumePerMin; }
    // 0 good, 1 tight, 2 short.
    int GetSupplyFaceIndex(ResType resType);

    static int MoodFromOutputVsConsume(float out, float use);
    static int MoodFromReservePerSurvivor(float ratio);
    static int MoodFromElectricityMinutes(float stock, float use);

    void LateUpdate() override;
    void EnsureRatesUpToDate();
    void RebuildAllRates();
    // One room's figures; false (figures left empty) for a room that is skipped.
    bool BuildRoomRates(IHubRoom& room, RoomRates& out);
    static int GetAssignedWorkerCount(IHubRoom& room);
    static int GetSurvivorCountForSupply();
    static int GetTotalCanteenFoodStock();

    // "out 9:12.5 ... | use 1:3 ... | faces food 0 water 1 electricity 2" (rates per minute).
    std::string Summary();

    // Tests: forget every room and figure.
    void ResetForTests();

private:
    static void Merge(const ResRates& from, ResRates& into);
    std::vector<std::pair<int, int>> loggedBadKinds_;  // (slot, id) already reported
};

}  // namespace game
