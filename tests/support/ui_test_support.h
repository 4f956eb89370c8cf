// Fixture of the screen-system tests: engine, headless renderer, a main camera and the UI root.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/render/camera_component.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_system.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/framework/ui/ui_screen_registry.h"
#include "game/framework/audio/audio_mgr.h"
#include "game/framework/audio/game_sounds.h"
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

class ScreenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::render::Renderer::SetCurrent(renderer.get());
        engine::Screen::SetSizeOverride(std::nullopt);
        engine::Screen::ClearSafeAreaSimulation();
        engine::input::Input::Reset();
        Calls().clear();
        // Sounds play on the null device through the audio manager; the interface sheet's row n
        // is the clip "ui<n>".
        engine::audio::AudioDevice::Get().Open(true);
        engine::audio::AudioDevice::Get().ClearRecords();
        game::AudioMgr::SetClipLoader([](const std::string& name) {
            return engine::audio::AudioClip::FromBytes(name, shelter_test::MakeWav(0.2));
        });
        game::GameSounds::SetSoundTables({[](int i) { return game::SoundRow{"ui" + std::to_string(i), 1.f}; },
                                          [](int i) { return game::SoundRow{"bat" + std::to_string(i), 1.f}; },
                                          [](int i) { return game::SoundRow{"bgm" + std::to_string(i), 1.f}; }});
        game::AudioMgr::Ins()->Init();
        engine::SceneManager::RegisterScene("ui_test_scene", [](engine::Scene) {
            engine::GameObject* cam = engine::GameObject::Create("Main Camera");
            cam->SetTag("MainCamera");
            cam->AddComponent<engine::Camera>();
        });
        engine::SceneManager::LoadScene("ui_test_scene");
        engine::SceneManager::FlushPendingLoad();
        game::UIMgrLoader::Init();
        mgr = game::UIMgr::Ins();
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.f);
        game::AudioMgr::SetClipLoader(nullptr);
        game::GameSounds::SetSoundTables({});
    }
    // The clips played as one-shots on the null device since the set-up.
    static std::vector<std::string> SoundsPlayed() {
        std::vector<std::string> out;
        for (const auto& op : engine::audio::AudioDevice::Get().RecordsOf(engine::audio::AudioOpKind::PlayOneShot))
            out.push_back(op.clip);
        return out;
    }
    void Frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }

    std::unique_ptr<engine::render::Renderer> renderer = engine::render::Renderer::CreateHeadless(720, 1280);
    engine::Engine engine;
    game::UIMgr* mgr = nullptr;
};

}  // namespace uitest
