/*
 * Runs the periodic main and backup saves and measures how long the player was away. Losing focus
 * or quitting on a main scene stamps offlineDateTime; the next main scene load or focus gain turns
 * the gap into offlineSeconds and starts a routine that Tick advances until the offline panel may
 * open. HandleExplore reads the same offlineSeconds, so it has to follow CaculateOfflineTime, as
 * in OnFocus. Until Init has run, the timers are never due.
 */
#include "game/state/save_game_mgr.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>

#include "engine/core/log.h"
#include "game/state/game_data_mgr.h"
#include "game/state/state_clock.h"
#include "game/state/state_hooks.h"

namespace game {

// The remainder carries over, so late frames cause no drift. With next_ 60, every_ 61 and dt 130,
// next_ goes to -70, -9, then 52, and 2 calls are due.
int RepeatingTimer::Advance(float dt) {
    if (!running_) return 0;
    int due = 0;
    next_ -= dt;
    while (next_ <= 0.0f) {
        ++due;
        next_ += every_;
        // A zero or negative interval can't lift next_ above zero, so the loop would never end.
        if (every_ <= 0.0f) break;
    }
    return due;
}

void SaveGameMgr::Init() {
    mainTimer_ = RepeatingTimer(kMainFirst, kMainEvery);
    backUpTimer_ = RepeatingTimer(kBackUpFirst, kBackUpEvery);
}

void SaveGameMgr::SaveMainGameData() { GameDataMgr::Ins()->SaveMainData(); }
void SaveGameMgr::SaveBackUpGameData() { GameDataMgr::Ins()->SaveBackUpData(); }

void SaveGameMgr::Tick(float dt) {
    for (int n = mainTimer_.Advance(dt); n > 0; --n) SaveMainGameData();
    for (int n = backUpTimer_.Advance(dt); n > 0; --n) SaveBackUpGameData();

    if (!offlineRoutine_) return;
    auto& r = *offlineRoutine_;
    auto& hooks = StateHooks::Get();
    if (r.stage == 0) {
        // Without a scene hook the scene counts as ready. The stage is kept between ticks, so a
        // passed check isn't repeated.
        if (hooks.scene && !hooks.scene->IsSceneInit()) return;
        r.stage = 1;
    }
    if (r.stage == 1) {
        if (hooks.scene && !hooks.scene->IsBuildRateComplete()) return;
        r.stage = 2;
        r.wait = kOfflinePanelDelay;
        return;  // the half-second wait starts with the next frame's time
    }
    r.wait -= dt;
    if (r.wait > 0.0f) return;
    // Ends the routine before the panel opens; r refers into it and must not be used after this.
    offlineRoutine_.reset();
    if (offlineSeconds >= minShowOfflineTime)
        if (auto* panel = hooks.offlinePanel.get()) panel->Show();
}

void SaveGameMgr::OnSceneLoaded(const std::string& sceneName) {
    std::string lower = sceneName;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    isOnMainScene = lower == "chapter_1" || lower == "chapter_2";
    if (!isOnMainScene) return;
    CaculateOfflineTime();
    ShowPendingSaveNotices();
}

void SaveGameMgr::ShowPendingSaveNotices() {
    auto& mgr = *GameDataMgr::Ins();
    auto* presenter = StateHooks::Get().saveNotice.get();
    // Without a presenter the notices stay queued for a later main scene load.
    if (!presenter || mgr.PendingSaveNotices().empty()) return;
    // A copy, so clearing the queue doesn't empty what is shown.
    const auto notices = mgr.PendingSaveNotices();
    mgr.ClearSaveNotices();
    presenter->ShowSaveNotices(notices);
}

void SaveGameMgr::OnApplicationFocus(bool hasFocus) {
    if (hasFocus)
        OnFocus();
    else
        LostFocus(true);
}

void SaveGameMgr::OnFocus() {
    CaculateOfflineTime();
    HandleExplore();
}

void SaveGameMgr::LostFocus(bool saveAfter) {
    auto& mgr = *GameDataMgr::Ins();
    if (isOnMainScene && mgr.data) {
        // Stamped before any save, so the written data carries the moment of leaving.
        mgr.data->offlineDateTime = StateClock::Now();
        if (auto* panel = StateHooks::Get().offlinePanel.get())
            if (panel->IsShowing()) panel->GetReward(1);
    }
    if (saveAfter) mgr.SaveMainData();
}

bool SaveGameMgr::OnApplicationQuit(std::chrono::milliseconds bound) {
    // Passes false because the durable save below takes the place of the ordinary one.
    LostFocus(false);
    auto done = GameDataMgr::Ins()->SaveMainDataDurablyAsync();
    if (done.wait_for(bound) != std::future_status::ready) {
        engine::Log::Error("The main save did not reach the disk before quitting");
        quitSaveFailed_ = true;
        return false;
    }
    quitSaveFailed_ = !done.get();
    return !quitSaveFailed_;
}

void SaveGameMgr::CaculateOfflineTime() {
    if (!isOnMainScene) return;
    auto& mgr = *GameDataMgr::Ins();
    if (!mgr.data) return;
    const auto cap = static_cast<std::int64_t>(std::nearbyint(static_cast<double>(mgr.GetMaxOfflineHour()) * 3600.0));
    const DateTime now = StateClock::Now();
    const DateTime since = mgr.data->offlineDateTime;
    // A clock set back before the stamp proves nothing about time away: no offline time.
    std::int64_t seconds = 0;
    if (now >= since) {
        // Saturating: a stamp far in the past means the cap, never an overflowed difference.
        std::int64_t micros = 0;
        if (__builtin_sub_overflow(now.Micros(), since.Micros(), &micros)) micros = INT64_MAX;
        seconds = std::clamp<std::int64_t>(micros / kMicrosPerSecond, 0, cap);
    }
    offlineSeconds = static_cast<int>(seconds);
    engine::Log::Info(fmt::format("离线时间：{}", offlineSeconds));
    // Replaces a routine still waiting, so the scene checks and the delay start over.
    offlineRoutine_ = OfflineRoutine{};
}

void SaveGameMgr::HandleExplore() {
    ExploreSaveData* explore = GameDataMgr::Ins()->GetExploreSaveData();
    if (!explore || !explore->isUnlockExploreSystem) return;
    const float s = static_cast<float>(offlineSeconds);
    constexpr float kHalfTrack = 242.0f;  // half the expedition track's background length
    for (auto& car : explore->carFleetSaveList) {
        if (!car) continue;
        // State 4 is the way back, where time away only shortens backTime; state 3 is the way out.
        if (car->state == 4) {
            car->backTime -= s;
            continue;
        }
        if (car->state != 3) continue;
        const float sendBefore = car->sendTime;
        car->sendTime += s;
        car->sendLenth = car->sendSpeed * car->sendTime;
        bool turnedBack = false;
        for (auto& ev : car->eventSaveDataList) {
            // Only events in state 1 are handled; a reached one moves to 2 and isn't handled
            // again.
            if (!ev || ev->eventCompleteState != 1) continue;
            const float at = ev->eventPosX + kHalfTrack;
            if (car->sendLenth < at) continue;
            ev->eventCompleteState = 2;
            if (ev->eventType == 2 && ev->eventReslutState == 2) {
                // A lost fight turns the car round where it was fought: it spends on the way back
                // only the offline time after the fight, and travels no further out.
                float fightAt = car->sendSpeed > 0.0f ? at / car->sendSpeed : sendBefore;
                // An event reached before this absence counts as fought at its start. With at 200,
                // speed 2 and sendTime going from 80 to 120, fightAt is 100: backTime loses 20 and
                // sendLenth returns to 200.
                fightAt = std::clamp(fightAt, sendBefore, car->sendTime);
                car->backTime -= car->sendTime - fightAt;
                car->sendTime = fightAt;
                car->sendLenth = car->sendSpeed * car->sendTime;
                car->carState = 4;
                car->state = 4;
                turnedBack = true;
                break;
            }
        }
        if (!turnedBack && car->sendTime >= car->totalSendTime) {
            if (car->finshEvent) car->finshEvent->eventCompleteState = 2;
            car->state = 4;
            // Time past the end of the way out counts towards the return: sendTime 130 against a
            // total of 100 takes 30 off backTime.
            car->backTime -= car->sendTime - car->totalSendTime;
        }
    }
    // Taken off once per call, not once per car.
    explore->sceneFlashTime -= s;
}

}  // namespace game
