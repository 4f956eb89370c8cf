// The screen-effects layer on the real Chapter_1 (the packed content, booted as `shelter` boots):
// a tap's burst and a drag's trail show where the finger is, not where a fresh effect's anchors
// would put it.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/builtin_resources.h"
#include "engine/core/core.h"
#include "engine/core/transform.h"
#include "engine/platform/paths.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/ui_system.h"
#include "game/boot/register_all.h"
#include "game/config/config_tables.h"
#include "game/framework/assets/assets_loader_mgr.h"
#include "game/screens/partic_eff_panel.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_method.h"
#include "support/real_chapter.h"

namespace {

class ScreenEffectsApp : public ::testing::Test {
protected:
    void SetUp() override {
        chapter.StepIntoChapter();
        Frames(30);
    }
    void Frames(int n) { chapter.Steps(n); }
    // Where an effect shows: its transform's point through the UI's own matrices.
    static glm::vec2 ScreenOf(engine::Transform* t) {
        const glm::vec4 p = engine::ui::LocalToScreenMatrix(t) * glm::vec4(0, 0, 0, 1);
        return {p.x, p.y};
    }
    shelter_test::RealChapter chapter{"screen_effects"};
};

TEST_F(ScreenEffectsApp, TheTapBurstAndTheDragTrailShowUnderTheFinger) {
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "Chapter_1");
    game::ParticEff_Panel* fx = game::ParticEff_Panel::Ins();
    ASSERT_TRUE(fx);
    const glm::vec2 tap{600, 300}, drag{150, 900};
    const std::size_t before = fx->transform()->childCount();
    fx->PlayCliclScreenEff({tap, 0});
    Frames(2);  // the spawn
    engine::ui::UISystem::Prepare(true);  // the UI pass the frame loop runs after LateUpdate
    ASSERT_GT(fx->transform()->childCount(), before) << "the burst was spawned under the layer";
    engine::Transform* burst = fx->transform()->GetChild(fx->transform()->childCount() - 1);
    const glm::vec2 at = ScreenOf(burst);
    EXPECT_NEAR(at.x, tap.x, 1.f);
    EXPECT_NEAR(at.y, tap.y, 1.f);

    fx->PlayDragScreenEff({drag, 0});  // the first call loads the trail
    Frames(2);
    fx->PlayDragScreenEff({drag, 0});
    Frames(2);
    engine::ui::UISystem::Prepare(true);
    ASSERT_TRUE(fx->ScreenDragEffTrans);
    const glm::vec2 trail = ScreenOf(fx->ScreenDragEffTrans.get());
    EXPECT_NEAR(trail.x, drag.x, 1.f);
    EXPECT_NEAR(trail.y, drag.y, 1.f);
}

}  // namespace
