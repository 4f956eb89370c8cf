// Save records: The shelter's plots and rooms, the base level and the new-room marks. Each record has its one member mapping; field order in SHELTER_RECORD is
// the persisted order (see save_records.h for the width rules).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/state/room_types.h"
#include "game/state/save_mapping.h"
#include "game/state/state_clock.h"
#include "game/state/state_types.h"

namespace game {

// RoomId holds a RoomType number. A default-built record keeps 0, which no RoomType names, so pass
// the kind to the other constructor for a real room.
struct RoomSave {
    std::int32_t RoomId = 0;
    std::int32_t level_big = 0;
    std::int32_t level_small = 1;
    float underConstTime = 0;
    std::int32_t curWorkstation = 1;
    std::int32_t curWorker = 0;
    std::int32_t food = 0;
    // The braces zero all three items. The codec accepts exactly three on reading, so changing the
    // length makes existing saves fail with a MappingError.
    std::array<std::int32_t, 3> canteenFoods{};
    std::int32_t Wine = 0;
    std::int32_t water = 0;
    std::int32_t bedNum_medicalRoom = 1;
    std::array<bool, 3> exploreHasUnclaimedAward{};
    // Each entry can be absent as well as empty: the optional starts without a list, so test it
    // before reading the items.
    std::array<NullableList<std::int32_t>, 3> exploreAwardIdArr{};
    std::array<NullableList<std::int32_t>, 3> exploreAwardNumArr{};
    std::array<std::int32_t, 3> exploreState{};
    std::map<std::int32_t, std::int32_t> recordUpgradeCostDic;

    RoomSave() = default;
    explicit RoomSave(std::int32_t roomKind) : RoomId(roomKind) {}

    SHELTER_RECORD(RoomSave, RoomId, level_big, level_small, underConstTime, curWorkstation, curWorker, food, canteenFoods, Wine, water, bedNum_medicalRoom, exploreHasUnclaimedAward, exploreAwardIdArr, exploreAwardNumArr, exploreState, recordUpgradeCostDic)
};

struct BuildingSave {
    // A RoomLayout key: 23 is land 2, plot 3 (23 / 10 and 23 % 10). The default 0 is itself a key,
    // RL_DOOR, not a "no slot" mark.
    std::int32_t tabLayout = 0;
    RoomTabState tabState = RoomTabState::RS_lock;
    std::int32_t ConstRoomId = -1;
    DateTime assartStartTime;
    std::int32_t assartTreeLeft = -1;
    std::int32_t assartHpLeft = -1;
    std::int32_t buildHpLeft = 0;
    bool waitUnlockFromDemolish = false;
    // Owned by the slot and null until a room is set. It makes the record move-only, so lists of
    // slots can't be copied.
    std::unique_ptr<RoomSave> curRoom;

    BuildingSave() = default;
    explicit BuildingSave(std::int32_t slotKey) : tabLayout(slotKey) {}

    SHELTER_RECORD(BuildingSave, tabLayout, tabState, ConstRoomId, assartStartTime, assartTreeLeft, assartHpLeft, buildHpLeft, waitUnlockFromDemolish, curRoom)
};

// Levels are 16-bit here but 32-bit in RoomSave, so a value copied across must stay within 32767.
struct BaseLevelSaveData {
    std::int16_t level_big = 0;
    std::int16_t level_small = 1;

    SHELTER_RECORD(BaseLevelSaveData, level_big, level_small)
};

struct NewBuildSaveData {
    std::int32_t buildID = 0;
    std::int32_t showCount = 0;
    bool isNew = true;

    NewBuildSaveData() = default;
    explicit NewBuildSaveData(std::int32_t roomKind) : buildID(roomKind) {}

    SHELTER_RECORD(NewBuildSaveData, buildID, showCount, isNew)
};

}  // namespace game
