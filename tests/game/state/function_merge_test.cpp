// Shared helpers, the resource-change channel, gain-effect tips and the small-plot order.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/core/log.h"
#include "game/state/small_plot_unlock.h"
#include "game/state/function_merge.h"
#include "support/state_fakes.h"
#include "support/state_test_support.h"

namespace {

using namespace game;
namespace mp = boost::multiprecision;

// Tests that need no engine objects; those that create GameObjects use StateHelperObjects further
// down.
class StateHelpers : public state_test::StateTest {};

TEST_F(StateHelpers, NumberAndTimeFormats) {
    // Up to 9,999 the number is written out; from 10,000 it is cut to one decimal and a letter.
    // Ties go to the even digit: 1.25 gives 1.2M and 1.35 gives 1.4M. The letter is chosen before
    // rounding, so 999,999 becomes 1000K and not 1M.
    struct {
        std::int64_t n;
        const char* text;
    } numbers[] = {{512, "512"},         {9999, "9,999"},      {10000, "10K"},         {12345, "12.3K"},
                   {1250000, "1.2M"},     {1350000, "1.4M"},    {999999, "1000K"},     {-5, "-5"},
                   {1234567890123, "1.2T"}};
    for (auto& c : numbers) EXPECT_EQ(FunctionMerge::NumberExtension(c.n), c.text) << c.n;
    // 10^66 does not fit into 64 bits, hence the big integer. It is shown as 1000 of the 10^63
    // unit, with no larger letter taken.
    EXPECT_EQ(FunctionMerge::NumberExtension(mp::pow(mp::cpp_int(10), 66)), "1000v");
    // Minutes run past 59 until 3659, which is 60:59. From 3660 on hours are split off: 3600 + 60
    // gives 01:01:00. Hours are not wrapped at a day, so 360000 is 100:00:00.
    struct {
        int t;
        const char* text;
    } times[] = {{0, "00:00"},       {59, "00:59"},       {754, "12:34"},          {3600, "60:00"},
                 {3659, "60:59"},    {3660, "01:01:00"},  {86399, "23:59:59"},     {360000, "100:00:00"}};
    for (auto& c : times) EXPECT_EQ(FunctionMerge::TimeToString(c.t), c.text) << c.t;
    // Fractions of a second are cut off, not rounded; rounding would give 01:00.
    EXPECT_EQ(FunctionMerge::TimeToString(59.9f), "00:59");
}

TEST_F(StateHelpers, RoundingAndTableCleanUp) {
    // Halves go to the even neighbour: 0.125 is 12.5 hundredths and becomes 12, 2.5 becomes 2 and
    // 3.5 becomes 4.
    EXPECT_EQ(FunctionMerge::CorrectFloat(0.125f, 2), 0.12f);
    EXPECT_EQ(FunctionMerge::CorrectFloat(1.25f, 1), 1.2f);
    EXPECT_EQ(FunctionMerge::CorrectFloat(1.35f, 1), 1.4f);
    EXPECT_EQ(FunctionMerge::CorrectFloat(2.5f, 0), 2.0f);
    EXPECT_EQ(FunctionMerge::CorrectFloat(3.5f, 0), 4.0f);
    EXPECT_EQ(FunctionMerge::CeilToInt(2.01f), 3);
    // Rounds toward the larger number, so a negative value moves toward zero.
    EXPECT_EQ(FunctionMerge::CeilToInt(-2.5f), -2);
    using V = std::vector<int>;
    // The list is cut at the first zero after the first element. A leading zero is kept: {0, 5, 0,
    // 7} is cut at index 2, and {0, 0, 3} at index 1, which leaves {0}.
    EXPECT_EQ(FunctionMerge::TrimFromSecondZero(V{0, 5, 0, 7}), (V{0, 5}));
    EXPECT_EQ(FunctionMerge::TrimFromSecondZero(V{5, 0, 0}), (V{5}));
    EXPECT_EQ(FunctionMerge::TrimFromSecondZero(V{0, 0, 3}), (V{0}));
    EXPECT_EQ(FunctionMerge::TrimFromSecondZero(V{3, 4}), (V{3, 4}));
    EXPECT_EQ(FunctionMerge::TrimFromSecondZero(std::nullopt), V{});
}

TEST_F(StateHelpers, RandomPicksAndTheirEmptyCases) {
    engine::Log::Capture cap;
    // Weights that add up to 0 leave nothing to pick, so the answer is -1, the same as for an
    // empty list.
    EXPECT_EQ(FunctionMerge::CheckWeight(std::vector<int>{0, 0}), -1);
    EXPECT_EQ(FunctionMerge::CheckWeight(std::vector<int>{}), -1);
    EXPECT_TRUE(cap.Contains("CheckWeight: empty weight list"));
    EXPECT_FALSE(FunctionMerge::GetRandIndex<int>(std::vector<int>{}));
    EXPECT_EQ(FunctionMerge::GetRandBoolTrue({false, false}), -1);
    EXPECT_EQ(FunctionMerge::GetRandIndexGreaterThanZero(std::vector<int>{}), -1);
    FunctionMerge::ListShuffle<int>(nullptr);
    EXPECT_TRUE(cap.Contains("ListShuffle: list is missing"));
    std::set<int> seen;
    // The picks are random, so the checks are repeated. Each holds for every single draw, and 200
    // draws give both allowed indices time to turn up in seen.
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(FunctionMerge::CheckWeight(std::vector<int>{0, 3, 0}), 1);
        // The true entries sit at 0 and 2, so there is no odd one to prefer and the pick falls
        // back to either of them.
        const int odd = FunctionMerge::GetRandBoolTruePreferOdd({true, false, true, false});
        EXPECT_TRUE(odd == 0 || odd == 2);
        EXPECT_EQ(FunctionMerge::GetRandBoolTruePreferOdd({true, true}), 1);
        // True at 1, 3 and 4: the preference leaves 4 as the one even index.
        EXPECT_EQ(FunctionMerge::GetRandBoolTruePreferEven({false, true, false, true, true}), 4);
        seen.insert(FunctionMerge::GetRandIndexGreaterThanZero(std::vector<int>{0, 2, -1, 5}));
    }
    // Of the values 0, 2, -1 and 5 just those at index 1 and 3 are above zero; both the zero and
    // the negative one must stay out.
    EXPECT_EQ(seen, (std::set<int>{1, 3}));
    EXPECT_EQ(FunctionMerge::GetOrderBoolTrue({false, true, true}), 1);
    std::vector<int> list{1, 2, 3, 4, 5, 6};
    FunctionMerge::ListShuffle(&list);
    // The new order is random, so a sorted copy is compared: it shows that the shuffle lost and
    // doubled nothing.
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(StateHelpers, NearestPicksBoundAt1000AndKeepTheEarliest) {
    const glm::vec3 o(0.0f);
    EXPECT_EQ(FunctionMerge::GetShortDistance_Index(o, std::vector<glm::vec3>{}), -1);
    // A lone point far beyond 1000 still gives index 0 here, whereas NearestIndex below answers -1
    // when nothing is in range.
    EXPECT_EQ(FunctionMerge::GetShortDistance_Index(o, std::vector<glm::vec3>{{5000, 0, 0}}), 0);
    EXPECT_EQ(FunctionMerge::GetShortDistance_Index(o, std::vector<glm::vec3>{{1000, 0, 0}, {0, 1200, 0}}), 0);
    // The second and third points are both 3 away; the earlier index wins.
    EXPECT_EQ(FunctionMerge::GetShortDistance_Index(o, std::vector<glm::vec3>{{9, 0, 0}, {0, 3, 0}, {0, 0, -3}}), 1);
    std::vector<std::optional<glm::vec3>> targets{std::nullopt, glm::vec3(1000, 0, 0), glm::vec3(0, 999, 0)};
    // The missing target is skipped, and a distance of exactly 1000 is already out of range, so
    // 999 at index 2 wins. Without that entry nothing qualifies.
    EXPECT_EQ(FunctionMerge::NearestIndex(o, targets, [](const auto& t) { return t; }), 2);
    targets.pop_back();
    EXPECT_EQ(FunctionMerge::NearestIndex(o, targets, [](const auto& t) { return t; }), -1);
    engine::Log::Capture cap;
    // The zero vector returned for an empty list looks like a real position, so the log message is
    // what tells the two apart.
    EXPECT_EQ(FunctionMerge::GetShortDistance_Pos(o, std::vector<glm::vec3>{}), glm::vec3(0.0f));
    EXPECT_TRUE(cap.Contains("GetShortDistance_Pos: no points"));
}

struct Listener {
    int calls = 0;
    void OnChange() { ++calls; }
};

TEST_F(StateHelpers, ListenersAreObjectPlusHandlerAndRegisteringTwiceCallsTwice) {
    auto& ch = *ResRefreshEventMgr::Ins();
    Listener a, b;
    ch.AddListener(ResType::Bullet, ResCallback::Bind(&a, &Listener::OnChange));
    ch.AddListener(ResType::Bullet, ResCallback::Bind(&a, &Listener::OnChange));
    // This form registers one listener for several resource types in a single call.
    ch.AddListener(ResCallback::Bind(&b, &Listener::OnChange), std::vector<ResType>{ResType::Bullet, ResType::Wood});
    ch.Notify(ResType::Bullet);
    EXPECT_EQ(a.calls, 2);
    EXPECT_EQ(b.calls, 1);
    // One of the two equal entries goes, so the next notice adds one call: 2 + 1 = 3.
    ch.RemoveListener(ResType::Bullet, ResCallback::Bind(&a, &Listener::OnChange));  // built anew
    ch.Notify(ResType::Bullet);
    EXPECT_EQ(a.calls, 3);
    ch.RemoveListener(ResType::Diamond, ResCallback::Bind(&a, &Listener::OnChange));  // never registered
    ch.Notify(ResType::Diamond);
    // One entry of a and one of b are left. The removal and the notice for Diamond, which has no
    // listeners, changed nothing here.
    EXPECT_EQ(ch.ListenerCount(ResType::Bullet), 2u);
}

TEST_F(StateHelpers, NotifyWalksASnapshotAndSkipsRemovedOrDeadListeners) {
    auto& ch = *ResRefreshEventMgr::Ins();
    std::vector<std::string> calls;
    Listener late;
    ch.AddListener(ResType::Wood, ResCallback(&calls, 1, [&] {
                       // Object and number identify a callback, so the one built for the removal
                       // needs no function.
                       calls.push_back("first");
                       // Mid-walk: remove the next one and add another; neither runs this time.
                       ch.RemoveListener(ResType::Wood, ResCallback(&calls, 2, nullptr));
                       ch.AddListener(ResType::Wood, ResCallback::Bind(&late, &Listener::OnChange));
                   }));
    ch.AddListener(ResType::Wood, ResCallback(&calls, 2, [&] { calls.push_back("second"); }));
    auto owner = std::make_shared<int>(0);
    // The tie must not keep the owner alive, or the reset below would not end it and the third
    // callback would still run.
    ch.AddListener(ResType::Wood, ResCallback(&calls, 3, [&] { calls.push_back("third"); }).TiedTo(owner));
    owner.reset();  // its owner is gone
    ch.Notify(ResType::Wood);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    EXPECT_EQ(late.calls, 0);
    // On this second notice the first callback registers late once more, but that entry joins
    // after the copy was made. So late runs once, from its first registration.
    ch.Notify(ResType::Wood);
    EXPECT_EQ(late.calls, 1);
}

// A listener that raises another notice (and that notice one of the first kind again) leaves the
// outer walk whole: each depth walks its own copy.
TEST_F(StateHelpers, NestedNoticesKeepTheOuterWalk) {
    auto& ch = *ResRefreshEventMgr::Ins();
    std::vector<std::string> calls;
    // Counts how deep the Wood notices are nested. Just the outermost one raises Bullet; without
    // this limit the two types would call each other without end.
    int woodDepth = 0;
    ch.AddListener(ResType::Wood, ResCallback(&calls, 1, [&] {
                       calls.push_back("wood1");
                       if (++woodDepth == 1) ch.Notify(ResType::Bullet);
                       --woodDepth;
                   }));
    ch.AddListener(ResType::Wood, ResCallback(&calls, 2, [&] { calls.push_back("wood2"); }));
    ch.AddListener(ResType::Bullet, ResCallback(&calls, 3, [&] {
                       calls.push_back("bullet");
                       ch.Notify(ResType::Wood);
                   }));
    ch.Notify(ResType::Wood);
    // The outer walk calls wood1, which raises Bullet, which starts an inner Wood walk of wood1
    // and wood2. The last wood2 is the outer walk going on where it was interrupted.
    EXPECT_EQ(calls, (std::vector<std::string>{"wood1", "bullet", "wood1", "wood2", "wood2"}));
}

TEST_F(StateHelpers, GainTipsResumeTheTopBarOnce165sAfterTheLastGain) {
    state_test::CallLog log;
    state_test::FakeGainEffect effect(&log);
    slots.Set(StateHooks::Get().gainEffect, &effect);
    auto& tips = *ResTipsMgr::Ins();
    // Three gains one second apart. By the end 3 seconds have passed since the first without a
    // resume, so each gain starts the 1.65 s wait anew.
    for (int i = 0; i < 3; ++i) {
        tips.PlayGetResEff(1, 5, nullptr);
        tips.Tick(1.0f);
    }
    EXPECT_EQ(log.Count("resumeTopBar"), 0);
    // Since the last gain 1.0 + 0.6 = 1.6 s have passed, still below 1.65. The next 0.1 makes it
    // 1.7 and the top bar resumes.
    tips.Tick(0.6f);
    EXPECT_EQ(log.Count("resumeTopBar"), 0);
    tips.Tick(0.1f);
    EXPECT_EQ(log.Count("resumeTopBar"), 1);
    // Much more time must not resume the bar a second time without a new gain.
    tips.Tick(5.0f);
    EXPECT_EQ(log.Count("resumeTopBar"), 1);
    EXPECT_EQ(log.Count("effect:1+5"), 3);
}

TEST_F(StateHelpers, AGainTipWithoutItsScreenStillRunsTheCallback) {
    state_test::CallLog log;
    state_test::FakeGainEffect effect(&log);
    effect.canOpen = false;
    slots.Set(StateHooks::Get().gainEffect, &effect);
    engine::Log::Capture cap;
    bool called = false;
    ResTipsMgr::Ins()->PlayGetResEff(10001, 3, [&] { called = true; });
    EXPECT_TRUE(called);
    EXPECT_TRUE(cap.Contains("ResTipsMgr: 未能打开 GetResEff_Panel 界面！"));
    // The failed screen did not stop the countdown from starting: 2.0 s is past the 1.65 s wait,
    // and the top bar is still resumed.
    ResTipsMgr::Ins()->Tick(2.0f);
    EXPECT_EQ(log.Count("resumeTopBar"), 1);
}

TEST_F(StateHelpers, SmallPlotOrderAndFirstStates) {
    // Copies the returned order into a vector so that it can be compared. Lands 1 and 8 have no
    // order and give an empty one.
    auto order = [](int land) {
        auto o = SmallPlotUnlock::GetSmallPlotUnlockOrder(land);
        return std::vector<int>(o.begin(), o.end());
    };
    EXPECT_EQ(order(2), (std::vector<int>{5, 4, 1, 2, 3}));
    EXPECT_EQ(order(5), (std::vector<int>{6, 5, 4, 3, 2, 1}));
    EXPECT_TRUE(order(1).empty());
    EXPECT_TRUE(order(8).empty());
    SceneData s(1);
    // The states follow the unlock order, not the plot numbers. For land 2 the order starts 5, 4,
    // so plot 5 waits for unlock, plot 4 is pending, and a later one such as plot 1 is locked.
    SmallPlotUnlock::WriteLandUnlockSmallPlotSave(s.roomTabSave, 2);
    EXPECT_EQ(s.roomTabSave.at(RoomLayout::RL_2_5).tabState, RoomTabState::RS_waitUnlock);
    EXPECT_EQ(s.roomTabSave.at(RoomLayout::RL_2_4).tabState, RoomTabState::RS_pendingUnlock);
    EXPECT_EQ(s.roomTabSave.at(RoomLayout::RL_2_1).tabState, RoomTabState::RS_lock);
    // A second plot that is not locked any more keeps its state.
    s.roomTabSave.at(RoomLayout::RL_5_5).tabState = RoomTabState::RS_unlock;
    // For land 5 the order starts 6, 5. Plot 5 would be set to pending as the second one, but it
    // was unlocked before the call and must not fall back.
    SmallPlotUnlock::WriteLandUnlockSmallPlotSave(s.roomTabSave, 5);
    EXPECT_EQ(s.roomTabSave.at(RoomLayout::RL_5_6).tabState, RoomTabState::RS_waitUnlock);
    EXPECT_EQ(s.roomTabSave.at(RoomLayout::RL_5_5).tabState, RoomTabState::RS_unlock);
}

}  // namespace

namespace {

// Adds an engine to the fixture, since the test below creates GameObjects and works on their
// transforms.
class StateHelperObjects : public state_test::StateTest {
protected:
    engine::Engine eng;
};

TEST_F(StateHelperObjects, TransformShortcutsAndMissingItems) {
    using game::FunctionMerge;
    auto* root = engine::GameObject::Create("Root");
    auto* a = engine::GameObject::Create("A", root->transform());
    auto* b = engine::GameObject::Create("B", a->transform());
    // The list is a path of child indices: child 0 of Root is A, and child 0 of A is B.
    EXPECT_EQ(FunctionMerge::GetChild(root->transform(), std::vector<int>{0, 0}), b->transform());
    engine::Log::Capture cap;
    // An index past the last child ends the path with a null result instead of an error.
    EXPECT_EQ(FunctionMerge::GetChild(root->transform(), std::vector<int>{0, 3}), nullptr);
    EXPECT_EQ(FunctionMerge::Parent(nullptr), nullptr);
    EXPECT_TRUE(cap.Contains("Parent: item is missing"));
    FunctionMerge::SetlocalPosition(b->transform(), 1, 2, 3);
    // The setter leaves its vector in RotaV3, which is shared, so its value changes with a call
    // made for some other transform.
    EXPECT_EQ(FunctionMerge::RotaV3, glm::vec3(1, 2, 3));
    FunctionMerge::SetlocalScale(b->transform(), 2);
    // Position and scale were moved to (1, 2, 3) and 2 first, so the checks below would fail if
    // Reset left either of them alone.
    FunctionMerge::Reset(b->transform());
    EXPECT_EQ(b->transform()->localPosition(), glm::vec3(0));
    EXPECT_EQ(b->transform()->localScale(), glm::vec3(1));
}

}  // namespace
