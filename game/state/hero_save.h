// Save records: A hero. Each record has its one member mapping; field order in SHELTER_RECORD is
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

struct HeroSave {
    std::int32_t heroId = 0;
    std::int32_t heroLevel = 1;
    std::int32_t heroStar = 1;
    std::int32_t heroFragCount = 0;
    std::int32_t heroExp = 0;
    bool workeing = false;

    HeroSave() = default;
    explicit HeroSave(std::int32_t id) : heroId(id) {}

    SHELTER_RECORD(HeroSave, heroId, heroLevel, heroStar, heroFragCount, heroExp, workeing)
};

}  // namespace game
