// The world UI: layers switch only when the zoom crosses a band; the zoomed-out markers follow
// their rules and their minimum display; the plot, tower and garage markers format as players
// read them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_system.h"
#include "game/base/world_markers.h"
#include "game/screens/long_dis_ui_ctrl.h"
#include "engine/core/time.h"
#include "game/state/function_merge.h"
#include "game/state/game_data.h"
#include "game/state/hub_hooks.h"
#include "game/state/role_save.h"
#include "game/state/room_save.h"
#include "game/state/world_ui_mgr.h"
#include "support/hub_fakes.h"
#include "support/slot_scope.h"
#include "support/state_test_support.h"

namespace {

using game::LongDisRoomStatusKind;

// Records what the manager asks of its marker controller.
struct FakeMarkers : engine::Behaviour, game::ILongDisMarkers {
    std::vector<std::string> calls;
    void OnInit(engine::Transform*, engine::Transform*, engine::Transform*) override { calls.push_back("init"); }
    void SetLayerVisible(bool v) override { calls.push_back(v ? "far" : "near"); }
    void SetHero22DistanceScale(bool) override {}
    void SetRoomLvLayerVisible(bool v, bool force) override { calls.push_back(std::string("lv:") + (v ? "1" : "0") + (force ? "!" : "")); }
    void RefreshManagerOfficeLongDisUi(engine::Transform*) override {}
    void MarkDirty() override { calls.push_back("dirty"); }
};

class WorldUiZoom : public state_test::StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        NewGame();
        game::GameDataMgr::Ins()->data->guideStep = static_cast<game::GuideStep>(8);
        slots.Set(game::WorldUiMgr::orthoSize(), [this] { return size; });
        game::WorldUiMgr::controllerFactory() = [this](engine::GameObject& host) -> game::ILongDisMarkers* {
            markers = host.AddComponent<FakeMarkers>();
            return markers;
        };
        slots.Set(game::WorldUiMgr::managerOwned(), [] { return true; });
        auto* go = engine::GameObject::CreateUI("WorldUiCanvas");
        mgr = go->AddComponent<game::WorldUiMgr>();
    }
    void TearDown() override {
        slots.RestoreAll();
        game::WorldUiMgr::controllerFactory() = nullptr;
        StateTest::TearDown();
    }
    float Alpha(const engine::Ref<engine::ui::CanvasGroup>& g) const { return g ? g->alpha : -1.f; }
    engine::Engine engine;
    game::WorldUiMgr* mgr = nullptr;
    FakeMarkers* markers = nullptr;
    float size = 16.f;
};

TEST_F(WorldUiZoom, BandsSwitchTheLayersOnlyWhenCrossed) {
    mgr->OnInit();
    ASSERT_TRUE(markers);
    EXPECT_EQ(markers->calls, (std::vector<std::string>{"init", "near"}));  // started past the guide, near band
    struct Case {
        float size;
        float near, roleState, far;
    };
    // 20 counts as far; 25 hides the need bubbles; between both both show. (The far layer keeps
    // its first alpha until the far band first changes.)
    for (const Case& c : {Case{20.f, 0, 1, 1}, Case{24.9f, 0, 1, 1}, Case{25.f, 0, 0, 1}, Case{19.9f, 1, 1, 0}, Case{6.f, 1, 1, 0}}) {
        size = c.size;
        mgr->Update();
        EXPECT_EQ(Alpha(mgr->roleCdParent_alpha), c.near) << c.size;
        EXPECT_EQ(Alpha(mgr->workCdParent_alpha), c.near) << c.size;
        EXPECT_EQ(Alpha(mgr->monsterHitParent_alpha), c.near) << c.size;
        EXPECT_EQ(Alpha(mgr->roleStateParent_alpha), c.roleState) << c.size;
        EXPECT_EQ(Alpha(mgr->LongDisUI_alpha), c.far) << c.size;
    }
    // Back below 20 the level labels are hidden at once (forced).
    EXPECT_EQ(markers->calls.back(), "lv:0!");
    // An alpha set by someone else stays until the next crossing.
    mgr->roleCdParent_alpha->alpha = 0.5f;
    mgr->Update();
    EXPECT_EQ(Alpha(mgr->roleCdParent_alpha), 0.5f);
    const auto callsBefore = markers->calls.size();
    mgr->Update();
    EXPECT_EQ(markers->calls.size(), callsBefore);  // no crossing, no calls
}

// Through the UI pass: a bubble under a near layer is drawn at full alpha, drops out of the draw
// when the zoom fades its layer and comes back at full alpha when the zoom returns; a need bubble
// between 20 and 25 stays drawn all along.
TEST_F(WorldUiZoom, AFadedLayerDrawsNothingAndTheSwitchBackRestoresIt) {
    mgr->gameObject()->AddComponent<engine::ui::Canvas>()->renderMode = engine::ui::RenderMode::WorldSpace;
    mgr->OnInit();
    auto* bubble = engine::ui::UIFactory::AddImage("Aubble_RoleCD", mgr->RoleCdParent(), engine::Color::white(), {0, 0}, {40, 40});
    auto* need = engine::ui::UIFactory::AddImage("Aubble_RoleState", mgr->RoleStateParent(), engine::Color::white(), {0, 0}, {40, 40});
    auto drawnAlpha = [](const engine::ui::Graphic* g) {
        engine::ui::UISystem::Prepare(true);
        for (const auto& it : engine::ui::UISystem::Items())
            if (it.graphic == g) return it.alpha;
        return 0.f;  // left out of the draw
    };
    EXPECT_EQ(drawnAlpha(bubble), 1.f);
    size = 22.f;
    mgr->Update();
    EXPECT_EQ(drawnAlpha(bubble), 0.f);
    EXPECT_EQ(drawnAlpha(need), 1.f);
    EXPECT_TRUE(bubble->gameObject()->activeInHierarchy());  // hidden, still running
    size = 12.f;
    mgr->Update();
    EXPECT_EQ(drawnAlpha(bubble), 1.f);
    EXPECT_EQ(drawnAlpha(need), 1.f);
}

TEST_F(WorldUiZoom, WithoutACameraTheSizeReadsZeroAndNearShows) {
    game::WorldUiMgr::orthoSize() = nullptr;
    mgr->OnInit();
    mgr->Update();
    EXPECT_EQ(Alpha(mgr->roleCdParent_alpha), 1.f);
    EXPECT_EQ(Alpha(mgr->LongDisUI_alpha), 1.f);  // untouched until the far band changes
    EXPECT_FALSE(mgr->lastLongDisShow);
}

TEST_F(WorldUiZoom, TheMarkersStartOnlyAfterTheOpeningGuide) {
    game::GameDataMgr::Ins()->data->guideStep = static_cast<game::GuideStep>(7);
    size = 30.f;
    mgr->OnInit();
    ASSERT_TRUE(markers);
    EXPECT_TRUE(markers->calls.empty());
    mgr->OnInitLongDisUI();  // the guide's end
    EXPECT_EQ(markers->calls, (std::vector<std::string>{"init", "far", "dirty"}));
    EXPECT_FALSE(mgr->LongDisUI_RoomLvObj->activeSelf());
}

// A room as the status rules read it: the shared fake's answers, holding its own save and staff.
struct StaffedRoom : hub_test::FakeRoom {
    game::RoomSave own;
    std::vector<hub_test::FakeRole> roles;
    StaffedRoom() {
        save = &own;
        layout = game::RoomLayout::RL_2_1;
        maxWorker = 2;
    }
    int CurWorker() const override { return static_cast<int>(roles.size()); }
    int StaffCount() const override { return static_cast<int>(roles.size()); }
    game::IHubRole* Staff(int i) override { return &roles[static_cast<std::size_t>(i)]; }
};

using LongDisMarkers = WorldUiZoom;

TEST_F(LongDisMarkers, RoomStatusRulesApplyInOrder) {
    StaffedRoom room;
    room.roles.resize(1);
    // A free slot and an injured worker at work: ill first.
    room.roles[0].atts.injured = true;
    EXPECT_EQ(game::LongDisUiCtrl::RoomStatusOf(room), LongDisRoomStatusKind::RoleIll);
    // Injured but not working: the free slot shows.
    room.roles[0].state = game::WorkState::NONE;
    EXPECT_EQ(game::LongDisUiCtrl::RoomStatusOf(room), LongDisRoomStatusKind::RoleNull);
    // Full and no upgrade affordable (level_big 5 never is): nothing.
    room.roles.resize(2);
    room.own.level_big = 5;
    EXPECT_EQ(game::LongDisUiCtrl::RoomStatusOf(room), LongDisRoomStatusKind::None);
    // A dormitory with a free bed shows nothing unless its upgrade is affordable.
    room.kind = game::RoomType::dorm;
    room.roles.clear();
    EXPECT_EQ(game::LongDisUiCtrl::RoomStatusOf(room), LongDisRoomStatusKind::None);
    room.kind = game::RoomType::explore;
    EXPECT_EQ(game::LongDisUiCtrl::RoomStatusOf(room), LongDisRoomStatusKind::None);
}

TEST_F(LongDisMarkers, TheStockTestNeedsOneCoveredMaterialAndNoShortfall) {
    auto& state = *game::GameDataMgr::Ins();
    const int wood = state.GetResNum(game::ResType::Wood);
    struct Case {
        std::vector<int> mats, counts;
        bool covered;
    };
    for (const Case& c : {Case{{1}, {wood}, true}, Case{{1}, {wood + 1}, false}, Case{{0, 0}, {1, 1}, false},
                          Case{{0, 1}, {5, wood}, true}, Case{{1, 1}, {wood}, false}}) {
        EXPECT_EQ(game::LongDisUiCtrl::StockCovers(&c.mats, &c.counts), c.covered);
    }
    EXPECT_FALSE(game::LongDisUiCtrl::StockCovers(nullptr, nullptr));
}

TEST_F(LongDisMarkers, TowersAndTheirLabels) {
    game::WorldUiTowerView t;
    t.hasTower = true;
    t.workers = 0;
    t.maxWorkers = 1;
    EXPECT_EQ(game::LongDisUiCtrl::TowerStatusOf(t, false), LongDisRoomStatusKind::RoleNull);
    EXPECT_EQ(game::LongDisUiCtrl::TowerStatusOf(t, true), LongDisRoomStatusKind::None);  // a battle hides them
    t.workers = 1;
    t.level = t.lvMax = 3;
    EXPECT_EQ(game::LongDisUiCtrl::TowerStatusOf(t, false), LongDisRoomStatusKind::None);
    EXPECT_EQ(game::LongDisUI_RoomLv::LevelText(0), "LV.1");
    EXPECT_EQ(game::LongDisUI_RoomLv::LevelText(4), "LV.5");
    EXPECT_EQ(game::LongDisUI_RoomLv::LevelText(5), "Lv.Max");
}

// The status poll runs every few seconds all day: a tower whose state holds keeps its one marker
// (moved, not made again), and a changed state replaces it once.
TEST_F(LongDisMarkers, ATowerMarkerIsMadeOnceAndReplacedOnlyWhenItsStateChanges) {
    struct Towers : game::IWorldUiTowers {
        game::WorldUiTowerView view;
        int TowerSlotCount() override { return 2; }
        bool TowerSlotAt(int i, game::WorldUiTowerView& out) override {
            if (i != 1) return false;
            out = view;
            return true;
        }
    } towers;
    towers.view.hasTower = towers.view.unlocked = true;
    towers.view.maxWorkers = 2;
    towers.view.anchor = engine::GameObject::Create("tower")->transform();
    slots.Set(game::WorldUiMgr::towers(), &towers);
    std::vector<std::string> spawned;
    slots.Set(game::LongDisUiCtrl::spawner(),
              [&](const std::string& name, engine::Transform* parent, std::function<void(engine::Transform*)> done) {
                  spawned.push_back(name);
                  done(engine::GameObject::CreateUI(name, parent)->transform());
              });
    auto* go = engine::GameObject::CreateUI("host");
    auto* ctrl = go->AddComponent<game::LongDisUiCtrl>();
    auto* far = engine::GameObject::CreateUI("far", go->transform());
    ctrl->OnInit(far->transform(), engine::GameObject::CreateUI("lv", far->transform())->transform(),
                 engine::GameObject::CreateUI("constant", go->transform())->transform());
    ctrl->SetLayerVisible(true);
    spawned.clear();
    auto poll = [ctrl] {
        ctrl->MarkDirty();
        ctrl->LateUpdate();
    };
    for (int i = 0; i < 3; ++i) poll();
    EXPECT_EQ(spawned, (std::vector<std::string>{"LongDisUI_RoleNull_wall"}));
    EXPECT_EQ(ctrl->towerStatusByIndex.count(1), 1u);
    // Crewed and at its top level: no marker; a crew member gone: one new marker, kept after.
    towers.view.workers = 2;
    towers.view.level = towers.view.lvMax = 3;
    poll();
    EXPECT_TRUE(ctrl->towerStatusByIndex.empty());
    towers.view.workers = 1;
    for (int i = 0; i < 3; ++i) poll();
    EXPECT_EQ(spawned.size(), 2u);
    EXPECT_EQ(ctrl->towerStatusByIndex.count(1), 1u);
}

TEST_F(LongDisMarkers, LevelLabelsStayASecondAndGravesSurviveTheBand) {
    auto* go = engine::GameObject::CreateUI("host");
    auto* ctrl = go->AddComponent<game::LongDisUiCtrl>();
    std::vector<std::string> spawned;
    game::LongDisUiCtrl::spawner() = [&](const std::string& name, engine::Transform* parent, std::function<void(engine::Transform*)> done) {
        spawned.push_back(name);
        done(engine::GameObject::CreateUI(name, parent)->transform());
    };
    auto* far = engine::GameObject::CreateUI("far", go->transform());
    auto* lv = engine::GameObject::CreateUI("lv", far->transform());
    auto* constant = engine::GameObject::CreateUI("constant", go->transform());
    ctrl->OnInit(far->transform(), lv->transform(), constant->transform());
    ctrl->SetLayerVisible(true);
    // A grave registered in the far band gets its marker; a second registration is ignored.
    auto* grave = engine::GameObject::Create("grave");
    ctrl->OnTombSpawn(grave->transform());
    ctrl->OnTombSpawn(grave->transform());
    ASSERT_EQ(ctrl->tombList.size(), 1u);
    EXPECT_TRUE(ctrl->tombList[0].ui);
    ctrl->SetLayerVisible(false);
    EXPECT_EQ(ctrl->tombList.size(), 1u);
    EXPECT_FALSE(ctrl->tombList[0].ui);
    ctrl->SetLayerVisible(true);
    EXPECT_TRUE(ctrl->tombList[0].ui);
    ctrl->ReleaseTomb(grave->transform());
    EXPECT_TRUE(ctrl->tombList.empty());
    // Labels shown, then released at once: the hide waits for the one-second mark.
    ctrl->SetRoomLvLayerVisible(true, false);
    EXPECT_TRUE(ctrl->roomLvLayerVisible);
    ctrl->roomLvShowStartTime = engine::Time::unscaledTime();
    ctrl->SetRoomLvLayerVisible(false, false);
    EXPECT_FALSE(ctrl->roomLvLayerVisible);  // not pending: a plain hide goes at once
    ctrl->SetRoomLvLayerVisible(true, false);
    ctrl->roomLvHidePending = true;
    ctrl->SetRoomLvLayerVisible(false, false);  // a pending hide is not taken over by an unforced one
    EXPECT_TRUE(ctrl->roomLvLayerVisible);
    ctrl->SetRoomLvLayerVisible(false, true);
    EXPECT_FALSE(ctrl->roomLvLayerVisible);
    game::LongDisUiCtrl::spawner() = [](const std::string& name, engine::Transform* parent, std::function<void(engine::Transform*)> done) {
        game::FunctionMerge::Spawn(name, parent, std::move(done));
    };
}

TEST(WorldMarkers, TowerCountdownRoundsUpAndFillsByTheTotal) {
    struct Case {
        float left, total;
        const char* text;
        float fill;
    };
    for (const Case& c : {Case{3725.2f, 4000.f, "01:02:06", 1.f - 3725.2f / 4000.f}, Case{-3.f, 10.f, "00:00:00", 1.f},
                          Case{0.5f, 0.f, "00:00:01", 0.f}, Case{59.f, 60.f, "00:00:59", 1.f / 60.f}}) {
        EXPECT_EQ(game::TowerUI_Adv::FormatRemaining(c.left), c.text) << c.left;
        EXPECT_NEAR(game::TowerUI_Adv::FillOf(c.left, c.total), c.fill, 1e-5f) << c.left;
    }
    EXPECT_EQ(game::BuildPlotConstUI::LocalPositionOf(3), glm::vec3(1847, 469, -247));
    EXPECT_EQ(game::BuildPlotConstUI::LocalPositionOf(9), glm::vec3(0));
}

}  // namespace
