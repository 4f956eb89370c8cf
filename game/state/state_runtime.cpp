/*
 * Passes engine callbacks on to the save manager and the tips manager, from a component on an
 * object that survives scene changes. Awake subscribes to scene loads, Update hands on the frame
 * time, and OnDestroy ends the subscription.
 */
#include "game/state/state_runtime.h"

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "game/state/game_data_mgr.h"
#include "game/state/res_tips_mgr.h"
#include "game/state/save_game_mgr.h"

namespace game {

StateRuntime* StateRuntime::Create() {
    engine::GameObject* go = engine::GameObject::Create("StateRuntime");
    if (!go) return nullptr;
    engine::Object::DontDestroyOnLoad(go);
    return go->AddComponent<StateRuntime>();
}

void StateRuntime::Awake() {
    sceneLoadedId_ = engine::SceneManager::sceneLoaded().Add(
        [](engine::Scene scene, engine::LoadSceneMode) { SaveGameMgr::Ins()->OnSceneLoaded(scene.name()); });
    subscribed_ = true;
}

void StateRuntime::Update() {
    const float dt = engine::Time::deltaTime();
    SaveGameMgr::Ins()->Tick(dt);
    ResTipsMgr::Ins()->Tick(dt);
}

void StateRuntime::OnDestroy() {
    // Unless Awake has run, sceneLoadedId_ is still its initial 0 and stands for no subscription
    // of this component, so the flag decides.
    if (subscribed_) engine::SceneManager::sceneLoaded().Remove(sceneLoadedId_);
    subscribed_ = false;
}

void StateRuntime::OnApplicationPause(bool paused) { SaveGameMgr::Ins()->OnApplicationFocus(!paused); }

void StateRuntime::OnApplicationQuit() { SaveGameMgr::Ins()->OnApplicationQuit(); }

}  // namespace game
