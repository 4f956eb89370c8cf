/*
 * Checks how pushed input events turn into per-frame state (touch phases, button and key edges,
 * wheel, text) and how scripts play back through the same route. A test pushes events by hand or
 * has a script's Feed push them, then begins a frame, and only then queries; an event pushed after
 * the frame began shows up in the next one. Script steps come due by frame number or by time, and
 * Feed is given both. Input state and the two target resolvers are static and so shared between
 * tests, which is why they are reset or cleared around each use.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"

using namespace engine::input;

namespace {

// Resets on both sides of a test, because a button still held or a touch still listed would
// otherwise carry over into whichever test runs next.
struct InputFixture : ::testing::Test {
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    // Only pushes the event; no query is expected to change until Frame() is called.
    static void Mouse(InputEvent::Type t, float x, float y, int button = 0) {
        InputEvent e;
        e.type = t;
        e.position = {x, y};
        e.button = button;
        Input::Push(e);
    }
    static void Frame() { Input::BeginFrame(0.02f); }
};

using T = InputEvent::Type;

}  // namespace

using InputTouch = InputFixture;

TEST_F(InputTouch, MouseFeedsTouchZeroThroughEveryPhase) {
    Mouse(T::MouseDown, 10, 20);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::AnyKeyDown());

    // No event was pushed for this frame, so the touch turns Stationary and the down edge is gone,
    // while the held state stays true.
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::AnyKeyDown());

    // Two moves within one frame add up: from (10, 20) to (20, 40) the delta is (10, 20), not the
    // last step's (5, 10).
    Mouse(T::MouseMove, 15, 30);
    Mouse(T::MouseMove, 20, 40);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(10, 20));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.f);

    Mouse(T::MouseUp, 20, 40);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // An ended touch is listed for exactly one frame, so a reader has that frame to see Ended.
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

// A touch holds one phase at a time, so the Ended phase waits for the second frame. The button
// edges are separate flags and can both be true in the first.
TEST_F(InputTouch, APressAndReleaseInOneFrameStillShowsBeganThenEnded) {
    Mouse(T::MouseDown, 5, 5);
    Mouse(T::MouseUp, 5, 5);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));  // the button event is not repeated
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTouch, RealFingersAndTheMouseAreSeparateTouches) {
    Mouse(T::MouseDown, 1, 1);
    InputEvent f;
    f.type = T::TouchDown;
    f.finger = 3;
    f.position = {50, 60};
    Input::Push(f);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 2);
    // The argument is a position in the touch list, not a finger id: finger 3 sits at index 1,
    // behind the mouse's touch.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 3);
    f.type = T::TouchCancel;
    Input::Push(f);
    // The first frame takes in the cancel and the second drops the finger, which leaves the mouse
    // touch, still held, as the only one.
    Frame();
    Frame();
    f.type = T::TouchCancel;
    Frame();
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // out of range: a default touch
}

using InputKeys = InputFixture;

TEST_F(InputKeys, DownHeldUpAndWheel) {
    InputEvent k;
    k.type = T::KeyDown;
    k.key = Key::Space;
    Input::Push(k);
    InputEvent w;
    w.type = T::Wheel;
    w.wheel = {0, -2};
    Input::Push(w);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKey(Key::Space));
    EXPECT_TRUE(Input::AnyKeyDown());
    EXPECT_EQ(Input::MouseScrollDelta(), glm::vec2(0, -2));
    // Edges and the wheel last a single frame; the held key stays until its KeyUp arrives.
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKey(Key::Space));
    EXPECT_EQ(Input::MouseScrollDelta(), glm::vec2(0, 0));
    k.type = T::KeyUp;
    Input::Push(k);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));
    EXPECT_FALSE(Input::GetKey(Key::Space));
    EXPECT_EQ(KeyFromName("F5"), Key::F5);
    EXPECT_EQ(KeyFromName("q"), Key::Q);
    EXPECT_EQ(KeyFromName("7"), Key::Alpha7);
    // A name with no matching key gives Key::None, so callers can test for that value.
    EXPECT_EQ(KeyFromName("f13"), Key::None);
    EXPECT_EQ(KeyFromName("nope"), Key::None);
}

using InputScript = InputFixture;

TEST_F(InputScript, TextScriptTapsDragsAndTypesAtTheirFrames) {
    std::string err;
    // The drag presses on frame 5, moves on 6 and 7 and releases on 8, one event a frame, which
    // gives the four phases expected below.
    auto s = ScriptedInput::Parse(R"(# a tap, then a drag
2 tap 100 200
5 drag 10 1000 10 900 2   # two moves
6 key escape
)", &err);
    ASSERT_TRUE(s) << err;
    const int h = 1280;
    std::vector<TouchPhase> phases;
    for (int frame = 0; frame < 10; ++frame) {
        // Feed comes before Frame, so that a step due on this frame is visible in this frame's
        // queries.
        s->Feed(frame, frame * 0.02, h);
        Frame();
        if (frame == 2) {
            EXPECT_TRUE(Input::GetMouseButtonDown(0));
            // Script coordinates count y from the top, so 200 in a height of 1280 becomes 1080.
            EXPECT_EQ(Input::MousePosition(), glm::vec2(100, 1080));  // y flipped to y-up
        }
        if (frame == 6) {
            EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
        }
        if (frame == 7) {
            EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
        }
        // The tap of frame 2 is over by frame 5, so only the drag is recorded. The count is
        // checked because an index out of range yields a default touch, whose phase would be
        // recorded too.
        if (frame >= 5 && Input::TouchCount() > 0) phases.push_back(Input::GetTouch(0).phase);
    }
    EXPECT_TRUE(s->Finished());
    const std::vector<TouchPhase> want = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved, TouchPhase::Ended};
    EXPECT_EQ(phases, want);
    EXPECT_EQ(Input::MousePosition(), glm::vec2(10, 1280 - 900));
}

TEST_F(InputScript, JsonAndTimedStepsStartWhenTheirTimeComes) {
    auto s = ScriptedInput::Parse(R"([{"t": 0.05, "cmd": "tap", "x": 5, "y": 5}, {"frame": 1, "cmd": "text", "text": "hi"}])");
    ASSERT_TRUE(s);
    s->Feed(0, 0.0, 100);
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    s->Feed(1, 0.02, 100);
    Frame();
    EXPECT_EQ(Input::InputString(), "hi");
    // At 0.04 the step timed 0.05 is not yet due; the first Feed at or past its time, 0.06, starts
    // it. Being listed first, it did not hold back the text of frame 1.
    s->Feed(2, 0.04, 100);
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    s->Feed(3, 0.06, 100);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    s->Feed(4, 0.08, 100);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(s->Finished());
}

TEST_F(InputScript, ScreenshotsComeDueInScriptOrderAndPushNoInput) {
    auto s = ScriptedInput::Parse("2 screenshot out/b c.png  \n1 screenshot a.png\n1 tap 4 4\n");
    ASSERT_TRUE(s);
    s->Feed(0, 0.0, 100);
    EXPECT_TRUE(s->TakeScreenshots().empty());
    // The step written second comes due first, as its frame number is lower.
    s->Feed(1, 0.0, 100);
    Frame();
    EXPECT_EQ(s->TakeScreenshots(), (std::vector<std::string>{"a.png"}));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));  // the tap of the same frame still arrives
    s->Feed(2, 0.0, 100);
    EXPECT_EQ(s->TakeScreenshots(), (std::vector<std::string>{"out/b c.png"}));  // spaces kept, the end trimmed
    // Taking the paths empties the list, so a screenshot is handed out once.
    EXPECT_TRUE(s->TakeScreenshots().empty());
    auto j = ScriptedInput::Parse(R"([{"frame": 0, "cmd": "screenshot", "path": "j.png"}])");
    ASSERT_TRUE(j);
    j->Feed(0, 0.0, 100);
    EXPECT_EQ(j->TakeScreenshots(), (std::vector<std::string>{"j.png"}));
    EXPECT_TRUE(j->Finished());
}

TEST_F(InputScript, WidgetTapsLandOnTheCentreFoundWhenDueAndAMissingWidgetOnlyLogs) {
    auto s = ScriptedInput::Parse("1 tapui UIRoot/Dialog/Panel/Btn\n3 tapui UIRoot/Gone\n");
    ASSERT_TRUE(s);
    std::vector<std::string> asked;
    // The lambda refers to a local vector while the resolver is static, so it must be cleared
    // before the test returns.
    ScriptedInput::SetWidgetResolver([&](const std::string& path) -> std::optional<glm::vec2> {
        asked.push_back(path);
        if (path == "UIRoot/Gone") return std::nullopt;
        return glm::vec2(40, 60);  // y up already
    });
    s->Feed(0, 0.0, 100);
    EXPECT_TRUE(asked.empty()) << "looked up only when due";
    s->Feed(1, 0.0, 100);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // A resolver's point is used unflipped; flipping 60 in a height of 100 would have given 40.
    EXPECT_EQ(Input::MousePosition(), glm::vec2(40, 60));
    s->Feed(2, 0.0, 100);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    engine::Log::Capture cap;
    s->Feed(3, 0.0, 100);
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    s->Feed(4, 0.0, 100);
    // A single tap looks its target up three times by the frame after it starts, and each failed
    // lookup logs. The step still finishes, so a missing widget can't stall a script.
    EXPECT_EQ(cap.Count("scripted input: no widget at UIRoot/Gone"), 3u);
    EXPECT_TRUE(s->Finished());
    ScriptedInput::SetWidgetResolver(nullptr);
}

// World taps go to their own resolver (which pans the view in the game); widget paths never do.
TEST_F(InputScript, WorldTapsAskTheWorldResolverAndAMissingObjectOnlyLogs) {
    auto s = ScriptedInput::Parse("1 tapworld BuildingMgr/Land_2/Plot_2_5\n3 tapworld Gone\n4 tapui UIRoot/Btn\n");
    ASSERT_TRUE(s);
    std::vector<std::string> world, widgets;
    ScriptedInput::SetWorldObjectResolver([&](const std::string& path) -> std::optional<glm::vec2> {
        world.push_back(path);
        if (path == "Gone") return std::nullopt;
        return glm::vec2(70, 20);
    });
    ScriptedInput::SetWidgetResolver([&](const std::string& path) -> std::optional<glm::vec2> {
        widgets.push_back(path);
        return glm::vec2(5, 5);
    });
    engine::Log::Capture cap;
    s->Feed(1, 0.0, 100);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(70, 20));
    // Frame 2 releases the first tap, the missing object is tried from frame 3, and the widget tap
    // presses on 4 and releases on 5.
    for (int f = 2; f <= 5; ++f) {
        s->Feed(f, 0.0, 100);
        Frame();
    }
    EXPECT_EQ(cap.Count("scripted input: no world object at Gone"), 3u);
    // Three lookups for each tap, found or not: the target is asked for again rather than
    // remembered from the press.
    EXPECT_EQ(world, (std::vector<std::string>{"BuildingMgr/Land_2/Plot_2_5", "BuildingMgr/Land_2/Plot_2_5",
                                               "BuildingMgr/Land_2/Plot_2_5", "Gone", "Gone", "Gone"}));
    EXPECT_EQ(widgets, (std::vector<std::string>{"UIRoot/Btn", "UIRoot/Btn", "UIRoot/Btn"}));
    EXPECT_TRUE(s->Finished());
    std::string err;
    EXPECT_FALSE(ScriptedInput::Parse("5 tapworld\n", &err));
    EXPECT_NE(err.find("needs an object path"), std::string::npos) << err;
    ScriptedInput::SetWorldObjectResolver(nullptr);
    ScriptedInput::SetWidgetResolver(nullptr);
}

TEST_F(InputScript, BadScriptsNameTheLine) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    for (const Case& c : {Case{"1 tap 3\n", "line 1"}, Case{"\n\nx tap 1 2\n", "line 3: bad time"},
                          Case{"1 jump 1 2\n", "unknown command"}, Case{"1 key hyper\n", "unknown key"},
                          Case{"1 touchdown 0 1 1\n", "finger"}, Case{"[1, 2]", "entry 1"},
                          Case{"[{\"cmd\": \"tap\"}]", "\"frame\""}, Case{"5 screenshot\n", "needs a file path"},
                          Case{"5 tapui\n", "needs a widget path"}}) {
        std::string err;
        EXPECT_FALSE(ScriptedInput::Parse(c.text, &err)) << c.text;
        EXPECT_NE(err.find(c.fragment), std::string::npos) << err;
    }
    EXPECT_FALSE(ScriptedInput::Load("/no/such/file.txt"));
}
