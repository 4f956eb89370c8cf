// The night battle's screens on the authored tables: the bullet bar's colour bands, the HUD's
// counts (clamped at zero), refills through a fake video player and for diamonds, the result
// screen's single payment by every way it closes, day 1 without a result, and the preview's lists.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/core.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "game/config/defence_rules.h"
#include "game/config/game_const.h"
#include "game/framework/ui/ui_mgr.h"
#include "engine/ui/ui_automation.h"
#include "game/screens/home_panel.h"
#include "game/screens/top_panel.h"
#include "game/screens/register_screens.h"
#include "game/screens/zombie_attack_screens.h"
#include "game/services/ad_player.h"
#include "game/state/clock_hooks.h"
#include "game/state/global_method.h"
#include "support/screen_state_test.h"

namespace {

using game::ResType;
using game::zombie_attack::BulletBar;

// The first two tests check plain calculations, the bullet bar's thresholds and the pairing of
// stage rewards. The others drive the real screens: a test sets the scene's day, starts or ends
// the battle through the rule hub or its screen hooks, fetches the panel that is now showing, and
// reads its fields, widgets and the resource balances. Time passes by running frames, so banners,
// countdowns and hides need enough frames before they are checked. The video player and the hooks
// are reached through statics, which is why the fixture sets them up and resets them around a
// test.
struct BarCase {
    int max, warning, left;
    short state;
    int red, yellow;
};

TEST(ZombieScreensBulletBar, ColourBandsFollowTheRoundedThresholds) {
    // Yellow is half of the maximum whatever the warning percentage is, while red is that
    // percentage of it. State 3 means at or below red, 2 at or below yellow, 1 above both and 0 no
    // bar. With 100 and 20 %, 20 left is still red, 21 turns yellow, 50 is still yellow and 51 is
    // normal.
    const BarCase cases[] = {
        {100, 20, 20, 3, 20, 50}, {100, 20, 21, 2, 20, 50}, {100, 20, 50, 2, 20, 50},
        {100, 20, 51, 1, 20, 50}, {100, 20, 0, 3, 20, 50},
        {5, 20, 2, 2, 1, 2},   // 2.5 rounds to even: yellow up to 2
        {5, 20, 3, 1, 1, 2},
        {5, 50, 2, 3, 2, 2},   // 50 % of 5 = 2.5 -> 2 (red), yellow 2 too: red wins
        {7, 50, 4, 3, 4, 4},   // 3.5 -> 4, halves to even
        {0, 20, 10, 0, 0, 0},  // no weapon room: no bar at all
    };
    for (const BarCase& c : cases) {
        // The refill percentage is 0 here because the table checks only the two colour limits.
        const BulletBar bar = game::zombie_attack::Thresholds(c.max, c.warning, 0);
        EXPECT_EQ(bar.red, c.red) << c.max << "/" << c.warning;
        EXPECT_EQ(bar.yellow, c.yellow) << c.max;
        EXPECT_EQ(game::zombie_attack::StateFor(bar, c.left), c.state) << c.max << " left " << c.left;
    }
    // The two refills together pin the rounding: halves going up would give 23 for the first, and
    // cutting the fraction would give 27 for the second.
    EXPECT_EQ(game::zombie_attack::Thresholds(90, 20, 25).refill, 22);  // 22.5 -> 22
    EXPECT_EQ(game::zombie_attack::Thresholds(110, 20, 25).refill, 28);  // 27.5 -> 28
}

TEST(ZombieScreensRewards, TheLeadingNonZeroTypesArePairedByPosition) {
    game::Stage_ExcleField row{};
    row.StageRewardType = {3, 5, 0};
    row.StageRewardNum = {40, 7, 9};
    // The third amount, 9, is dropped because its type is 0.
    const std::vector<std::pair<int, int>> two = {{3, 40}, {5, 7}};
    EXPECT_EQ(game::zombie_attack::StageRewards(row), two);
    row.StageRewardType = {3, 5, 8};
    row.StageRewardNum = {40};  // a shorter amount list pays only what it covers
    EXPECT_EQ(game::zombie_attack::StageRewards(row).size(), 1u);
    // The amount list still holds 40, so position 0 has an amount and it is the zero type that
    // ends the list there.
    row.StageRewardType = {0, 5};
    EXPECT_TRUE(game::zombie_attack::StageRewards(row).empty());
}

// Gives the screen tests a current scene, a registered ad player and helpers that read balances
// before and after a screen acts.
class ZombieScreens : public state_test::ScreenStateTest {
protected:
    void SetUp() override {
        ScreenStateTest::SetUp();
        game::AdPlayer::Reset();
        slots.Keep(game::ClockHooks::Get().zombieScreens);
        game::AdPlayer::Register();
        scene = game::GameDataMgr::Ins()->GetCurSceneData(-1);
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use the scene pointer without checking it again.
        ASSERT_TRUE(scene);
    }
    void TearDown() override {
        // The fake player installed by FakeVideos captures this fixture's pointer, so it must not
        // stay installed once the fixture is gone.
        game::AdPlayer::Reset();
        ScreenStateTest::TearDown();
    }
    // Counts 60 frames to the second and adds one, so 2 s become 121 frames. The extra frame also
    // covers a product that the cast cuts down to the whole number below.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.f) + 1); }
    int Res(int id) { return game::GameDataMgr::Ins()->GetResNum(id); }
    // The reward of the current day's stage row, by resource.
    std::map<int, int> StageReward() {
        std::map<int, int> out;
        // Days count from 1 and table rows from 0, so day 3 reads row 2. The day must be at least
        // 1 before this is called.
        const auto& row = game::Stage_ExcleData::GetDataByIndex(scene->liveDay - 1);
        // Adding up instead of assigning keeps the total right when a row names the same resource
        // twice.
        for (auto [id, n] : game::zombie_attack::StageRewards(row)) out[id] += n;
        return out;
    }
    // Reads just the keys; the amounts passed in are ignored. Handing it the reward map gives a
    // snapshot of exactly the resources that the reward could change.
    std::map<int, int> Balances(const std::map<int, int>& ids) {
        std::map<int, int> out;
        for (auto [id, n] : ids) out[id] = Res(id);
        return out;
    }
    // Calls the screen hook directly, so the first-day rule in OnZombieEndAttack_Scene does not
    // take part. The result is null when the panel is not showing, hence the callers' asserts.
    game::ZombieAttack_Reward_Panel* ShowResult(bool won) {
        game::ClockHooks::Get().zombieScreens->ShowZombieAttackReward(won);
        return mgr->GetShowingUI<game::ZombieAttack_Reward_Panel>();
    }
    // Fake videos: each call answers with `videoWorks`.
    void FakeVideos() {
        // The answer arrives inside the call itself, so a test can check the balance on its next
        // line. The flag is read at each call through the captured pointer, so a test can switch
        // to failing videos without installing the player again.
        game::AdPlayer::SetPlayerForTests([this](const std::string& placement, std::function<void(bool)> done) {
            placements.push_back(placement);
            done(videoWorks);
        });
    }

    game::SceneData* scene = nullptr;
    bool videoWorks = true;
    // Grows by one for each video asked for, which lets a test tell a refused click from a video
    // that was asked for and failed.
    std::vector<std::string> placements;
};

TEST_F(ZombieScreens, TheHudCountsTheDaysEnemiesAndTheyOnlyFallToZero) {
    scene->liveDay = 6;
    // The expected counts come from the same rule as the HUD's, so the test follows the tables.
    // The assert after it makes sure there is an enemy to count down from.
    const auto expected = game::zombie_attack::CountsOfDay(6);
    ASSERT_GT(expected.monster, 0);
    game::GlobalMethod::Ins()->OnZombieStartAttack_Scene();
    auto* hud = mgr->GetShowingUI<game::ZombieAttack_StartFight_Panel>();
    ASSERT_TRUE(hud);
    EXPECT_TRUE(mgr->IsShowing<game::ZombieAttack_FightWarning_Panel>());
    EXPECT_EQ(hud->monsterCount, expected.monster);
    EXPECT_EQ(hud->bossCount, expected.boss);
    EXPECT_EQ(hud->MonsterCount_Text->text(), std::to_string(expected.monster));
    // The top strip comes after the 2 s start banner.
    EXPECT_FALSE(hud->Top_Obj->activeSelf());
    Seconds(game::ZombieAttack_StartFight_Panel::kStartBannerSeconds);
    EXPECT_TRUE(hud->Top_Obj->activeSelf());

    // The argument tells a boss from an ordinary monster: false lowers the monster count, true the
    // boss count.
    game::GlobalMethod::Ins()->OnZombieDie(false);
    EXPECT_EQ(hud->MonsterCount_Text->text(), std::to_string(expected.monster - 1));
    engine::Log::Capture cap;
    // Two deaths more than there are bosses: with one boss, the first death brings the count to 0
    // and the other two each log the message while the count stays at 0. The capture has to exist
    // before this loop to see them.
    for (int i = 0; i < expected.boss + 2; ++i) game::GlobalMethod::Ins()->OnZombieDie(true);
    EXPECT_EQ(hud->bossCount, 0);
    EXPECT_EQ(hud->BossCount_Text->text(), "0");
    int bugs = 0;
    for (const auto& m : cap.Messages()) bugs += m.text == "BUG::Boss数量为负数";
    EXPECT_EQ(bugs, 2);
    // The night's end hides the HUD and its banners.
    game::ClockHooks::Get().zombieScreens->HideStartFightPanelIfLoaded();
    // The hide needs frames to finish, so the checks wait half a second.
    Frames(30);
    EXPECT_FALSE(mgr->IsShowing<game::ZombieAttack_StartFight_Panel>());
    EXPECT_FALSE(mgr->IsShowing<game::ZombieAttack_FightWarning_Panel>());
}

TEST_F(ZombieScreens, RefillsGrantBulletsOnlyForAWatchedVideoOrEnoughDiamonds) {
    game::GlobalMethod::Ins()->OnZombieStartAttack_Scene();
    auto* hud = mgr->GetShowingUI<game::ZombieAttack_StartFight_Panel>();
    ASSERT_TRUE(hud);
    // The new game has no weapon room: no bar, and no refill either.
    EXPECT_EQ(hud->maxBulletAmount, 0);
    FakeVideos();
    // Resource 15 is the balance that both kinds of refill raise.
    const int before = Res(15);
    hud->OnWatchAdClick();
    // No placement was recorded, so the click was turned down before a video was asked for, not
    // after one had played.
    EXPECT_TRUE(placements.empty());
    EXPECT_EQ(Res(15), before);

    // A weapon room of 100: thresholds from the constants, red at few bullets shows the refill.
    hud->maxBulletAmount = 100;
    const auto& c = *game::GameConst::Ins();
    // The HUD opened with a maximum of 0, so its limits and refill size are worked out again and
    // written in by hand to match the new maximum of 100.
    const BulletBar bar = game::zombie_attack::Thresholds(100, c.FightBulletWaring, c.FightBulletAdd);
    hud->bulletRedWarningAmount = bar.red;
    hud->bulletYellowWarningAmount = bar.yellow;
    hud->watchAdGetBulletCount = bar.refill;
    // With a refill of 0 the balance checks below would pass even if nothing were granted.
    ASSERT_GT(bar.refill, 0);
    // This reports a bullet count to the HUD without changing the balance of resource 15, as the
    // later sums starting from the old balance show.
    game::GlobalMethod::Ins()->OnBulletChange(bar.red);
    EXPECT_EQ(hud->curState, 3);
    EXPECT_TRUE(hud->WatchAD_Obj->activeSelf());
    EXPECT_TRUE(hud->WatchAD_Btn->gameObject()->activeSelf());
    EXPECT_FALSE(hud->GemAdd_Obj->activeSelf());
    game::GlobalMethod::Ins()->OnBulletChange(bar.yellow);
    EXPECT_EQ(hud->curState, 2);
    EXPECT_FALSE(hud->WatchAD_Obj->activeSelf());

    // The handler is called directly while the bar is yellow and the refill offer is hidden, so
    // the grant does not depend on the offer being visible.
    hud->OnWatchAdClick();
    EXPECT_EQ(placements, std::vector<std::string>{"ad_AddBullet"});
    EXPECT_EQ(Res(15), before + bar.refill);
    videoWorks = false;
    hud->OnWatchAdClick();
    EXPECT_EQ(Res(15), before + bar.refill);

    // Diamonds: too few changes nothing; enough pays the price once.
    const int price = c.BuyBullet;
    // SetResNum adds its amount to the balance instead of replacing it, so the difference is
    // passed. The balance lands on one diamond less than the price, and adding 1 further down
    // reaches the price exactly.
    game::GameDataMgr::Ins()->SetResNum(ResType::Diamond, price - 1 - Res(10001), false);
    hud->OnGemAddClick();
    EXPECT_EQ(Res(10001), price - 1);
    EXPECT_EQ(Res(15), before + bar.refill);
    game::GameDataMgr::Ins()->SetResNum(ResType::Diamond, 1, false);
    hud->OnGemAddClick();
    // A balance of 0 shows that the price was taken once, and that having exactly the price is
    // enough.
    EXPECT_EQ(Res(10001), 0);
    EXPECT_EQ(Res(15), before + 2 * bar.refill);
}

TEST_F(ZombieScreens, AWonNightPaysItsRewardExactlyOnceHoweverTheScreenCloses) {
    scene->liveDay = 3;
    const auto reward = StageReward();
    ASSERT_FALSE(reward.empty());
    // Compares against balances taken before the screen opened, with the rate as a multiplier: a
    // reward of 40 at rate 2 must show up as 80.
    auto paidSince = [&](const std::map<int, int>& before, int rate) {
        for (auto [id, n] : reward) EXPECT_EQ(Res(id) - before.at(id), rate * n) << "resource " << id;
    };
    struct Case {
        const char* how;
        bool freeAds;
        int rate;
    };
    // The countdown appears twice because its payment depends on the ad-free purchase: without it
    // the reward is paid once, with it doubled.
    const Case cases[] = {{"confirm", false, 1}, {"double", false, 2}, {"countdown", false, 1},
                          {"countdown", true, 2}, {"hidden", false, 1}, {"close", false, 1}};
    FakeVideos();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.how) + (c.freeAds ? " ad-free" : ""));
        // Set before the panel opens, because the panel's buttons depend on it: the plain confirm
        // button is hidden for an ad-free player.
        game::GameDataMgr::Ins()->data->storeSave.freeAds = c.freeAds;
        const auto before = Balances(reward);
        auto* panel = ShowResult(true);
        ASSERT_TRUE(panel);
        // Must be false on each opening, since an earlier round of this loop has already paid out.
        EXPECT_FALSE(panel->isGetReward);
        EXPECT_EQ(panel->animation, "Win");
        EXPECT_EQ(panel->Confirm_Btn->gameObject()->activeSelf(), !c.freeAds);
        const std::string how = c.how;
        if (how == "confirm") panel->OnConfirmClick();
        if (how == "double") panel->OnDoubleClick();
        // The first close time belongs to a won night and the second to a lost one. The 2 extra
        // seconds leave room for the hide.
        if (how == "countdown") Seconds(static_cast<float>(game::GameConst::Ins()->DefanceCloseTime[0]) + 2.f);
        if (how == "hidden") mgr->HideUI<game::ZombieAttack_Reward_Panel>();
        if (how == "close") {
            // The close click does nothing until the panel has been up for a moment, so the test
            // tries at once and again a second later.
            panel->OnCloseClick();  // not armed yet: nothing
            EXPECT_TRUE(mgr->IsShowing<game::ZombieAttack_Reward_Panel>());
            Seconds(1.f);
            panel->OnCloseClick();
        }
        Frames(30);
        EXPECT_FALSE(mgr->IsShowing<game::ZombieAttack_Reward_Panel>());
        paidSince(before, c.rate);
        // Closing has already run the hide step, so this call must find the reward taken. It also
        // needs the panel object to stay alive after it is hidden.
        panel->OnHide();  // a second hide pays nothing more
        paidSince(before, c.rate);
    }
}

TEST_F(ZombieScreens, ALostNightPaysNothingAndTheFirstNightShowsNoResult) {
    scene->liveDay = 2;
    const auto reward = StageReward();
    const auto before = Balances(reward);
    auto* panel = ShowResult(false);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->animation, "Lose");
    EXPECT_TRUE(panel->Faill_Obj->activeSelf());
    // Asserted, not just expected, because the loop below indexes three items.
    ASSERT_EQ(panel->failItemArray.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(panel->failItemArray[i]->index, i);
    Seconds(static_cast<float>(game::GameConst::Ins()->DefanceCloseTime[1]) + 2.f);
    EXPECT_FALSE(mgr->IsShowing<game::ZombieAttack_Reward_Panel>());
    // The countdown has closed the screen by now, so this also covers a payment made while
    // closing.
    EXPECT_EQ(Balances(reward), before);

    // Through the rule hub: day 1 pays silently and shows nothing; a later day shows the result.
    scene->liveDay = 1;
    game::GlobalMethod::Ins()->OnZombieEndAttack_Scene(true);
    EXPECT_FALSE(mgr->IsShowing<game::ZombieAttack_Reward_Panel>());
    scene->liveDay = 2;
    // The same call with the same result as above; just the day differs, so the day alone decides
    // whether the screen opens.
    game::GlobalMethod::Ins()->OnZombieEndAttack_Scene(true);
    EXPECT_TRUE(mgr->IsShowing<game::ZombieAttack_Reward_Panel>());
}

TEST_F(ZombieScreens, ThePreviewListsTheDaysRewardsAndMonstersHighestTierFirst) {
    scene->liveDay = 6;
    // From 22:00 the HUD's night-attack entry is the way in.
    mgr->ShowUI<game::Top_Panel>();
    // The automated click below finds its button by a path through Home_Panel, so that panel has
    // to be showing first.
    mgr->ShowUI<game::Home_Panel>();
    mgr->ShowUIByName("Tips_Panel");
    mgr->ShowUIByName("ParticEff_Panel");
    game::ClockHooks::Get().hud->ShowZombieAttackEven(true);
    Frames(2);
    ASSERT_TRUE(engine::ui::UIAutomation::Click("UIRoot/Home/Home_Panel/NightAttack/NightAttack_Btn"));
    Frames(2);
    auto* pop = mgr->GetShowingUI<game::ZombieAttack_Pop>();
    ASSERT_TRUE(pop);
    EXPECT_EQ(pop->DayNum_Text->text(), "Day 6");
    const auto kinds = game::enemy_rules::PreviewKinds(6);
    EXPECT_EQ(pop->monsterIDList, kinds);
    ASSERT_EQ(pop->monsterItemList.size(), kinds.size());
    // Neighbours may share a grade; the list just must never rise from one entry to the next.
    for (std::size_t i = 1; i < kinds.size(); ++i)
        EXPECT_GE(game::EnemyBase_ExcleData::GetDataByID(kinds[i - 1]).Quality,
                  game::EnemyBase_ExcleData::GetDataByID(kinds[i]).Quality);
    const auto rewards = game::zombie_attack::StageRewards(pop->stageExcleData);
    std::size_t shown = 0;
    // The list can hold more reward slots than the day needs, so active ones are counted instead
    // of taking its size.
    for (const auto& r : pop->rewardItemList) shown += r->gameObject()->activeSelf();
    EXPECT_EQ(shown, rewards.size());
    // The time left refreshes on its quarter-second timer while the preview shows.
    const std::string t0 = pop->LeftTime_Text->text();
    // Moving the stored time does not touch the text. The label changes when its timer next fires,
    // so one full period has to pass.
    scene->dayOrNightTime += 30.f;
    Seconds(game::ZombieAttack_Pop::kTimeTextPeriod);
    EXPECT_NE(pop->LeftTime_Text->text(), t0);
    // 22:00's end of the warning closes it.
    game::ClockHooks::Get().zombieScreens->HideZombieAttackPopIfShowing();
    Frames(30);
    EXPECT_FALSE(mgr->IsShowing<game::ZombieAttack_Pop>());
    // Closing empties the list of monster items, so the next opening does not start with those of
    // an earlier day.
    EXPECT_TRUE(pop->monsterItemList.empty());
}

}  // namespace
