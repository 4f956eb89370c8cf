// Value sets of the game state: resource ids, tutorial steps, survivor work states, buff kinds.
#pragma once

#include <cstdint>

#include "game/config/ad_trigger_event_type.h"

namespace game {

// Resource ids. 1-15 live in the chapter as two-decimal balances, 1001/1003-1021/1099/1111
// are hero fragments, 10001-10003 and 11001-11006 are account-wide whole numbers and
// 10004 is the chapter's technology points. There is no 1002.
enum class ResType : std::int32_t {
    None = 0,
    Wood = 1,
    WoodBoard = 2,
    ScrapIron = 3,
    IronIngot = 4,
    Part = 5,
    ElectronicComponent = 6,
    Vegetable = 7,
    Meat = 8,
    Food = 9,
    Water = 10,
    Alcohol = 11,
    Wine = 12,
    Electricity = 13,
    medicalKit = 14,
    Bullet = 15,
    HeroFrag_1 = 1001,
    HeroFrag_2 = 1003, HeroFrag_3, HeroFrag_4, HeroFrag_5, HeroFrag_6, HeroFrag_7, HeroFrag_8,
    HeroFrag_9, HeroFrag_10, HeroFrag_11, HeroFrag_12, HeroFrag_13, HeroFrag_14, HeroFrag_15,
    HeroFrag_16, HeroFrag_17, HeroFrag_18, HeroFrag_19, HeroFrag_20,  // ... 1021
    HeroFrag_21 = 1099,
    PaidHeroFrag = 1111,
    Diamond = 10001,
    ActivityCurrency = 10002,
    HeroExp = 10003,
    TechPoint = 10004,
    SkillBook_1 = 11001,
    SkillBook_2 = 11002,
    SkillBook_3 = 11003,
    SkillBook_4 = 11004,
    GoldKey = 11005,
    SilverKey = 11006,
};

constexpr bool IsSceneRes(int id) { return id >= 1 && id <= 15; }
constexpr bool IsHeroFragRes(int id) { return id == 1001 || (id >= 1003 && id <= 1021) || id == 1099 || id == 1111; }
constexpr bool IsAccountRes(int id) { return (id >= 10001 && id <= 10003) || (id >= 11001 && id <= 11006); }
constexpr bool IsKnownRes(int id) { return IsSceneRes(id) || IsHeroFragRes(id) || IsAccountRes(id) || id == 10004; }

// Tutorial progress: 1-7 the opening steps, 8 finished, 100-109 the triggered guides.
enum class GuideStep : std::int32_t {
    FirstSigninGame = 1,
    BuildKitchen = 2,
    GuideTask = 3,
    BuildWooden = 4,
    BuildDorm = 5,
    NightBattle = 6,
    CampFreeBuild = 7,
    guideOver = 8,
    TriggerWater = 100,
    TriggerTower = 101,
    TriggerHero = 102,
    TriggerTech = 103,
    TriggerMedical = 104,
    TriggerExplore = 105,
    TriggerPower = 106,
    TriggerBrewery = 107,
    TriggerLackRes = 108,
    TriggerSwitchDish = 109,
};
constexpr bool IsKnownGuideStep(int v) { return (v >= 1 && v <= 8) || (v >= 100 && v <= 109); }

// What a survivor is doing (18 and 19 are retired values, read back as NONE by the roster).
enum class WorkState : std::int32_t {
    NONE = 0,
    worke_OnPath = 1,
    working = 2,
    sleep_OnPath = 3,
    sleep = 4,
    battle = 5,
    Explore = 6,
    eat_OnPat = 7,
    eat_Queue = 8,
    eat_TakeMeal = 9,
    eating = 10,
    drinkCocktail_OnPath = 11,
    drinkCocktail = 12,
    drinkWater_OnPath = 13,
    drinkWater = 14,
    therapy_OnPath = 15,
    therapy = 16,
    death = 17,
    build_OnPath = 20,
    build = 21,
};
constexpr bool IsStoredWorkState(int v) { return v >= 0 && v <= 21; }

enum class SystemUnlockType : std::int32_t { Tech = 0, Manager = 1, Hero = 2, Task = 3 };

// How an expedition ended, for its tip.
enum class ExploreTipState : std::int32_t { ExploreSuccess = 1, ExploreFail = 2 };

// Task kinds; the task system names its values, the save only carries the number.
enum class E_TaskType : std::int32_t {};

// Buff kinds of the global buff table.
enum class BuffEffectType : std::int32_t {
    None = 0,
    BuildingProduceSpeed_1 = 1,
    BuildingOutput_2 = 2,
    SurvivorMoveSpeed_3 = 3,
    SurvivorHungerConsume_4 = 4,
    SurvivorStaminaConsume_5 = 5,
    ExploreTimeReduce_6 = 6,
    ExploreReward_7 = 7,
    HeroExpGain_8 = 8,
    OfflineTimeCap_9 = 9,
    OfflineIncome_10 = 10,
    KitchenDoubleFoodChance_11 = 11,
    FoodSatietyGain_12 = 12,
    SickChance_13 = 13,
    MiniGameReward_14 = 14,
    TowerHp_15 = 15,
    TowerAttack_16 = 16,
    TowerAttackSpeed_17 = 17,
    TowerAttackRange_18 = 18,
    TowerSkillEnergyRecover_19 = 19,
    AllProduceSpeed_20 = 20,
    AllBuildingOutput_21 = 21,
    RoomOutput_101 = 101,
    RoomHealthRecovery_102 = 102,
    RoomProduceTimeReduce_103 = 103,
    RoomExploreValue_104 = 104,
    AllAttackPower_105 = 105,
    RoomProduceSpeed_106 = 106,
    Other = 9999,
};

}  // namespace game
