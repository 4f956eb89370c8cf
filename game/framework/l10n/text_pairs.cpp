/*
 * Puts the text pairs that code names into one constant table, so a checker can walk them without
 * knowing the constants. An entry joins a printable name, the pair of sheet key and line, and the
 * number of parameters the line takes. The table is built at compile time and handed out as a
 * read-only view, so a call allocates nothing and needs no set-up first.
 */
#include "game/framework/l10n/text_pairs.h"

namespace game {

std::span<const NamedTextPair> NamedTextPairs() {
    using namespace text_pairs;
    static constexpr NamedTextPair kPairs[] = {
        {"HoursUnit", HoursUnit, 0},
        {"LiveDayCap", LiveDayCap, 0},
        {"DishLocked", DishLocked, 0},
        {"FreeWord", FreeWord, 0},
        {"WatchVideo", WatchVideo, 0},
        {"HeroGiftValue", HeroGiftValue, 0},
        {"HeroGiftsAllClaimed", HeroGiftsAllClaimed, 0},
        {"FirstWatchFree", FirstWatchFree, 0},
        {"VipOfflineCap", VipOfflineCap, 0},
        {"VipBuildingOutput", VipBuildingOutput, 0},
        {"VipExpeditionReward", VipExpeditionReward, 0},
        {"FirstPurchaseBonus", FirstPurchaseBonus, 0},
        {"NoAdsReward1", NoAdsReward1, 1},
        {"NoAdsReward2", NoAdsReward2, 1},
        {"MonsterGrade1", MonsterGrade1, 0},
        {"MonsterGrade2", MonsterGrade2, 0},
        {"MonsterGrade3", MonsterGrade3, 0},
        {"ArmourLight", ArmourLight, 0},
        {"ArmourHeavy", ArmourHeavy, 0},
        {"MonsterSize1", MonsterSize1, 0},
        {"MonsterSize2", MonsterSize2, 0},
        {"MonsterSize3", MonsterSize3, 0},
        {"MonsterSize4", MonsterSize4, 0},
        {"AdRewardCycle", AdRewardCycle, 1},
        {"VipBadgeOffline", VipBadgeOffline, 0},
        {"VipBadgeOutput", VipBadgeOutput, 0},
        {"TaskPlaceDoor", TaskPlaceDoor, 0},
        {"TaskPlaceTowers", TaskPlaceTowers, 0},
        {"BuildUnlockAfter", BuildUnlockAfter, 1},
        {"BuildCapReached", BuildCapReached, 0},
        {"NotEnoughDiamonds", NotEnoughDiamonds, 0},
        {"BuildCondRoomLevel", BuildCondRoomLevel, 2},
        {"BuildCondLands", BuildCondLands, 1},
        {"BuildCondDormPlaces", BuildCondDormPlaces, 1},
        {"UpgradeWord", UpgradeWord, 0},
        {"AdvanceWord", AdvanceWord, 0},
        {"SelectWord", SelectWord, 0},
        {"SatietyWord", SatietyWord, 0},
        {"FinishNow", FinishNow, 0},
        {"OutputWord", OutputWord, 0},
        {"CookingWord", CookingWord, 0},
        {"UnderConstruction", UnderConstruction, 0},
        {"HudStageComplete", HudStageComplete, 0},
        {"HudChapterTasksDone", HudChapterTasksDone, 0},
        // zombie-attack screens and the monster codex
        {"NightWon", NightWon, 0},
        {"NightLost", NightLost, 0},
        {"DoubleWord", DoubleWord, 0},
        {"VideoNotReady", VideoNotReady, 0},
        {"ResultClosesIn", ResultClosesIn, 1},
        {"UnknownMonster", UnknownMonster, 0},
        {"BulletRefillAmount", BulletRefillAmount, 1},
        {"AdviceDoorCrew", AdviceDoorCrew, 0},
        {"AdviceWeaponRoom", AdviceWeaponRoom, 0},
        {"AdviceTowers", AdviceTowers, 0},
        {"BannerStartFight", BannerStartFight, 0},
        {"BannerBossComing", BannerBossComing, 0},
    };
    // The span takes its length from the array, so a new entry needs no separate count.
    return kPairs;
}

}  // namespace game
