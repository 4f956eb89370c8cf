// The wiring: after RegisterAll and the boot's save notice, exactly these slots are empty; the
// areas fill many of them when the chapter comes up (the second test). An issue that lands an
// owner removes its slot from both lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "game/boot/game_boot.h"
#include "game/boot/register_all.h"
#include "game/config/seam.h"
#include "game/state/state_hooks.h"
#include "support/real_chapter.h"

namespace {

TEST(RegisterAll, ListsTheSlotsStillWaitingForTheirOwners) {
    engine::Engine engine;
    game::RegisterAll();
    game::GameBoot::InstallSaveNotices();
    // The rule hub fills ruleHub, scene and hubRelays in its start-up (GlobalMethod::Init), after this.
    const std::vector<std::string> expected = {
        "ADEventMgr::onOfferOpened", "AIController::spawnAtDormDoor",
        "Build_Select_Panel::isShowGuideFingerByClickArror",
        // the arrival manager's half of the broadcast rooms and the walk-ins (the chapter's survivors)
        "BuildingMgr::staffingWorld.cancelSlotWait", "BuildingMgr::staffingWorld.registerSlotWait",
        "BuildingMgr::staffingWorld.releaseArrivalSlot", "BuildingMgr::staffingWorld.requestRecruits",
        "BuildingMgr::staffingWorld.reserveArrivalSlot", "BuildingMgr::staffingWorld.walkInResolved",
        "BuildingMgr::unlockFollowUps",
        // the chapter start's steps of the tutorial and the shop
        "ChapterSceneCol::startSteps.campDailyReward", "ChapterSceneCol::startSteps.startGuide",
        "ClockHooks::adEvents", "ClockHooks::analytics", "ClockHooks::arrivals",
        "ClockHooks::base", "ClockHooks::hubRelays", "ClockHooks::landMarkers",
        "ClockHooks::roster", "ClockHooks::tasks",
        // the app sets the tables' source before the wiring (packed sheets)
        "ConfigTables::textSource",
        "ITowerBattleLink::current",  // the tower manager, when the chapter's towers come up
        "PathCalcMgr_VK::givenUp", "RoomModel_Explore::addNewSceneToExploreList",
        "RoomPath_Base::entered", "Room_Dorm::onBedsAdvanced",
        "Room_Dorm::sleepTime", "Room_Explore::openCarReward", "Room_Explore::readyToGo",
        // screens: the shop's manager offer and the guide's grey-button answer, still to come
        "ScreenSeams::guideLackRes", "ScreenSeams::heroOfferShop",
        "ServiceWorld::goingToDrink", "ServiceWorld::leftDrinkList", "ServiceWorld::roster",
        "ServiceWorld::walk",
        "StateHooks::analytics", "StateHooks::buildings", "StateHooks::bulletReserves",
        "StateHooks::explore",
        "StateHooks::hudTasks", "StateHooks::offlinePanel",
        "StateHooks::paths", "StateHooks::roomMap", "StateHooks::roster",
        "StateHooks::ruleHub", "StateHooks::scene", "StateHooks::shop",
        "StateHooks::tasks", "StateHooks::towers",
        "SurvivorArrivalMgr::gameWorldHooks.isBroadcastRoom", "SurvivorArrivalMgr::gameWorldHooks.maxBeds",
        "SurvivorArrivalMgr::gameWorldHooks.morningNow", "SurvivorArrivalMgr::gameWorldHooks.retrySlotWait",
        "SurvivorArrivalMgr::gameWorldHooks.runningBroadcastCycles", "SurvivorArrivalMgr::gameWorldHooks.spawn",
        "SurvivorHooks::base", "SurvivorHooks::combat", "SurvivorHooks::time", "SurvivorHooks::tutorial",
        // the tutorial's running guide, as the door plots read it
        "WaitUnlock::guideView.curTriggerGuide", "WaitUnlock::guideView.guideCount",
        "WaitUnlock::guideView.isBeginGuide",
        "WorldUiMgr::towers",  // the tower registry, when the chapter's towers come up
    };
    EXPECT_EQ(game::Seams::EmptySlots(), expected) << game::EmptySlotsLine();
    EXPECT_EQ(game::EmptySlotsLine().rfind("empty slots (63): ADEventMgr::onOfferOpened, ", 0), 0u);
    // Every filled slot is one the wiring owns; none is left unnamed.
    for (const std::string& name : game::Seams::AllSlots()) EXPECT_NE(name.find("::"), std::string::npos) << name;
}

// In the running chapter every area has filled its slots: what is left waits for a subsystem
// still to come.
TEST(RegisterAll, InTheRunningChapterOnlyTheSlotsOfLaterSubsystemsAreEmpty) {
    shelter_test::RealChapter game("register_all_chapter");
    ASSERT_TRUE(game.StepIntoChapter());
    game.Frames(2.f);
    const std::vector<std::string> expected = {
        "ADEventMgr::onOfferOpened",                          // ads
        "Build_Select_Panel::isShowGuideFingerByClickArror",  // tutorial
        "BuildingMgr::unlockFollowUps",  // tasks, review prompt and the other new-room follow-ups
        "ChapterSceneCol::startSteps.campDailyReward",  // shop: the camp offer's daily reward
        "ChapterSceneCol::startSteps.startGuide",       // tutorial: the first chapter's guide
        "ClockHooks::adEvents", "ClockHooks::analytics", "ClockHooks::tasks",  // ads, analytics, tasks
        // expeditions
        "RoomModel_Explore::addNewSceneToExploreList", "Room_Explore::openCarReward", "Room_Explore::readyToGo",
        "ScreenSeams::guideLackRes", "ScreenSeams::heroOfferShop",  // tutorial, shop
        "StateHooks::analytics", "StateHooks::explore",
        "StateHooks::hudTasks", "StateHooks::offlinePanel", "StateHooks::shop", "StateHooks::tasks",
        // tutorial: the running guide the door plots read
        "WaitUnlock::guideView.curTriggerGuide", "WaitUnlock::guideView.guideCount", "WaitUnlock::guideView.isBeginGuide",
    };
    std::vector<std::string> sortedExpected = expected;
    std::sort(sortedExpected.begin(), sortedExpected.end());
    EXPECT_EQ(game::Seams::EmptySlots(), sortedExpected) << game::EmptySlotsLine();
}

TEST(RegisterAll, TheChaptersASaveMayBeInAreTheOnesWithAScene) {
    engine::Engine engine;
    game::RegisterAll();
    auto* chapters = game::StateHooks::Get().chapterScenes.get();
    ASSERT_NE(chapters, nullptr);
    EXPECT_TRUE(chapters->HasChapterScene(1));
    // No stand-in makes a chapter without a scene loadable: it would be an empty, black chapter.
    for (int id : {0, 2, 3, 4, -1}) EXPECT_FALSE(chapters->HasChapterScene(id)) << id;
}

TEST(Seam, AnOwnerSetsAndClearsItsSlotAndACopyKeepsItsName) {
    struct IProbe {
        virtual ~IProbe() = default;
        virtual int Answer() = 0;
    };
    struct Probe : IProbe {
        int Answer() override { return 42; }
    } probe;
    game::Seam<IProbe> slot("Test::probe");
    auto emptyNow = [] {
        const auto e = game::Seams::EmptySlots();
        return std::find(e.begin(), e.end(), "Test::probe") != e.end();
    };
    EXPECT_TRUE(emptyNow());
    EXPECT_FALSE(slot);
    slot = &probe;
    EXPECT_FALSE(emptyNow());
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->Answer(), 42);
    {
        game::Seam<IProbe> copy = slot;  // a copy joins the list under the same name
        EXPECT_EQ(copy.get(), &probe);
        EXPECT_STREQ(copy.name(), "Test::probe");
    }
    slot = nullptr;
    EXPECT_TRUE(emptyNow());
}

}  // namespace

namespace {

TEST(FnSeam, AFunctionSlotIsSetCalledAndClearedLikeAFunction) {
    game::FnSeam<int(int)> slot("Test::fn");
    auto listedEmpty = [] {
        const auto e = game::Seams::EmptySlots();
        return std::find(e.begin(), e.end(), "Test::fn") != e.end();
    };
    EXPECT_FALSE(slot);
    EXPECT_TRUE(slot == nullptr);
    EXPECT_TRUE(listedEmpty());
    slot = [](int x) { return x * 2; };
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot(21), 42);
    EXPECT_FALSE(listedEmpty());
    slot = nullptr;
    EXPECT_FALSE(slot);
    EXPECT_TRUE(listedEmpty());
}

TEST(FnSeam, ADefaultServesUntilSetComesBackWhenClearedAndIsNeverListedEmpty) {
    game::FnSeam<int(int)> slot("Test::withDefault", [](int x) { return x + 1; });
    auto listedEmpty = [] {
        const auto e = game::Seams::EmptySlots();
        return std::find(e.begin(), e.end(), "Test::withDefault") != e.end();
    };
    const auto all = game::Seams::AllSlots();
    EXPECT_NE(std::find(all.begin(), all.end(), "Test::withDefault"), all.end());
    EXPECT_FALSE(listedEmpty());
    EXPECT_EQ(slot(1), 2);
    EXPECT_FALSE(slot.assigned());
    const unsigned v0 = slot.version();
    slot = [](int x) { return x * 10; };
    EXPECT_EQ(slot(1), 10);
    EXPECT_TRUE(slot.assigned());
    EXPECT_NE(slot.version(), v0);  // a reader caching what the slot gave sees the change
    slot = nullptr;
    EXPECT_EQ(slot(1), 2);
    EXPECT_FALSE(listedEmpty());
    // A copy keeps the name; assigning a copy back restores what was set, not the default.
    slot = [](int x) { return -x; };
    game::FnSeam<int(int)> saved = slot;
    slot = nullptr;
    slot = saved;
    EXPECT_EQ(slot(3), -3);
}

TEST(Seam, AnInterfaceSlotWithADefaultFallsBackToItWhenCleared) {
    struct IProbe {
        virtual ~IProbe() = default;
        virtual int Answer() = 0;
    };
    struct Probe : IProbe {
        explicit Probe(int a) : a(a) {}
        int Answer() override { return a; }
        int a;
    } standIn{1}, real{2};
    game::Seam<IProbe> slot("Test::probeWithDefault", nullptr, &standIn);
    EXPECT_EQ(slot->Answer(), 1);
    EXPECT_EQ(slot.assigned(), nullptr);
    const auto e = game::Seams::EmptySlots();
    EXPECT_EQ(std::find(e.begin(), e.end(), "Test::probeWithDefault"), e.end());
    slot = &real;
    EXPECT_EQ(slot->Answer(), 2);
    slot = nullptr;
    EXPECT_EQ(slot->Answer(), 1);
}

}  // namespace
