// The scorched ground in the real chapter: on the late-game save, the drum gunner's crew fights at
// night, its skill is made ready, and its button's cast sets the ground under the shooter's target
// alight: the zone made from its template follows the target and burns out.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "game/defence/combat_mgr.h"
#include "game/defence/monster_base.h"
#include "game/defence/tower.h"
#include "game/defence/tower_combat.h"
#include "game/defence/tower_mgr.h"
#include "game/defence/tower_skill_module.h"
#include "game/defence/tower_skill_zone_damage.h"
#include "game/state/game_data_mgr.h"
#include "support/real_chapter.h"

namespace {

TEST(DefenceTowerChapter, TheDrumGunnersCastSetsTheGroundAlightUnderItsTarget) {
    shelter_test::RealChapter chapter{"tower_skill_zone"};
    ASSERT_TRUE(chapter.StepIntoChapterFromSave("tests/fixtures/replay/late_game.data"));
    chapter.Steps(120);
    game::TowerMgr* towers = game::TowerMgr::Ins();
    ASSERT_TRUE(towers);
    game::Tower* drum = nullptr;
    for (game::Tower* t : towers->towerList)
        if (t && t->KindId() == 1401) drum = t;
    ASSERT_TRUE(drum) << "the late save's drum gunner";
    ASSERT_TRUE(drum->towerSkillModule && drum->towerSkillModule->HasSkill(game::TowerSkillModule::ScorchedGroundSkillId));

    game::CombatMgr::BeginCombatStatic();  // dawn
    ASSERT_TRUE(chapter.StepUntil([&] { return drum->ShooterHasTarget(); }, 60 * 150)) << "the drum gunner found no target";
    // Its cooldown run and its charge full, as after its kills.
    drum->skillCdTime = 60.f;
    drum->towerSkillModule->skillChargeValue = game::TowerSkillModule::SkillChargeMax;
    chapter.Steps(12);  // the button's refresh
    ASSERT_TRUE(drum->skillTrigger);
    ASSERT_TRUE(drum->ShooterHasTarget());
    ASSERT_TRUE(drum->skillTrigger->Clickable()) << "the ready face shows";

    engine::Log::Capture log;
    game::Monster_Base* target = drum->ShooterTarget();
    ASSERT_TRUE(target);
    drum->skillTrigger->OnClick();
    EXPECT_TRUE(log.Contains("TowerSkillModule: tower 1401 sets the ground alight under " + target->gameObject()->name()));
    const auto zones = engine::FindObjectsOfType<game::TowerSkillZoneDamage>();
    ASSERT_EQ(zones.size(), 1u);
    engine::Ref<game::TowerSkillZoneDamage> zone = zones.front();
    EXPECT_TRUE(zone->plane) << "made from its template, with its ground art";
    EXPECT_EQ(zone->monster.get(), target);
    EXPECT_EQ(zone->_damage, std::max(1, static_cast<int>(std::nearbyint(0.6f * static_cast<float>(drum->hit())))));
    chapter.Steps(60 * 7);
    EXPECT_FALSE(zone) << "the zone burns out after its 6 s";
    EXPECT_TRUE(log.Contains("TowerSkillZoneDamage: the ground burnt out after"));
}

}  // namespace
