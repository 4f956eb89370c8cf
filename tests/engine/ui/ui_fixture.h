// Shared fixture of the UI tests: an engine, a 720 x 1280 headless renderer and a root canvas.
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

class UIFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::render::Renderer::SetCurrent(renderer.get());
        engine::Screen::SetSizeOverride(std::nullopt);
        engine::Screen::ClearSafeAreaSimulation();
        engine::input::Input::Reset();
        canvas = engine::ui::UIFactory::RootCanvas("UIRoot");
        root = canvas->transform();
    }
    void TearDown() override {
        engine::input::Input::Reset();
        engine::Screen::SetSizeOverride(std::nullopt);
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
    engine::ui::Canvas* canvas = nullptr;
    engine::Transform* root = nullptr;
};

}  // namespace uitest
