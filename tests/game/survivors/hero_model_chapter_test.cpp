// Owned heroes on the real Chapter_1 (the packed content, booted as `shelter` boots): each strolls
// in a room of its kind in its own figure, never a survivor's body, and that figure is animated.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/anim/anim_library.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/cutout.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "game/base/chapter_scene_col.h"
#include "game/config/config_tables.h"
#include "game/framework/util/pool_mgr.h"
#include "game/survivors/hero_deploy_mgr.h"
#include "game/survivors/role_anima_rand.h"
#include "game/survivors/role_base.h"
#include "support/real_chapter.h"

namespace {

std::string SpriteAt(engine::GameObject* model, const std::string& path) {
    engine::Transform* t = model->transform()->Find(path);
    auto* sr = t ? t->gameObject()->GetComponent<engine::render::SpriteRenderer>() : nullptr;
    return sr && sr->sprite() ? sr->sprite()->name : std::string();
}

// The mid-game save owns the lumber hero (1001, axe in hand) and the canteen's (1003).
TEST(HeroModelChapter, OwnedHeroesWearTheirOwnAnimatedFigures) {
    shelter_test::RealChapter chapter{"hero_model"};
    ASSERT_TRUE(chapter.StepIntoChapterFromSave("tests/fixtures/replay/mid_game.data"));
    ASSERT_TRUE(chapter.StepUntil([] { return game::ChapterSceneCol::GameBegin; })) << "Chapter_1 never began";
    for (int id : {1001, 1003}) {
        SCOPED_TRACE(id);
        game::Role_Base* hero = nullptr;
        ASSERT_TRUE(chapter.StepUntil([&] {
            hero = game::HeroDeployMgr::FindSceneHeroById(id);
            return hero && hero->model;
        })) << "the owned hero never came on the map";
        engine::GameObject* model = hero->model;
        EXPECT_EQ(SpriteAt(model, "Bip001/Bip001 Pelvis/body"), fmt::format("HeroModel_{0}_Body", id));
        EXPECT_EQ(SpriteAt(model, "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Neck/Bip001 Head/head"),
                  fmt::format("HeroModel_{0}_Head", id));
        auto* animator = model->GetComponent<engine::anim::Animator>();
        ASSERT_TRUE(animator);
        EXPECT_EQ(animator->controllerName, "hero");
        auto* strike = model->GetComponent<game::HeroRoleAnimatEvent>();
        ASSERT_TRUE(strike);
        EXPECT_EQ(strike->roleBase.get(), hero) << "the chopping clip's strike answers for the hero";
        chapter.Steps(10);
        const engine::anim::AnimationClip* clip = animator->GetCurrentClip();
        ASSERT_TRUE(clip) << "the hero's animator plays nothing (state " << animator->GetCurrentStateName() << ")";
        EXPECT_GT(animator->GetCurrentClipLength(), 0.f);
    }
    EXPECT_EQ(SpriteAt(game::HeroDeployMgr::FindSceneHeroById(1001)->model,
                       "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Neck/Bip001 R Clavicle/"
                       "Bip001 R UpperArm/Bip001 R Forearm/Bip001 R Hand/木头骨骼/prop"),
              "Prop_Axe");
}

// Every hero's packed figure (and the office manager's) is a cut-out rig in the survivors' form, dressed in its own body and
// head, driven by the heroes' controller, whose states all have their clips.
TEST(HeroModelChapter, EveryHerosFigureIsARigWithTheHeroController) {
    shelter_test::RealChapter chapter{"hero_models"};
    ASSERT_TRUE(chapter.StepIntoChapter());
    // Each figure with the body it wears: the heroes' own, and the office's manager in 1111's.
    std::vector<std::pair<std::string, std::string>> figures = {{"model_hero_20", "HeroModel_1111_Body"}};
    for (const auto& row : game::HeroBase_ExcleData::GetArray()) figures.emplace_back(row.ModelName, row.ModelName + "_Body");
    ASSERT_GT(figures.size(), 1u);
    for (const auto& [name, body] : figures) {
        SCOPED_TRACE(name);
        engine::GameObject* model = game::PoolMgr::templateLoader()(name);
        ASSERT_TRUE(model) << "not packed";
        auto* rig = model->GetComponent<engine::anim::CutoutRig>();
        ASSERT_TRUE(rig);
        EXPECT_TRUE(rig->PrepareBones());
        EXPECT_TRUE(rig->FindBone("Bip001 R Hand"));
        EXPECT_EQ(SpriteAt(model, "Bip001/Bip001 Pelvis/body"), body);
        auto* animator = model->GetComponent<engine::anim::Animator>();
        ASSERT_TRUE(animator);
        EXPECT_EQ(animator->controllerName, "hero");
    }
    auto controller = engine::anim::AnimLibrary::Instance().FindController("hero");
    ASSERT_TRUE(controller);
    ASSERT_EQ(controller->layers.size(), 1u);
    for (const char* state : {"Idle", "walk", "run", "sit", "sleep", "chifan", "futou"}) {
        const int i = controller->layers[0].FindState(state);
        ASSERT_GE(i, 0) << state;
        EXPECT_TRUE(controller->layers[0].states[static_cast<std::size_t>(i)].clip) << state;
    }
}

}  // namespace
