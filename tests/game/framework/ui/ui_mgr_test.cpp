// The panel manager and the panel base: layers, show modes, hooks, animations, refresh, registry.
#include "support/ui_test_support.h"
#include "support/config_test_support.h"

#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "game/framework/l10n/transtion_mgr.h"

#include "support/config_test_support.h"
#include "game/config/config_tables.h"
#include "engine/ui/ui_automation.h"
#include "game/framework/scene/camera_extension.h"
#include "game/screens/register_screens.h"
#include "support/config_test_support.h"
#include "tests/game/framework/ui/demo_panels.h"

using namespace engine;
using namespace game;
using uitest::Calls;
using uitest::ScreenFixture;

namespace {
// Four empty types of one probe base: the manager and the call log tell panels apart by type name,
// so each role needs its own class. What sets them apart is the set-up function registered for
// each below.
class PanelA : public uitest::ProbePanel {};
class PanelB : public uitest::ProbePanel {};
class PanelC : public uitest::ProbePanel {};
class HomeP : public uitest::ProbePanel {};

// Default set-up of the four panels. A test that registers another set-up for a type has to put
// this one back before it ends, because the registry outlives the test.
struct Registrar {
    Registrar() {
        UIScreenRegistry::Register<PanelA>([](PanelA&) {});
        UIScreenRegistry::Register<PanelB>([](PanelB& p) { p.animType = UIAnimType::Scale; });
        // Showing C closes other panels, which is why tests that want it as a plain neighbour
        // register it anew first.
        UIScreenRegistry::Register<PanelC>([](PanelC& p) { p.showMode = UIShowMode::HideAllExceptTop; });
        UIScreenRegistry::Register<HomeP>([](HomeP& p) {
            // Home is set apart twice, by its layer and by the top flag. The flag also keeps it
            // out of GetShowUICount_NotUp().
            p.uiHierarchyLevelLevel = UI_HierarchyLevel::Home;
            p.isTopUI = true;
        });
    }
};
// The function-local static runs the registrations once per process. Later calls from SetUp do
// nothing, so they don't undo what an earlier test registered.
void Register() { static Registrar r; }

// The aliases further down all name this class; they only give each group of tests its own suite
// name.
class UIMgrTest : public ScreenFixture {
protected:
    // The panel types are registered before the base set-up runs, so they are known from the first
    // ShowUI on.
    void SetUp() override {
        Register();
        ScreenFixture::SetUp();
    }
};
}  // namespace

using UIMgrLayers = UIMgrTest;

// The expected list has eight names: the seven layers and, after them, DesignObj, which is kept
// inactive and is no layer for panels.
TEST_F(UIMgrLayers, RootHoldsTheSevenLayersInDrawOrderAndPanelsGoOnTheirLayer) {
    GameObject* root = GameObject::Find("UIRootMgr");
    ASSERT_TRUE(root);
    Transform* canvas = root->transform()->GetChild(0);
    EXPECT_EQ(canvas->gameObject()->name(), "UIRoot");
    std::vector<std::string> names;
    for (Transform* t : canvas->children()) names.push_back(t->gameObject()->name());
    const std::vector<std::string> want = {"WorldToScreen", "Home", "FightPanel", "View", "Dialog", "ParticEff", "Tips", "DesignObj"};
    EXPECT_EQ(names, want);
    EXPECT_FALSE(mgr->DesignObj->activeSelf());
    for (int level = 0; level <= 6; ++level) EXPECT_TRUE(mgr->GetHierarchyParen(level)) << level;
    // Child 7 of the canvas exists, it is DesignObj, yet level 7 gives null: valid levels are 0 to
    // 6 only.
    EXPECT_EQ(mgr->GetHierarchyParen(7), nullptr);
    EXPECT_EQ(mgr->GetHierarchyParen(static_cast<int>(UI_HierarchyLevel::Dialog))->gameObject()->name(), "Dialog");

    // Neither A nor B names a layer in its registration, and both land on Dialog, where they
    // compete for draw order; home goes to its own layer and doesn't disturb their sibling
    // indexes.
    mgr->ShowUI<HomeP>();
    mgr->ShowUI<PanelA>();
    mgr->ShowUI<PanelB>();
    PanelA* a = mgr->GetShowingUI<PanelA>();
    ASSERT_TRUE(a);
    EXPECT_EQ(ui::UIAutomation::PathOf(a->gameObject()), "UIRootMgr/UIRoot/Dialog/PanelA");
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 0);  // B was shown later: drawn on top
    EXPECT_EQ(mgr->GetShowingUI<PanelB>()->transform()->GetSiblingIndex(), 1);
    // An upper anchor of (1, 1) together with a zero size delta is what a panel stretched over its
    // layer has.
    EXPECT_EQ(a->rectTransform()->anchorMax, glm::vec2(1, 1));
    EXPECT_EQ(a->rectTransform()->sizeDelta, glm::vec2(0, 0));
    // Showing A again after a hide puts it last among its siblings.
    mgr->HideUI<PanelA>();
    // The hidden A stayed in the layer as child 0 with B as child 1. Showing it moves the same
    // object to the end, so the pointer taken earlier still serves and now reports index 1.
    mgr->ShowUI<PanelA>();
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
    EXPECT_EQ(mgr->GetShowUICount_NotUp(), 2);  // the home panel is a top UI
}

// Covers code that asks for the manager too early. Ins() then has no root to find and makes a
// manager without layers; Init() must leave the root's manager as the only one.
TEST_F(UIMgrLayers, AManagerAskedForBeforeTheRootIsBuiltGivesWayToTheRootsOwn) {
    Object::DestroyImmediate(GameObject::Find("UIRootMgr"));
    game::UIMgr* early = game::UIMgr::Ins();  // a bare manager, made on first use
    ASSERT_TRUE(early);
    game::UIMgrLoader::Init();
    // Ask again after Init(): the early pointer may name a manager that has given way, so it isn't
    // used past this point.
    game::UIMgr* now = game::UIMgr::Ins();
    ASSERT_TRUE(now);
    EXPECT_EQ(engine::FindObjectsOfType<game::UIMgr>(true).size(), 1u);
    now->ShowUI<PanelA>();
    auto* a = now->GetShowingUI<PanelA>();
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->transform()->IsChildOf(GameObject::Find("UIRoot")->transform())) << "the screen stands outside the canvas";
}

// The UI camera is drawn through the main camera's stack, and a scene load brings a new main
// camera with a stack of its own. Without joining again, the UI would vanish after the first load.
TEST_F(UIMgrLayers, UiCameraJoinsTheMainCameraStackAgainAfterEverySceneLoad) {
    Camera* main = Camera::main();
    ASSERT_TRUE(main);
    EXPECT_TRUE(main->StackContains(mgr->GetUICamera()));
    SceneManager::LoadScene("ui_test_scene");  // a fresh main camera
    Frames(1);
    Camera* next = Camera::main();
    ASSERT_TRUE(next);
    // The old pointer is only compared, never followed, since the load may have destroyed its
    // camera.
    EXPECT_NE(next, main);
    EXPECT_TRUE(next->StackContains(mgr->GetUICamera()));
    // Exactly one entry: the UI camera must join once, not once per load and again per frame.
    EXPECT_EQ(next->cameraStack.size(), 1u);
    ui::FrameRenderer::Render(*renderer);
    const auto& drawn = ui::FrameRenderer::LastDrawnCameras();
    // The main camera is drawn first and the UI camera second, so panels cover the scene.
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1], mgr->GetUICamera());
}

using UIMgrShowModes = UIMgrTest;

// Traces the showing set through both modes: {Home, A}, then C leaves {Home, C}, then B leaves
// {B}.
TEST_F(UIMgrShowModes, HideAllHidesHomeTooAndExceptTopKeepsHome) {
    // This replaces B's scale set-up, so it has to come before B is first shown in this test.
    UIScreenRegistry::Register<PanelB>([](PanelB& p) { p.showMode = UIShowMode::HideAll; });
    mgr->ShowUI<HomeP>();
    mgr->ShowUI<PanelA>();
    mgr->ShowUI<PanelC>();  // HideAllExceptTop
    EXPECT_TRUE(mgr->IsShowing<HomeP>());
    EXPECT_FALSE(mgr->IsShowing<PanelA>());
    EXPECT_TRUE(mgr->IsShowing<PanelC>());
    mgr->ShowUI<PanelB>();  // HideAll
    EXPECT_FALSE(mgr->IsShowing<HomeP>());
    EXPECT_FALSE(mgr->IsShowing<PanelC>());
    EXPECT_TRUE(mgr->IsShowing<PanelB>());
    // Counts the set itself, so a hidden panel left behind in it would be noticed even if it no
    // longer draws.
    EXPECT_EQ(mgr->curShowingDic.size(), 1u);
    // Puts the scale set-up back; the hide animation test depends on it and the static registrar
    // won't run again.
    UIScreenRegistry::Register<PanelB>([](PanelB& p) { p.animType = UIAnimType::Scale; });
}

// Hooks may call back into the manager and change the showing set during a walk. The walk
// therefore needs its own copy, and has to check that a panel is still showing before it hides it.
TEST_F(UIMgrShowModes, HideAllWalksASnapshotWhenHideHooksShowAndHideOthers) {
    mgr->ShowUI<HomeP>();
    mgr->ShowUI<PanelA>();
    mgr->ShowUI<PanelB>();
    // A's hide hook hides B and opens C while HideAllUiPanel walks the set.
    mgr->GetShowingUI<PanelA>()->onHide = [this] {
        mgr->HideUI<PanelB>();
        // Registered without HideAllExceptTop, as otherwise showing C here would start a second
        // hide-all inside the first.
        UIScreenRegistry::Register<PanelC>([](PanelC&) {});
        mgr->ShowUI<PanelC>();
    };
    // With false the home panel stays up, as the next check shows.
    mgr->HideAllUiPanel(false);
    EXPECT_TRUE(mgr->IsShowing<HomeP>());
    EXPECT_FALSE(mgr->IsShowing<PanelA>());
    EXPECT_FALSE(mgr->IsShowing<PanelB>());
    EXPECT_TRUE(mgr->IsShowing<PanelC>());  // opened during the walk: still showing, still in the set
    EXPECT_TRUE(mgr->GetShowingUI<PanelC>()->gameObject()->activeSelf());
    // One hide is right whichever of A and B the walk meets first: the second request finds B
    // already hidden.
    const auto hides = std::count(Calls().begin(), Calls().end(), "PanelB.OnHide");
    EXPECT_EQ(hides, 1);  // B was hidden once, not again by the walk
    UIScreenRegistry::Register<PanelC>([](PanelC& p) { p.showMode = UIShowMode::HideAllExceptTop; });
}

using UIBaseHooks = UIMgrTest;

// Follows one panel through its life: OnInit runs once per loaded object, OnShow and OnHide once
// per real change, and a refused request runs no hook.
TEST_F(UIBaseHooks, OrderAcrossShowHideShowAndThePreload) {
    Log::Capture cap;
    mgr->ShowUI<PanelA>();
    // The second request only logs. It adds no OnShow to the call list and no sound to the played
    // ones.
    mgr->ShowUI<PanelA>();  // already showing
    EXPECT_TRUE(cap.Contains("PanelA:该面板已经显示出来了!"));
    mgr->HideUI<PanelA>();
    // Hiding takes the panel out of the showing set but keeps it loaded, which is why the next
    // show skips OnInit.
    EXPECT_EQ(mgr->GetShowingUI<PanelA>(), nullptr);
    EXPECT_TRUE(mgr->GetUIByAllLoadedDic<PanelA>());
    int actions = 0;
    // The callback gets the typed panel and runs even though the panel was already loaded.
    mgr->ShowUI<PanelA>([&](PanelA* p) {
        ++actions;
        EXPECT_TRUE(p);
    });
    const std::vector<std::string> want = {"PanelA.OnInit", "PanelA.OnShow", "PanelA.OnHide", "PanelA.OnShow"};
    EXPECT_EQ(Calls(), want);
    EXPECT_EQ(actions, 1);
    // Open, close, open: the interface sheet's rows 3 and 4 through the audio manager.
    EXPECT_EQ(SoundsPlayed(), (std::vector<std::string>{"ui3", "ui4", "ui3"}));

    // Preloaded: OnPreLoad at start, inactive; OnInit on the first show.
    Calls().clear();
    // The second preload is refused with a log line, so OnPreLoad appears once in the list below.
    mgr->PreLoadPanel("PanelC");
    mgr->PreLoadPanel("PanelC");
    EXPECT_TRUE(cap.Contains("PanelC:该面板已经加载过!"));
    EXPECT_FALSE(mgr->GetUIByAllLoadedDic<PanelC>()->gameObject()->activeSelf());
    mgr->ShowUI<PanelC>();
    // C hides all but the home layer first (A goes), then initialises and shows.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"PanelC.OnPreLoad", "PanelA.OnHide", "PanelC.OnInit", "PanelC.OnShow"}));

    // Unknown panels and hides of hidden panels.
    int ran = 0;
    // A panel that can't be loaded doesn't run its callback, so a caller must not rely on it for
    // clean-up. The same goes for hiding a panel that isn't showing.
    mgr->ShowUIByName("NoSuch_Panel", nullptr, [&](UIBase*) { ++ran; });
    EXPECT_TRUE(cap.Contains("加载:NoSuch_Panel失败!"));
    mgr->HideUI("NoSuch_Panel", [&] { ++ran; });
    EXPECT_EQ(ran, 0);
    // CloseSelf goes by the object's name: a renamed panel closes nothing.
    PanelC* c = mgr->GetShowingUI<PanelC>();
    c->gameObject()->SetName("Renamed");
    c->CloseSelf();
    EXPECT_TRUE(mgr->IsShowing<PanelC>());
}

// The one flag silences closing as well as opening, whatever its name suggests.
TEST_F(UIBaseHooks, SilentPanelsPlayNoSound) {
    UIScreenRegistry::Register<PanelA>([](PanelA& p) { p.OpenAudio = false; });
    mgr->ShowUI<PanelA>();
    mgr->HideUI<PanelA>();
    EXPECT_TRUE(SoundsPlayed().empty());
    UIScreenRegistry::Register<PanelA>([](PanelA&) {});
}

using UIBaseAnimation = UIMgrTest;

// Frames(n) steps 1/60 s by default, so the counts below read as times: 30 frames are 0.5 s,
// enough for the 0.3 s show to end.
TEST_F(UIBaseAnimation, HideAnimationKeepsThePanelUpForItsTimeThenDeactivates) {
    mgr->ShowUI<PanelA>();  // no animation
    mgr->ShowUI<PanelB>();  // scale, 0.3 s
    // Taken from the loaded set, because a hidden panel is no longer found among the showing ones.
    PanelA* a = mgr->GetUIByAllLoadedDic<PanelA>();
    PanelB* b = mgr->GetUIByAllLoadedDic<PanelB>();
    Frames(30);
    EXPECT_NEAR(b->transform()->localScale().x, 1.f, 1e-4f);
    EXPECT_NEAR(b->animGroup->alpha, 1.f, 1e-4f);
    mgr->HideUI<PanelA>();
    mgr->HideUI<PanelB>();
    EXPECT_FALSE(a->gameObject()->activeSelf());  // at once
    EXPECT_TRUE(b->gameObject()->activeSelf());
    Frames(15);  // 0.25 s
    EXPECT_TRUE(b->gameObject()->activeSelf());
    EXPECT_LT(b->animGroup->alpha, 0.5f);
    // 15 + 5 frames are 0.33 s, just past the 0.3 s animation, and only then does the object go
    // inactive.
    Frames(5);  // past 0.3 s
    EXPECT_FALSE(b->gameObject()->activeSelf());
    // Showing again mid-hide pauses the hide and plays the show.
    mgr->ShowUI<PanelB>();
    Frames(6);
    // The hide starts 0.1 s into the show and is itself cut off after 0.05 s.
    mgr->HideUI<PanelB>();
    Frames(3);
    mgr->ShowUI<PanelB>();
    // 40 frames are 0.67 s, longer than both animations. If the interrupted hide still ran to its
    // end, it would deactivate the panel within this time.
    Frames(40);
    EXPECT_TRUE(b->gameObject()->activeSelf());
    EXPECT_NEAR(b->transform()->localScale().x, 1.f, 1e-4f);
}

TEST_F(UIBaseAnimation, HorizontalPanelStartsOffScreenAndSlidesIn) {
    UIScreenRegistry::Register<PanelA>([](PanelA& p) { p.animType = UIAnimType::Horiz; });
    mgr->ShowUI<PanelA>();
    PanelA* a = mgr->GetShowingUI<PanelA>();
    // Checked before any frame has run: the start position is set during ShowUI itself, or the
    // panel would be seen in place before it slides.
    EXPECT_FLOAT_EQ(a->rectTransform()->anchoredPosition.x, 720.f + 2.f);
    // 10 frames are 0.17 s, under way between 722 and 0; after 20 more the slide has ended.
    Frames(10);
    EXPECT_GT(a->rectTransform()->anchoredPosition.x, 0.f);
    EXPECT_LT(a->rectTransform()->anchoredPosition.x, 722.f);
    Frames(20);
    EXPECT_NEAR(a->rectTransform()->anchoredPosition.x, 0.f, 1e-3f);
    UIScreenRegistry::Register<PanelA>([](PanelA&) {});
}

using UIBaseRefresh = UIMgrTest;

// The interval is counted in game time, so the time scale changes how many refreshes fall into the
// same number of frames.
TEST_F(UIBaseRefresh, RefreshRunsEveryHalfSecondOfScaledTime) {
    mgr->ShowUI<PanelA>();
    PanelA* a = mgr->GetShowingUI<PanelA>();
    Frames(60, 1.0 / 60.0);
    EXPECT_EQ(a->refreshes, 0);  // off: the panel is out of the late walk
    a->SetRefresh(true);
    // 121 frames are 2.017 s, giving refreshes at 0.5, 1, 1.5 and 2 s. The extra frame keeps
    // rounding in the sum from missing the last one.
    Frames(121, 1.0 / 60.0);  // a little over 2 s
    EXPECT_EQ(a->refreshes, 4);
    Time::SetTimeScale(0.01f);
    Frames(120);
    EXPECT_EQ(a->refreshes, 4);  // 0.02 s of game time
    // 60 frames are 1 s of real time and 2 s of game time, hence four more refreshes.
    Time::SetTimeScale(2.f);
    Frames(60);
    EXPECT_EQ(a->refreshes, 8);
    // Hidden without animation: inactive, so the count stops.
    mgr->HideUI<PanelA>();
    // At double speed these frames are 4 s of game time, so a panel still refreshing would add
    // eight.
    Frames(120);
    EXPECT_EQ(a->refreshes, 8);
    UIScreenRegistry::Register<PanelA>([](PanelA&) {});
}

using UIRegistry = UIMgrTest;

// A smoke test over the whole registry: each screen is opened by name without data, run for a few
// frames, closed, and must log no error on the way.
TEST_F(UIRegistry, EveryRegisteredScreenOpensDrawsAndClosesHeadless) {
    // The screens read the shipped tables (tips, resources, constants).
    game::testing::TableSourceScope tables(ConfigTables::DirectorySource(game::testing::ContentTables()));
    RegisterScreens();
    RegisterDemoPanels();
    // The screens read their texts: the shipped English lines.
    {
        TranstionData data;
        for (const auto& file : std::filesystem::directory_iterator(std::filesystem::path(SHELTER_SOURCE_DIR) /
                                                                    "content/languages/English")) {
            if (file.path().extension() != ".json") continue;
            std::ifstream in(file.path());
            const auto j = nlohmann::json::parse(in);
            // Indexing creates the sheet's list on first use, and the line numbered 1 lands at
            // index 0.
            auto& lines = data.transtionDataDic[j["sheet"].get<int>()];
            // Reads keys "1", "2" and on until one is missing, so a gap in the numbering ends the
            // sheet there.
            for (int i = 1; j["lines"].contains(std::to_string(i)); ++i)
                lines.push_back(j["lines"][std::to_string(i)].get<std::string>());
        }
        TranstionMgr::SetData(std::move(data));
    }
    // Screens of one room or construction close themselves when shown with nothing to show, and
    // so does the hero-experience purchase without the amount it is to sell.
    const std::set<std::string> closeWithoutTarget = {"BuildingMain_Panel", "BuildingMain_Delete_Panel",
                                                      "RoomUnderBuild_Panel", "Hero_Exp_Purchase_Panel"};
    Log::Capture cap;
    // The registry is shared by the process, so the probe panels above are in this list too.
    const auto names = UIScreenRegistry::Names();
    ASSERT_GE(names.size(), 2u);
    for (const std::string& n : names) {
        mgr->ShowUIByName(n);
        // Screens in the set are expected to have closed themselves by now, the others to be
        // showing.
        EXPECT_EQ(mgr->IsShowingName(n), !closeWithoutTarget.count(n)) << n;
        Frames(2);
        mgr->HideUI(n);
        // Half a second, so that a closing animation can end before the object is checked for
        // being inactive.
        Frames(30);
        EXPECT_FALSE(mgr->IsShowingName(n)) << n;
        UIBase* p = mgr->GetUIByAllLoadedDic(n);
        ASSERT_TRUE(p) << n;
        EXPECT_FALSE(p->gameObject()->activeSelf()) << n;
    }
    // The capture spans the loop, so an error logged by a late frame or a closing screen counts as
    // well.
    for (const auto& m : cap.Messages()) EXPECT_NE(m.type, LogType::Error) << m.text;
    // The texts are held statically; clearing them keeps the English lines out of later tests.
    TranstionMgr::SetData(std::nullopt);
}

// Drives the demo screens as a player would, by clicking and dragging widgets found by path, so a
// renamed or moved widget fails here.
TEST_F(UIRegistry, DemoPanelsWorkThroughTheirWidgetPaths) {
    RegisterDemoPanels();
    auto data = std::make_shared<Demo_Hud_PanelData>();
    data->shelterName = "Haven";
    // The empty braces are the callback; the data comes third and must reach the panel in time for
    // its title.
    mgr->ShowUI<Demo_Hud_Panel>({}, data);
    Frames(2);
    EXPECT_EQ(ui::UIAutomation::ReadText("UIRoot/Home/Demo_Hud_Panel/Title"), "Haven");
    EXPECT_TRUE(ui::UIAutomation::Click("UIRoot/Home/Demo_Hud_Panel/BtnDialog"));
    ASSERT_TRUE(mgr->IsShowing<Demo_Dialog_Panel>());
    // Lets the dialog's opening finish before its buttons are clicked.
    Frames(30);
    EXPECT_TRUE(ui::UIAutomation::Click("UIRoot/Dialog/Demo_Dialog_Panel/Box/BtnOk"));
    EXPECT_EQ(mgr->GetShowingUI<Demo_Dialog_Panel>()->okClicks, 1);
    EXPECT_TRUE(ui::UIAutomation::Click("UIRoot/Dialog/Demo_Dialog_Panel/Box/BtnClose"));
    EXPECT_FALSE(mgr->IsShowing<Demo_Dialog_Panel>());
    EXPECT_TRUE(mgr->IsShowing<Demo_Hud_Panel>());  // a HideAllExceptTop dialog left the home layer alone
    Frames(30);                                     // the dialog's close animation
    // The survivors list scrolls by drag.
    EXPECT_TRUE(ui::UIAutomation::Drag("UIRoot/Home/Demo_Hud_Panel/Survivors", {0, 200}, 20));
    Frames(1);
    auto* list = ui::UIAutomation::Find("UIRoot/Home/Demo_Hud_Panel/Survivors/Content");
    ASSERT_TRUE(list);
    // The drag covers 200; the bound of 50 only asks for clear movement, not for an exact scroll
    // distance.
    EXPECT_GT(list->rectTransform()->anchoredPosition.y, 50.f);
}

// Panels must show up in the main camera's picture too, which works because the UI camera sits in
// its stack.
TEST_F(UIRegistry, CaptureCameraReadsBackWhatTheCameraDraws) {
    RegisterDemoPanels();
    mgr->ShowUI<Demo_Dialog_Panel>();
    Frames(30);
    Camera* main = Camera::main();
    auto shot = CameraExtension::CaptureCamera(main, Rect(0, 0, 720, 1280));
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width, 720);
    EXPECT_EQ(shot->height, 1280);
    EXPECT_EQ(shot->pixels.channels, 3);
    ASSERT_TRUE(shot->texture);
    // The dialog box (light, centred, 80 px below the middle) is in the picture.
    const Color32 box = shot->pixels.At(360, 640 + 80 - 100);
    // The sampled row is 640 + 80 - 100 = 620: from the middle of 1280 down to the box's centre,
    // then up 100, in the centre column 360.
    EXPECT_GT(box.r, 200);
    // The size is cut to whole pixels, not rounded: 100.9 gives 100, where rounding would give
    // 101.
    auto part = CameraExtension::CaptureCamera(main, Rect(10.7f, 20.2f, 100.9f, 50.5f));
    EXPECT_EQ(part->width, 100);
    EXPECT_EQ(part->height, 50);
}
