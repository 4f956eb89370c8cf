// EventSystem hit tests and pointer events, widgets, scroll views, scripted input through the loop.
#include "ui_fixture.h"

#include "engine/input/scripted_input.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_automation.h"

using namespace engine;
using namespace engine::ui;
using uitest::UIFixture;

namespace {
// These tests drive the UI through pointer events and check which widget reacts and how. They
// enter at four levels: direct EventSystem calls, pushed input events followed by Process,
// UIAutomation gestures by object path or screen point, and a script fed through the engine loop.
// Recorder notes the name of each callback it gets, so a whole pointer sequence compares as one
// list. Widgets sit around the centre of a 720 x 1280 screen with y up, so canvas offset {0, 0} is
// screen point {360, 640}.
struct Recorder : Behaviour, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler, IPointerEnterHandler,
                  IPointerExitHandler, IBeginDragHandler, IDragHandler, IEndDragHandler {
    std::vector<std::string> calls;
    void OnPointerDown(PointerEventData&) override { calls.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { calls.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { calls.push_back("click"); }
    void OnPointerEnter(PointerEventData&) override { calls.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { calls.push_back("exit"); }
    void OnBeginDrag(PointerEventData&) override { calls.push_back("begin"); }
    void OnDrag(PointerEventData&) override { calls.push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { calls.push_back("end"); }
};
}  // namespace

using EventSystemHits = UIFixture;

// The cover is added after the button and spans 400 x 400 against 200 x 80, so it lies over the
// whole button. Each stage changes one property of the cover and clicks the same spot; the running
// click count shows whether the pointer got through.
TEST_F(EventSystemHits, TopmostTargetStopsThePointerAndNonTargetsLetItPass) {
    Button* btn = UIFactory::AddButton("Btn", root, "OK", {0, 0}, {200, 80});
    int clicks = 0;
    btn->onClick.AddListener([&] { ++clicks; });
    Image* cover = UIFactory::AddImage("Cover", root, {0, 0, 0, 0.3f}, {0, 0}, {400, 400});
    EXPECT_FALSE(UIAutomation::Click("UIRoot/Btn"));  // the cover stops it
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(es()->Raycast({360, 640})->gameObject(), cover->gameObject());
    cover->raycastTarget = false;  // now it lets the pointer through
    // The fields are written directly, so the test marks the UI dirty itself before each new hit
    // test.
    UISystem::MarkDirty();
    EXPECT_TRUE(UIAutomation::Click("UIRoot/Btn"));
    EXPECT_EQ(clicks, 1);
    // A CanvasGroup that blocks no raycasts takes its subtree out of the hit test.
    cover->raycastTarget = true;
    cover->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    UISystem::MarkDirty();
    EXPECT_TRUE(UIAutomation::Click("UIRoot/Btn"));
    EXPECT_EQ(clicks, 2);
    // A group faded to 0 hides its subtree from drawing and from the hit test; its objects stay
    // active (their behaviours run) and show again at alpha 1.
    cover->gameObject()->GetComponent<CanvasGroup>()->blocksRaycasts = true;
    cover->gameObject()->GetComponent<CanvasGroup>()->alpha = 0.f;
    UISystem::MarkDirty();
    EXPECT_TRUE(UIAutomation::Click("UIRoot/Btn"));
    EXPECT_EQ(clicks, 3);
    EXPECT_TRUE(cover->gameObject()->activeInHierarchy());
    cover->gameObject()->GetComponent<CanvasGroup>()->alpha = 1.f;
    UISystem::MarkDirty();
    // With alpha back at 1 and blocksRaycasts still true, the cover is hit again, so the fade
    // alone had let the pointer through.
    EXPECT_EQ(es()->Raycast({360, 640})->gameObject(), cover->gameObject());
    // Left non-blocking for the rest of the test: the click on the disabled button below must
    // reach the button, not the cover.
    cover->gameObject()->GetComponent<CanvasGroup>()->blocksRaycasts = false;
    UISystem::MarkDirty();
    EXPECT_TRUE(UIAutomation::Click("UIRoot/Btn"));
    EXPECT_EQ(clicks, 4);
    // Off every widget: nothing hit.
    EXPECT_EQ(es()->Raycast({10, 10}), nullptr);
    // A disabled (non-interactable) button swallows the click without firing.
    btn->SetInteractable(false);
    UIAutomation::Click("UIRoot/Btn");
    EXPECT_EQ(clicks, 4);
    EXPECT_EQ(UIAutomation::ReadText("UIRoot/Btn"), "OK");
}

// Finger 3 moves 5 px, which starts nothing, then on to 40 px from the press. That one move gives
// both "begin" and the first "drag"; the move to 420 gives the second. The release at 420 is still
// over the pad (210 to 510), yet "exit" follows it.
TEST_F(EventSystemHits, PointerSequenceAndOverUiPerFinger) {
    Image* img = UIFactory::AddImage("Pad", root, Color::white(), {0, 0}, {300, 300});
    auto* rec = img->gameObject()->AddComponent<Recorder>();
    es()->PointerDown(3, {360, 640});
    es()->PointerMove(3, {365, 640});   // below the drag threshold
    es()->PointerMove(3, {400, 640});   // a drag begins
    es()->PointerMove(3, {420, 640});
    es()->PointerUp(3, {420, 640});
    const std::vector<std::string> want = {"enter", "down", "begin", "drag", "drag", "up", "end", "exit"};
    EXPECT_EQ(rec->calls, want);  // no click after a drag

    // Over-UI is tracked per finger through the input state.
    input::Input::Reset();
    input::InputEvent a;
    a.type = input::InputEvent::Type::TouchDown;
    a.finger = 1;
    a.position = {360, 640};
    input::Input::Push(a);
    // The copy keeps the TouchDown type; only finger and position differ. {20, 20} lies off the
    // pad, so finger 2 is over no widget.
    input::InputEvent b = a;
    b.finger = 2;
    b.position = {20, 20};
    input::Input::Push(b);
    // Both touches are pushed before the frame begins and Process runs after it, so one pass
    // handles the two fingers together.
    input::Input::BeginFrame(0.02f);
    es()->Process();
    EXPECT_TRUE(es()->IsPointerOverGameObject(1));
    EXPECT_FALSE(es()->IsPointerOverGameObject(2));
}

TEST_F(EventSystemHits, ListenersChangedDuringAClickWaitForTheNextOne) {
    Button* btn = UIFactory::AddButton("Btn", root, "OK", {0, 0}, {200, 80});
    int first = 0, added = 0;
    UIEvent<>::Id self = 0;
    // The lambda captures self by reference because the id is known only once AddListener returns;
    // a captured copy would still hold 0.
    self = btn->onClick.AddListener([&] {
        ++first;
        // The listener removes itself while it runs and then still reads its captures to add
        // another, so its callable has to stay alive until the call returns.
        btn->onClick.RemoveListener(self);
        btn->onClick.AddListener([&] { ++added; });
    });
    btn->Click();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(added, 0);
    // The second click runs only the replacement: first stays at 1 and added goes from 0 to 1.
    btn->Click();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(added, 1);
}

using UIWidgets = UIFixture;

TEST_F(UIWidgets, ToggleGroupSliderAndInputField) {
    auto* group = UIFactory::Node("Group", root)->AddComponent<ToggleGroup>();
    Toggle* t1 = UIFactory::AddImage("T1", root, Color::white(), {-100, 300}, {60, 60})->gameObject()->AddComponent<Toggle>();
    Toggle* t2 = UIFactory::AddImage("T2", root, Color::white(), {100, 300}, {60, 60})->gameObject()->AddComponent<Toggle>();
    t1->SetGroup(group);
    t2->SetGroup(group);
    EXPECT_FALSE(t1->isOn());  // the later one won
    EXPECT_TRUE(t2->isOn());
    std::vector<bool> changes;
    // Added after both SetGroup calls, so the list holds only what the clicks cause: one true from
    // the first click, and nothing from the second, which the group refuses.
    t1->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    UIAutomation::Click("UIRoot/T1");
    EXPECT_TRUE(t1->isOn());
    EXPECT_FALSE(t2->isOn());
    UIAutomation::Click("UIRoot/T1");  // the group keeps one on
    EXPECT_TRUE(t1->isOn());
    EXPECT_EQ(changes, std::vector<bool>{true});

    Image* track = UIFactory::AddImage("Slider", root, Color::white(), {0, 0}, {200, 20});
    Slider* s = track->gameObject()->AddComponent<Slider>();
    s->minValue = 0;
    s->maxValue = 10;
    s->wholeNumbers = true;
    float last = -1;
    s->onValueChanged.AddListener([&](float v) { last = v; });
    // The track is 200 wide around x = 360, so it runs from 260 to 460. A click at 410 is 150 /
    // 200 = 0.75 along, 7.5 on the 0 to 10 scale, and whole numbers make that 8.
    UIAutomation::ClickAt({360 + 50, 640});  // three quarters along
    EXPECT_EQ(s->value(), 8.f);
    EXPECT_EQ(last, 8.f);

    Image* box = UIFactory::AddImage("Name", root, Color::white(), {0, -200}, {300, 60});
    InputField* f = box->gameObject()->AddComponent<InputField>();
    f->textComponent = UIFactory::AddText("Text", box->transform(), "", 24, {0, 0}, {300, 60}, Color::black());
    f->characterLimit = 5;
    // Returning 0 drops the character; any other result is what gets inserted.
    f->onValidateInput = [](const std::string&, int, char32_t c) -> char32_t { return c == '!' ? 0 : c; };
    std::string ended;
    f->onEndEdit.AddListener([&](const std::string& v) { ended = v; });
    UIAutomation::Click("UIRoot/Name");
    ASSERT_TRUE(f->isFocused());
    // The limit counts characters, not bytes, and a dropped one uses none of it: a, b, c and two
    // Chinese characters make 5, though they take 9 bytes in UTF-8.
    f->Type("ab!c避难所xyz");
    EXPECT_EQ(f->text(), "abc避难");
    // One Backspace takes off a whole character, here three bytes of UTF-8, and must never leave
    // part of one.
    f->Backspace();
    EXPECT_EQ(f->text(), "abc避");
    EXPECT_EQ(UIAutomation::ReadText("UIRoot/Name"), "abc避");
    UIAutomation::ClickAt({20, 20});  // elsewhere: focus leaves, editing ends
    EXPECT_FALSE(f->isFocused());
    EXPECT_EQ(ended, "abc避");
}

using UIScroll = UIFixture;

// The content is 1000 high in a 400 high view, so it can travel 600: normalized position 1 is the
// top (y = 0) and 0 is the bottom (y = 600).
TEST_F(UIScroll, DragScrollsClampsAndCoasts) {
    ScrollRect* sr = UIFactory::AddScrollView("List", root, {0, 0}, {300, 400}, 1000);
    sr->movementType = ScrollRect::MovementType::Clamped;
    std::vector<glm::vec2> seen;
    sr->onValueChanged.AddListener([&](glm::vec2 v) { seen.push_back(v); });
    // No engine step has run yet, so the test prepares the UI itself before it reads the position.
    UISystem::Prepare(true);
    EXPECT_NEAR(sr->verticalNormalizedPosition(), 1.f, 1e-4f);  // at the top
    UIAutomation::Drag("UIRoot/List", {0, 300}, 30);           // finger up: content moves up
    EXPECT_NEAR(sr->content->anchoredPosition.y, 300.f - 10.f, 1.f);  // less the drag threshold
    EXPECT_FALSE(seen.empty());
    sr->SetVerticalNormalizedPosition(0.f);
    EXPECT_NEAR(sr->content->anchoredPosition.y, 600.f, 1e-3f);
    UIAutomation::Drag("UIRoot/List", {0, 500});  // past the end: clamped
    EXPECT_NEAR(sr->content->anchoredPosition.y, 600.f, 1e-3f);
    // Inertia carries the content after a flick; StopMovement ends it.
    sr->SetVerticalNormalizedPosition(1.f);
    // At 800 px/s a step of 0.1 s could cover at most 80 px; the bound of 10 leaves room for
    // slowing down.
    sr->SetVelocity({0, 800});
    engine.Step(0.1);
    const float moved = sr->content->anchoredPosition.y;
    EXPECT_GT(moved, 10.f);
    sr->StopMovement();
    engine.Step(0.1);
    EXPECT_FLOAT_EQ(sr->content->anchoredPosition.y, moved);
}

// The list is centred at y 440 counted up, which is 840 in the script's y down, and covers 640 to
// 1040. The drag from 940 to 640 therefore starts inside it.
TEST_F(UIScroll, ScriptedInputClicksByPositionAndDragsAScrollViewThroughTheLoop) {
    Button* btn = UIFactory::AddButton("Btn", root, "Go", {0, 400}, {200, 80});
    int clicks = 0;
    btn->onClick.AddListener([&] { ++clicks; });
    ScrollRect* sr = UIFactory::AddScrollView("List", root, {0, -200}, {300, 400}, 1000);
    auto script = input::ScriptedInput::Parse(
        "2 tap 360 240\n"            // the button (screen y down: 1280 - 1040)
        "10 drag 360 940 360 640 6\n");  // up 300 px on the list
    ASSERT_TRUE(script);
    std::int64_t frame = 0;
    // The hook feeds the script with a frame number that starts at 0, and with the screen height
    // 1280 for turning its y values round.
    UIRuntime::Install(engine, {renderer.get(), [&] { script->Feed(frame++, Time::unscaledTimeAsDouble(), 1280); }, false});
    for (int i = 0; i < 30; ++i) engine.Step(1.0 / 60.0);
    // The hook refers to script and frame, locals of this test, while the engine belongs to the
    // fixture and outlives them. Uninstalling here keeps a later step from calling into dead
    // locals.
    UIRuntime::Uninstall(engine);
    EXPECT_EQ(clicks, 1);
    // Only a lower bound: of the 300 px dragged the threshold takes some, and inertia may add
    // some.
    EXPECT_GT(sr->content->anchoredPosition.y, 200.f);
}
