// Save records: Expeditions: fleets and their events. Each record has its one member mapping; field order in SHELTER_RECORD is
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

// Keeps the persisted state of expeditions as a tree of three records: the root owns a list of
// fleets, and each fleet owns a list of events plus one separate event. Ownership runs through
// unique_ptr, so an event or fleet has a single holder and a slot may be null. Fields start at
// zero, false, empty or null, so a default-built record describes no expedition at all.
struct ExploreEventSaveData {
    std::int32_t eventType = 0;
    float eventPosX = 0;
    std::int16_t eventCompleteState = 0;
    std::int16_t eventReslutState = 0;
    std::int32_t normalEvenType = 0;
    std::int32_t normalEventID = 0;
    std::int32_t rewardID = 0;
    std::int32_t rewardAmount = 0;
    bool isPostiveEvent = false;

    // Adding a field takes an entry here as well as the declaration; moving an entry changes the
    // saved layout even when the declarations stay put.
    SHELTER_RECORD(ExploreEventSaveData, eventType, eventPosX, eventCompleteState, eventReslutState, normalEvenType, normalEventID, rewardID, rewardAmount, isPostiveEvent)
};

struct ExploreCarFleetSaveData {
    std::int32_t state = 0;
    std::int32_t carFeetIndex = 0;
    // Sixteen bits wide, as are sendCampLev and dangeLev, so values must stay within
    // -32768..32767.
    std::int16_t sceneID = 0;
    std::int32_t peopleCount = 0;
    float sendTime = 0;
    float totalSendTime = 0;
    float sendSpeed = 0;
    float sendLenth = 0;
    float recordSendSpeed = 0;
    float backTime = 0;
    float totalBackTime = 0;
    float backSpeed = 0;
    std::int32_t carTeamExplorPower = 0;
    std::int32_t sceneExplorPower = 0;
    std::int16_t sendCampLev = 0;
    std::int16_t dangeLev = 0;
    std::vector<std::unique_ptr<ExploreEventSaveData>> eventSaveDataList;
    std::vector<std::vector<std::int32_t>> sceneRewardIDList;
    // Null until assigned. It cannot share an object with eventSaveDataList: moving an event here
    // leaves a null slot in that list until the slot is erased.
    std::unique_ptr<ExploreEventSaveData> finshEvent;
    std::int32_t carState = 0;

    SHELTER_RECORD(ExploreCarFleetSaveData, state, carFeetIndex, sceneID, peopleCount, sendTime, totalSendTime, sendSpeed, sendLenth, recordSendSpeed, backTime, totalBackTime, backSpeed, carTeamExplorPower, sceneExplorPower, sendCampLev, dangeLev, eventSaveDataList, sceneRewardIDList, finshEvent, carState)
};

struct ExploreSaveData {
    bool isUnlockExploreSystem = false;
    std::vector<std::unique_ptr<ExploreCarFleetSaveData>> carFleetSaveList;
    float sceneFlashTime = 0;
    std::int32_t successCount = 0;

    SHELTER_RECORD(ExploreSaveData, isUnlockExploreSystem, carFleetSaveList, sceneFlashTime, successCount)
};

}  // namespace game
