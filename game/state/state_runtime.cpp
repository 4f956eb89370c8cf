#include "game/state/state_runtime.h"

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "game/state/game_data_framework_state.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_buff_mgr.h"
#include "game/state/global_method.h"
#include "game/state/res_tips_mgr.h"
#include "game/state/save_game_mgr.h"
#include "game/state/save_notice_panel.h"
#include "game/state/state_hooks.h"
#include "game/state/state_random.h"

namespace game {

StateRuntime* StateRuntime::StartUp() {
    // The game's draws (new survivors, picks, shuffles) come from the engine's seeded generator.
    StateRandom::SetBackend({[](int min, int max) { return engine::Random::Range(min, max); },
                             [](float min, float max) { return engine::Random::Range(min, max); }});
    GameDataMgr::Ins().Init();
    GameDataFrameworkState::InstallShared();
    SaveGameMgr::Ins().Init();
    GlobalMethod::Init();
    SaveNotice_Panel::Register();
    if (!StateHooks::Get().saveNotice) StateHooks::Get().saveNotice = &SaveNoticePanelPresenter::Shared();
    engine::GameObject* go = engine::GameObject::Create("StateRuntime");
    if (!go) return nullptr;
    engine::Object::DontDestroyOnLoad(go);
    return go->AddComponent<StateRuntime>();
}

void StateRuntime::Awake() {
    sceneLoadedId_ = engine::SceneManager::sceneLoaded().Add(
        [](engine::Scene scene, engine::LoadSceneMode) { SaveGameMgr::Ins().OnSceneLoaded(scene.name()); });
    subscribed_ = true;
}

void StateRuntime::Update() {
    const float dt = engine::Time::deltaTime();
    SaveGameMgr::Ins().Tick(dt);
    ResTipsMgr::Ins().Tick(dt);
}

void StateRuntime::OnDestroy() {
    if (subscribed_) engine::SceneManager::sceneLoaded().Remove(sceneLoadedId_);
    subscribed_ = false;
}

void StateRuntime::OnApplicationPause(bool paused) { SaveGameMgr::Ins().OnApplicationFocus(!paused); }

void StateRuntime::OnApplicationQuit() { SaveGameMgr::Ins().OnApplicationQuit(); }

}  // namespace game
