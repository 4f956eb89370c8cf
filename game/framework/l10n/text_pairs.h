// The language pairs [sheet key, line] that code names directly, and the one list of them that the
// language check resolves in every complete language. Pairs held in table columns are not here.
#pragma once

#include <span>

#include "engine/core/composite_format.h"

namespace game {

struct NamedTextPair {
    const char* name;
    engine::TextPair pair;
    int params;  // how many {i} parameters the line takes
};

namespace text_pairs {
using engine::TextPair;
inline constexpr TextPair HoursUnit{1, 2};
inline constexpr TextPair LiveDayCap{2, 52};
inline constexpr TextPair DishLocked{1, 7};
inline constexpr TextPair FreeWord{1, 11};
inline constexpr TextPair WatchVideo{1, 46};
inline constexpr TextPair HeroGiftValue{23, 14};
inline constexpr TextPair HeroGiftsAllClaimed{23, 17};
inline constexpr TextPair FirstWatchFree{25, 3};
inline constexpr TextPair VipOfflineCap{25, 13};
inline constexpr TextPair VipBuildingOutput{25, 14};
inline constexpr TextPair VipExpeditionReward{25, 15};
inline constexpr TextPair FirstPurchaseBonus{25, 43};
inline constexpr TextPair NoAdsReward1{25, 48};
inline constexpr TextPair NoAdsReward2{25, 49};
inline constexpr TextPair MonsterGrade1{31, 2};
inline constexpr TextPair MonsterGrade2{31, 3};
inline constexpr TextPair MonsterGrade3{31, 4};
inline constexpr TextPair ArmourLight{31, 8};
inline constexpr TextPair ArmourHeavy{31, 9};
inline constexpr TextPair MonsterSize1{31, 10};
inline constexpr TextPair MonsterSize2{31, 11};
inline constexpr TextPair MonsterSize3{31, 12};
inline constexpr TextPair MonsterSize4{31, 13};
inline constexpr TextPair AdRewardCycle{43, 4};
inline constexpr TextPair VipBadgeOffline{44, 1};
inline constexpr TextPair VipBadgeOutput{44, 2};
inline constexpr TextPair TaskPlaceDoor{56, 1};
inline constexpr TextPair TaskPlaceTowers{56, 2};
// The build, construction and room screens.
inline constexpr TextPair BuildUnlockAfter{2, 29};
inline constexpr TextPair BuildCapReached{2, 36};
inline constexpr TextPair NotEnoughDiamonds{2, 31};
inline constexpr TextPair BuildCondRoomLevel{35, 1};
inline constexpr TextPair BuildCondLands{35, 2};
inline constexpr TextPair BuildCondDormPlaces{35, 3};
inline constexpr TextPair UpgradeWord{1, 4};
inline constexpr TextPair AdvanceWord{1, 6};
inline constexpr TextPair SelectWord{1, 45};
inline constexpr TextPair SatietyWord{1, 63};
inline constexpr TextPair FinishNow{1, 72};
inline constexpr TextPair OutputWord{34, 3};
inline constexpr TextPair CookingWord{45, 7};
inline constexpr TextPair UnderConstruction{49, 1};
// hud: the task line's finished stage and finished chapter.
inline constexpr TextPair HudStageComplete{40, 2};
inline constexpr TextPair HudChapterTasksDone{40, 6};
// zombie-attack screens and the monster codex
inline constexpr TextPair NightWon{1, 60};
inline constexpr TextPair NightLost{1, 57};
inline constexpr TextPair DoubleWord{1, 73};
inline constexpr TextPair VideoNotReady{2, 37};
inline constexpr TextPair ResultClosesIn{2, 60};
inline constexpr TextPair UnknownMonster{31, 14};
inline constexpr TextPair BulletRefillAmount{42, 1};
inline constexpr TextPair AdviceDoorCrew{42, 2};
inline constexpr TextPair AdviceWeaponRoom{42, 3};
inline constexpr TextPair AdviceTowers{42, 4};
inline constexpr TextPair BannerStartFight{42, 5};
inline constexpr TextPair BannerBossComing{42, 6};
}  // namespace text_pairs

// Add a pair here when code starts naming it.
std::span<const NamedTextPair> NamedTextPairs();

}  // namespace game
