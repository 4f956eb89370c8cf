// Fixture of the screen-system tests: the shared UI test (support/ui_fixture.h), a main camera,
// the UI root and the sounds on the null device.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/render/camera_component.h"
#include "engine/ui/ui_system.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/framework/ui/ui_screen_registry.h"
#include "game/framework/audio/audio_mgr.h"
#include "game/framework/audio/game_sounds.h"
#include "support/slot_scope.h"
#include "support/ui_fixture.h"
#include "support/wav_bytes.h"

namespace uitest {

// Hook calls of every probe panel, in order ("Probe_A.OnShow").
inline std::vector<std::string>& Calls() {
    static std::vector<std::string> c;
    return c;
}

class ProbePanel : public game::UIBase {
public:
    void OnPreLoad() override { Record("OnPreLoad"); }
    void OnInit() override { Record("OnInit"); }
    void OnShow(const std::shared_ptr<game::UIData>&) override { Record("OnShow"); }
    void OnHide() override {
        Record("OnHide");
        if (onHide) onHide();
    }
    void RefreshPanelData() override { ++refreshes; }
    std::function<void()> onHide;
    int refreshes = 0;

private:
    void Record(const char* hook) { Calls().push_back(gameObject()->name() + "." + hook); }
};

// Loads a scene named `name` that holds only a main camera, for the screens' camera to stack on.
inline void LoadSceneWithMainCamera(const std::string& name) {
    engine::SceneManager::RegisterScene(name, [](engine::Scene) {
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
    });
    engine::SceneManager::LoadScene(name);
    engine::SceneManager::FlushPendingLoad();
}

class ScreenFixture : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Calls().clear();
        // Sounds play on the null device through the audio manager; the interface sheet's row n
        // is the clip "ui<n>".
        engine::audio::AudioDevice::Get().Open(true);
        engine::audio::AudioDevice::Get().StartRecords();
        slots.Set(game::AudioMgr::clipLoader(), [](const std::string& name) {
            return engine::audio::AudioClip::FromBytes(name, shelter_test::MakeWav(0.2));
        });
        slots.Set(game::GameSounds::musicFileRows(), [](int i) { return game::SoundRow{"ui" + std::to_string(i), 1.f}; });
        slots.Set(game::GameSounds::battleSoundRows(), [](int i) { return game::SoundRow{"bat" + std::to_string(i), 1.f}; });
        slots.Set(game::GameSounds::bgMusicRows(), [](int i) { return game::SoundRow{"bgm" + std::to_string(i), 1.f}; });
        game::AudioMgr::Ins()->Init();
        LoadSceneWithMainCamera("ui_test_scene");
        game::UIMgrLoader::Init();
        mgr = game::UIMgr::Ins();
    }
    void TearDown() override {
        slots.RestoreAll();
        UITest::TearDown();
    }
    // The clips played as one-shots on the null device since the set-up.
    static std::vector<std::string> SoundsPlayed() {
        std::vector<std::string> out;
        for (const auto& op : engine::audio::AudioDevice::Get().RecordsOf(engine::audio::AudioOpKind::PlayOneShot))
            out.push_back(op.clip);
        return out;
    }

    test_support::SlotScope slots;
    game::UIMgr* mgr = nullptr;
};

}  // namespace uitest
