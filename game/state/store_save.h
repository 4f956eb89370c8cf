// Save records: The shop and the hero experience offer. Each record has its one member mapping; field order in SHELTER_RECORD is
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

struct StoreSave {
    bool freeAds = false;
    std::int32_t buyHeroGiftIndex = 0;
    std::array<bool, 6> firstBuyGem{};
    std::array<bool, 3> giftPack{};
    std::array<bool, 4> skillBook{};
    DateTime lastEpicGiftTime;
    std::int32_t epicGiftCount = 0;
    DateTime lastSeniorGiftTime;
    std::int32_t seniorGiftCount = 0;
    std::int32_t seniorGiftFreeAdsCount = 0;
    DateTime lastGem1Time;
    DateTime lastDailyGiftTime;
    DateTime lastDailyDealGiftTime;
    bool campGiftPurchased = false;
    DateTime lastVipCampDailyClaimTime;
    DateTime lastVipCampAutoGrantTime;

    void Init();

    SHELTER_RECORD(StoreSave, freeAds, buyHeroGiftIndex, firstBuyGem, giftPack, skillBook, lastEpicGiftTime, epicGiftCount, lastSeniorGiftTime, seniorGiftCount, seniorGiftFreeAdsCount, lastGem1Time, lastDailyGiftTime, lastDailyDealGiftTime, campGiftPurchased, lastVipCampDailyClaimTime, lastVipCampAutoGrantTime)
};

struct BuyHeroExp_SaveData {
    bool adFreeFirstFree = false;
    std::int16_t curWatchCount = 0;
    DateTime curDataTime;

    void Init();

    SHELTER_RECORD(BuyHeroExp_SaveData, adFreeFirstFree, curWatchCount, curDataTime)
};

}  // namespace game
