// Save records: The task list. Each record has its one member mapping; field order in SHELTER_RECORD is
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

struct TaskItemSaveData {
    std::int16_t index = 0;
    E_TaskType taskType{};
    std::int16_t taskCompleteState = 0;
    std::vector<std::int64_t> completetAmount;
    std::int32_t targetID = 0;
    std::int32_t exp = 0;
    std::vector<std::int64_t> targetAmount;

    SHELTER_RECORD(TaskItemSaveData, index, taskType, taskCompleteState, completetAmount, targetID, exp, targetAmount)
};

struct TaskSaveData {
    bool isSystemUnlock = false;
    std::vector<std::unique_ptr<TaskItemSaveData>> taskItemList;
    std::int16_t taskStage = 1;
    std::int32_t curStageExp = 0;
    std::int32_t stageTotalExp = 0;
    bool completeAllTask = false;

    SHELTER_RECORD(TaskSaveData, isSystemUnlock, taskItemList, taskStage, curStageExp, stageTotalExp, completeAllTask)
};

}  // namespace game
