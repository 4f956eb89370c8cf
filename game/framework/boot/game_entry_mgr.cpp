/*
 * Runs the start-up from the entry component's Awake, then follows scene loads to keep the
 * loading-scene flag current until OnDestroy unsubscribes. It also sets the wanted game speed on
 * the engine clock.
 */
#include "game/framework/boot/game_entry_mgr.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "game/framework/boot/framework_hooks.h"

namespace game {

// ---- GameEntryMgr ----

void GameEntryMgr::Awake() {
    engine::Object::DontDestroyOnLoad(gameObject());
    // Launch runs before the subscription below, so only scenes loaded after it returns update
    // g_isLoadingScene.
    if (IGameBootHooks* boot = FrameworkHooks::Get().boot) boot->Launch();
    sceneLoadedId_ = engine::SceneManager::sceneLoaded().Add(
        [this](engine::Scene scene, engine::LoadSceneMode) { OnSceneLoaded(scene.name()); });
    subscribed_ = true;
}

void GameEntryMgr::OnDestroy() {
    if (subscribed_) engine::SceneManager::sceneLoaded().Remove(sceneLoadedId_);
    subscribed_ = false;
}

bool GameEntryMgr::IsLoadingSceneName(std::string_view name) {
    std::string lower(name);
    // Taking unsigned char matters: tolower is undefined for negative values, which bytes of
    // non-ASCII names can be.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower == "loading" || lower == "jumpscene";
}

void GameEntryMgr::OnSceneLoaded(const std::string& sceneName) {
    g_isLoadingScene = IsLoadingSceneName(sceneName);
    engine::Log::Info("scene loaded: " + sceneName);
}

// ---- GameSpeed ----

void GameSpeed::SetTimeScale(float a) {
    wantedTimeScale = a;
    engine::Time::SetTimeScale(a);
}

}  // namespace game
