// GameEntryMgr (the loading scene's entry component: it runs the start-up through
// FrameworkHooks::boot), GameSpeed and the empty GameController.
#pragma once

#include <cstdint>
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

class GameSpeed : public Singleton_Keep<GameSpeed> {
public:
    // Process-wide: the clock and the idle hold read and set the wanted speed without an instance.
    static inline float wantedTimeScale = 1.f;
    static void SetTimeScale(float a);
    static float Wanted() { return wantedTimeScale; }
};

class GameController : public engine::Behaviour {};

}  // namespace game
