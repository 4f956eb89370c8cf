// Camera control (size rules, camera target, view moves, monster detection) and world picking by
// scripted touches (tap and drag edges, the one-second window, tags, tutorial gates).
#include <gtest/gtest.h>

#include <cmath>
#include <ranges>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera_component.h"
#include "engine/render/screen.h"
#include "engine/ui/event_system.h"
#include "game/base/building_item.h"
#include "game/base/room_base.h"
#include "game/base/unlock_room_game_manager.h"
#include "game/base/wait_unlock.h"
#include "game/boot/register_all.h"
#include "game/defence/monster_base.h"
#include "game/defence/monster_mgr.h"
#include "game/framework/scene/carmer_mgr.h"
#include "game/framework/scene/raycast_click_mgr.h"
#include "game/framework/scene/scene_components.h"
#include "game/state/camer_detect_mgr.h"
#include "support/state_test_support.h"

using namespace engine;
using engine::input::Input;
using engine::input::InputEvent;

namespace {

class CameraPickingTest : public state_test::StateTest {
protected:
    Engine engine;
    Camera* cam = nullptr;
    game::RaycastClickMgr* picker = nullptr;

    void SetUp() override {
        state_test::StateTest::SetUp();
        NewGame().SetGuideStep(game::GuideStep::guideOver);
        game::RegisterAll();  // the tag handlers and the monster sighting
        Screen::SetSizeOverride(glm::ivec2(720, 1280));
        GameObject* camGo = GameObject::Create("MainCamera");
        camGo->SetTag("MainCamera");
        camGo->transform()->SetPosition({-29.7f, 42.f, 29.7f});
        camGo->transform()->SetEulerAngles({45, 135, 0});
        cam = camGo->AddComponent<Camera>();
        cam->settings.orthographicSize = 14.f;
        auto* touch = camGo->AddComponent<input::TouchCameraController>();
        touch->boundaryMin = {-10, -10};
        touch->boundaryMax = {10, 10};
        camGo->AddComponent<game::CameraExcursion>();
        GameObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
        picker = GameObject::Create("Picker")->AddComponent<game::RaycastClickMgr>();
        Input::Reset();
    }
    void TearDown() override {
        Screen::SetSizeOverride(std::nullopt);
        Input::Reset();
        state_test::StateTest::TearDown();
    }
    GameObject* Target(const char* name, const char* tag, glm::vec3 pos) {
        GameObject* go = GameObject::Create(name);
        go->SetTag(tag);
        go->SetLayer(game::kClickLayer);
        go->transform()->SetPosition(pos);
        go->AddComponent<BoxCollider>()->size = {3, 3, 3};
        return go;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Input::BeginFrame(1.f / 60.f);  // the UI runtime does this in the program
            engine.Step(1.0 / 60.0);
        }
    }
    // Finger 0 (the mouse) down at `from`, moved through `via`, up there; `holdFrames` between.
    static InputEvent Event(InputEvent::Type type, glm::vec2 at) {
        InputEvent e;
        e.type = type;
        e.position = at;
        return e;
    }
    void Gesture(glm::vec2 from, glm::vec2 via, int holdFrames) {
        Input::Push(Event(InputEvent::Type::MouseDown, from));
        Frames(1);
        if (via != from) {
            Input::Push(Event(InputEvent::Type::MouseMove, via));
            Frames(1);
        }
        Frames(holdFrames);
        Input::Push(Event(InputEvent::Type::MouseUp, via));
        Frames(1);
    }
    static constexpr glm::vec2 kCentre{360, 640};
    float wallSize() const { return 1280.f / 720.f * 9.2f + 3.7f; }
    game::CarmerMgr& carmer() { return *game::CarmerMgr::Ins(); }
};

TEST_F(CameraPickingTest, SizeRulesByBuildingAndScreen) {
    Screen::SetSizeOverride(glm::ivec2(1080, 1920));
    struct Case {
        int id;
        float size;
    } cases[] = {{5, 1920.f / 1080.f * 7.2f + 3.7f}, {-1, 1920.f / 1080.f * 9.2f + 3.7f}, {20, 24.f}, {21, 24.f}};
    for (const Case& c : cases) {
        carmer().MoveToTargetBuild_ShowUI({0, 0, 0}, c.id);
        EXPECT_NEAR(carmer().uiTagetOrthographicSize, c.size, 1e-4f) << c.id;
    }
    EXPECT_NEAR(cases[0].size, 16.5f, 0.01f);
    EXPECT_NEAR(cases[1].size, 20.06f, 0.01f);
}

TEST_F(CameraPickingTest, TargetLiesCameraHeightBackAlongTheView) {
    const glm::vec3 t = carmer().CaculateTargetPos({0, 0, 0});
    EXPECT_NEAR(t.y, 42.f, 1e-3f);
    EXPECT_NEAR(std::hypot(t.x, t.z), 42.f, 1e-2f);  // pitch 45: as far back as it is high
    EXPECT_LT(t.x, 0.f);
    EXPECT_GT(t.z, 0.f);
}

TEST_F(CameraPickingTest, ExitWithoutZoomKeepsSizeAndZoomRestores) {
    carmer().OnBuildUI_Exit();
    Frames(30);
    EXPECT_FLOAT_EQ(cam->settings.orthographicSize, 14.f);
    carmer().recordMainCameraOrthographicSize = -1.f;
    carmer().MoveToTargetBuild_ShowUI({0, 0, 0}, -1);
    Frames(30);
    EXPECT_NEAR(cam->settings.orthographicSize, wallSize(), 1e-3f);
    carmer().OnBuildUI_Exit();
    Frames(30);
    EXPECT_NEAR(cam->settings.orthographicSize, 14.f, 1e-3f);
}

TEST_F(CameraPickingTest, ViewMoveCentresThePointAndStopsAtTheBounds) {
    auto* ex = game::CameraExcursion::Ins();
    auto* touch = ex->GetTouchCamera();
    glm::vec3 centre;
    ex->MoveViewToWorldPos({4, 0, -3}, 0.f);
    ASSERT_TRUE(touch->GroundUnderScreenPoint(kCentre, cam->transform()->position(), centre));
    EXPECT_NEAR(centre.x, 4.f, 1e-3f);
    EXPECT_NEAR(centre.z, -3.f, 1e-3f);
    bool called = false;
    ex->MoveViewToWorldPos({50, 0, 50}, 0.5f, [&called] { called = true; });
    Frames(40);
    EXPECT_TRUE(called);
    ASSERT_TRUE(touch->GroundUnderScreenPoint(kCentre, cam->transform()->position(), centre));
    EXPECT_NEAR(centre.x, 10.f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.f, 1e-3f);
}

TEST_F(CameraPickingTest, DetectionReportsEachKindOnceEveryTwoSeconds) {
    auto& dic = *game::GameDataMgr::Ins()->GetMonsterSaveDataDic(-1);
    dic[3] = {};
    dic[4].isShowUnlockUI = true;
    auto* mgr = game::MonsterMgr::Ins();
    for (int id : {3, 4, 9, 3}) {
        auto* m = GameObject::Create("Monster")->AddComponent<game::Monster_Base>();
        m->monste_Data.id = id;
        mgr->allMonster.push_back(m);
    }
    GameObject* area = GameObject::Create("DetectArea");
    area->AddComponent<BoxCollider>()->size = {4, 2, 4};
    auto* det = area->AddComponent<game::CamerDetectMgr>();
    det->Init();
    det->SetStartDetect(true);
    Frames(60);
    EXPECT_TRUE(det->showMonsterList.empty());  // under two seconds
    Frames(70);
    EXPECT_EQ(det->showMonsterList, std::vector<int>{3});
    EXPECT_TRUE(dic[3].isShowUnlockUI);
    det->SetStartDetect(true);
    Frames(130);
    EXPECT_TRUE(det->showMonsterList.empty());  // already shown: never again
    // Stopped, a new kind waits; started again, it is reported within two seconds.
    det->SetStartDetect(false);
    dic[9] = {};
    Frames(130);
    EXPECT_FALSE(dic[9].isShowUnlockUI);
    det->SetStartDetect(true);
    Frames(130);
    EXPECT_EQ(det->showMonsterList, std::vector<int>{9});
    mgr->allMonster.clear();
}

TEST_F(CameraPickingTest, TapEdgesAndTheOneSecondWindow) {
    Target("door", "Door", {0, 0, 0});
    auto wallZoomed = [this] { return carmer().recordMainCameraOrthographicSize >= 0.f; };
    struct Case {
        const char* what;
        glm::vec2 via;
        int hold;
        bool picks;
    } cases[] = {
        {"drag beyond 20 px", {381, 640}, 0, false},
        {"held 1.6 s", {360, 640}, 96, false},
        {"still within 20 px and 1.5 s", {375, 640}, 80, true},
    };
    for (const Case& c : cases) {
        carmer().recordMainCameraOrthographicSize = -1.f;
        picker->ContinuousClick = -10.f;
        Gesture(kCentre, c.via, c.hold);
        EXPECT_EQ(wallZoomed(), c.picks) << c.what;
    }
    // The accepted tap flew the camera to the wall view: put it back over the door. A second
    // tap 0.37 s later is ignored; one 1.18 s after the first counts (the ignored tap, 0.8 s
    // before it, did not restart the window).
    Frames(20);
    cam->transform()->SetPosition({-29.7f, 42.f, 29.7f});
    cam->settings.orthographicSize = 14.f;
    carmer().recordMainCameraOrthographicSize = -1.f;
    Gesture(kCentre, kCentre, 0);
    EXPECT_FALSE(wallZoomed());
    Frames(45);
    Gesture(kCentre, kCentre, 0);
    EXPECT_TRUE(wallZoomed());
}

TEST_F(CameraPickingTest, UntaggedHitsStartTheWindowAndGatesHold) {
    GameObject* plain = Target("crate", "Untagged", {0, 0, 0});
    picker->ContinuousClick = -10.f;
    Gesture(kCentre, kCentre, 0);
    const float started = picker->ContinuousClick;
    EXPECT_GT(started, 0.f);
    Object::DestroyImmediate(plain);
    // The door is shut during the first two tutorial steps.
    Target("door", "Door", {0, 0, 0});
    game::GameDataMgr::Ins()->SetGuideStep(game::GuideStep::BuildKitchen);
    Frames(70);
    Gesture(kCentre, kCentre, 0);
    EXPECT_LT(carmer().recordMainCameraOrthographicSize, 0.f);
    // A room without its save record is ignored, one with it zooms for its screen.
    game::GameDataMgr::Ins()->SetGuideStep(game::GuideStep::guideOver);
    for (GameObject* go : FindObjectsOfType<BoxCollider>() | std::views::transform([](BoxCollider* b) { return b->gameObject(); }))
        go->SetActive(false);
    GameObject* room = Target("room_1", "Room", {0, 0, 0});
    auto* base = room->AddComponent<game::RoomBase>();
    Frames(70);
    Gesture(kCentre, kCentre, 0);
    EXPECT_LT(carmer().recordMainCameraOrthographicSize, 0.f);
    game::BuildingSave slotSave;
    slotSave.curRoom = std::make_unique<game::RoomSave>(1);
    auto* slot = room->AddComponent<game::BuildingItem>();
    slot->buildingSave = &slotSave;
    base->buildingItem = slot;
    Frames(70);
    Gesture(kCentre, kCentre, 0);
    EXPECT_GE(carmer().recordMainCameraOrthographicSize, 0.f);
    EXPECT_EQ(game::GlobalMethod::Ins()->clickRoomBase.get(), base);
}

// The manager office's lock: a tap reaches its Click, which logs "解锁经理" as an error and
// changes nothing else (no current waiting plot, no build screen) even though the lock is tagged
// like a plot and also carries a plot's component.
TEST_F(CameraPickingTest, TapOnTheOfficeLockOnlyLogs) {
    GameObject* lock = Target("RoomLock4", "WaitUnlock", {0, 0, 0});
    lock->AddComponent<game::UnlockRoom_GameManager>();
    lock->AddComponent<game::WaitUnlock>();
    int errors = 0;
    const Log::ListenerId id = Log::AddListener([&errors](const LogMessage& m) {
        if (m.type == LogType::Error && m.text == "解锁经理") ++errors;
    });
    picker->ContinuousClick = -10.f;
    Gesture(kCentre, kCentre, 0);
    Log::RemoveListener(id);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(game::GlobalMethod::Ins()->waitUnlock.get(), nullptr);
}

}  // namespace
