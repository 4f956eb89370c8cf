// The wall and its door by the wall's level in the real chapter: the late-game save's wall at level
// 7 stands in concrete with the concrete door, and an upgrade to the last level turns both to steel.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/platform/paths.h"
#include "engine/render/sprite_renderer.h"
#include "game/base/chapter_map_controller.h"
#include "game/base/chapter_scene_col.h"
#include "game/state/game_data_mgr.h"
#include "support/real_chapter.h"

namespace {

TEST(WallBand, LevelsMapToTheirBands) {
    const std::pair<int, int> bands[] = {{1, 1}, {3, 1}, {4, 2}, {6, 2}, {7, 3}, {9, 3}, {10, 4}};
    for (const auto& [level, band] : bands) EXPECT_EQ(game::ChapterMapController::WallBand(level), band) << level;
}

TEST(WallBand, TheLateSavesWallAndDoorWearTheirLevelsBandAndFollowAnUpgrade) {
    shelter_test::RealChapter chapter{"wall_band"};
    ASSERT_TRUE(chapter.StepIntoChapterFromSave("tests/fixtures/replay/late_game.data"));
    ASSERT_TRUE(chapter.StepUntil([] { return game::ChapterSceneCol::GameBegin; })) << "Chapter_1 never began";
    game::ChapterMapController* map = game::ChapterMapController::Ins();
    ASSERT_TRUE(map);
    ASSERT_EQ(game::GameDataMgr::Ins()->GetCityWallSave(-1)->level, 7);
    engine::Transform* door = map->transform()->Find("ShelterDoor");
    engine::Transform* panel = map->transform()->Find("cj/chengnei/chengqiang/qiang_0");
    ASSERT_TRUE(door && panel);
    auto shown = [&](int band) {
        for (int b = 1; b <= 4; ++b)
            EXPECT_EQ(door->Find("band_" + std::to_string(b))->gameObject()->activeSelf(), b == band) << b;
        auto* sr = panel->gameObject()->GetComponent<engine::render::SpriteRenderer>();
        ASSERT_TRUE(sr && sr->sprite());
        EXPECT_EQ(sr->sprite()->name, "Wall_T" + std::to_string(band));
    };
    shown(3);
    map->ShowWallBand(10);
    shown(4);
}

}  // namespace
