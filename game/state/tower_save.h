// Save records: The defence: towers, the wall and the monster notices. Each record has its one member mapping; field order in SHELTER_RECORD is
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

struct TowerSave {
    std::int32_t id = 0;
    std::int32_t id_new = 0;
    std::int32_t level = 1;
    std::int32_t curHP = 0;
    std::int32_t posIndex = 0;
    RoomTabState tabState = RoomTabState::RS_unlock;
    float underConstTimeLeft = 0;
    float underConstTimeTotal = 0;
    std::array<std::int32_t, 3> skillLV{};
    std::int32_t towerCombatPower = 0;
    std::map<std::int32_t, std::int32_t> recordUpgradeCostDic;
    std::int32_t curBulletCount = 0;

    TowerSave() = default;
    TowerSave(std::int32_t postIndex, std::int32_t towerId);  // hit points from TowerLevel

    SHELTER_RECORD(TowerSave, id, id_new, level, curHP, posIndex, tabState, underConstTimeLeft, underConstTimeTotal, skillLV, towerCombatPower, recordUpgradeCostDic, curBulletCount)
};

struct CityWallSave {
    std::int32_t level = 1;
    std::int32_t curHP = 0;
    NullableList<std::int32_t> slotBullets;
    NullableList<std::int32_t> slotReloadReserve;

    CityWallSave() = default;
    explicit CityWallSave(std::int32_t wallLevel);  // hit points from WallBase

    SHELTER_RECORD(CityWallSave, level, curHP, slotBullets, slotReloadReserve)
};

struct MonsterSaveData {
    bool isShowUnlockUI = false;

    SHELTER_RECORD(MonsterSaveData, isShowUnlockUI)
};

}  // namespace game
