// The survivor's need and countdown bubbles: the icon order and zoom scale, the countdown's
// minimum, sleep's self-removal, and the spawn tokens against a pool that answers late.
#include "survivor_test_support.h"

#include <functional>
#include <iterator>
#include <vector>

#include "engine/core/time.h"
#include "game/state/world_ui_mgr.h"
#include "game/survivors/aubble_role.h"
#include "support/slot_scope.h"

namespace {

using namespace game;
using survivors_test::SurvivorWorld;

// A pool that keeps every request until the test lets it answer.
class LatePool {
public:
    // The callback captures this and writes to names and pending, so the pool must outlive the
    // time its spawner is installed. Requests made through Role_Base are recorded here and stay
    // unanswered until AnswerAll().
    LatePool() {
        slot_.Set(Role_Base::bubbleSpawner(),
                  [this](const char* name, engine::Transform*, Role_Base::BubbleSpawnDone done) {
                      names.push_back(name);
                      pending.push_back(std::move(done));
                  });
    }
    // Answers every request in order with a fresh object.
    void AnswerAll() {
        // The queue is moved out before the first answer, so a callback that asks for another
        // bubble appends to the emptied pending and not to the vector being walked.
        auto all = std::move(pending);
        pending.clear();
        for (auto& done : all) done(engine::GameObject::Create("bubble")->transform());
    }
    std::vector<std::string> names;
    std::vector<Role_Base::BubbleSpawnDone> pending;

private:
    // Declared last, so it is destroyed first: the spawner is restored before the vectors its
    // callback writes to are gone.
    test_support::SlotScope slot_;  // the spawner back as it was when the pool goes
};

using BubbleWorld = SurvivorWorld;

// The icons run 0 injured, 1 hungry, 2 exhausted, 3 thirsty, and -1 for no bubble. Eating masks
// hunger alone, so with thirst added the answer falls through to 3.
TEST_F(BubbleWorld, TheWorstStateShowsFirstAndHungerWhileEatingShowsNothing) {
    struct Row {
        const char* what;
        bool injured, hungry, exhausted, thirsty;
        WorkState state;
        int icon;
    };
    const Row rows[] = {
        {"injured and hungry", true, true, false, false, WorkState::NONE, 0},
        {"hungry and exhausted", false, true, true, true, WorkState::NONE, 1},
        {"exhausted and thirsty", false, false, true, true, WorkState::NONE, 2},
        {"thirsty", false, false, false, true, WorkState::NONE, 3},
        {"hungry while eating", false, true, false, false, WorkState::eating, -1},
        {"hungry and thirsty while eating", false, true, false, true, WorkState::eating, 3},
        {"nothing", false, false, false, false, WorkState::NONE, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        auto& r = MakeRole();
        auto& a = r.roleSave->roleAtts;
        a.injured = row.injured;
        // The rows set hungry2, while the pool test below sets hungry1; both lead to icon 1.
        a.hungry2 = row.hungry;
        a.exhausted = row.exhausted;
        a.dehydrated1 = row.thirsty;
        r.roleSave->curState = row.state;
        EXPECT_EQ(Aubble_RoleAtts::IconFor(r), row.icon);
    }
}

TEST(BubbleScale, GrowsWithTheCameraBetween15And25) {
    // Between the ends the scale is linear: size 20 is halfway, so 1 + 0.5 * 1.667 = 1.8335. Sizes
    // 0 and 40 take the values of 15 and 25.
    const std::pair<float, float> cases[] = {{0.f, 1.f}, {15.f, 1.f}, {20.f, 1.8335f}, {25.f, 2.667f}, {40.f, 2.667f}};
    for (const auto& [size, scale] : cases) EXPECT_NEAR(Aubble_RoleAtts::ScaleFor(size), scale, 1e-4f) << size;
}

TEST_F(BubbleWorld, ANeedBubbleAskedTwiceBeforeThePoolAnswersIsOneBubble) {
    LatePool pool;
    auto& r = MakeRole();
    r.roleSave->roleAtts.hungry1 = true;
    r.ShowAubbleAtts();
    r.ShowAubbleAtts();
    // Both calls reach the pool, because nothing has come back yet to show that a bubble exists.
    // The duplicate has to be dropped when the answers arrive.
    ASSERT_EQ(pool.pending.size(), 2u);
    pool.AnswerAll();
    ASSERT_NE(r.aubble_att, nullptr);
    EXPECT_EQ(r.aubble_att->iconIndex, 1);
    EXPECT_EQ(engine::FindObjectsOfType<Aubble_RoleAtts>(false).size(), 1u);  // the stale answer went back
    // Fed: the refresh removes it and clears the role's reference.
    r.roleSave->roleAtts.hungry1 = false;
    r.HideAubbleAtts();
    EXPECT_EQ(r.aubble_att, nullptr);
}

TEST_F(BubbleWorld, ACountdownWithdrawnBeforeThePoolAnswersLeavesNoBubble) {
    LatePool pool;
    auto& r = MakeRole();
    r.BeginCD(5.f, nullptr, RoleCDType::eat);
    // Withdrawn while the request is still pending. The pool answers with an object all the same,
    // so the late answer must neither become aubble_RoleCD nor stay in the scene.
    r.PusetCD();
    pool.AnswerAll();
    EXPECT_EQ(r.aubble_RoleCD, nullptr);
    EXPECT_TRUE(engine::FindObjectsOfType<Aubble_RoleCD>(false).empty());
    // names still holds the request, since AnswerAll() empties pending only.
    EXPECT_EQ(pool.names.front(), std::string("Aubble_RoleCD"));
}

TEST_F(BubbleWorld, AShortCountdownRunsItsMinimumAndCallsBackOnce) {
    LatePool pool;
    auto& r = MakeRole();
    int calls = 0;
    r.BeginCD(0.005f, [&](Role_Base*) { ++calls; }, RoleCDType::drink);
    pool.AnswerAll();
    ASSERT_NE(r.aubble_RoleCD, nullptr);
    EXPECT_FLOAT_EQ(r.aubble_RoleCD->maxCd, 0.01f);
    // Five steps make 0.02 s against a 0.01 s countdown. It is full at the third step (0.012 s),
    // and the remaining two would expose a second callback.
    for (int i = 0; i < 5; ++i) engine::Engine::Current()->Step(0.004f);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(r.aubble_RoleCD->fill, 1.f);  // stays full until the survivor code removes it
}

TEST_F(BubbleWorld, ACountdownStaysOverItsSurvivorWhateverMoved) {
    LatePool pool;
    auto& r = MakeRole();
    // Sixty seconds keeps the countdown from ending within the eight short steps below.
    r.BeginCD(60.f, nullptr, RoleCDType::drink);
    pool.AnswerAll();
    ASSERT_NE(r.aubble_RoleCD, nullptr);
    engine::Transform* bubble = r.aubble_RoleCD->transform();
    engine::Transform* layer = engine::GameObject::Create("layer")->transform();
    bubble->SetParent(layer);
    // Under a parent scaled by 2 and later moved, the bubble's local and world positions differ,
    // so a world position written as a local one would miss the survivor.
    layer->SetLocalScale({2.f, 2.f, 1.f});
    auto over = [&] { return r.transform()->position() + glm::vec3(0.f, 2.4f, 0.f); };
    struct Row {
        std::function<void()> move;
        bool drawn;  // an undrawn frame leaves the bubble where it was
    };
    const Row rows[] = {
        {[] {}, true},                                                   // nothing
        {[&] { r.transform()->SetPosition({3.f, 0.f, -1.f}); }, true},  // the survivor walks
        {[&] { r.transform()->Translate({0.f, 0.5f, 0.f}); }, true},
        {[&] { bubble->SetLocalPosition({9.f, 9.f, 9.f}); }, true},     // something else moved it
        {[&] { layer->SetPosition({-4.f, 1.f, 0.f}); }, true},          // its layer moved
        {[] {}, true},
        {[&] { r.transform()->SetPosition({-2.f, 0.f, 1.f}); }, false},
        {[] {}, true},
    };
    engine::Engine& e = *engine::Engine::Current();
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        // Taken before the move, because the undrawn row expects this old place: the survivor is
        // put at (-2, 0, 1) while the bubble stays above its former spot. The last row moves
        // nothing, and its drawn frame must catch up.
        const glm::vec3 before = bubble->position();
        const float ran = r.aubble_RoleCD->curTime;
        rows[i].move();
        e.SetDrawsFrames(rows[i].drawn);
        e.Step(0.016f);
        e.SetDrawsFrames(true);
        EXPECT_GT(r.aubble_RoleCD->curTime, ran);  // the countdown runs on either way
        const glm::vec3 want = rows[i].drawn ? over() : before, got = bubble->position();
        EXPECT_FLOAT_EQ(got.x, want.x);
        EXPECT_FLOAT_EQ(got.y, want.y);
        EXPECT_FLOAT_EQ(got.z, want.z);
    }
}

TEST_F(BubbleWorld, TheSleepBubbleGoesWhenSleepEndsAndANewCountdownSpawnsAFreshOne) {
    LatePool pool;
    auto& r = MakeRole();
    r.roleSave->curState = WorkState::sleep;
    r.roleSave->roleAtts._StaminaValue = 50;
    r.BeginCD(9999.f, nullptr, RoleCDType::sleep);
    pool.AnswerAll();
    ASSERT_NE(r.aubble_RoleCD, nullptr);
    // Stamina 50 starts the bubble half full.
    EXPECT_FLOAT_EQ(r.aubble_RoleCD->startFill, 0.5f);
    // Only the state changes. The 9999 s countdown is nowhere near its end, so the removal in the
    // next step comes from sleep having ended.
    r.roleSave->curState = WorkState::NONE;
    engine::Engine::Current()->Step(0.016f);
    EXPECT_EQ(r.aubble_RoleCD, nullptr);
    r.BeginCD(3.f, nullptr, RoleCDType::eat);
    // AnswerAll() left pending empty, so the one entry is the request of the new countdown.
    EXPECT_EQ(pool.pending.size(), 1u);  // asked of the pool again
}

}  // namespace
