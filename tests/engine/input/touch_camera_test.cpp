// TouchCameraController: a drag pans, the wheel zooms with no finger down, and a gesture ends
// once its fingers are gone, however they went.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/input/touch_camera_controller.h"
#include "engine/render/camera_component.h"
#include "engine/render/screen.h"

using namespace engine;
using namespace engine::input;

namespace {

// Builds a fresh engine, camera and controller for each test. Screen size and input are static
// state outside the fixture, so they are set on the way in and put back on the way out.
class TouchCamera : public ::testing::Test {
protected:
    Engine engine;
    Camera* cam = nullptr;
    TouchCameraController* ctrl = nullptr;

    void SetUp() override {
        Screen::SetSizeOverride(glm::ivec2(720, 1280));
        Input::Reset();
        GameObject* go = GameObject::Create("Main Camera");
        go->transform()->SetEulerAngles({45, 135, 0});
        go->transform()->SetPosition({-20.f, 28.f, 20.f});
        cam = go->AddComponent<Camera>();
        cam->settings.orthographicSize = 10.f;
        ctrl = go->AddComponent<TouchCameraController>();
        ctrl->boundaryMin = {-50, -50};
        ctrl->boundaryMax = {50, 50};
    }
    void TearDown() override {
        Input::Reset();
        Screen::SetSizeOverride(std::nullopt);
    }
    static void Push(InputEvent::Type type, glm::vec2 at, int finger = 0) {
        InputEvent e;
        e.type = type;
        e.position = at;
        e.finger = finger;
        Input::Push(e);
    }
    // Input::BeginFrame comes before engine.Step, so events pushed before the call already count
    // in its first frame.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Input::BeginFrame(1.f / 60.f);
            engine.Step(1.0 / 60.0);
        }
    }
};

using T = InputEvent::Type;

TEST_F(TouchCamera, GesturesEndWhenTheirFingersGoAndIdleFramesMoveNothing) {
    // The cases run in turn on one controller, so each must leave it idle for the next.
    struct Case {
        const char* what;
        std::function<void()> start;
        bool pinch;
        std::function<void()> end;
    } cases[] = {
        {"a drag, finger lifted",
         [] { Push(T::MouseDown, {360, 640}); },
         false,
         [] { Push(T::MouseUp, {360, 540}); }},
        {"a drag, input dropped", [] { Push(T::MouseDown, {360, 640}); }, false, [] { Input::Reset(); }},
        {"a pinch, input dropped",
         [] {
             Push(T::TouchDown, {300, 640}, 1);
             Push(T::TouchDown, {420, 640}, 2);
         },
         true,
         [] { Input::Reset(); }},
    };
    for (const Case& c : cases) {
        c.start();
        // Gives the press a frame of its own, so the move comes later as a change from a known
        // start.
        Frames(1);
        if (c.pinch) {
            // The gap grows from 120 to 220 pixels while the midpoint stays at x = 360, so this
            // pinch shows up as zoom.
            Push(T::TouchMove, {250, 640}, 1);
            Push(T::TouchMove, {470, 640}, 2);
        } else {
            Push(T::MouseMove, {360, 540});
        }
        // Read after the move is pushed but before a frame has run, so it still holds the values
        // from before the gesture.
        const glm::vec3 before = ctrl->transform()->position();
        const float sizeBefore = cam->settings.orthographicSize;
        Frames(2);
        EXPECT_EQ(c.pinch ? ctrl->isPinching() : ctrl->isDragging(), true) << c.what;
        EXPECT_TRUE(c.pinch ? cam->settings.orthographicSize != sizeBefore : ctrl->transform()->position() != before)
            << c.what;
        // The lift comes at the last move's position and adds no travel. Input::Reset sends no
        // release event at all, yet the gesture must still end.
        c.end();
        Frames(2);
        EXPECT_FALSE(ctrl->isDragging()) << c.what;
        EXPECT_FALSE(ctrl->isPinching()) << c.what;
        const glm::vec3 still = ctrl->transform()->position();
        const float size = cam->settings.orthographicSize;
        // Compared exactly after 30 idle frames, so even a slow leftover drift would fail.
        Frames(30);
        EXPECT_EQ(ctrl->transform()->position(), still) << c.what;
        EXPECT_EQ(cam->settings.orthographicSize, size) << c.what;
    }
    // The wheel zooms with no finger down.
    InputEvent wheel;
    wheel.type = T::Wheel;
    wheel.wheel = {0.f, 1.f};
    Input::Push(wheel);
    // Read afresh because the pinch case has already changed the size.
    const float size = cam->settings.orthographicSize;
    Frames(1);
    EXPECT_FLOAT_EQ(cam->settings.orthographicSize, size * ctrl->wheelZoomFactor);
}

}  // namespace
