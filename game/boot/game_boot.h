// GameBoot (the start-up in its fixed order) and StartupServices. The boot is the top of game/:
// it may reach every subsystem.
#pragma once

#include <functional>
#include <string>

#include "game/config/seam.h"
#include "game/framework/util/singleton.h"

namespace game {

class GameBoot {
public:
    static constexpr int kStepCount = 20;
    static void Launch();
    static void SetFrameRate();
    // The whole start-up (window and headless runs), in its fixed order.
    static void StartGame();
    // The game state's part alone, for the day runs (--days) and benchmarks: the state loaded
    // with the engine's generator, the save timers, the rule hub and the runtime object.
    static void StartGameState();
    // The save notice screen behind the state's notice slot (kept when a test put its own in).
    static void InstallSaveNotices();
    // The completion handed to the loading page: load "Chapter_{curSceneID}". Made once.
    static const std::function<void()>& LoadCompletedAction();
    static std::string ChapterSceneName(int curSceneID);

    // Seen before each step with its number (1..20) and name; tests record the order. A listener
    // only: nobody needs to fill it, so its default does nothing.
    static inline FnSeam<void(int, const char*)> onStep{"GameBoot::onStep", [](int, const char*) {}};
    // Set when a step refuses to go on (the asset loader without its parameters): the boot stops
    // there and the drivers show this one message.
    static inline std::string fatalError;
    // A log file asked for on the command line is written in every game model (the console and
    // the developer keys stay off in Release).
    static inline bool keepFileLog = false;
};

class StartupServices : public Singleton_Keep<StartupServices> {
public:
    void Init();
};

}  // namespace game
