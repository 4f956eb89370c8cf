// The survivors' pool warm-up before the chapter opens: what it warms for which saves, the
// objects left idle in the pools, a body that never comes, and the developer refill's gate.
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/framework/boot/debug_switches.h"
#include "game/framework/util/date_help.h"
#include "game/framework/util/pool_mgr.h"
#include "game/state/game_data.h"
#include "game/state/game_data_mgr.h"
#include "game/state/role_save.h"
#include "game/survivors/ai_controller.h"
#include "game/survivors/role_base.h"
#include "game/survivors/role_preload_mgr.h"
#include "support/state_test_support.h"

namespace {

using namespace game;

// Only the fields the tests vary are set. A `hero` of 0 leaves the survivor an ordinary one; any
// other id takes it out of the shared-body count, as `dead` does.
std::unique_ptr<RoleSave> Save(bool men, int clothing, int hero = 0, bool dead = false) {
    auto s = std::make_unique<RoleSave>("r", clothing, RoomLayout::RL_DOOR);
    s->men = men;
    s->boundHeroId = hero;
    if (dead) s->curState = WorkState::death;
    return s;
}

// Replaces the static hooks of the pool, the preloader and the debug query with local ones, so the
// warm-up runs on made-up templates. The hooks outlive a test, so whatever a test sets on them
// must be undone in TearDown.
class RolePreloadTest : public state_test::StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        engine_ = std::make_unique<engine::Engine>();
        NewGame();
        // One template is created per name and handed out again on later calls. `missing` is
        // checked first, so a listed name yields null even if its template was made earlier. The
        // lambda captures the fixture and must not stay installed after it.
        PoolMgr::templateLoader() = [this](const std::string& name) -> engine::GameObject* {
            if (missing.count(name)) return nullptr;
            auto it = templates_.find(name);
            if (it != templates_.end()) return it->second;
            engine::GameObject* go = engine::GameObject::Create(name);
            go->SetActive(false);
            return templates_[name] = go;
        };
        // Appends two names per survivor: a man with outfit 101 gives "outfit_101" and "hand_m".
        // The hand name is shared across outfits, so its count adds up over survivors.
        RolePreloadMgr::outfitTemplates() = [](int outfit, bool men, std::vector<std::string>& names) {
            names.push_back("outfit_" + std::to_string(outfit));
            names.push_back(men ? "hand_m" : "hand_w");
        };
    }
    void TearDown() override {
        // Cancelling comes first, while the engine and the hooks that a running warm-up uses are
        // still in place.
        RolePreloadMgr::Cancel();
        RolePreloadMgr::outfitTemplates() = &RolePreloadMgr::OutfitTemplateNames;
        RolePreloadMgr::spawnTimeout = RolePreloadMgr::SpawnTimeoutSeconds;
        PoolMgr::templateLoader() = nullptr;
        DebugSwitches::ResetSwitches();
        DateHelp::debugModelQuery() = nullptr;
        // The map holds plain pointers, so clearing it destroys nothing; it only drops them before
        // the engine goes.
        templates_.clear();
        engine_.reset();
        StateTest::TearDown();
    }
    void AddSaves() {
        auto& mgr = *GameDataMgr::Ins();
        mgr.AddRoleToSave(Save(true, 101));
        mgr.AddRoleToSave(Save(true, 101));
        mgr.AddRoleToSave(Save(false, 102));
        mgr.AddRoleToSave(Save(true, 103, 1001));        // a hero: its own model
        mgr.AddRoleToSave(Save(false, 104, 0, true));    // the dead never come back
    }
    // A pool that was never created counts as 0, just like an empty one.
    std::size_t Idle(const std::string& name) {
        const PoolItem* p = PoolMgr::Ins()->GetPool(name);
        return p ? p->dispawnedQue.size() : 0;
    }
    // Runs frames until the warm-up answers (or gives up after `max`).
    int Run(std::vector<bool>& answers, int max = 200) {
        int frames = 0;
        // The default 200 frames are about 3.3 seconds of engine time. Giving up is not a failure
        // here, so callers must check `answers` themselves.
        while (answers.empty() && frames < max) {
            engine_->Step(1.0 / 60.0);
            ++frames;
        }
        return frames;
    }
    std::unique_ptr<engine::Engine> engine_;
    std::map<std::string, engine::GameObject*> templates_;
    // Fill this before starting the warm-up that should fail to find the template.
    std::set<std::string> missing;
};

TEST_F(RolePreloadTest, ThePlanCountsLivingSurvivorsByBodyAndEachOutfitNameOncePerSurvivor) {
    std::vector<std::unique_ptr<RoleSave>> own;
    own.push_back(Save(true, 101));
    own.push_back(Save(true, 101));
    own.push_back(Save(false, 102));
    own.push_back(Save(true, 103, 1001));
    own.push_back(Save(false, 104, 0, true));
    std::vector<const RoleSave*> saves;
    for (auto& s : own) saves.push_back(s.get());
    // A null entry must be skipped without changing any count.
    saves.push_back(nullptr);
    const auto plan = RolePreloadMgr::PlanFor(saves);
    EXPECT_EQ(plan.survivors, 3);
    EXPECT_EQ(plan.men, 2);
    EXPECT_EQ(plan.women, 1);
    // The two men add up to "hand_m" 2 and "outfit_101" 2. Outfits 103 and 104 are absent because
    // the hero and the dead survivor are left out.
    const std::map<std::string, int> want{{"hand_m", 2}, {"hand_w", 1}, {"outfit_101", 2}, {"outfit_102", 1}};
    EXPECT_EQ(plan.outfits, want);
}

TEST_F(RolePreloadTest, WarmUpLeavesEachBodyAndOutfitIdleInItsPoolAndAnswersOnceOnALaterFrame) {
    AddSaves();
    std::vector<bool> answers;
    RolePreloadMgr::PreloadSavedRoles([&](bool ok) { answers.push_back(ok); });
    EXPECT_TRUE(answers.empty()) << "never in the call itself";
    Run(answers);
    ASSERT_EQ(answers, std::vector<bool>{true});
    const std::string men = AIController::BodyTemplateName(true), women = AIController::BodyTemplateName(false);
    EXPECT_EQ(Idle(men), 2u);
    EXPECT_EQ(Idle(women), 1u);
    EXPECT_EQ(Idle("outfit_101"), 2u);
    EXPECT_EQ(Idle("hand_w"), 1u);
    // Another half second of frames would expose a second answer.
    for (int i = 0; i < 30; ++i) engine_->Step(1.0 / 60.0);
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(RolePreloadTest, ABodyThatNeverComesFailsAndGivesBackWhatWasHeld) {
    AddSaves();
    missing.insert(AIController::BodyTemplateName(false));
    // With no waiting time the missing body fails within the frames that Run allows.
    RolePreloadMgr::spawnTimeout = 0;
    engine::Log::Capture cap;
    std::vector<bool> answers;
    RolePreloadMgr::PreloadSavedRoles([&](bool ok) { answers.push_back(ok); });
    Run(answers);
    ASSERT_EQ(answers, std::vector<bool>{false});
    // The saves need one woman's body, so the first request, index 0 of 1, is the one that fails.
    EXPECT_EQ(cap.Count("Role preload failed: prefab=" + AIController::BodyTemplateName(false) + " index=0 count=1"), 1u);
    EXPECT_EQ(Idle(AIController::BodyTemplateName(true)), 2u) << "the men's bodies went back";
}

TEST_F(RolePreloadTest, ACancelledWarmUpNeverAnswersAndNoSavesAnswersTrue) {
    AddSaves();
    std::vector<bool> answers;
    RolePreloadMgr::PreloadSavedRoles([&](bool ok) { answers.push_back(ok); });
    // One frame passes first, so the cancel meets a warm-up that has been stepped but has not
    // answered.
    engine_->Step(1.0 / 60.0);
    RolePreloadMgr::Cancel();
    for (int i = 0; i < 30; ++i) engine_->Step(1.0 / 60.0);
    EXPECT_TRUE(answers.empty());

    // A new game drops the saves added above. `answers` is still empty, so the single true
    // expected below can come only from the second call.
    NewGame();
    RolePreloadMgr::PreloadSavedRoles([&](bool ok) { answers.push_back(ok); });
    Run(answers);
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(RolePreloadTest, TheDeveloperNeedsRefillWorksInTheDebugModelOnly) {
    DebugSwitches::autoRecoveryAttribute = true;
    for (const bool debugModel : {false, true}) {
        // The flag is captured by value because the stored query outlives this loop round.
        DateHelp::debugModelQuery() = [debugModel] { return debugModel; };
        // Fresh rules each round keep the result of one debug setting from carrying over to the
        // next.
        SurvivorRules rules;
        rules.LoadFromTables();
        EXPECT_EQ(rules.autoRecoveryAttribute, debugModel);
    }
}

}  // namespace
