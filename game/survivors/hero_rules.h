// The rules of the hero screens, apart from their widgets: level caps and costs, level-up and
// star-up, the unlock of a hero, the fragment shop, the chests' free draws, costs and draw
// queues, and the hero-experience purchase. Every spend is all-or-nothing through the
// resource accounts; videos go through StateHooks::rewardedVideo.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <vector>

#include "game/config/tables.h"
#include "game/state/state_clock.h"
#include "game/state/hero_save.h"
#include "game/state/store_save.h"

namespace game::hero_rules {

inline constexpr int kHeroExp = 10003;
inline constexpr int kDiamond = 10001;
inline constexpr int kGoldKey = 11005;
inline constexpr int kSilverKey = 11006;
inline constexpr int kFreeUnlockHeroId = 1004;  // the farm's hero: its unlock never costs anything

// The HeroLevelGrowth rows of one hero, in table order (position k describes star k + 1).
std::vector<const HeroLevelGrowth_ExcleField*> GrowthRows(int heroId);
// MaxLevel at `star`; a star past the rows uses the last row (logged with sheet and row); 1 without rows.
int GetCurStarMaxLevel(int heroId, int star);
// The row of star + 1, or null at maxStar; a missing row counts as the top star (logged).
const HeroLevelGrowth_ExcleField* NextStarRow(const HeroBase_ExcleField& row, int star);
// UpExp of the HeroLevel row whose lv is `level`; 0 when none (cannot level further).
int GetExpCostForNextLevel(int level);
// The owned card's "can grow" mark.
bool ComputeOwnedCanUp(const HeroBase_ExcleField& row, const HeroSave& save, int cap, int expBalance);
// The preview of an unowned hero: top star, its top level, no fragments.
HeroSave MaxPreview(const HeroBase_ExcleField& row);

// The detail's main button.
enum class ButtonLook { Normal, Grey, MaxLevel };
struct MainButton {
    int textLine = 4;  // sheet 1: 4 level up, 13 star up
    ButtonLook look = ButtonLook::Normal;
};
MainButton MainButtonFor(const HeroBase_ExcleField& row, const HeroSave& save, bool starMode, int expBalance);

enum class Outcome { Done, Short, Impossible };
// Level-up with hero experience; `shortfall` is what a short balance misses (0 when the level
// has no cost).
Outcome TryLevelUp(int heroId, int& shortfall);
Outcome TryStarUp(int heroId);
// Fragments the shop offers: max(1, need - have).
int FragmentShopCount(int need, int have);
Outcome BuyFragments(int heroId);

// The star row: slot t shown when t < n, its second look when t <= n - 6.
struct StarRow {
    std::array<bool, 5> slot{};
    std::array<bool, 5> second{};
    float y = 295.f;
};
StarRow StarRowFor(int stars, bool starMode);

// Makes the hero owned (level 1, star 1); false when it already was.
bool AddOwnedHero(int heroId);
// The unlock footer's click: 1004 free, an ad (or diamonds with ads removed), or diamonds.
// `done` runs with true once the hero is owned, false when nothing was granted.
void TryUnlock(int heroId, bool adsRemoved, const std::function<void(bool)>& done);

// The manager offer at `offerIndex` (a HeroPayGiftPurchase row) once the shop completed it: a
// hero id grants that hero (more units become its fragments; an owned hero gets them all as
// fragments), other ids their resource; the next offer index becomes at least offerIndex + 1.
// False (nothing granted) for an index without a row.
bool GrantManagerOffer(int offerIndex);

// ---- draws ----
enum class ChestKind { Silver = 101, Gold = 102 };
enum class SilverSingleDrawCost { Free = 0, Key = 1, Ad = 2, Diamond = 3 };
struct DrawStep {
    bool hero = false;  // false: hero experience
    int id = kHeroExp;
    int amount = 0;
    bool isNewHero = false;
};
// The chest's row (gold index 0, silver index 1), or null (the chest greys, logged once).
const ChestConfig_ExcleField* ChestRow(ChestKind kind);
// Whole seconds since the last grant; a clock set back counts 0; at most 7 days.
int SecondsSince(DateTime last, DateTime now);
// Grants at most one free single draw when freeCd hours have passed; true when granted.
bool RefreshFreeGift(ChestKind kind, StoreSave& store, DateTime now);
SilverSingleDrawCost GetSilverSingleDrawCost(const StoreSave& store, int silverKeys);
bool TryConsumeForDraw(ChestKind kind, int count, bool take, StoreSave& store, DateTime now);
int RollExpAmount(std::span<const int> values, std::span<const std::int16_t> weights);
// The chest's pool: heroes of the chest whose room kind the chapter has (or ShopID1 > 19).
std::vector<int> DrawPool(ChestKind kind);
// Rolls and grants a draw of `count` (1 or 10) into `queue`.
void BuildDrawQueue(ChestKind kind, int count, std::vector<DrawStep>& queue);

// ---- hero-experience purchase ----
inline constexpr int kMaxWatchCount = 5;
// Diamonds for `request` experience at row 1's rate, truncated.
int RequestGemCount(int request);
enum class ExpBuy { Done, LimitReached, Short, Nothing };
// The ad slot with ads removed: first use of the day free, then BuyHeroExpCostGem.
ExpBuy UseAdFreeSlot(BuyHeroExp_SaveData& save);
// After a watched video.
void GrantWatchedVideo(BuyHeroExp_SaveData& save);
ExpBuy BuyBundle();
ExpBuy BuyRequest(int request);
// Keeps the counter within 0..5 (a bad save is logged).
void ClampWatchCount(BuyHeroExp_SaveData& save);

}  // namespace game::hero_rules
