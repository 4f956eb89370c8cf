// Save records: A survivor: attributes and assignments. Each record has its one member mapping; field order in SHELTER_RECORD is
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

struct RoleAtts {
    float _healthValue = 0;
    float _StaminaValue = 0;
    float _HungerValue = 0;
    float _HydrationValue = 0;
    bool injured = false;
    float injuredTime = 0;
    bool exhausted = false;
    float exhaustedTime = 0;
    bool hungry1 = false;
    bool hungry2 = false;
    float hungryTime = 0;
    bool dehydrated1 = false;
    bool dehydrated2 = false;
    float dehydratedTime = 0;

    SHELTER_RECORD(RoleAtts, _healthValue, _StaminaValue, _HungerValue, _HydrationValue, injured, injuredTime, exhausted, exhaustedTime, hungry1, hungry2, hungryTime, dehydrated1, dehydrated2, dehydratedTime)
};

struct RoleSave {
    NullableString name;
    bool men = false;
    std::int32_t clothingId = 0;
    std::int32_t jobId = 0;
    std::int32_t maxWorkNum = 0;
    RoomLayout dorm_Layout = RoomLayout::RL_DOOR;
    RoomLayout work_Layout = RoomLayout::RL_DOOR;
    RoomLayout canteen_Layout = RoomLayout::RL_DOOR;
    RoomLayout medical_Layout = RoomLayout::RL_DOOR;
    RoomLayout bar_Layout = RoomLayout::RL_DOOR;
    std::int32_t towerIndex = -1;
    std::int32_t wallIndex = -1;
    WorkState curState = WorkState::NONE;
    RoleAtts roleAtts;
    bool drinkBuff = false;
    std::int32_t canteenFoodType = 0;
    std::int32_t exploreCarIndex = -1;
    bool exploreIng = false;
    std::int32_t boundHeroId = 0;
    std::int32_t heroDeployBuffEffectId = 0;
    float heroDeployBuffValue = 0;
    std::int32_t heroDeployBuffTargetId = 0;
    float AttrLossGlobalFactor = 1.0f;

    RoleSave() = default;
    // A new survivor: needs at the hub's maxima, sex and decay factor drawn at random.
    RoleSave(std::string roleName, std::int32_t clothing, RoomLayout dorm);

    SHELTER_RECORD(RoleSave, name, men, clothingId, jobId, maxWorkNum, dorm_Layout, work_Layout, canteen_Layout, medical_Layout, bar_Layout, towerIndex, wallIndex, curState, roleAtts, drinkBuff, canteenFoodType, exploreCarIndex, exploreIng, boundHeroId, heroDeployBuffEffectId, heroDeployBuffValue, heroDeployBuffTargetId, AttrLossGlobalFactor)
};

}  // namespace game
