// Fixture of the screen-system tests: engine, headless renderer, a main camera and the UI root.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/render/camera_component.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_system.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/framework/ui/ui_screen_registry.h"
#include "game/framework/ui/ui_sound_stand_in.h"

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
        game::UiSoundStandIn::Clear();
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
    void TearDown() override { engine::Time::SetTimeScale(1.f); }
    void Frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }

    std::unique_ptr<engine::render::Renderer> renderer = engine::render::Renderer::CreateHeadless(720, 1280);
    engine::Engine engine;
    game::UIMgr* mgr = nullptr;
};

}  // namespace uitest
