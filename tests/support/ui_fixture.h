// The one fixture of the UI tests. UITest: an engine, a 720 x 1280 headless renderer, the screen
// and input back to their defaults, frames, drawing and pixel reads, the game's world canvas.
// UIFixture adds a root canvas (the engine's UI tests); the screen tests (ScreenFixture,
// support/ui_test_support.h) and the widget tests (WidgetsFixture, support/widgets_test_support.h)
// build on UITest.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/render/camera_component.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_system.h"

namespace uitest {

class UITest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::render::Renderer::SetCurrent(renderer.get());
        engine::Screen::SetSizeOverride(std::nullopt);
        engine::Screen::ClearSafeAreaSimulation();
        engine::input::Input::Reset();
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.f);
        engine::input::Input::Reset();
        engine::Screen::SetSizeOverride(std::nullopt);
    }
    void Frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }
    engine::render::PixelImage Draw() {
        engine::ui::FrameRenderer::Render(*renderer);
        return renderer->ReadPixels();
    }
    // Pixel at a screen point given y up (as the UI and input use).
    static engine::Color32 At(const engine::render::PixelImage& img, float x, float yUp) {
        return img.At(static_cast<int>(x), img.height - 1 - static_cast<int>(yUp));
    }
    engine::ui::EventSystem* es() { return engine::ui::EventSystem::current(); }
    // The game's world canvas: scale 0.02, rotated (45, 135, 0) to face the tilted camera, at `at`.
    static engine::GameObject* WorldCanvas(const char* name, engine::Camera* cam, glm::vec3 at, glm::vec2 size) {
        engine::GameObject* wc = engine::GameObject::CreateUI(name);
        auto* c = wc->AddComponent<engine::ui::Canvas>();
        c->renderMode = engine::ui::RenderMode::WorldSpace;
        c->worldCamera = cam;
        wc->transform()->SetPosition(at);
        wc->transform()->SetEulerAngles({45, 135, 0});
        wc->transform()->SetLocalScale(glm::vec3(0.02f));
        wc->rectTransform()->SetSizeDelta(size);
        return wc;
    }

    std::unique_ptr<engine::render::Renderer> renderer = engine::render::Renderer::CreateHeadless(720, 1280);
    engine::Engine engine;
};

class UIFixture : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = engine::ui::UIFactory::RootCanvas("UIRoot");
        root = canvas->transform();
    }
    engine::ui::Canvas* canvas = nullptr;
    engine::Transform* root = nullptr;
};

}  // namespace uitest
