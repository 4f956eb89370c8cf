// Room kinds, building slot keys and slot states shared by the base and the game state.
#pragma once

#include <cstdint>

namespace game {

// A room's kind; also the RoomId of its save and the id of its BuildBase row.
enum class RoomType : std::int32_t {
    _lock = -1,
    canteen = 1,
    dorm = 2,
    medical_room = 3,
    lumber_plant = 4,
    dianzi_plant = 5,
    bar = 6,
    human_power_plant = 7,
    power_plant = 8,
    boil_water = 9,
    farm = 10,
    water_treatment_plant = 11,
    livestock = 12,
    guangBo = 13,
    shuPei = 14,
    sawmill = 15,
    brewery = 16,
    recycling_center = 17,
    mechanics = 18,
    forge = 19,
    weapon = 20,
    explore = 21,
};

// A building slot key: 10 x land + plot for the 31 plots, small values for fixed structures.
enum class RoomLayout : std::int32_t {
    RL_None = -1,
    RL_DOOR = 0,
    RL_Path = 1,
    RL_Tower = 2,
    RL_Wall = 3,
    RL_Assart = 4,
    RL_1_1 = 11, RL_1_2 = 12,
    RL_2_1 = 21, RL_2_2 = 22, RL_2_3 = 23, RL_2_4 = 24, RL_2_5 = 25,
    RL_3_1 = 31, RL_3_2 = 32, RL_3_3 = 33, RL_3_4 = 34,
    RL_4_1 = 41, RL_4_2 = 42, RL_4_3 = 43, RL_4_4 = 44, RL_4_5 = 45,
    RL_5_1 = 51, RL_5_2 = 52, RL_5_3 = 53, RL_5_4 = 54, RL_5_5 = 55, RL_5_6 = 56,
    RL_6_1 = 61, RL_6_2 = 62, RL_6_3 = 63, RL_6_4 = 64, RL_6_5 = 65,
    RL_7_1 = 71, RL_7_2 = 72, RL_7_3 = 73, RL_7_4 = 74,
};

// Plots per land, land 1 to 7.
inline constexpr int kLandCount = 7;
inline constexpr int kPlotsPerLand[kLandCount] = {2, 5, 4, 5, 6, 5, 4};
inline constexpr int kSlotCount = 31;

// True for the 31 plot keys (11-12, 21-25, 31-34, 41-45, 51-56, 61-65, 71-74).
constexpr bool IsPlotLayout(int key) {
    const int land = key / 10, plot = key % 10;
    return land >= 1 && land <= kLandCount && plot >= 1 && plot <= kPlotsPerLand[land - 1];
}
// True for every named RoomLayout value (plots and fixed structures).
constexpr bool IsKnownLayout(int key) { return (key >= -1 && key <= 4) || IsPlotLayout(key); }

// The state of a slot, and of a whole land in the chapter's land list.
enum class RoomTabState : std::int32_t {
    RS_unlock = 0,
    RS_underConst = 1,
    RS_waitUnlock = 2,
    RS_lock = 3,
    RS_advance = 4,
    RS_pendingUnlock = 5,
};
constexpr bool IsKnownTabState(int v) { return v >= 0 && v <= 5; }

}  // namespace game
