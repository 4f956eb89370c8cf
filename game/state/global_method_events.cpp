// The rule hub's events: the screen counters after a resource change, the advertisement events
// (production boost, celebration, broadcast recruits), the daily offer counters, the grant sizes
// and the food grants into the canteens.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "game/config/tables.h"
#include "game/framework/util/date_help.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_buff_mgr.h"
#include "game/state/global_method.h"
#include "game/state/res_tips_mgr.h"
#include "game/state/room_production_stats_mgr.h"
#include "game/state/state_clock.h"
#include "game/state/state_hooks.h"

namespace game {

namespace {
// The same amount is added at the start of the boost and taken off at its end, so the two buff
// calls must keep sharing this constant.
constexpr float kProductBoost = 100.f;
constexpr int kBroadcastEventId = 4;
constexpr std::size_t kBroadcastPerPlace = 2;  // BroadcastCond entry: recruits per free place

IStateHubScreenHooks* HubScreens() { return StateHooks::Get().hubScreens; }
}  // namespace

// Only refreshes the display for the resource that changed and leaves the amounts alone. Types
// without a case of their own go to the general handler, and without a hub screen nothing happens.
void GlobalMethod::OnResChanage(ResType type) {
    IStateHubScreenHooks* s = HubScreens();
    if (!s) return;
    switch (type) {
        case ResType::Food: s->FlashFoodNumber(); break;
        case ResType::Water: s->FlashWaterNumber(); break;
        case ResType::Diamond: s->FlashGemCount(); break;
        case ResType::TechPoint: s->CheckTechRedPoint(); break;
        default: s->HomeResOnResChange(type); break;
    }
}

bool GlobalMethod::IsTriggerEventActive(ADTriggerEventType type) {
    SceneData* scene = HubScene();
    if (!scene) {
        engine::Log::Error("BUG::未初始化的广告事件");
        return false;
    }
    // The first entry of the type decides, even if a later one is active. Empty entries are
    // skipped, and a type that isn't listed counts as inactive.
    for (const auto& e : scene->AdEventSaveData.adEventTriggerEventList)
        if (e && e->adTriggerEventType == type) return e->isActive;
    return false;
}

void GlobalMethod::OnTriggerEventActive(ADTriggerEventType type) {
    switch (type) {
        case ADTriggerEventType::ProductIncrease: ApplyProductIncreaseEvent(); break;
        case ADTriggerEventType::Celebrate: RecoverAllRoleCelebrateNeeds(); break;
        case ADTriggerEventType::Broadcast:
            if (auto* roster = StateHooks::Get().roster.get()) roster->SpawnSurvivorsAtDormDoor(GetBroadcastAD_PeopleNumber(), true);
            break;
        case ADTriggerEventType::AirSupply: break;  // the event manager pays the grant before calling
    }
}

void GlobalMethod::OnTriggerEventDisActive(ADTriggerEventType type) {
    // Of the events started above, the production boost is the one with a lasting effect to take
    // back here; the others act once when they start.
    if (type == ADTriggerEventType::ProductIncrease) DisactiveProductIncreaseEvent();
}

void GlobalMethod::ApplyProductIncreaseEvent() {
    // Added once however often the event is reported.
    if (!productIncreaseBuffActive) {
        GlobalBuffMgr::AddBuffAuto(BuffEffectType::AllProduceSpeed_20, kProductBoost);
        productIncreaseBuffActive = true;
    }
    // Stands outside the guard, so a repeated report colours the rooms on the map again without
    // adding the buff twice.
    SetAllRoomWorkCdColor(true);
}

void GlobalMethod::DisactiveProductIncreaseEvent() {
    // The buff is taken off only if it was added. Without this check, a second end report would
    // leave production 100 below its normal value.
    if (productIncreaseBuffActive) {
        GlobalBuffMgr::AddBuffAuto(BuffEffectType::AllProduceSpeed_20, -kProductBoost);
        productIncreaseBuffActive = false;
    }
    SetAllRoomWorkCdColor(false);
}

void GlobalMethod::SetAllRoomWorkCdColor(bool active) {
    IStateRoomMapHooks* map = StateHooks::Get().roomMap;
    if (!map) return;
    for (int i = 0, n = map->RoomCount(); i < n; ++i)
        if (IHubRoom* room = map->RoomAt(i)) room->SetWorkBubblesProductIncreaseColor(active);
}

// Recruits are a share of the free places, rounded up: 0.5 per place with 5 free gives 2.5, so 3
// come. With no free place, more people than places or no usable row, the product is zero or
// negative and the floor of 1 applies.
int GlobalMethod::GetBroadcastAD_PeopleNumber() {
    const auto& rows = ADTriggerEvent_ExcleData::GetArray();
    float perPlace = 0.f;
    auto row = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.ID == kBroadcastEventId; });
    if (row != rows.end() && row->BroadcastCond.size() > kBroadcastPerPlace)
        perPlace = row->BroadcastCond[kBroadcastPerPlace];
    else
        engine::Log::Error("ADTriggerEvent: row 4 has no BroadcastCond entry 2; one recruit");
    IStateRosterHooks* roster = StateHooks::Get().roster;
    const int inScene = roster ? roster->AllRoleCount() : 0;
    const float free = static_cast<float>(MaxWorkCount() - inScene);
    return std::max(1, static_cast<int>(std::ceil(perPlace * free)));
}

void GlobalMethod::Check_AdEventConstIncrease_SameDate() {
    ADEvent_ConstIncreaseSaveData* d = AdEventConstIncrease();
    if (!d) return;
    const DateTime now = StateClock::Now();
    // Compares dates and not elapsed time, so the counters reset at the first check on a different
    // date, even shortly after midnight.
    if (DateHelp::IsSameDate(d->curDataTime, now)) return;
    d->curWatchCount = 0;
    d->finishedRoundCount = 0;
    // Storing the new date makes later checks on the same day return early; without it, each check
    // would wipe the day's progress.
    d->curDataTime = now;
    d->isTakeReward = false;
    d->adFreeFirstFree = true;
    if (auto* screens = StateHooks::Get().featureScreens.get()) screens->AdConstIncreaseFlashMiddle();
}

// The same daily reset for the hero experience offer, which keeps a watch count but has no rounds
// or reward flag to clear here.
void GlobalMethod::Check_BuyHeroExp_SameDate() {
    BuyHeroExp_SaveData* d = GameDataMgr::Ins()->GetBuyHeroExpSaveData();
    if (!d) return;
    const DateTime now = StateClock::Now();
    if (DateHelp::IsSameDate(d->curDataTime, now)) return;
    d->curWatchCount = 0;
    d->adFreeFirstFree = true;
    d->curDataTime = now;
    if (auto* screens = StateHooks::Get().featureScreens.get()) screens->BuyHeroExpFlash();
}

short GlobalMethod::GetConstIncreaseWatchRewardCount() {
    const auto& rows = ADConstIncreaseEvent_ExcleData::GetArray();
    // The count is read from the first row. An empty table gives 0, which leaves no watch chance
    // in HasConstIncreaseWatchChance.
    return rows.empty() ? short{0} : rows.front().WatchRewardCount;
}

bool GlobalMethod::HasConstIncreaseWatchChance() {
    ADEvent_ConstIncreaseSaveData* d = AdEventConstIncrease();
    // One finished round ends the day's chances, whatever the watch count says.
    return d && d->finishedRoundCount <= 0 && d->curWatchCount < GetConstIncreaseWatchRewardCount();
}

bool GlobalMethod::IsConstIncreaseDayExhausted() {
    ADEvent_ConstIncreaseSaveData* d = AdEventConstIncrease();
    // Needs both a finished round and a taken reward. While the reward is still waiting, this and
    // HasConstIncreaseWatchChance are both false, so neither is simply the opposite of the other.
    return d && d->finishedRoundCount > 0 && d->isTakeReward;
}

int GlobalMethod::GetMaxADRewardMatCount() {
    // With only the door's land open the first entry stands.
    const int n = std::clamp(GetUnlockLandLayoutCount_NoDoorLand(), 1, static_cast<int>(maxAdRewardArray.size()));
    return maxAdRewardArray[static_cast<std::size_t>(n - 1)];
}

int GlobalMethod::GetMatNumberResPerMins(ResType type, float mins, int minCount) {
    // The figures as they stand, without forcing a rebuild.
    RoomProductionStatsMgr* stats = RoomProductionStatsMgr::Ins();
    const float outPerMin = stats ? stats->totalOutputPerMin.Get(type) : 0.f;
    const float usePerMin = stats ? stats->totalConsumePerMin.Get(type) : 0.f;
    // Output and use are rounded separately before subtracting, which can differ from rounding the
    // net figure. Over 5 minutes, 1.5 out and 0.5 used per minute give 7.5 and 2.5, so 8 - 2 = 6
    // and not 5.
    const int out = static_cast<int>(std::nearbyint(outPerMin * mins));  // halves to even
    const int use = static_cast<int>(std::nearbyint(usePerMin * mins));
    // minCount is also the result when use exceeds output, so a negative net never reaches the
    // caller unless minCount itself is negative.
    return std::max(minCount, out - use);
}

void GlobalMethod::DistributeDishToCanteens(int totalCount, bool playEff) {
    if (totalCount <= 0) return;
    auto& hooks = StateHooks::Get();
    // Canteens take what they have room for once the chapter has begun; the balance always gets
    // the whole grant, even when every canteen is full.
    static thread_local std::vector<IHubRoom*> fed;
    // The list is kept between calls to reuse its memory, so it must be emptied first or canteens
    // from an earlier grant would be notified again.
    fed.clear();
    if (hooks.chapterMap && hooks.chapterMap->GameBegin() && hooks.roomMap) {
        IStateRoomMapHooks& map = *hooks.roomMap;
        int left = totalCount;
        for (int i = 0, n = map.RoomCountOf(RoomType::canteen); i < n && left > 0; ++i) {
            IHubRoom* canteen = map.RoomOf(RoomType::canteen, i);
            RoomSave* save = canteen ? canteen->Save() : nullptr;
            if (!save || canteen->MaxFood() - save->food <= 0) continue;
            // Each canteen is offered what the ones before it left over: if the first takes 30 of
            // 100, the next is offered 70. The loop ends once nothing is left.
            const int taken = canteen->ReceiveDistributedFood(left, false);
            left -= taken;
            if (taken > 0) fed.push_back(canteen);
        }
    }
    GameDataMgr::Ins()->SetResNum(ResType::Food, totalCount, false);
    if (playEff) ResTipsMgr::Ins()->PlayGetResEff(static_cast<int>(ResType::Food), totalCount, {});
    // Workers are told only after the canteens are filled and the balance is updated, so their
    // reaction sees the finished grant. Canteens that took nothing are not in the list.
    for (IHubRoom* canteen : fed) canteen->NotifyHungryWorkersAfterFoodDistribution();
}

void GlobalMethod::OnCanteenDishChange(int /*newID*/) {}

void GlobalMethod::LogDailyFigures() {
    SceneData* scene = HubScene();
    RoomProductionStatsMgr* stats = RoomProductionStatsMgr::Ins();
    // Without a scene or statistics there is nothing to report, so the log entry is skipped.
    if (!scene || !stats) return;
    engine::Log::Info("production day " + std::to_string(scene->liveDay) + ": " + stats->Summary());
}

}  // namespace game
