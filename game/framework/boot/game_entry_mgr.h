// GameEntryMgr (the loading scene's entry component), GameBoot (the start-up in its fixed
// order), GameSpeed, StartupServices and the empty GameController.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "game/framework/util/singleton.h"

namespace game {

class GameEntryMgr : public Singleton_Keep<GameEntryMgr> {
public:
    // True until a scene other than the loading scenes has been loaded.
    bool g_isLoadingScene = true;

    void Awake() override;
    void OnDestroy() override;
    // "loading" and "jumpscene", in any letter case.
    static bool IsLoadingSceneName(std::string_view sceneName);
    void OnSceneLoaded(const std::string& sceneName);

private:
    std::uint64_t sceneLoadedId_ = 0;
    bool subscribed_ = false;
};

class GameBoot {
public:
    static constexpr int kStepCount = 20;
    static void Launch();
    static void SetFrameRate();
    static void StartGame();
    // The completion handed to the loading page: load "Chapter_{curSceneID}". Made once.
    static const std::function<void()>& LoadCompletedAction();
    static std::string ChapterSceneName(int curSceneID);

    // Seen before each step with its number (1..20) and name; tests record the order.
    static inline std::function<void(int, const char*)> onStep;
    // Set when a step refuses to go on (the asset loader without its parameters): the boot stops
    // there and the drivers show this one message.
    static inline std::string fatalError;
    // A log file asked for on the command line is written in every game model (the console and
    // the developer keys stay off in Release).
    static inline bool keepFileLog = false;
};

class GameSpeed : public Singleton_Keep<GameSpeed> {
public:
    // Process-wide: the clock and the idle hold read and set the wanted speed without an instance.
    static inline float wantedTimeScale = 1.f;
    static void SetTimeScale(float a);
    static float Wanted() { return wantedTimeScale; }
};

class StartupServices : public Singleton_Keep<StartupServices> {
public:
    void Init();
};

class GameController : public engine::Behaviour {};

}  // namespace game
