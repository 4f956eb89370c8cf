// Save records: Analytics counters and the in-app review. Each record has its one member mapping; field order in SHELTER_RECORD is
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

struct AnalyticsSaveData {
    std::int32_t loginDayCount = 0;
    NullableString lastLoginDate = std::string();
    std::int32_t onlineSeconds = 0;
    std::int32_t totalAdWatch = 0;
    std::int32_t totalExplore = 0;
    std::int32_t totalDawnStart = 0;
    std::int32_t totalRoomDelete = 0;
    std::int32_t lastSentKillCount = 0;
    std::vector<std::int32_t> sentLoginDays;
    std::vector<std::int32_t> sentOnlineMins;

    SHELTER_RECORD(AnalyticsSaveData, loginDayCount, lastLoginDate, onlineSeconds, totalAdWatch, totalExplore, totalDawnStart, totalRoomDelete, lastSentKillCount, sentLoginDays, sentOnlineMins)
};

struct PlayerInappReviewData {
    bool isReviewed = false;
    std::int32_t cancleTime = 0;
    bool isCancle = false;

    PlayerInappReviewData() = default;
    explicit PlayerInappReviewData(int /*unused*/) {}

    SHELTER_RECORD(PlayerInappReviewData, isReviewed, cancleTime, isCancle)
};

}  // namespace game
