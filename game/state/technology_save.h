// Save records: Technology levels and points. Each record has its one member mapping; field order in SHELTER_RECORD is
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

struct TechnologySaveData {
    std::int32_t TecLev = 0;
    std::int32_t Point = 0;
    std::map<std::int32_t, std::int32_t> unlockDic;
    std::array<bool, 4> purchaseTechPointArray{};

    TechnologySaveData() = default;
    TechnologySaveData(std::int32_t lev, std::int32_t points) : TecLev(lev), Point(points) {}

    SHELTER_RECORD(TechnologySaveData, TecLev, Point, unlockDic, purchaseTechPointArray)
};

}  // namespace game
