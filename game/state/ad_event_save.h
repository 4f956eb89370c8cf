// Save records: Advertisement events. Each record has its one member mapping; field order in SHELTER_RECORD is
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

// One trigger event's state. The defaults describe an inactive event with all times at zero.
struct ADEvent_TriggerEventSaveData {
    ADTriggerEventType adTriggerEventType{};
    float curShowTime = 0;
    float showTime = 0;
    bool isActive = false;
    float duration = 0;
    bool isUIshowing = false;
    float uiShowingTime = 0;
    bool pauseWhenUIPanelShowing = false;

    // Declared because the constructor below would otherwise suppress it.
    ADEvent_TriggerEventSaveData() = default;
    // Sets the kind alone; explicit stops a bare enum value from turning into a record unnoticed.
    explicit ADEvent_TriggerEventSaveData(ADTriggerEventType kind) : adTriggerEventType(kind) {}

    // A new field must be added to this list as well as declared, or it is not part of the
    // mapping.
    SHELTER_RECORD(ADEvent_TriggerEventSaveData, adTriggerEventType, curShowTime, showTime, isActive, duration, isUIshowing, uiShowingTime, pauseWhenUIPanelShowing)
};

struct ADEvent_ConstIncreaseSaveData {
    // Being static and absent from the list below, it can change without altering the record's
    // layout.
    static constexpr int MaxWatchRoundPerDay = 1;  // not stored
    bool isFirstWatch = false;
    bool adFreeFirstFree = false;
    // Sixteen bits wide, so it holds at most 32767.
    std::int16_t curWatchCount = 0;
    std::int16_t finishedRoundCount = 0;
    DateTime curDataTime;
    bool isTakeReward = false;

    void Init();

    SHELTER_RECORD(ADEvent_ConstIncreaseSaveData, isFirstWatch, adFreeFirstFree, curWatchCount, finishedRoundCount, curDataTime, isTakeReward)
};

struct ADEvent_PriceDiffPopupSaveData {
    std::int32_t popupCount = 0;
    DateTime cycleDate;

    void Init();  // also starts a new quota cycle for the tutorial

    SHELTER_RECORD(ADEvent_PriceDiffPopupSaveData, popupCount, cycleDate)
};

struct ADEventSaveData {
    // The list owns its entries through pointers, so an entry keeps its address when the list
    // grows, and the whole record can be moved but not copied.
    std::vector<std::unique_ptr<ADEvent_TriggerEventSaveData>> adEventTriggerEventList;
    ADEvent_ConstIncreaseSaveData aEventConstIncreaseEvent;
    ADEvent_PriceDiffPopupSaveData priceDiffPopupSaveData;

    void Init();

    SHELTER_RECORD(ADEventSaveData, adEventTriggerEventList, aEventConstIncreaseEvent, priceDiffPopupSaveData)
};

}  // namespace game
