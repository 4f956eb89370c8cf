// Canvas match rule, the measured inset and the notch adapters.
#include "support/ui_test_support.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/ui_factory.h"
#include "game/framework/ui/screen_adapter.h"

using namespace engine;
using namespace game;
using uitest::ScreenFixture;

using ScreenAdaptMatch = ScreenFixture;

// The rule compares the screen with the 720 x 1280 design, a height to width ratio of 1.78. A
// squatter screen matches height (1), a taller one width (0).
TEST_F(ScreenAdaptMatch, WiderScreensFollowHeightTallerOnesWidth) {
    ScreenAdapter* sa = mgr->transform()->GetChild(0)->gameObject()->GetComponent<ScreenAdapter>();
    auto* scaler = sa->GetComponent<ui::CanvasScaler>();
    struct Case {
        int w, h;
        bool rever;
        float match;
    };
    // 1800/1080 = 1.67 is below the design ratio and 2400/1080 = 2.22 above it. The reversed flag
    // swaps the two answers, except at exactly the design ratio, where both settings give 0.
    for (const Case& c : {Case{720, 1280, false, 0}, Case{1080, 1920, false, 0}, Case{1080, 1800, false, 1},
                          Case{1080, 2400, false, 0}, Case{1080, 2400, true, 1}, Case{1080, 1800, true, 0},
                          Case{720, 1280, true, 0}}) {
        Screen::SetSizeOverride(glm::ivec2(c.w, c.h));
        // The adapter is run again after each size change, since the match is worked out from the
        // screen size.
        sa->Init(c.rever);
        EXPECT_EQ(scaler->matchWidthOrHeight, c.match) << c.w << "x" << c.h << (c.rever ? " rever" : "");
    }
    // The canvas then keeps the design width (or height) in canvas units.
    Screen::SetSizeOverride(glm::ivec2(1080, 2400));
    sa->Init(false);
    // Lays the canvas out with the new match before its rectangle is read. 1080 px over 720 units
    // is a scale of 1.5.
    ui::UISystem::Prepare(true);
    EXPECT_NEAR(ui::GetRect(mgr->cameraRect.get()).width, 720.f, 1e-3f);
    Screen::SetSizeOverride(glm::ivec2(1080, 1800));
    sa->Init(false);
    ui::UISystem::Prepare(true);
    EXPECT_NEAR(ui::GetRect(mgr->cameraRect.get()).height, 1280.f, 1e-3f);

    Log::Capture cap;
    GameObject* bare = GameObject::CreateUI("Bare");
    // An object without a scaler must be reported in the log and otherwise left alone.
    bare->AddComponent<ScreenAdapter>()->Init(false);
    EXPECT_TRUE(cap.Contains("CanvasScaler"));
}

using ScreenAdaptInset = ScreenFixture;

TEST_F(ScreenAdaptInset, InsetIsMeasuredOnceInCanvasUnitsAndMovesNotchElementsHalfway) {
    // 2400 px high, 2300 px safe, a root canvas 1600 units high (follow height at 1.5 px/unit).
    Screen::SetSizeOverride(glm::ivec2(1200, 2400));
    // 100 px at 1.5 px per unit is an inset of 66.67 units, and the adapters move by half of that,
    // 33.33.
    Screen::SimulateSafeAreaInsets(100);
    auto* scaler = mgr->cameraRect->gameObject()->GetComponent<ui::CanvasScaler>();
    scaler->referenceResolution = {800, 1600};
    scaler->matchWidthOrHeight = 1;
    // The measurement is static and outlives a single test, so an earlier value has to be dropped
    // before this screen is measured.
    NotchScreenMgr::ResetMeasurement();
    Log::Capture cap;
    GameObject* panel = ui::UIFactory::Node("Panel", mgr->DialogPanelTransParent.get(), {0, 100}, {200, 200});
    GameObject* top = ui::UIFactory::Node("TopBar", panel->transform(), {0, 0}, {200, 50});
    top->AddComponent<IphoneAdapter_Postion>();
    ui::Stretch(panel->rectTransform());
    // Read after the stretch, which changes the offsets, and before the adapter is added, so the
    // difference is the adapter's work alone.
    const float offsetBefore = panel->rectTransform()->offsetMax().y;
    panel->AddComponent<IphoneAdapter_CutRact>();
    EXPECT_NEAR(NotchScreenMgr::statusBarHeight, 66.6667f, 1e-3f);
    EXPECT_TRUE(NotchScreenMgr::hasNotch);
    EXPECT_NEAR(top->transform()->localPosition().y, -33.3333f, 1e-3f);
    EXPECT_NEAR(panel->rectTransform()->offsetMax().y, offsetBefore - 33.3333f, 1e-3f);
    // Two adapters have asked for the inset by now, but only the first request measured and logged
    // it.
    EXPECT_EQ(cap.Count("是否是刘海屏：True__高度: 66.66"), 1u);
    // Measured once: a second call does not measure again.
    Screen::ClearSafeAreaSimulation();
    EXPECT_NEAR(NotchScreenMgr::GetStatusBarHeight(), 66.6667f, 1e-3f);
    EXPECT_EQ(cap.Count("是否是刘海屏"), 1u);

    // A phone without cut-outs: inset 0, nothing moves, and 0 is kept too.
    NotchScreenMgr::ResetMeasurement();
    GameObject* other = ui::UIFactory::Node("Other", mgr->DialogPanelTransParent.get(), {0, 40}, {10, 10});
    other->AddComponent<IphoneAdapter_Postion>();
    // Zero is a valid kept result, not a sign of "not measured yet". That is why the 80 px
    // simulated below no longer change it.
    EXPECT_EQ(NotchScreenMgr::statusBarHeight, 0.f);
    EXPECT_FALSE(NotchScreenMgr::hasNotch);
    EXPECT_FLOAT_EQ(other->transform()->localPosition().y, 40.f);
    Screen::SimulateSafeAreaInsets(80);
    EXPECT_EQ(NotchScreenMgr::GetStatusBarHeight(), 0.f);
    NotchScreenMgr::ResetMeasurement();
}

TEST_F(ScreenAdaptInset, IphoneRulesMoveByTheirFixedHeights) {
    GameObject* a = ui::UIFactory::Node("A", mgr->DialogPanelTransParent.get(), {0, 0}, {10, 10});
    NotchScreenMgr::ResetMeasurement();
    auto* pos = a->AddComponent<IphoneAdapter_Postion>();
    // Adding the component may already have moved the object, so it is put back to 0 before the
    // fixed steps are checked.
    a->transform()->SetLocalPosition({0, 0, 0});
    IphoneDeviceMgr::extraHigh = true;
    pos->AdaptForIOSDevices();
    EXPECT_FLOAT_EQ(a->transform()->localPosition().y, -67.f);
    IphoneDeviceMgr::extraHigh = false;
    // The ratio is 2.2, so a further 45 units are added to the first move: -67 - 45 = -112. The
    // moves add up because the position isn't reset between calls.
    Screen::SetSizeOverride(glm::ivec2(1000, 2200));  // taller than 2.1
    pos->AdaptForIOSDevices();
    EXPECT_FLOAT_EQ(a->transform()->localPosition().y, -112.f);
    // At a ratio of 2.0 and with the flag off neither rule applies, and the position stays.
    Screen::SetSizeOverride(glm::ivec2(1000, 2000));
    pos->AdaptForIOSDevices();
    EXPECT_FLOAT_EQ(a->transform()->localPosition().y, -112.f);
    NotchScreenMgr::ResetMeasurement();
}
