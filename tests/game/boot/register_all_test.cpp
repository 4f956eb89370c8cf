// The wiring: after RegisterAll and the boot's save notice, exactly the slots whose owners are
// still to come are empty. An issue that lands an owner removes its slot from this list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "game/boot/game_boot.h"
#include "game/boot/register_all.h"
#include "game/config/seam.h"
#include "game/state/state_hooks.h"

namespace {

TEST(RegisterAll, ListsTheSlotsStillWaitingForTheirOwners) {
    engine::Engine engine;
    game::RegisterAll();
    game::GameBoot::InstallSaveNotices();
    // The rule hub fills ruleHub, scene and hubRelays in its start-up (GlobalMethod::Init), after this.
    const std::vector<std::string> expected = {
        "ClockHooks::adEvents", "ClockHooks::analytics", "ClockHooks::arrivals",
        "ClockHooks::base", "ClockHooks::hubRelays", "ClockHooks::landMarkers",
        "ClockHooks::roster", "ClockHooks::tasks",
        // screens: the shop's manager offer and the guide's grey-button answer, still to come
        "ScreenSeams::guideLackRes", "ScreenSeams::heroOfferShop",
        "StateHooks::analytics", "StateHooks::buildings", "StateHooks::bulletReserves",
        "StateHooks::chapterMap", "StateHooks::explore", "StateHooks::featureScreens",
        "StateHooks::hudTasks", "StateHooks::offlinePanel",
        "StateHooks::paths", "StateHooks::roomMap", "StateHooks::roster",
        "StateHooks::ruleHub", "StateHooks::scene", "StateHooks::shop",
        "StateHooks::tasks", "StateHooks::towers",
    };
    EXPECT_EQ(game::Seams::EmptySlots(), expected);
    EXPECT_EQ(game::EmptySlotsLine().rfind("empty slots (26): ClockHooks::adEvents, ", 0), 0u);
    // Every filled slot is one the wiring owns; none is left unnamed.
    for (const std::string& name : game::Seams::AllSlots()) EXPECT_NE(name.find("::"), std::string::npos) << name;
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
