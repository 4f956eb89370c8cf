// EventSystem hit tests and pointer events, widgets, scroll views, scripted input through the loop.
#include "support/ui_fixture.h"

#include "engine/input/scripted_input.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_automation.h"

using namespace engine;
using namespace engine::ui;
using uitest::UIFixture;

namespace {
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

TEST_F(EventSystemHits, TopmostTargetStopsThePointerAndNonTargetsLetItPass) {
    Button* btn = UIFactory::AddButton("Btn", root, "OK", {0, 0}, {200, 80});
    int clicks = 0;
    btn->onClick.AddListener([&] { ++clicks; });
    Image* cover = UIFactory::AddImage("Cover", root, {0, 0, 0, 0.3f}, {0, 0}, {400, 400});
    EXPECT_FALSE(UIAutomation::Click("UIRoot/Btn"));  // the cover stops it
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(es()->Raycast({360, 640})->gameObject(), cover->gameObject());
    cover->raycastTarget = false;  // now it lets the pointer through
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
    EXPECT_EQ(es()->Raycast({360, 640})->gameObject(), cover->gameObject());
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
    input::InputEvent b = a;
    b.finger = 2;
    b.position = {20, 20};
    input::Input::Push(b);
    input::Input::BeginFrame(0.02f);
    es()->Process();
    EXPECT_TRUE(es()->IsPointerOverGameObject(1));
    EXPECT_FALSE(es()->IsPointerOverGameObject(2));
}

TEST_F(EventSystemHits, ListenersChangedDuringAClickWaitForTheNextOne) {
    Button* btn = UIFactory::AddButton("Btn", root, "OK", {0, 0}, {200, 80});
    int first = 0, added = 0;
    UIEvent<>::Id self = 0;
    self = btn->onClick.AddListener([&] {
        ++first;
        btn->onClick.RemoveListener(self);
        btn->onClick.AddListener([&] { ++added; });
    });
    btn->Click();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(added, 0);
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
    UIAutomation::ClickAt({360 + 50, 640});  // three quarters along
    EXPECT_EQ(s->value(), 8.f);
    EXPECT_EQ(last, 8.f);

    Image* box = UIFactory::AddImage("Name", root, Color::white(), {0, -200}, {300, 60});
    InputField* f = box->gameObject()->AddComponent<InputField>();
    f->textComponent = UIFactory::AddText("Text", box->transform(), "", 24, {0, 0}, {300, 60}, Color::black());
    f->characterLimit = 5;
    f->onValidateInput = [](const std::string&, int, char32_t c) -> char32_t { return c == '!' ? 0 : c; };
    std::string ended;
    f->onEndEdit.AddListener([&](const std::string& v) { ended = v; });
    UIAutomation::Click("UIRoot/Name");
    ASSERT_TRUE(f->isFocused());
    f->Type("ab!c避难所xyz");
    EXPECT_EQ(f->text(), "abc避难");
    f->Backspace();
    EXPECT_EQ(f->text(), "abc避");
    EXPECT_EQ(UIAutomation::ReadText("UIRoot/Name"), "abc避");
    UIAutomation::ClickAt({20, 20});  // elsewhere: focus leaves, editing ends
    EXPECT_FALSE(f->isFocused());
    EXPECT_EQ(ended, "abc避");
}

using UIScroll = UIFixture;

TEST_F(UIScroll, DragScrollsClampsAndCoasts) {
    ScrollRect* sr = UIFactory::AddScrollView("List", root, {0, 0}, {300, 400}, 1000);
    sr->movementType = ScrollRect::MovementType::Clamped;
    std::vector<glm::vec2> seen;
    sr->onValueChanged.AddListener([&](glm::vec2 v) { seen.push_back(v); });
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
    sr->SetVelocity({0, 800});
    engine.Step(0.1);
    const float moved = sr->content->anchoredPosition.y;
    EXPECT_GT(moved, 10.f);
    sr->StopMovement();
    engine.Step(0.1);
    EXPECT_FLOAT_EQ(sr->content->anchoredPosition.y, moved);
}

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
    UIRuntime::Install(engine, {renderer.get(), [&] { script->Feed(frame++, Time::unscaledTimeAsDouble(), 1280); }, false});
    for (int i = 0; i < 30; ++i) engine.Step(1.0 / 60.0);
    UIRuntime::Uninstall(engine);
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(sr->content->anchoredPosition.y, 200.f);
}

// Hit tests on the game's world canvas (scale 0.02, rotated (45, 135, 0)) under the tilted
// orthographic chapter camera: markers over rooms and plates lying on the ground.
class WorldCanvasHits : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        GameObject* camGo = GameObject::Create("Main Camera");
        camGo->SetTag("MainCamera");
        cam = camGo->AddComponent<Camera>();
        cam->settings.orthographicSize = 8;
        camGo->transform()->SetEulerAngles({45, 135, 0});
        camGo->transform()->SetPosition(target - camGo->transform()->forward() * 30.f);
        world = WorldCanvas("WorldUiCanvas", cam, target, {2000, 2000})->transform();
    }
    // Where a point of `rt`'s local plane shows on the screen.
    static glm::vec2 ScreenOf(const RectTransform* rt, glm::vec2 local) {
        const glm::vec4 p = LocalToScreenMatrix(rt) * glm::vec4(local, 0.f, 1.f);
        return {p.x / p.w, p.y / p.w};
    }
    const glm::vec3 target{4, 0, -3};
    Camera* cam = nullptr;
    Transform* world = nullptr;
};

TEST_F(WorldCanvasHits, AMarkerFacingTheCameraIsHitWhereItShowsAndNowhereElse) {
    Button* marker = UIFactory::AddButton("Marker", world, "", {300, -150}, {120, 60});
    int clicks = 0;
    marker->onClick.AddListener([&] { ++clicks; });
    UISystem::Prepare(true);
    RectTransform* rt = marker->transform()->AsRect();
    const glm::vec2 centre = ScreenOf(rt, {0, 0});
    // The marker's own world point, through the camera, is where it is hit.
    const glm::vec3 viaCamera = cam->View().WorldToScreenPoint(marker->transform()->position(), Screen::size());
    EXPECT_NEAR(centre.x, viaCamera.x, 0.5f);
    EXPECT_NEAR(centre.y, viaCamera.y, 0.5f);
    EXPECT_EQ(es()->Raycast(centre), marker->targetGraphic.get());
    // Screen -> local gives back the local point of the marker's plane.
    glm::vec2 local;
    ASSERT_TRUE(ScreenPointToLocalPointInRectangle(rt, ScreenOf(rt, {40, -20}), local));
    EXPECT_NEAR(local.x, 40.f, 0.05f);
    EXPECT_NEAR(local.y, -20.f, 0.05f);
    // Just outside its long edge (120 units * 0.02 * 80 px = 192 px wide): nothing.
    EXPECT_EQ(es()->Raycast(ScreenOf(rt, {64, 0})), nullptr);
    EXPECT_NE(es()->Raycast(ScreenOf(rt, {58, 0})), nullptr);
    EXPECT_TRUE(UIAutomation::Click("WorldUiCanvas/Marker"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(WorldCanvasHits, TurnedAndGroundPlatesAreHitInsideTheirOwnShapeNotTheirScreenBox) {
    // A plate turned 45 degrees in the canvas plane: the corners of its screen box are outside it.
    Image* turned = UIFactory::AddImage("Turned", world, Color::red(), {-300, 200}, {100, 100});
    turned->transform()->SetLocalEulerAngles({0, 0, 45});
    // A plot plate lying on the ground: its plane does not face the camera.
    GameObject* ground = GameObject::CreateUI("Ground", world);
    ground->rectTransform()->SetSizeDelta({0, 0});
    ground->transform()->SetLocalPosition({0, -400, 0});
    ground->transform()->SetLocalEulerAngles({60, 0, 0});
    Image* plate = UIFactory::AddImage("Plate", ground->transform(), Color::green(), {0, 0}, {200, 100});
    UISystem::Prepare(true);

    const Rect box = ScreenRect(turned->rectTransform());
    const glm::vec2 corner{box.xMin() + 4.f, box.yMax() - 4.f};
    EXPECT_EQ(es()->Raycast(corner), nullptr);
    EXPECT_EQ(es()->Raycast(ScreenOf(turned->rectTransform(), {45, 45})), turned);

    // Every point of the ground plate maps back to itself and hits it; past its edges, nothing.
    RectTransform* rt = plate->rectTransform();
    const struct {
        glm::vec2 local;
        bool hit;
    } cases[] = {{{0, 0}, true}, {{90, 40}, true}, {{-90, -40}, true}, {{0, 58}, false}, {{110, 0}, false}};
    for (const auto& c : cases) {
        const glm::vec2 s = ScreenOf(rt, c.local);
        glm::vec2 back;
        ASSERT_TRUE(ScreenPointToLocalPointInRectangle(rt, s, back));
        EXPECT_NEAR(back.x, c.local.x, 0.05f) << c.local.x << "," << c.local.y;
        EXPECT_NEAR(back.y, c.local.y, 0.05f) << c.local.x << "," << c.local.y;
        EXPECT_EQ(es()->Raycast(s) == plate, c.hit) << c.local.x << "," << c.local.y;
    }
}
