/*
 * Decides what it takes to own, level, star up and draw heroes, and changes the save once the
 * price is met. Resource prices go through Spend, which takes the whole amount or nothing, so the
 * grant comes after a successful payment. Level caps and star prices both come from the rows
 * GrowthRows collects, read by position. For a chest, RefreshFreeGift tops up the free draws,
 * TryConsumeForDraw settles the price and BuildDrawQueue then rolls and grants without charging
 * anything itself. A missing manager or config row mostly ends in a refusal or a logged fallback.
 */
#include "game/survivors/hero_rules.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/config/game_const.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_buff_mgr.h"
#include "game/state/state_hooks.h"
#include "game/survivors/hero_deploy_mgr.h"

namespace game::hero_rules {

namespace {

// May be null, so callers check it before touching the save.
GameDataMgr* Mgr() { return GameDataMgr::InsIfAlive(); }
int Balance(int id) {
    GameDataMgr* m = Mgr();
    return m ? m->GetResNum(id) : 0;
}
// Takes `amount` of `id` when the whole amount is there; nothing otherwise.
bool Spend(int id, int amount) {
    // A negative amount would be negated below and credit the player, so a bad price in a table is
    // refused here.
    if (amount < 0) return false;
    // Free things succeed before the manager is looked up, so a price of 0 passes even with no
    // manager.
    if (amount == 0) return true;
    GameDataMgr* m = Mgr();
    if (!m || m->GetResNum(id) < amount) return false;
    // SetResNum takes a change, not a new balance, hence the minus sign.
    m->SetResNum(id, -amount, false);
    return true;
}
HeroSave* SaveOf(int heroId) {
    GameDataMgr* m = Mgr();
    return m ? m->GetHeroDataSave(heroId) : nullptr;
}
const StoreHeroExp_ExcleField* StoreRow(int id) {
    for (const auto& r : StoreHeroExp_ExcleData::GetArray())
        if (r.Id == id) return &r;
    return nullptr;
}

}  // namespace

// Keeps table order, and callers rely on it: the position in the result stands for the star, so a
// hero's rows must be listed from star 1 upwards. The pointers lead into the config table, so it
// must not be rebuilt while they are held.
std::vector<const HeroLevelGrowth_ExcleField*> GrowthRows(int heroId) {
    std::vector<const HeroLevelGrowth_ExcleField*> out;
    for (const auto& r : HeroLevelGrowth_ExcleData::GetArray())
        if (r.Id == heroId) out.push_back(&r);
    return out;
}

// Star 1 reads position 0, star 2 position 1. A star outside the rows, 0 included, falls back to
// the last row's cap; a hero with no rows gets cap 1, which stops levelling from level 1.
int GetCurStarMaxLevel(int heroId, int star) {
    const auto rows = GrowthRows(heroId);
    if (rows.empty()) {
        engine::Log::Error(fmt::format("HeroLevelGrowth: no row for hero {0}", heroId));
        return 1;
    }
    const int pos = star - 1;
    if (pos < 0 || pos >= static_cast<int>(rows.size())) {
        engine::Log::Error(fmt::format("HeroLevelGrowth: hero {0} has no row {1}; the last row counts", heroId, pos));
        return rows.back()->MaxLevel;
    }
    return rows[static_cast<std::size_t>(pos)]->MaxLevel;
}

// The row holding the price of the next star, or null at the top. Positions start at 0, so the
// current star is already the index of the next one: at star 2, position 2 is the row of star 3.
// Too few rows for maxStar also ends the climb, with an error logged.
const HeroLevelGrowth_ExcleField* NextStarRow(const HeroBase_ExcleField& row, int star) {
    if (star >= row.maxStar) return nullptr;
    const auto rows = GrowthRows(row.HeroID);
    if (star < 0 || star >= static_cast<int>(rows.size())) {
        engine::Log::Error(fmt::format("HeroLevelGrowth: hero {0} has no row {1}; star {2} counts as the top star",
                                       row.HeroID, star, star));
        return nullptr;
    }
    return rows[static_cast<std::size_t>(star)];
}

// A level with no row costs 0, which the callers read as "no further level" and not as a free one.
int GetExpCostForNextLevel(int level) {
    for (const auto& r : HeroLevel_ExcleData::GetArray())
        if (r.lv == level) return r.UpExp;
    return 0;
}

// Experience alone decides while the level is below the cap, however many fragments are held;
// fragments count only once the cap is reached. The caller passes the cap and must take it from
// the hero's current star.
bool ComputeOwnedCanUp(const HeroBase_ExcleField& row, const HeroSave& save, int cap, int expBalance) {
    if (save.heroLevel < cap) {
        const int cost = GetExpCostForNextLevel(save.heroLevel);
        return cost > 0 && expBalance >= cost;
    }
    if (save.heroStar >= row.maxStar) return false;
    const HeroLevelGrowth_ExcleField* next = NextStarRow(row, save.heroStar);
    return next && save.heroFragCount >= next->StarUpFrag;
}

// Builds a separate HeroSave and leaves the player's own untouched. The star is held at 1 or more
// because GetCurStarMaxLevel would look up position -1 for star 0.
HeroSave MaxPreview(const HeroBase_ExcleField& row) {
    HeroSave s(row.HeroID);
    s.heroStar = std::max(1, row.maxStar);
    s.heroLevel = GetCurStarMaxLevel(row.HeroID, s.heroStar);
    s.heroFragCount = 0;
    s.workeing = false;
    return s;
}

// In star mode the fragments decide between grey and normal. Otherwise levelling comes first, and
// at the cap the star button is shown as normal whatever the fragment count, since TryStarUp makes
// that check itself.
MainButton MainButtonFor(const HeroBase_ExcleField& row, const HeroSave& save, bool starMode, int expBalance) {
    const HeroLevelGrowth_ExcleField* next = NextStarRow(row, save.heroStar);
    if (starMode) {
        if (!next) return {13, ButtonLook::MaxLevel};
        return {13, save.heroFragCount < next->StarUpFrag ? ButtonLook::Grey : ButtonLook::Normal};
    }
    const int cap = GetCurStarMaxLevel(row.HeroID, save.heroStar);
    if (save.heroLevel < cap) {
        const int cost = GetExpCostForNextLevel(save.heroLevel);
        if (cost <= 0) return {4, ButtonLook::MaxLevel};
        return {4, expBalance >= cost ? ButtonLook::Normal : ButtonLook::Grey};
    }
    if (next) return {13, ButtonLook::Normal};
    return {4, ButtonLook::MaxLevel};
}

Outcome TryLevelUp(int heroId, int& shortfall) {
    shortfall = 0;
    HeroSave* s = SaveOf(heroId);
    if (!s || s->heroLevel >= GetCurStarMaxLevel(heroId, s->heroStar)) return Outcome::Impossible;
    const int cost = GetExpCostForNextLevel(s->heroLevel);
    // Read before Spend so the shortfall compares with the balance at the time of asking: cost 300
    // with 120 held gives 180. A missing cost also returns Short, but leaves the shortfall at 0.
    const int have = Balance(kHeroExp);
    if (cost <= 0 || !Spend(kHeroExp, cost)) {
        if (cost > have) shortfall = cost - have;
        return Outcome::Short;
    }
    s->heroLevel += 1;
    engine::Log::Info(fmt::format("hero {0} levelled up to {1}", heroId, s->heroLevel));
    // Must follow the raise, so that whatever deployment recalculates reads the new level.
    HeroDeployMgr::OnHeroLevelChanged(heroId);
    if (auto* t = StateHooks::Get().tasks.get()) t->SetTaskData(15, 0);
    return Outcome::Done;
}

Outcome TryStarUp(int heroId) {
    HeroSave* s = SaveOf(heroId);
    const HeroBase_ExcleField* row = HeroDeployMgr::Row(heroId);
    if (!s || !row) return Outcome::Impossible;
    const HeroLevelGrowth_ExcleField* next = NextStarRow(*row, s->heroStar);
    if (!next) return Outcome::Impossible;
    if (s->heroFragCount < next->StarUpFrag) return Outcome::Short;
    s->heroStar += 1;
    // Only the price is taken and the surplus stays: 35 fragments against a price of 30 leave 5
    // for the next star.
    s->heroFragCount -= next->StarUpFrag;
    engine::Log::Info(fmt::format("hero {0} rose to star {1}", heroId, s->heroStar));
    return Outcome::Done;
}

// Buys exactly what is lacking, but at least one: need 30 with 12 held gives 18, need 30 with 40
// held gives 1. At the top star BuyFragments passes a need of 0, so it sells one at a time.
int FragmentShopCount(int need, int have) { return std::max(1, need - have); }

Outcome BuyFragments(int heroId) {
    HeroSave* s = SaveOf(heroId);
    const HeroBase_ExcleField* row = HeroDeployMgr::Row(heroId);
    if (!s || !row) return Outcome::Impossible;
    const HeroLevelGrowth_ExcleField* next = NextStarRow(*row, s->heroStar);
    const int n = FragmentShopCount(next ? next->StarUpFrag : 0, s->heroFragCount);
    if (row->FageDiamonNum < 0 || !Spend(kDiamond, n * row->FageDiamonNum)) return Outcome::Short;
    s->heroFragCount += n;
    return Outcome::Done;
}

// Five slots show up to ten stars, the sixth and later ones as a second layer from the left. With
// 3 stars, slots 0 to 2 are lit and none is doubled; with 7, all five are lit and slots 0 and 1
// are doubled.
StarRow StarRowFor(int stars, bool starMode) {
    StarRow r;
    r.y = starMode ? 436.f : 295.f;
    for (int t = 0; t < 5; ++t) {
        r.slot[static_cast<std::size_t>(t)] = t < stars;
        r.second[static_cast<std::size_t>(t)] = t < stars && t <= stars - 6;
    }
    return r;
}

bool AddOwnedHero(int heroId) {
    GameDataMgr* m = Mgr();
    // False for a hero already owned, which GrantManagerOffer uses to tell a new hero from a
    // repeat.
    if (!m || m->GetHeroDataSave(heroId)) return false;
    // A new save at level 1, star 1; analytics, deployment and the rule hub hear of it there.
    m->SetHeroDataSave(heroId, 1);
    engine::Log::Info(fmt::format("hero {0} owned", heroId));
    return true;
}

bool GrantManagerOffer(int offerIndex) {
    GameDataMgr* m = Mgr();
    const auto& rows = HeroPayGiftPurchase_ExcleData::GetArray();
    if (!m || !m->data || offerIndex < 0 || static_cast<std::size_t>(offerIndex) >= rows.size()) {
        engine::Log::Error(fmt::format("HeroPayGiftPurchase: no row {0}; nothing granted", offerIndex));
        return false;
    }
    const auto& row = rows[static_cast<std::size_t>(offerIndex)];
    // The ids and amounts are parallel lists; the shorter one sets the length, so an unpaired
    // entry is ignored.
    const std::size_t n = std::min(row.giftId.size(), row.giftNum.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int id = row.giftId[i];
        int count = row.giftNum[i];
        if (count <= 0) continue;
        // Unlocking uses up one unit and the rest is credited under the hero's id. An amount of 10
        // gives a new hero plus 9, or all 10 when the hero is already owned.
        if (HeroDeployMgr::Row(id) && AddOwnedHero(id)) --count;
        if (count > 0) m->SetResNum(id, count, true);
    }
    StoreSave& store = m->data->storeSave;
    // Never moves backwards: granting offer 2 again when the stored index is 5 keeps 5.
    store.buyHeroGiftIndex = std::max(store.buyHeroGiftIndex, offerIndex + 1);
    engine::Log::Info(fmt::format("manager offer {0} granted, next offer {1}", offerIndex, store.buyHeroGiftIndex));
    return true;
}

void TryUnlock(int heroId, bool adsRemoved, const std::function<void(bool)>& done) {
    const HeroBase_ExcleField* row = HeroDeployMgr::Row(heroId);
    // Holds its own copy of done, because the video callbacks may run after this function has
    // returned.
    auto finish = [done](bool ok) {
        if (done) done(ok);
    };
    if (!row || SaveOf(heroId)) return finish(false);
    // Must come before the video branch, which would otherwise catch this hero as well.
    if (row->unlockConst == 1 && heroId == kFreeUnlockHeroId) return finish(AddOwnedHero(heroId));
    if (row->unlockConst == 1 && !adsRemoved) {
        auto* video = StateHooks::Get().rewardedVideo.get();
        if (!video) return finish(false);
        video->PlayAd("ad_HeroUnlock", [heroId, finish] { finish(AddOwnedHero(heroId)); }, [finish] { finish(false); });
        return;
    }
    // Kind 1 arrives here only with ads removed and then pays diamonds like kind 2. Ownership was
    // ruled out above, before any diamonds are taken.
    if (row->unlockConst == 1 || row->unlockConst == 2) {
        if (row->unlockDiamondNum < 0 || !Spend(kDiamond, row->unlockDiamondNum)) return finish(false);
        return finish(AddOwnedHero(heroId));
    }
    finish(false);
}

// ---------------------------------------------------------------- draws

const ChestConfig_ExcleField* ChestRow(ChestKind kind) {
    const auto& rows = ChestConfig_ExcleData::GetArray();
    const std::size_t i = kind == ChestKind::Gold ? 0 : 1;
    if (i >= rows.size()) {
        // One flag serves both chests, so repeated calls log a missing row once instead of
        // flooding the log.
        static bool logged = false;
        if (!logged) engine::Log::Error(fmt::format("ChestConfig: no row {0}; the chest is greyed", i));
        logged = true;
        return nullptr;
    }
    return &rows[i];
}

int SecondsSince(DateTime last, DateTime now) {
    const double d = now.SecondsSince(last);
    if (!(d > 0)) return 0;  // a clock set back grants nothing
    // The cap of seven days also keeps the cast within int range after a very long absence.
    return static_cast<int>(std::min(d, 604800.0));
}

// Adds at most one free draw per call, however much time has passed, because the clock restarts at
// now. The wait must be exceeded, not just met: with freeCd 24, 86400 seconds is still too early.
// Since the elapsed time is capped at 604800 seconds, freeCd has to stay below 168 hours.
bool RefreshFreeGift(ChestKind kind, StoreSave& store, DateTime now) {
    const ChestConfig_ExcleField* row = ChestRow(kind);
    if (!row) return false;
    const bool gold = kind == ChestKind::Gold;
    DateTime& last = gold ? store.lastEpicGiftTime : store.lastSeniorGiftTime;
    std::int32_t& count = gold ? store.epicGiftCount : store.seniorGiftCount;
    if (static_cast<std::int64_t>(row->freeCd) * 3600 >= SecondsSince(last, now)) return false;
    count = std::min(count + 1, row->freeLimit);
    last = now;
    // The silver chest's allowance of ad draws is refilled by the same tick.
    if (!gold) store.seniorGiftFreeAdsCount = row->adLimit;
    return true;
}

SilverSingleDrawCost GetSilverSingleDrawCost(const StoreSave& store, int silverKeys) {
    if (store.seniorGiftCount > 0) return SilverSingleDrawCost::Free;
    if (silverKeys >= 1) return SilverSingleDrawCost::Key;
    if (store.seniorGiftFreeAdsCount > 0) return SilverSingleDrawCost::Ad;
    return SilverSingleDrawCost::Diamond;
}

// With take false it only asks whether the draw can be paid; with take true it pays. Any count
// other than 1 is priced as a ten-draw.
bool TryConsumeForDraw(ChestKind kind, int count, bool take, StoreSave& store, DateTime now) {
    const ChestConfig_ExcleField* row = ChestRow(kind);
    if (!row) return false;
    const bool gold = kind == ChestKind::Gold;
    const int key = gold ? kGoldKey : kSilverKey;
    auto pay = [take](int id, int amount) { return take ? Spend(id, amount) : Balance(id) >= amount; };
    if (count == 1) {
        if (!gold) {
            switch (GetSilverSingleDrawCost(store, Balance(kSilverKey))) {
                // An ad draw has no resource price to settle here, so false does not always mean
                // the player is short.
                case SilverSingleDrawCost::Ad: return false;
                case SilverSingleDrawCost::Key: return pay(kSilverKey, 1);
                case SilverSingleDrawCost::Free:
                    if (take) {
                        store.seniorGiftCount -= 1;
                        // Using a free draw restarts the wait for the next one.
                        store.lastSeniorGiftTime = now;
                    }
                    return true;
                case SilverSingleDrawCost::Diamond: return row->cost1Num >= 0 && pay(kDiamond, row->cost1Num);
            }
        }
        if (store.epicGiftCount > 0) {
            if (take) {
                store.epicGiftCount -= 1;
                store.lastEpicGiftTime = now;
            }
            return true;
        }
        if (Balance(key) >= 1) return pay(key, 1);
        return row->cost1Num >= 0 && pay(kDiamond, row->cost1Num);
    }
    // Keys and diamonds are never mixed: 9 keys leave the full diamond price to pay.
    if (Balance(key) >= 10) return pay(key, 10);
    return row->cost10Num >= 0 && pay(kDiamond, row->cost10Num);
}

// Weighted pick by subtraction. With weights 10, 30, 60 a roll of 35 drops to 25, then to -5, and
// picks the second value. Weights that add up to less than 1 give the first value.
int RollExpAmount(std::span<const int> values, std::span<const std::int16_t> weights) {
    if (values.empty() || weights.empty()) return 0;
    const std::size_t n = std::min(values.size(), weights.size());
    int total = 0;
    for (std::size_t i = 0; i < n; ++i) total += weights[i];
    if (total < 1) return values[0];
    int r = engine::Random::Range(0, total);
    for (std::size_t i = 0; i < n; ++i) {
        r -= weights[i];
        if (r < 0) return values[i];
    }
    return values[n - 1];
}

std::vector<int> DrawPool(ChestKind kind) {
    std::vector<int> pool;
    GameDataMgr* m = Mgr();
    const std::vector<RoomType>* unlocked = m && m->sceneData ? &m->sceneData->unlockRoomId : nullptr;
    for (const auto& row : HeroBase_ExcleData::GetArray()) {
        if (!(kind == ChestKind::Silver ? row.box1 : row.box2)) continue;
        const bool roomThere = unlocked && std::find(unlocked->begin(), unlocked->end(),
                                                     static_cast<RoomType>(row.ShopID1)) != unlocked->end();
        // Rows with ShopID1 above 19 need no unlocked room. Without scene data they are the only
        // ones left in the pool.
        if (row.ShopID1 > 19 || roomThere) pool.push_back(row.HeroID);
    }
    return pool;
}

// Grants while it builds, so call it once per paid draw. Experience is rolled count times, while
// the number of heroes comes from the chest row.
void BuildDrawQueue(ChestKind kind, int count, std::vector<DrawStep>& queue) {
    queue.clear();
    const ChestConfig_ExcleField* row = ChestRow(kind);
    GameDataMgr* m = Mgr();
    if (!row || !m) return;
    for (int i = 0; i < count; ++i) {
        const int a = RollExpAmount(row->ExpGetValue, row->ExpGetProb);
        // The step shows the buffed, rounded amount, while SetResNum below is handed the raw roll.
        const int shown = static_cast<int>(
            std::nearbyintf(GlobalBuffMgr::GetBuffed(BuffEffectType::HeroExpGain_8, static_cast<float>(a))));
        queue.push_back({false, kHeroExp, shown, false});
        m->SetResNum(kHeroExp, a, false);
    }
    const std::vector<int> pool = DrawPool(kind);
    const int picks = count == 1 ? row->draw1Count : row->draw10Count;
    for (int i = 0; i < picks; ++i) {
        if (pool.empty()) continue;
        const int id = pool[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))];
        // Has to be read before SetHeroDataSave; a new hero picked twice in one draw is then
        // marked new only the first time.
        const bool isNew = m->GetHeroDataSave(id) == nullptr;
        queue.push_back({true, id, 1, isNew});
        m->SetHeroDataSave(id, 1);
    }
}

// ---------------------------------------------------------------- experience purchase

int RequestGemCount(int request) {
    const StoreHeroExp_ExcleField* r = StoreRow(1);
    if (!r || r->heroCount == 0) return 0;
    // The product is taken in 64 bits so a large request cannot overflow, and the division rounds
    // down: 250 at a price of 5 per 100 gives 12.
    return static_cast<int>(static_cast<std::int64_t>(request) * r->Price / r->heroCount);
}

void ClampWatchCount(BuyHeroExp_SaveData& save) {
    if (save.curWatchCount >= 0 && save.curWatchCount <= kMaxWatchCount) return;
    engine::Log::Warning(fmt::format("hero experience: watch count {0} out of 0..5, clamped", save.curWatchCount));
    save.curWatchCount = static_cast<std::int16_t>(std::clamp<int>(save.curWatchCount, 0, kMaxWatchCount));
}

ExpBuy UseAdFreeSlot(BuyHeroExp_SaveData& save) {
    ClampWatchCount(save);
    // The limit is checked before paying, so a player at the limit loses no diamonds.
    if (save.curWatchCount > 4) return ExpBuy::LimitReached;
    const int price = GameConst::Ins()->BuyHeroExpCostGem;
    // The first use skips the price; the flag is cleared only after the slot is granted a count,
    // so a failed payment changes nothing.
    if (!save.adFreeFirstFree && (price < 0 || !Spend(kDiamond, price))) return ExpBuy::Nothing;
    save.curWatchCount = static_cast<std::int16_t>(std::min(save.curWatchCount + 1, kMaxWatchCount));
    save.adFreeFirstFree = false;
    if (GameDataMgr* m = Mgr()) m->SetResNum(kHeroExp, GameConst::Ins()->WatchADExp, true);
    return ExpBuy::Done;
}

void GrantWatchedVideo(BuyHeroExp_SaveData& save) {
    // Has no limit check of its own: the count stops at the maximum, but the experience is still
    // granted.
    save.curWatchCount = static_cast<std::int16_t>(std::min(save.curWatchCount + 1, kMaxWatchCount));
    if (GameDataMgr* m = Mgr()) m->SetResNum(kHeroExp, GameConst::Ins()->WatchADExp, true);
}

ExpBuy BuyBundle() {
    const StoreHeroExp_ExcleField* r = StoreRow(3);
    if (!r || r->Price < 0 || !Spend(kDiamond, r->Price)) return ExpBuy::Short;
    if (GameDataMgr* m = Mgr()) m->SetResNum(kHeroExp, r->heroCount, true);
    return ExpBuy::Done;
}

ExpBuy BuyRequest(int request) {
    if (request <= 0) return ExpBuy::Nothing;
    if (!Spend(kDiamond, RequestGemCount(request))) return ExpBuy::Short;
    if (GameDataMgr* m = Mgr()) m->SetResNum(kHeroExp, request, true);
    return ExpBuy::Done;
}

}  // namespace game::hero_rules
