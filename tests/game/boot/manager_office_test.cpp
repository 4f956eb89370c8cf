// The manager's office on the real Chapter_1 (the packed content, booted as `shelter` boots):
// the locked cabin until the manager is owned, then the office with the manager strolling in it;
// the lock comes back when the manager is gone.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/builtin_resources.h"
#include "engine/core/core.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/camera_component.h"
#include "engine/render/screen.h"
#include "engine/platform/paths.h"
#include "game/base/chapter_scene_col.h"
#include "game/boot/manager_office.h"
#include "game/boot/register_all.h"
#include "game/config/config_tables.h"
#include "game/framework/scene/raycast_click_mgr.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/framework/assets/assets_loader_mgr.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_method.h"
#include "game/survivors/hero_deploy_mgr.h"
#include "game/survivors/hero_rules.h"
#include "support/real_chapter.h"

namespace {

using game::ManagerOffice;

class ManagerOfficeApp : public ::testing::Test {
protected:
    void SetUp() override {
        chapter.StepIntoChapter();
        Frames(60);
    }
    void Frames(int n) { chapter.Steps(n); }
    shelter_test::RealChapter chapter{"manager_office"};
};

TEST_F(ManagerOfficeApp, TheLockGivesWayToTheOfficeAndItsStrollingManager) {
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "Chapter_1");
    ASSERT_TRUE(game::ChapterSceneCol::GameBegin);
    ASSERT_FALSE(game::HeroDeployMgr::HasManagerOwned());
    ASSERT_TRUE(ManagerOffice::Lock()) << "a shelter without its manager shows the locked office";
    EXPECT_FALSE(ManagerOffice::Room());
    EXPECT_NEAR(ManagerOffice::Lock()->position().x, ManagerOffice::ManagerOfficePos.x, 1e-3);

    ASSERT_TRUE(game::hero_rules::AddOwnedHero(game::HeroDeployMgr::ManagerHeroId));
    Frames(5);
    EXPECT_FALSE(ManagerOffice::Lock());
    ASSERT_TRUE(ManagerOffice::Room());
    ASSERT_TRUE(ManagerOffice::Hero()) << "the office's manager";
    EXPECT_EQ(ManagerOffice::Room()->gameObject()->tag(), "Room") << "a tap on the office reaches the world picks";
    const glm::vec3 start = ManagerOffice::Hero()->position();
    Frames(60 * 15);
    EXPECT_GT(glm::distance(ManagerOffice::Hero()->position(), start), 0.1f) << "the manager strolls";
    // A second refresh spawns nothing new.
    engine::Transform* room = ManagerOffice::Room();
    ManagerOffice::RefreshManagerOfficeState();
    Frames(2);
    EXPECT_EQ(ManagerOffice::Room(), room);

    game::GameDataMgr::Ins()->data->heroSaveDic.erase(game::HeroDeployMgr::ManagerHeroId);
    ManagerOffice::RefreshManagerOfficeState();
    Frames(5);
    EXPECT_FALSE(ManagerOffice::Room());
    EXPECT_FALSE(ManagerOffice::Hero());
    EXPECT_TRUE(ManagerOffice::Lock());
}

// The owned office by a tap through the world picking, as a player reaches it: the camera over
// the office, a finger down and up on it; the manager's detail opens for hero 1111 once the hero
// guide has run, and not before.
TEST_F(ManagerOfficeApp, ATapOnTheOwnedOfficeOpensTheManagersDetail) {
    ASSERT_TRUE(game::hero_rules::AddOwnedHero(game::HeroDeployMgr::ManagerHeroId));
    Frames(5);
    ASSERT_TRUE(ManagerOffice::Room());
    engine::Camera* cam = engine::Camera::main();
    ASSERT_TRUE(cam);
    // Put the office in the middle of the screen, the camera keeping its height.
    const glm::vec3 office = ManagerOffice::Room()->position();
    engine::Transform* ct = cam->transform();
    const glm::vec3 f = ct->forward();
    ct->SetPosition(office + f * ((ct->position().y - office.y) / f.y));
    const glm::vec2 centre = glm::vec2(engine::Screen::size()) * 0.5f;
    game::UIMgr* ui = game::UIMgr::Ins();
    ASSERT_TRUE(ui);
    auto tap = [&] {
        Frames(70);  // the pick's one-second window
        using engine::input::Input;
        using engine::input::InputEvent;
        for (auto type : {InputEvent::Type::MouseDown, InputEvent::Type::MouseUp}) {
            InputEvent e;
            e.type = type;
            e.position = centre;
            Input::Push(e);
            Input::BeginFrame(1.f / 60.f);
            chapter.Steps(1);
        }
        Frames(2);
    };
    auto& triggers = game::GameDataMgr::Ins()->data->guideStepTriggerDic;
    triggers[game::GuideStep::TriggerHero] = false;
    tap();
    EXPECT_FALSE(ui->IsShowingName("HeroDataPanel")) << "before the hero guide the office opens nothing";
    triggers[game::GuideStep::TriggerHero] = true;
    engine::Log::Capture log;
    tap();
    ASSERT_TRUE(ui->IsShowingName("HeroDataPanel"));
    EXPECT_TRUE(log.Contains("HeroDataPanel: hero 1111")) << "the owned manager's own detail, not a preview";
}

}  // namespace
