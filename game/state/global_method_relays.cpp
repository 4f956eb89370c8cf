// The rule hub's relays: the expedition tick and its repair after a load, the hand-overs to the
// expedition room and manager, the review prompt, the battle screens, the monster codex, heroes
// and shop grants.
#include "engine/core/coroutine.h"
#include "engine/core/log.h"
#include "game/config/game_const.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/state/function_merge.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_method.h"
#include "game/state/rw_on_scene_init.h"
#include "game/state/state_hooks.h"

namespace game {

namespace {
// Advances the saved expedition fleets by the elapsed time and passes game events on to the hooks
// that own the screens, garage, tasks and shop. The tick updates times and distances directly in
// the save and reports arrivals, but leaves each fleet's state to others; the only state written
// here is the repair in CheckExplorCarState. The review prompt runs in two stages: a threshold
// check, then a delayed coroutine that consults the save. A hook that is not set is skipped.
constexpr float kRouteHalfLength = 242.f;  // an event is reached this far past its mark
constexpr std::int16_t kEventNotReached = 1;
constexpr int kTaskHeroCount = 14;

// Compared with the state number stored in the fleet save, so the values must stay as they are.
// The tick moves only outbound and returning fleets.
enum FleetState : int { kOffered = 1, kLeaving = 2, kOutbound = 3, kReturning = 4 };

void ShowScreen(const char* name) {
    if (UIMgr* ui = UIMgr::Ins()) ui->ShowUIByName(name);
}

engine::Routine ReviewAfterASecond() {
    co_await engine::WaitForSeconds{1.f};
    // Fetched after the wait, so the save as it stands a second later decides.
    GameDataMgr& mgr = *GameDataMgr::Ins();
    if (!mgr.data) co_return;
    const PlayerInappReviewData& r = mgr.data->inappReviewSaveData;
    if (r.isReviewed) {
        // The first matching reason wins: already reviewed, then too many refusals, then a refusal
        // in this login. A cancleTime of 2 still passes this far, 3 does not.
        engine::Log::Info("显示好评失败，玩家已经评价过！");
    } else if (r.cancleTime > 2) {
        engine::Log::Info("显示好评失败，玩家已经决绝超过3次，不再显示评价");
    } else if (r.isCancle) {
        engine::Log::Info("显示好评失败，玩家本次登录已拒绝，本次登录不再显示评价");
    } else {
        ShowScreen("InAppReview");
    }
}
}  // namespace

void GlobalMethod::CaculateExploreTime(float dt) {
    ExploreSaveData* explore = ExploreSave();
    if (!explore || !explore->isUnlockExploreSystem) return;
    IStateExploreHooks* mgr = StateHooks::Get().explore;
    for (auto& fleetPtr : explore->carFleetSaveList) {
        if (!fleetPtr) continue;
        ExploreCarFleetSaveData& fleet = *fleetPtr;
        if (fleet.state == kOutbound) {
            fleet.sendTime += dt;
            // Distance is added step by step instead of computed from sendTime, so a speed change
            // affects only the route still ahead.
            fleet.sendLenth += fleet.sendSpeed * dt;
            // An event marked at 1000 is reported once sendLenth reaches 1242. The loop does not
            // mark it as reached: while its state stays 1, it is reported again on the next tick.
            for (auto& ev : fleet.eventSaveDataList)
                if (ev && ev->eventCompleteState == kEventNotReached && ev->eventPosX + kRouteHalfLength <= fleet.sendLenth)
                    if (mgr) mgr->OnArrivedEvent(fleet, *ev);
            // Time, not distance, decides the arrival at the end point.
            if (fleet.sendTime >= fleet.totalSendTime) {
                if (mgr) mgr->OnArriveEndPoint(fleet, fleet.finshEvent.get());
                engine::Log::Info("到达终点");
            }
        } else if (fleet.state == kReturning) {
            fleet.backTime -= dt;
            if (fleet.backTime <= 0.f) {
                // The manager handles the arrival first, then the garage takes the car back.
                if (mgr) mgr->OnArriveBase(fleet);
                OnCarBack(fleet.carFeetIndex);
            }
        }
    }
    // One countdown serves all fleets.
    explore->sceneFlashTime -= dt;
    if (explore->sceneFlashTime < 0.f) {
        // The constant is scaled by 60, so 30 restarts the countdown at 1800. It is set afresh,
        // not added, so any overshoot is dropped and a long step causes a single refresh.
        explore->sceneFlashTime = static_cast<float>(GameConst::Ins()->ExploreFlashTime) * 60.f;
        for (auto& fleet : explore->carFleetSaveList) {
            // Fleets already under way keep their scene.
            if (!fleet || fleet->state != kOffered) continue;
            if (mgr) mgr->FlashExploreScene(fleet->carFeetIndex);
            engine::Log::Info("刷新探险场景：" + std::to_string(fleet->carFeetIndex));
        }
    }
}

void GlobalMethod::CheckExplorCarState() {
    ExploreSaveData* explore = ExploreSave();
    if (!explore) return;
    for (auto& fleet : explore->carFleetSaveList) {
        if (!fleet) continue;
        // The tick has no branch for a leaving fleet, so one saved in that state would not be
        // moved on by it.
        if (fleet->state == kLeaving) fleet->state = kOutbound;
        // A speed change of a route event that was under way is dropped.
        fleet->sendSpeed = fleet->recordSendSpeed;
    }
}

void GlobalMethod::OnCarBack(int carIndex) {
    if (IStateExploreHooks* garage = StateHooks::Get().explore) garage->CarBack(carIndex);
}

void GlobalMethod::OnArriveBase(ExploreTipState tip, int carFeetIndex) {
    // Only a failed expedition injures the crew; other tips do nothing here.
    if (tip != ExploreTipState::ExploreFail) return;
    if (IStateExploreHooks* garage = StateHooks::Get().explore) garage->InjureCarRoles(carFeetIndex);
}

void GlobalMethod::ShowExplorePanel() { ShowScreen("Explore_Panel"); }

void GlobalMethod::OnCarRewardClick(int index) {
    if (IStateExploreHooks* mgr = StateHooks::Get().explore) mgr->GetCarTeamExploreReward(index);
}

void GlobalMethod::CheckInAppView(short type) {
    GameDataMgr& mgr = *GameDataMgr::Ins();
    const auto& c = *GameConst::Ins();
    int value = 0;
    int threshold = 0;
    switch (type) {
        case 1:
            value = mgr.GetUnlockBuildCount();
            threshold = c.InAppReviewBuildCount;
            break;
        case 2:
            value = mgr.GetPlayerLiveDay();
            threshold = c.InAppLiveDay;
            break;
        case 3: {
            ExploreSaveData* explore = ExploreSave();
            // Without an expedition save the count is 0, which passes only a threshold of 0 or
            // less.
            value = explore ? explore->successCount : 0;
            threshold = c.InAppReviewExplore;
            break;
        }
        // Returns before the comparison, because the initial 0 >= 0 would let an unknown type
        // through.
        default: return;
    }
    if (value >= threshold) ShowInAppReview();
}

void GlobalMethod::ShowInAppReview() {
    if (GlobalMethodRunner* runner = GlobalMethodRunner::Ins()) runner->StartCoroutine(ReviewAfterASecond());
}

void GlobalMethod::OnZombieStartAttack_Scene() { ShowScreen("ZombieAttack_StartFight_Panel"); }

void GlobalMethod::OnZombieBossStartAttack_Scene() {
    if (auto* battle = StateHooks::Get().battleScreens.get()) battle->ShowBossComing();
    // Plays even when no battle screen hook is set.
    FunctionMerge::PlayMusicEff(MusicType_UI::M_Battle_SummonBoss);
}

void GlobalMethod::OnZombieDie(bool isBoss) {
    if (auto* battle = StateHooks::Get().battleScreens.get()) battle->OnZombieDie(isBoss);
}

void GlobalMethod::OnBulletChange(int leftCount) {
    if (auto* battle = StateHooks::Get().battleScreens.get()) battle->OnBulletChange(leftCount);
}

void GlobalMethod::CheckMonsterUnlock(int monsterID) {
    auto* monsters = GameDataMgr::Ins()->GetMonsterSaveDataDic(-1);
    // Only the first sighting adds an entry and reports it, so analytics hears of a monster once
    // per dictionary.
    if (monsters && !monsters->contains(monsterID)) {
        monsters->emplace(monsterID, MonsterSaveData{});
        if (auto* analytics = StateHooks::Get().analytics.get()) analytics->MonsterUnlocked(monsterID);
    }
    // Runs for known monsters too, but only if the scene object already exists.
    if (RW_OnSceneInit* init = RW_OnSceneInit::InsIfAlive()) init->SetStartDetectMonster(true);
}

void GlobalMethod::OnRecruitHero() {
    auto& hooks = StateHooks::Get();
    if (hooks.featureScreens) hooks.featureScreens->RoomScreenHeroChanged();
    if (hooks.tasks) hooks.tasks->SetTaskData(kTaskHeroCount, 0);
}

void GlobalMethod::OnPurchaseSuccCallBack(StoreType goods) {
    IStateHubScreenHooks* s = StateHooks::Get().hubScreens;
    if (!s) return;
    if (goods == StoreType::S_CampGift) s->FlashMonthlyCardAndDailyGem();
    else if (goods == StoreType::S_FreeAds) s->FlashAdFreeButton();
}

void GlobalMethod::OnPurchaseSuccCallBack(const std::string& productID) {
    IStateShopHooks* shop = StateHooks::Get().shop;
    // A missing shop also gives -1 and ends in the error branch.
    const int index = shop ? shop->ProductIndex(productID) : -1;
    if (index < 0) {
        engine::Log::Error("unknown product id: " + productID);
        return;
    }
    // The list position becomes the StoreType, so the product order must match the enum: 0 is
    // S_FreeAds, 1 is S_CampGift. Later positions are accepted and refresh nothing.
    OnPurchaseSuccCallBack(static_cast<StoreType>(index));
}

}  // namespace game
