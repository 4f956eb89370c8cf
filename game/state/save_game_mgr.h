// SaveGameMgr: the save timers, focus and quit saves, offline time and the expedition catch-up.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "game/framework/util/singleton.h"

namespace game {

// A repeating call on game time: first after `first` seconds, then every `every` seconds.
class RepeatingTimer {
public:
    RepeatingTimer() = default;
    RepeatingTimer(float first, float every) : next_(first), every_(every), running_(true) {}
    // How many times the call is due after dt more seconds.
    int Advance(float dt);
    bool Running() const { return running_; }

private:
    float next_ = 0;
    float every_ = 0;
    bool running_ = false;
};

class SaveGameMgr : public ProcessSingleton<SaveGameMgr> {
public:
    // Fields in declared order.
    int minShowOfflineTime = 180;
    int offlineSeconds = 0;
    bool isOnMainScene = false;

    static constexpr float kMainFirst = 60.0f, kMainEvery = 61.0f;
    static constexpr float kBackUpFirst = 12.0f, kBackUpEvery = 125.0f;
    static constexpr float kOfflinePanelDelay = 0.5f;

    // Starts both timers. Scene loads, focus changes and time reach it through the calls below.
    void Init();
    void SaveMainGameData();
    void SaveBackUpGameData();
    int OfflineSeconds() const { return offlineSeconds; }

    void OnSceneLoaded(const std::string& sceneName);
    // false: the app went to the background (desktop: minimised or hidden); true: it came back.
    void OnApplicationFocus(bool hasFocus);
    void OnFocus();  // the focus-gain steps on request
    // Quit (window closed, SIGINT/SIGTERM, end of a headless run): the focus-lost steps, then a
    // durable main save waited for at most `bound`. True when the save reached the disk. The
    // bound is generous: on a disk busy with other work the flush can take several seconds, and
    // a quit that waits a little longer beats one that drops the run's progress.
    bool OnApplicationQuit(std::chrono::milliseconds bound = std::chrono::milliseconds(30000));
    // True after a quit whose main save did not reach the disk (a headless run exits non-zero).
    bool QuitSaveFailed() const { return quitSaveFailed_; }

    void CaculateOfflineTime();
    void HandleExplore();

    // Game time passes: timers and the routine that opens the offline-earnings screen.
    void Tick(float dt);
    bool OfflinePanelPending() const { return offlineRoutine_.has_value(); }

private:
    void LostFocus(bool saveAfter);
    void ShowPendingSaveNotices();

    RepeatingTimer mainTimer_;
    RepeatingTimer backUpTimer_;
    bool quitSaveFailed_ = false;
    // The waiting routine: scene ready, statistics rebuilt, then half a second.
    struct OfflineRoutine {
        int stage = 0;
        float wait = 0;
    };
    std::optional<OfflineRoutine> offlineRoutine_;
};

}  // namespace game
