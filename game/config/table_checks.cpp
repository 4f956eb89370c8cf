// Load checks of each sheet: the row rules the game's readers rely on that one sheet can show
// on its own (counts, id order, runs, parallel arrays). Cross-sheet rules live in the validator.
#include <fmt/format.h>

#include "game/config/table_check_helpers.h"
#include "game/config/tables.h"

namespace game {

using namespace table_checks;

// Opens the definition of one sheet's CheckRows. LoadTable calls it after reading the rows, even
// when the sheet had no text, so a body must cope with an empty list. Cells that were not objects
// are still present as default rows, which keeps the indexes here equal to positions in the sheet.
#define SHELTER_ROWS(Name) void Name##_Schema::CheckRows(const std::vector<Name##_ExcleField>& rows, TableProblems& p)

SHELTER_ROWS(ADConstIncreaseEvent) { AtLeast(rows, 1, p); }

SHELTER_ROWS(ADTriggerEvent) {
    Exactly(rows, 4, p);
    // With the count of four this fixes the ids as 1, 2, 3, 4 in that order.
    IdIsIndexPlusOne(rows, "ID", [](auto& r) { return r.ID; }, p);
    // Exactly reports a wrong count but does not stop, so row 0 has to be tested before it is
    // read.
    if (!rows.empty()) EntriesAtLeast(rows[0].AirSupply, 2, 0, "AirSupply", p);
    // Looks for id 4 by value, so the rule still reaches that row when the sheet is out of order.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].ID == 4) EntriesAtLeast(rows[i].BroadcastCond, 3, static_cast<int>(i), "BroadcastCond", p);
}

SHELTER_ROWS(Base) {
    Exactly(rows, 10, p);
    IdIsIndexPlusOne(rows, "ID", [](auto& r) { return r.ID; }, p);
}

SHELTER_ROWS(BattleSound) { Exactly(rows, 21, p); }
SHELTER_ROWS(BGMusic) { Exactly(rows, 4, p); }
// No rule of its own; the void casts only keep the unused parameters from raising warnings. The
// function must still exist because LoadTable calls it for the schema it loads.
SHELTER_ROWS(Bouns) { (void)rows, (void)p; }

SHELTER_ROWS(BuildBase) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        int row = static_cast<int>(i);
        // Zero is even, so an empty cost passes; three entries would leave a resource id without
        // an amount.
        if (r.PutUpCost.size() % 2 != 0) p.Add(row, "PutUpCost", "needs [resource id, amount] pairs");
        EmptyOrPair(r.BuildCond0, row, "BuildCond0", p);
        if (r.BuildCap.empty()) p.Add(row, "BuildCap", "needs at least one entry");
    }
}

SHELTER_ROWS(BuildCost) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        int row = static_cast<int>(i);
        // Gathers the six columns so one loop can check them; the order matters because the index
        // also builds the column name in the message.
        const table_types::f32s* values[] = {&r.Costvalue0, &r.Costvalue1, &r.Costvalue2,
                                             &r.Costvalue3, &r.Costvalue4, &r.Costvalue5};
        // Every column needs one value per material: with three ids in CostMatID, each of the six
        // must hold three. An empty column is a problem too, unless CostMatID is empty.
        for (int b = 0; b < 6; ++b)
            if (values[b]->size() != r.CostMatID.size())
                p.Add(row, fmt::format("Costvalue{}", b),
                      fmt::format("has {} entries, CostMatID has {}", values[b]->size(), r.CostMatID.size()));
    }
}

SHELTER_ROWS(BuildLevel) {
    auto key = [](auto& r) { return static_cast<int>(r.ID); };
    // The order check backs the two rules below, which see an id split over two places as two
    // separate runs.
    RunsAscending(rows, "ID", key, p);
    LevelIsPosition(rows, "lv", key, [](auto& r) { return r.lv; }, 1, p);
    // Together with the lv rule this gives each id levels 1 to 25, none missing or repeated. A run
    // of 24 rows is reported once, on its first row.
    RunLengths(rows, key, 25, 25, p);
    for (std::size_t i = 0; i < rows.size(); ++i)
        Parallel(rows[i].UpgradeMat, rows[i].UpMatCount, static_cast<int>(i), "UpMatCount", "UpgradeMat", p);
}

SHELTER_ROWS(CanteenDish) {
    // Since id equals position plus one, a dish can be found either way.
    IdIsIndexPlusOne(rows, "ID", [](auto& r) { return r.ID; }, p);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        const table_types::i32s* values[] = {&r.Costvalue0, &r.Costvalue1, &r.Costvalue2,
                                             &r.Costvalue3, &r.Costvalue4, &r.Costvalue5};
        // Same rule as in BuildCost: each of the six columns has as many values as CostMatID has
        // ids.
        for (int b = 0; b < 6; ++b)
            if (values[b]->size() != r.CostMatID.size())
                p.Add(static_cast<int>(i), fmt::format("Costvalue{}", b),
                      fmt::format("has {} entries, CostMatID has {}", values[b]->size(), r.CostMatID.size()));
    }
}

SHELTER_ROWS(ChestConfig) {
    AtLeast(rows, 2, p);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The length rule below ties ExpGetProb to this column, so a row that passes both has at
        // least three entries in each.
        EntriesAtLeast(rows[i].ExpGetValue, 3, static_cast<int>(i), "ExpGetValue", p);
        Parallel(rows[i].ExpGetProb, rows[i].ExpGetValue, static_cast<int>(i), "ExpGetProb", "ExpGetValue", p);
    }
}

SHELTER_ROWS(DiamondsPurchase) { IdIsIndexPlusOne(rows, "Id", [](auto& r) { return r.Id; }, p); }

SHELTER_ROWS(EmployeeAttrDecay) {
    Exactly(rows, 5, p);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The working row falls back to 60 s for missing periods; the others must give all four.
        if (i != 1) EntriesAtLeast(rows[i].PayTime, 4, static_cast<int>(i), "PayTime", p);
        // HungerStep takes an empty array as no hunger at all, so a blank cell would silently
        // switch hunger off. One entry is a fixed step, two are a range.
        EntriesAtLeast(rows[i].HungerPerMin, 1, static_cast<int>(i), "HungerPerMin", p);
    }
}

SHELTER_ROWS(EmployeeBaseAttr) {
    AtLeast(rows, 1, p);
    // The missing row is already reported; without this return rows[0] would read past the end.
    if (rows.empty()) return;
    const auto& r = rows[0];
    // Maxima divide the shelter's average needs.
    if (r.HealthMaxValue <= 0) p.Add(0, "HealthMaxValue", "must be above 0");
    if (r.StaminaMaxValue <= 0) p.Add(0, "StaminaMaxValue", "must be above 0");
    if (r.HungerMaxValue <= 0) p.Add(0, "HungerMaxValue", "must be above 0");
    if (r.HydrationMaxValue <= 0) p.Add(0, "HydrationMaxValue", "must be above 0");
}

SHELTER_ROWS(EmployeeDebuff) {
    // Limits and WorkEfficiency use positions 0 to 5. Limits counts a missing row as duration 0,
    // so a short sheet would shorten states without an error there.
    AtLeast(rows, 6, p);
    // The people screen reads 102, 201 and 301 by id; the rules read the same rows by position.
    const std::pair<std::size_t, int> fixed[] = {{1, 102}, {2, 201}, {4, 301}};
    // The position test skips rows a short sheet lacks; AtLeast has reported those already.
    for (auto [pos, id] : fixed)
        if (pos < rows.size() && rows[pos].ID != id)
            p.Add(static_cast<int>(pos), "ID", fmt::format("must be {} (read both by id and by position)", id));
}

SHELTER_ROWS(EmployeeModel) { (void)rows, (void)p; }

SHELTER_ROWS(EnemyBase) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& s = rows[i].EnemySkill;
        int row = static_cast<int>(i);
        // The order of the branches protects the reads: s[0] is used only when the array is not
        // empty, s[1] only when it has two entries. So [0] passes, [7] lacks a level, [7, 0] has a
        // level too low and [7, 1] passes.
        if (s.empty()) p.Add(row, "EnemySkill", "needs [0] for no skill (screens read entry 0)");
        else if (s[0] > 0 && s.size() < 2) p.Add(row, "EnemySkill", "needs [skill id, level]");
        else if (s[0] > 0 && s[1] < 1) p.Add(row, "EnemySkill", "level counts from 1");
    }
}

// Equal ids in neighbouring rows are allowed, so one skill may span several rows; the length of a
// run is not checked.
SHELTER_ROWS(EnemySkill) { RunsAscending(rows, "ID", [](auto& r) { return r.ID; }, p); }

SHELTER_ROWS(ExploreCampLev) {
    IdIsIndexPlusOne(rows, "ID", [](auto& r) { return r.ID; }, p);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        int row = static_cast<int>(i);
        MinMaxPair(rows[i].RequestExp, row, "RequestExp", p);
        MinMaxPair(rows[i].Danger, row, "Danger", p);
        MinMaxPair(rows[i].EventNum, row, "EventNum", p);
        // MinMaxPair has reported a wrong entry count but the code goes on, hence the size test
        // before entry 0. The range [1, 5] fails and [2, 5] passes.
        if (rows[i].EventNum.size() >= 1 && rows[i].EventNum[0] < 2)
            p.Add(row, "EventNum", "a route needs at least 2 events");
    }
}

SHELTER_ROWS(ExploreEventRewarRate) {
    Exactly(rows, 4, p);
    IdIsIndexPlusOne(rows, "ID", [](auto& r) { return r.ID; }, p);
}

SHELTER_ROWS(ExploreEventType) { (void)rows, (void)p; }

SHELTER_ROWS(ExploreScene) {
    IdIsIndexPlusOne(rows, "ID", [](auto& r) { return static_cast<int>(r.ID); }, p);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        int row = static_cast<int>(i);
        MinMaxPair(rows[i].RequestExp, row, "RequestExp", p);
        // Each required material needs its count at the same index.
        Parallel(rows[i].RequestMatCount, rows[i].RequestMat, row, "RequestMatCount", "RequestMat", p);
    }
}

SHELTER_ROWS(GuideMsg) {
    Exactly(rows, 17, p);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Dec holds two entries per spoken line, so six entries make three lines and call for
        // three roles and three faces. The division rounds down: a seventh entry adds no line.
        std::size_t lines = rows[i].Dec.size() / 2;
        if (rows[i].role.size() != lines)
            p.Add(static_cast<int>(i), "role", fmt::format("has {} entries for {} lines", rows[i].role.size(), lines));
        if (rows[i].face.size() != lines)
            p.Add(static_cast<int>(i), "face", fmt::format("has {} entries for {} lines", rows[i].face.size(), lines));
    }
}

SHELTER_ROWS(HeroBase) { (void)rows, (void)p; }

SHELTER_ROWS(HeroLevel) {
    // Levels start at 1 and follow the row order without gaps, so level 5 sits at index 4.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].lv != static_cast<int>(i) + 1)
            p.Add(static_cast<int>(i), "lv", fmt::format("is {}, expected {} (row index + 1)", rows[i].lv, i + 1));
}

SHELTER_ROWS(HeroLevelGrowth) {
    auto key = [](auto& r) { return r.Id; };
    RunsAscending(rows, "Id", key, p);
    // Base 0 makes the first row of each hero StarLevel 0, unlike BuildLevel, whose levels start
    // at 1. How many star levels a hero has is left open.
    LevelIsPosition(rows, "StarLevel", key, [](auto& r) { return static_cast<int>(r.StarLevel); }, 0, p);
}

SHELTER_ROWS(HeroPayGiftPurchase) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        int row = static_cast<int>(i);
        // The giftNum rule below then demands just as many amounts, so three gifts need three
        // amounts.
        EntriesAtLeast(rows[i].giftId, 3, row, "giftId", p);
        Parallel(rows[i].giftNum, rows[i].giftId, row, "giftNum", "giftId", p);
    }
}

SHELTER_ROWS(LandAssart) {
    // One ID may cover several rows, as long as they stand together.
    RunsAscending(rows, "ID", [](auto& r) { return static_cast<int>(r.ID); }, p);
    for (std::size_t i = 0; i < rows.size(); ++i)
        Parallel(rows[i].UnlockRoomNeedMatCount, rows[i].UnlockRoomNeedMatId, static_cast<int>(i),
                 "UnlockRoomNeedMatCount", "UnlockRoomNeedMatId", p);
}

SHELTER_ROWS(LandLayout) {
    Exactly(rows, 7, p);
    IdIsIndexPlusOne(rows, "ID", [](auto& r) { return static_cast<int>(r.ID); }, p);
}

SHELTER_ROWS(MusicFile) { Exactly(rows, 54, p); }

SHELTER_ROWS(ResourceType) {
    // Later rows are allowed, but the first fifteen are tied to their index by the loop below.
    AtLeast(rows, 15, p);
    // The resource panel reads rows 0..14 by index as resources 1..15.
    for (std::size_t i = 0; i < rows.size() && i < 15; ++i)
        if (rows[i].ID != static_cast<int>(i) + 1)
            p.Add(static_cast<int>(i), "ID", fmt::format("is {}, expected {} (row index + 1)", rows[i].ID, i + 1));
    // Past row 14 ids may skip numbers but must keep rising, so a repeat is a problem: 15, 20
    // passes and 20, 20 does not. This loop covers the first fifteen rows as well, so one wrong id
    // there can be reported by both loops.
    for (std::size_t i = 1; i < rows.size(); ++i)
        if (rows[i].ID <= rows[i - 1].ID)
            p.Add(static_cast<int>(i), "ID", fmt::format("{} is not above the previous id {}", rows[i].ID, rows[i - 1].ID));
}

SHELTER_ROWS(Stage) {
    IdIsIndexPlusOne(rows, "ID", [](auto& r) { return r.ID; }, p);
    for (std::size_t i = 0; i < rows.size(); ++i)
        Parallel(rows[i].StageRewardNum, rows[i].StageRewardType, static_cast<int>(i), "StageRewardNum",
                 "StageRewardType", p);
}

// Rows sharing an id form one run and may be any number.
SHELTER_ROWS(StageWave) { RunsAscending(rows, "id", [](auto& r) { return r.id; }, p); }

SHELTER_ROWS(StoreConst) {
    AtLeast(rows, 1, p);
    // Each reward id needs its amount at the same index.
    for (std::size_t i = 0; i < rows.size(); ++i)
        Parallel(rows[i].NoAdsRewardNum, rows[i].NoAdsRewardId, static_cast<int>(i), "NoAdsRewardNum", "NoAdsRewardId", p);
}

SHELTER_ROWS(StoreGift) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        Parallel(rows[i].giftNum, rows[i].giftId, static_cast<int>(i), "giftNum", "giftId", p);
}

SHELTER_ROWS(StoreHeroExp) {
    // Also puts pack 1 in row 0, which the next rule depends on.
    IdIsIndexPlusOne(rows, "Id", [](auto& r) { return r.Id; }, p);
    // Pack 1 is the exchange rate of the hero-experience screen: it divides by heroCount.
    if (!rows.empty() && rows[0].heroCount <= 0) p.Add(0, "heroCount", "pack 1 must grant above 0 (exchange rate)");
}

SHELTER_ROWS(storeTech) { IdIsIndexPlusOne(rows, "Id", [](auto& r) { return r.Id; }, p); }

SHELTER_ROWS(Task) {
    // Repeated ids are fine here, so one task id may own a run of rows.
    RunsAscending(rows, "ID", [](auto& r) { return r.ID; }, p);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        int row = static_cast<int>(i);
        // A kind outside the range is reported, yet the row still goes through the rules below as
        // a kind that needs one number.
        if (r.Type < 1 || r.Type > 15) p.Add(row, "Type", fmt::format("task kind {} is outside 1..15", r.Type));
        // These four kinds need two entries in objNum, the others one. More entries than needed
        // pass.
        bool two = r.Type == 2 || r.Type == 11 || r.Type == 12 || r.Type == 15;
        EntriesAtLeast(r.objNum, two ? 2 : 1, row, "objNum", p);
        // The empty test guards objNum[0]; an empty cell has been reported by the rule above.
        if (r.Type == 6 && !r.objNum.empty() && r.objNum[0] != 1)
            p.Add(row, "objNum", "a technology task completes at 1");
        Parallel(r.RewardAmount, r.RewardID, row, "RewardAmount", "RewardID", p);
    }
}

SHELTER_ROWS(TaskStage) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        Parallel(rows[i].RewardNum, rows[i].RewardID, static_cast<int>(i), "RewardNum", "RewardID", p);
}

SHELTER_ROWS(TaskType) { (void)rows, (void)p; }

SHELTER_ROWS(Tech) {
    IdIsIndexPlusOne(rows, "ID", [](auto& r) { return r.ID; }, p);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        int row = static_cast<int>(i);
        if (r.MaxLev < 1) p.Add(row, "MaxLev", "must be at least 1");
        // A negative MaxLev cast straight to std::size_t would become a huge count, so it is
        // raised to 0 first. MaxLev 5 needs at least five entries here and in UpgradeCost; longer
        // arrays pass.
        EntriesAtLeast(r.BoundValue, static_cast<std::size_t>(std::max<int>(r.MaxLev, 0)), row, "BoundValue", p);
        EntriesAtLeast(r.UpgradeCost, static_cast<std::size_t>(std::max<int>(r.MaxLev, 0)), row, "UpgradeCost", p);
    }
}

SHELTER_ROWS(TipExplor) { Exactly(rows, 2, p); }
SHELTER_ROWS(TipsShow) { AtLeast(rows, 1, p); }
SHELTER_ROWS(TipsShowFloating) { Exactly(rows, 10, p); }

SHELTER_ROWS(TowerBase) {
    AtLeast(rows, 1, p);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        int row = static_cast<int>(i);
        // Every position in UnlockSkill must have a skill at the same index. Extra skills are
        // allowed, which is why this is not Parallel.
        if (r.skill.size() < r.UnlockSkill.size())
            p.Add(row, "skill", fmt::format("has {} entries, UnlockSkill has {}", r.skill.size(), r.UnlockSkill.size()));
        // The condition and the three costs may be left empty, but a lone first entry is a
        // problem.
        EmptyOrPair(r.AdvCond0, row, "AdvCond0", p);
        EmptyOrPair(r.PutUpCost1, row, "PutUpCost1", p);
        EmptyOrPair(r.PutUpCost2, row, "PutUpCost2", p);
        EmptyOrPair(r.PutUpCost3, row, "PutUpCost3", p);
        if (r.LvMax < 1) p.Add(row, "LvMax", "must be at least 1");
    }
}

SHELTER_ROWS(TowerCond) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        int row = static_cast<int>(i);
        EmptyOrPair(rows[i].BuildCond2, row, "BuildCond2", p);
        EmptyOrPair(rows[i].BuildCond3, row, "BuildCond3", p);
        // Materials and counts are read as parallel arrays, so their lengths must agree, empty
        // ones included.
        Parallel(rows[i].UpMatCount, rows[i].UpgradeMat, row, "UpMatCount", "UpgradeMat", p);
    }
}

SHELTER_ROWS(TowerLevel) {
    // Groups the levels of a tower into one run; neither the run's length nor its level numbers
    // are checked here.
    RunsAscending(rows, "ID", [](auto& r) { return r.ID; }, p);
    for (std::size_t i = 0; i < rows.size(); ++i)
        Parallel(rows[i].UpMatCount, rows[i].UpgradeMat, static_cast<int>(i), "UpMatCount", "UpgradeMat", p);
}

SHELTER_ROWS(TowerSkill) { (void)rows, (void)p; }

SHELTER_ROWS(TranstionConfig) {
    AtLeast(rows, 1, p);
    bool fallback = false;
    // Language 1 may stand in any row, so the whole sheet is searched before deciding.
    for (const auto& r : rows) fallback = fallback || r.ID == 1;
    // Uses -1 because no single row is at fault. An empty sheet was reported by AtLeast, so it is
    // not reported again here.
    if (!rows.empty() && !fallback) p.Add(-1, "ID", "language 1 (the fallback) is missing");
}

SHELTER_ROWS(WallBase) {
    IdIsIndexPlusOne(rows, "ID", [](auto& r) { return r.ID; }, p);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        int row = static_cast<int>(i);
        EmptyOrPair(r.PutUpCost1, row, "PutUpCost1", p);
        EmptyOrPair(r.PutUpCost2, row, "PutUpCost2", p);
        EmptyOrPair(r.PutUpCost3, row, "PutUpCost3", p);
        // The wall screen shows as many costs as columns hold one, taken from PutUpCost1 on.
        auto used = [](const table_types::i32s& c) { return !c.empty() && c[0] != 0; };
        // A column counts as used when its first entry is not 0, so [0, 50] is the same as empty.
        // Using 1 and 3 without 2 fails, as does 2 without 1; using none, 1, 1 and 2, or all three
        // passes. The problem is placed on PutUpCost2 whichever column is the gap.
        if ((!used(r.PutUpCost1) && (used(r.PutUpCost2) || used(r.PutUpCost3))) ||
            (!used(r.PutUpCost2) && used(r.PutUpCost3)))
            p.Add(row, "PutUpCost2", "costs must fill the columns from PutUpCost1 without a gap");
    }
}

#undef SHELTER_ROWS

}  // namespace game
