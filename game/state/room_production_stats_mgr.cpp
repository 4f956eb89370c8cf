/*
 * Turns each registered room's level, timing, staffing and costs into per-minute figures, sums
 * them into shelter totals and grades supplies as faces. A change only sets a flag and requests
 * the late step; the next late step, face query or summary then rebuilds all rooms in one pass.
 * The rooms and their figures sit in two parallel vectors that must grow and shrink together. The
 * plain getters do not rebuild, so after a change they return the earlier figures until one of
 * those calls has run.
 */
#include "game/state/room_production_stats_mgr.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "game/config/tables.h"
#include "game/state/game_data_mgr.h"
#include "game/state/state_hooks.h"

namespace game {

void ResRates::Set(ResType t, float v) {
    // Ids outside 1-15 are dropped here, before they can index past the array; id 16 would already
    // be one beyond its end.
    if (!Holds(Id(t))) return;
    values_[static_cast<std::size_t>(Id(t))] = v;
    present_ |= 1u << Id(t);
}

void ResRates::Add(ResType t, float v) {
    if (!Holds(Id(t))) return;
    Set(t, Get(t) + v);
}

void RoomProductionStatsMgr::RegisterRoom(IHubRoom* room) {
    if (!room) return;
    // Rooms register once, from their set-up; a second registration is not rejected.
    rooms.push_back(room);
    // Keeps position i the same room in both vectors; the figures stay empty until the rebuild.
    roomRatesDic.emplace_back();
    MarkDirty(room);
}

void RoomProductionStatsMgr::UnregisterRoom(IHubRoom* room) {
    if (!room) return;
    // Runs backwards so an erase does not shift entries still to be visited, and goes on after a
    // match to remove duplicate registrations too.
    for (std::size_t i = rooms.size(); i-- > 0;) {
        if (rooms[i] != room) continue;
        rooms.erase(rooms.begin() + static_cast<std::ptrdiff_t>(i));
        roomRatesDic.erase(roomRatesDic.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // The totals still contain the room's share until the next rebuild.
    MarkDirty(room);
}

void RoomProductionStatsMgr::MarkDirty(IHubRoom* /*room: any change marks everything*/) {
    dirty = true;
    SetLateUpdateWanted(true);  // the late step rebuilds
}

// The pointer goes into the vector, so registering or unregistering a room can invalidate it. Null
// means the room is not registered.
const RoomProductionStatsMgr::RoomRates* RoomProductionStatsMgr::GetRoomRates(IHubRoom* room) const {
    for (std::size_t i = 0; i < rooms.size(); ++i)
        if (rooms[i] == room) return &roomRatesDic[i];
    return nullptr;
}

void RoomProductionStatsMgr::LateUpdate() {
    // Tested before the rebuild: a dirty pass keeps the step on, and the following clean pass
    // switches it off.
    if (!dirty) SetLateUpdateWanted(false);  // until the next MarkDirty
    EnsureRatesUpToDate();
}

void RoomProductionStatsMgr::EnsureRatesUpToDate() {
    if (!dirty) return;
    // Cleared before rebuilding, so a MarkDirty raised during the rebuild is kept for the next
    // pass.
    dirty = false;
    RebuildAllRates();
}

void RoomProductionStatsMgr::Merge(const ResRates& from, ResRates& into) {
    from.ForEach([&into](ResType t, float v) { into.Add(t, v); });
}

void RoomProductionStatsMgr::RebuildAllRates() {
    totalOutputPerMin.Clear();
    totalConsumePerMin.Clear();
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        IHubRoom* room = rooms[i];
        RoomRates& rates = roomRatesDic[i];
        // Wiped before the checks, so a dead or skipped room does not keep figures from an earlier
        // pass.
        rates = RoomRates{};
        if (!room || !room->IsAlive()) continue;
        if (!BuildRoomRates(*room, rates)) continue;
        Merge(rates.outputPerMin, totalOutputPerMin);
        Merge(rates.consumePerMin, totalConsumePerMin);
    }
    m_rebuildComplete = true;
}

int RoomProductionStatsMgr::GetAssignedWorkerCount(IHubRoom& room) {
    if (room.Kind() == RoomType::dorm) return 0;
    return room.OccupiedWorkstations();
}

bool RoomProductionStatsMgr::BuildRoomRates(IHubRoom& room, RoomRates& out) {
    out = RoomRates{};
    RoomSave* save = room.Save();
    if (!save) return false;
    const int kind = save->RoomId;
    if (kind < 1 || kind > static_cast<int>(RoomType::explore)) {
        const int slot = static_cast<int>(room.Layout());
        // Rebuilds recur, so each pair of slot and kind is logged once only.
        if (std::find(loggedBadKinds_.begin(), loggedBadKinds_.end(), std::pair{slot, kind}) == loggedBadKinds_.end()) {
            loggedBadKinds_.emplace_back(slot, kind);
            engine::Log::Error("slot " + std::to_string(slot) + " holds a room of unknown kind " + std::to_string(kind) +
                               "; production figures skip it");
        }
        return false;
    }
    out.assignedWorkerCount = GetAssignedWorkerCount(room);
    // Dormitories and the garage make and use nothing here.
    if (room.Kind() == RoomType::dorm || room.Kind() == RoomType::explore) return true;
    const BuildLevel_ExcleField* level = room.LevelRow();
    const float T = room.BuffedProduceTime();
    // Guards the division by T below; the room still counts as built, with its worker count but no
    // rates.
    if (!level || !(T > 0.f)) return true;

    // Output counts the staff that really work (their efficiency); use counts taken stations.
    float w = 0.f;
    // Canteens skip the efficiency sum and take the station count below.
    if (room.Kind() != RoomType::canteen && room.StaffCount() > 0) {
        for (int i = 0, n = room.StaffCount(); i < n; ++i) {
            IHubRole* r = room.Staff(i);
            if (!r || !r->IsAlive() || r->WorkIndex() < 0) continue;
            const WorkState s = r->CurWorkState();
            // Staff on their way to work count as working.
            if (s == WorkState::working || s == WorkState::worke_OnPath) w += r->WorkEfficiencyRate();
        }
    }
    // With no efficiency summed, the taken stations stand in, each worth 1.
    if (!(w > 0.f)) w = static_cast<float>(out.assignedWorkerCount);

    // With T = 30 this is 2 cycles a minute; staff at 1.0 and 0.5 with O = 4 then give 1.5 * 2 * 4
    // = 12 a minute.
    const float perMin = 60.f / T;
    const float O = room.BuffedOutputMatF();
    if (O > 0.f && level->OutPutMatID > 0)
        out.outputPerMin.Set(static_cast<ResType>(level->OutPutMatID), w * (perMin * O));

    if (const BuildCost_ExcleField* cost = room.CostRow()) {
        const std::span<const float> values = room.CostValues();
        // The shorter list sets the limit, so neither is read past its end.
        const std::size_t n = std::min(cost->CostMatID.size(), values.size());
        for (std::size_t i = 0; i < n; ++i)
            if (cost->CostMatID[i] > 0 && values[i] > 0.f)  // a repeated id keeps the last value
                out.consumePerMin.Set(static_cast<ResType>(cost->CostMatID[i]),
                                      perMin * values[i] * static_cast<float>(out.assignedWorkerCount));
    }
    return true;
}

int RoomProductionStatsMgr::GetSurvivorCountForSupply() {
    // At least 1, because the faces divide by this count.
    IStateRosterHooks* roster = StateHooks::Get().roster;
    return std::max(1, roster ? roster->WorkerCount() : 0);
}

int RoomProductionStatsMgr::GetTotalCanteenFoodStock() {
    IStateRoomMapHooks* map = StateHooks::Get().roomMap;
    if (!map) return 0;
    int sum = 0;
    for (int i = 0, n = map->RoomCountOf(RoomType::canteen); i < n; ++i)
        if (IHubRoom* c = map->RoomOf(RoomType::canteen, i))
            if (RoomSave* s = c->Save()) sum += s->food;
    return sum;
}

// For a use of 10, an output of 11 gives 0, 9 gives 1 and 7 gives 2. Output equal to use is still
// 1, and no use gives 0.
int RoomProductionStatsMgr::MoodFromOutputVsConsume(float out, float use) {
    if (use <= 0.f || out > use) return 0;
    return out >= 0.8f * use ? 1 : 2;
}

// 10 units for 20 survivors is 0.5, which already falls to 2.
int RoomProductionStatsMgr::MoodFromReservePerSurvivor(float ratio) {
    if (ratio >= 1.f) return 0;
    return ratio > 0.5f ? 1 : 2;
}

// A stock of 300 at a use of 20 lasts 15 minutes and gives 1. Without any use the face is 0, even
// at zero stock.
int RoomProductionStatsMgr::MoodFromElectricityMinutes(float stock, float use) {
    if (use <= 0.f) return 0;
    const float minutes = stock / use;
    if (minutes > 20.f) return 0;
    return minutes > 10.f ? 1 : 2;
}

int RoomProductionStatsMgr::GetSupplyFaceIndex(ResType resType) {
    EnsureRatesUpToDate();
    GameDataMgr& mgr = *GameDataMgr::Ins();
    const float n = static_cast<float>(GetSurvivorCountForSupply());
    switch (resType) {
        case ResType::Electricity:
            return MoodFromElectricityMinutes(static_cast<float>(mgr.GetResNum(ResType::Electricity)),
                                              totalConsumePerMin.Get(ResType::Electricity));
        case ResType::Water: return MoodFromReservePerSurvivor(static_cast<float>(mgr.GetResNum(ResType::Water)) / n);
        // Food is graded by what the canteens hold, not by the resource count that water uses.
        case ResType::Food: return MoodFromReservePerSurvivor(static_cast<float>(GetTotalCanteenFoodStock()) / n);
        default: return MoodFromOutputVsConsume(totalOutputPerMin.Get(resType), totalConsumePerMin.Get(resType));
    }
}

std::string RoomProductionStatsMgr::Summary() {
    EnsureRatesUpToDate();
    std::string s = "out";
    auto add = [&s](ResType t, float v) { s += fmt::format(" {}:{:.2f}", static_cast<int>(t), v); };
    totalOutputPerMin.ForEach(add);
    s += " | use";
    totalConsumePerMin.ForEach(add);
    s += fmt::format(" | faces food {} water {} electricity {}", GetSupplyFaceIndex(ResType::Food),
                     GetSupplyFaceIndex(ResType::Water), GetSupplyFaceIndex(ResType::Electricity));
    return s;
}

// Leaves a requested late step in place; with dirty false it switches itself off without
// rebuilding.
void RoomProductionStatsMgr::ResetForTests() {
    rooms.clear();
    roomRatesDic.clear();
    totalOutputPerMin.Clear();
    totalConsumePerMin.Clear();
    dirty = false;
    m_rebuildComplete = false;
    loggedBadKinds_.clear();
}

}  // namespace game
