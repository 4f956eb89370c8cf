// Save records: The player's sound settings and the canteen's dish. Each record has its one member mapping; field order in SHELTER_RECORD is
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

struct SettingSaveData {
    float musicVol = 1;
    bool isMusicOn = true;
    float effectVol = 1;
    bool isEffectOn = true;

    SHELTER_RECORD(SettingSaveData, musicVol, isMusicOn, effectVol, isEffectOn)
};

struct CanteenDishSaveData {
    std::int32_t curID = 1;

    CanteenDishSaveData() = default;
    explicit CanteenDishSaveData(std::int32_t dishId) : curID(dishId) {}

    SHELTER_RECORD(CanteenDishSaveData, curID)
};

}  // namespace game
