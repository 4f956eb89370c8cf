// Cross-sheet rules for rooms, lands, resources, survivors, texts and the game constants.
#include "game/config/table_check_helpers.h"
#include "game/config/table_validator_rules.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/config/game_const.h"
#include "game/config/tables.h"

namespace game::validator_rules {

namespace {

using table_checks::IdSet;

std::set<int> ResourceIds() { return IdSet(ResourceType_ExcleData::GetArray(), [](auto& r) { return r.ID; }); }
std::set<int> RoomKinds() { return IdSet(BuildBase_ExcleData::GetArray(), [](auto& r) { return r.ID; }); }

// Every non-zero id of a cost or reward column names a resource.
template <class V>
void ResourcesExist(const V& ids, const std::set<int>& known, int row, std::string_view column, TableProblems& p) {
    // A zero is skipped as an empty place, while the message gives the position in the column:
    // with {3, 0, 77} and no row 77, it names element 2.
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (ids[i] != 0 && !known.count(static_cast<int>(ids[i])))
            p.Add(row, column, fmt::format("element {}: resource {} has no ResourceType row", i, ids[i]));
}

// Checks one sheet's text references against the language files. VisitTexts hands the lambda the
// row's text columns by name, and a column is read as [sheet key, line number] pairs. Without
// language data nothing is added to out, not even an empty entry.
template <class Schema>
void TextPairs(const std::vector<typename Schema::Row>& rows, const std::vector<LanguageLines>& languages,
               std::vector<TableProblems>& out) {
    if (languages.empty()) return;
    TableProblems p{std::string(Schema::kName)};
    // The index l below is shared by languages and this array, so languages may hold at most two
    // entries, English first.
    const char* names[] = {"English", "ChineseSimplified"};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        Schema::VisitTexts(rows[r], [&](std::string_view column, const table_types::i32s& v, ColumnRole) {
            for (std::size_t k = 0; k + 1 < v.size(); k += 2) {
                if (v[k] < 60) continue;  // the code's own pairs: the language validator's part
                for (std::size_t l = 0; l < languages.size(); ++l) {
                    auto it = languages[l].find(v[k]);
                    // An unknown sheet and an unknown line give the same message. The end test has
                    // to come first, since it->second can't be read without an entry.
                    if (it == languages[l].end() || !it->second.count(v[k + 1]))
                        p.Add(static_cast<int>(r), column,
                              fmt::format("text [{}, {}] has no {} line", v[k], v[k + 1], names[l]));
                }
            }
        });
    }
    out.push_back(std::move(p));
}

}  // namespace

// Runs the rule groups and then the text check. The groups share nothing but out and only append
// to it, so their order decides just the order of the report. One sheet can therefore have several
// entries in out: AppConst and Stage are each judged by two groups.
void RunAll(const std::vector<LanguageLines>& languages, std::vector<TableProblems>& out) {
    GameConstRules(out);
    ResourceRules(out);
    RoomRules(out);
    LandRules(out);
    SurvivorAndTextRules(languages, out);
    DefenceRules(out);
    ProgressionRules(out);
    ClockRules(out);
// SHELTER_SHEETS calls one macro for sheets with a key and the other for those without. Both use
// only the name, pasted into the schema and data class names, so a sheet added to that list gets
// its text check without a change here.
#define SHELTER_TEXT_RULE(Name, Key, SameId, Boot) TextPairs<Name##_Schema>(Name##_ExcleData::GetArray(), languages, out);
#define SHELTER_TEXT_RULE_NOKEY(Name, Boot) TextPairs<Name##_Schema>(Name##_ExcleData::GetArray(), languages, out);
    SHELTER_SHEETS(SHELTER_TEXT_RULE, SHELTER_TEXT_RULE_NOKEY)
#undef SHELTER_TEXT_RULE
#undef SHELTER_TEXT_RULE_NOKEY
}

// Checks the constants against each other: the five day segments are painted onto an hour array
// and counted, then the dawn, day and meal values are tested alone.
void GameConstRules(std::vector<TableProblems>& out) {
    TableProblems p("AppConst");
    // Leaves before Ins() is read and before p is pushed, so unloaded constants add no entry.
    if (!GameConst::IsLoaded()) return;  // its load problems are reported already
    const AppConst_ExcleField& c = *GameConst::Ins();
    // The five segments must cover the hours 0..23 once each.
    struct Seg {
        const char* name;
        const table_types::i16s& v;
    };
    const Seg segs[] = {{"DawnTime", c.DawnTime}, {"MorningTime", c.MorningTime}, {"NoonTime", c.NoonTime},
                        {"AfternoonTime", c.AfternoonTime}, {"NightTime", c.NightTime}};
    int cover[24] = {};
    for (const Seg& s : segs) {
        if (s.v.size() < 2) continue;
        // A segment can't wrap past midnight: [22, 4) is reported here and adds no hour below.
        if (s.v[0] >= s.v[1]) p.Add(0, s.name, fmt::format("[{}, {}) holds no hour", s.v[0], s.v[1]));
        // The end hour is exclusive, so [4, 12) marks 4..11 and the next segment may start at 12.
        // The clamp to 0..24 keeps h inside cover: [20, 26) marks 20..23.
        for (int h = std::max<int>(s.v[0], 0); h < std::min<int>(s.v[1], 24); ++h) ++cover[h];
    }
    // Finds gaps and overlaps alike: with dawn [0, 6) and morning [5, 12), hour 5 has count 2. All
    // such hours are filed under DawnTime, whichever segment is wrong.
    for (int h = 0; h < 24; ++h)
        if (cover[h] != 1) p.Add(0, "DawnTime", fmt::format("hour {} lies in {} day segments, needs exactly one", h, cover[h]));
    // [0, 4) passes, [0, 3) is too short and [1, 6) starts late; both of those give the same
    // message.
    if (c.DawnTime.size() >= 2 && (c.DawnTime[0] != 0 || c.DawnTime[1] - c.DawnTime[0] < 4))
        p.Add(0, "DawnTime", "the attack runs from 0:00 for at least 4 game hours");
    if (c.DayOrNightTime.size() >= 2 && c.MorningTime.size() >= 1 && c.DayOrNightTime[1] < c.MorningTime[0])
        p.Add(0, "DayOrNightTime", "day may not begin before the morning segment");
    if (c.HaveMealTime <= 0) p.Add(0, "HaveMealTime", "a meal takes some seconds");
    if (c.BarDrinkTime <= 0) p.Add(0, "BarDrinkTime", "a drink takes some seconds");
    out.push_back(std::move(p));
}

void ResourceRules(std::vector<TableProblems>& out) {
    TableProblems p("ResourceType");
    const auto& rows = ResourceType_ExcleData::GetArray();
    std::set<int> ids = ResourceIds();
    // The list comes to 47 ids: 15 + 1 + 19 + 1 + 1 + 4 + 6. The hero numbers in it (1001,
    // 1003..1021, 1099, 1111) are the ones HeroRules asks for, since each hero needs a resource
    // row for its fragments. A hero that becomes mandatory has to be entered in both lists.
    std::vector<int> needed;
    for (int i = 1; i <= 15; ++i) needed.push_back(i);
    needed.push_back(1001);
    for (int i = 1003; i <= 1021; ++i) needed.push_back(i);
    needed.push_back(1099);
    needed.push_back(1111);
    for (int i = 10001; i <= 10004; ++i) needed.push_back(i);
    for (int i = 11001; i <= 11006; ++i) needed.push_back(i);
    // Row -1 marks a problem that belongs to no existing row; the rules here use it for missing
    // ids.
    for (int id : needed)
        if (!ids.count(id)) p.Add(-1, "ID", fmt::format("resource {} has no row", id));
    if (ids.count(1002)) p.Add(-1, "ID", "there is no resource 1002");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        int row = static_cast<int>(i);
        if (i > 0 && r.order <= rows[i - 1].order) p.Add(row, "order", "must rise with the id");
        if (r.ExploreValue <= 0) p.Add(row, "ExploreValue", "must be above 0 (expedition rewards divide by it)");
        if (r.icon != fmt::format("ResIcons_{}", r.ID)) p.Add(row, "icon", fmt::format("must be ResIcons_{}", r.ID));
        // Ids from 10001 up belong to the account, except 10004: 10003 and 11001 need isUniversal
        // 1, while 5, 1001 and 10004 may have any value but 1.
        bool universal = r.ID >= 10001 && r.ID != 10004;
        if ((r.isUniversal == 1) != universal)
            p.Add(row, "isUniversal", universal ? "account-wide resources need 1" : "must not be 1 for this resource");
    }
    out.push_back(std::move(p));
}

// Checks the room sheets one block at a time. Along the way the blocks gather which resources the
// rooms make and which ones something consumes; the last block needs both sets complete, so a
// sheet that produces or spends resources must be read before it.
void RoomRules(std::vector<TableProblems>& out) {
    std::set<int> res = ResourceIds();
    std::set<int> kinds = RoomKinds();
    {
        TableProblems p("BuildBase");
        const auto& rows = BuildBase_ExcleData::GetArray();
        if (rows.size() != 21) p.AddSheet(fmt::format("needs 21 room kinds, has {}", rows.size()));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto& r = rows[i];
            int row = static_cast<int>(i);
            // Keeps id equal to position plus one, which the opening-room check below relies on
            // when it reads rows[id - 1].
            if (r.ID != static_cast<int>(i) + 1) p.Add(row, "ID", fmt::format("room kinds run 1..21 in order, got {}", r.ID));
            if (r.BuildCap.size() != 6) p.Add(row, "BuildCap", "needs one cap per count of open lands (6)");
            // The column holds [resource, amount] pairs, so [3, 50, 5, 20] looks up 3 and 5. There
            // is no exception for 0 here, unlike in ResourcesExist.
            for (std::size_t k = 0; k + 1 < r.PutUpCost.size(); k += 2)
                if (!res.count(r.PutUpCost[k]))
                    p.Add(row, "PutUpCost", fmt::format("element {}: resource {} has no ResourceType row", k, r.PutUpCost[k]));
            if (r.BuildCond0.size() == 2 && r.BuildCond0[0] != 0 && !kinds.count(r.BuildCond0[0]))
                p.Add(row, "BuildCond0", fmt::format("room kind {} does not exist", r.BuildCond0[0]));
            if (r.BuildType < 0 || r.BuildType > 3) p.Add(row, "BuildType", "tabs are 1..3 (0 none)");
            if (r.modelName.empty()) p.Add(row, "modelName", "names the room's template");
            if (r.UIType < 1 || r.UIType > 5) p.Add(row, "UIType", "the room detail views are 1..5");
            // The door plots take their rooms without the build list, which must not offer them.
            if ((r.ID == 20 || r.ID == 21) && r.BuildType != 0) p.Add(row, "BuildType", "door-plot rooms are in no tab (0)");
            // The dish button lives in the normal view.
            if (r.ID == 1 && r.UIType != 1) p.Add(row, "UIType", "the canteen shows the normal view (1)");
            // The garage's bays: 1 car plus one per WorkUnlock entry above 0 must reach 3.
            if (r.ID == 21 && 1 + std::count_if(r.WorkUnlock.begin(), r.WorkUnlock.end(), [](int v) { return v > 0; }) < 3)
                p.Add(row, "WorkUnlock", "the garage's levels must open 3 cars (two entries above 0)");
            // Service rooms: the medical room's beds per big level, the bar's seat levels in order.
            if (r.ID == 3 && (r.CustomerUnlock.empty() ||
                              std::any_of(r.CustomerUnlock.begin(), r.CustomerUnlock.end(), [](int b) { return b < 1; })))
                p.Add(row, "CustomerUnlock", "the medical room needs at least 1 bed per big level");
            if (r.ID == 6 && !std::is_sorted(r.CustomerUnlock.begin(), r.CustomerUnlock.end()))
                p.Add(row, "CustomerUnlock", "the bar's seat levels must ascend");
        }
        // Each tab's unlock steps run 1, 2, ... without a gap, so every next kind names the one before.
        for (int type = 1; type <= 3; ++type) {
            // The set sorts the steps and drops repeats, so several rooms may share a step. Steps
            // {1, 2, 4} stop at 4 with expect at 3, and 3 is reported.
            std::set<int> steps;
            for (const auto& r : rows)
                if (r.BuildType == type) steps.insert(r.BuildUnlock);
            int expect = 1;
            for (int step : steps) {
                if (step != expect) {
                    p.AddSheet(fmt::format("BuildType {}: BuildUnlock steps must run 1.. without a gap, {} is missing", type, expect));
                    break;
                }
                ++expect;
            }
        }
        // The opening rooms (canteen, dormitory, lumber yard) are buildable in a new chapter.
        for (int id : {1, 2, 4})
            if (id <= static_cast<int>(rows.size()) && rows[static_cast<std::size_t>(id - 1)].BuildUnlock > 1)
                p.Add(id - 1, "BuildUnlock", "an opening room must be buildable at the start (0 or 1)");
        out.push_back(std::move(p));
    }
    // Filled by the blocks below and read at the end of the function: made holds resources some
    // level puts out, used holds those some cost asks for.
    std::set<int> made, used;
    {
        TableProblems p("BuildLevel");
        const auto& rows = BuildLevel_ExcleData::GetArray();
        std::set<int> seen;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto& r = rows[i];
            int row = static_cast<int>(i);
            if (!kinds.count(r.ID)) p.Add(row, "ID", fmt::format("room kind {} has no BuildBase row", r.ID));
            if (r.OutPutMatID > 0) {
                // Noted even when the resource has no row, so that the same id isn't also reported
                // as made by no room.
                made.insert(r.OutPutMatID);
                if (!res.count(r.OutPutMatID)) p.Add(row, "OutPutMatID", fmt::format("resource {} has no row", r.OutPutMatID));
            }
            ResourcesExist(r.UpgradeMat, res, row, "UpgradeMat", p);
            for (int id : r.UpgradeMat) used.insert(id);
            bool first = seen.insert(r.ID).second;
            // Only a kind's first row is held to this, and only if it puts something out: 10 and
            // 20 pass, 9 and 21 don't.
            if (first && r.OutPutMatID > 0 && (r.CostTime < 10 || r.CostTime > 20))
                p.Add(row, "CostTime", fmt::format("a level-1 cycle takes 10..20 s, got {}", r.CostTime));
            // Compares with the row above when it is the same kind: 18, 15, 15 passes, 18, 19
            // reports the second. The level rows of a kind therefore have to stand together for
            // the comparison to work.
            if (!first && i > 0 && rows[i - 1].ID == r.ID && r.CostTime > rows[i - 1].CostTime)
                p.Add(row, "CostTime", "cycles may not get longer with the level");
            if (r.lv < 25 && r.UpgradeMat.empty()) p.Add(row, "UpgradeMat", "every level but the last costs an upgrade");
            // The weapon room's bullet cap; the growing rooms' stages divide their cycle.
            if (r.ID == 20 && r.MAX <= 0) p.Add(row, "MAX", "the weapon room's bullet capacity must be above 0");
            if ((r.ID == 10 || r.ID == 14) && r.CostTime <= 0) p.Add(row, "CostTime", "a growing cycle takes some seconds");
            if (r.ID == 1 && r.MAX <= 0) p.Add(row, "MAX", "the canteen's stock needs room (MAX > 0)");
            if (r.ID == 3 && (r.CostTime <= 0 || r.OutHealthyEff <= 0))
                p.Add(row, "OutHealthyEff", "the medical room heals over a treatment time (both > 0)");
        }
        for (int k : kinds) {
            if (!seen.count(k)) p.Add(-1, "ID", fmt::format("room kind {} has no level rows", k));
            // Counts over the whole sheet, wherever the rows stand. A kind without rows already
            // has its message, so the count is reported only for kinds in seen.
            const auto n = std::count_if(rows.begin(), rows.end(), [k](const auto& r) { return r.ID == k; });
            if (seen.count(k) && n != 25) p.Add(-1, "ID", fmt::format("room kind {} needs 25 level rows, has {}", k, n));
        }
        out.push_back(std::move(p));
    }
    {
        TableProblems p("BuildCost");
        const auto& rows = BuildCost_ExcleData::GetArray();
        std::set<int> seen;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            seen.insert(rows[i].ID);
            ResourcesExist(rows[i].CostMatID, res, static_cast<int>(i), "CostMatID", p);
            for (int id : rows[i].CostMatID) used.insert(id);
            if (rows[i].StaminaPerMin.empty()) p.Add(static_cast<int>(i), "StaminaPerMin", "needs at least one entry");
        }
        for (int k : kinds)
            if (!seen.count(k)) p.Add(-1, "ID", fmt::format("room kind {} has no running-cost row", k));
        out.push_back(std::move(p));
    }
    {
        TableProblems p("CanteenDish");
        const auto& rows = CanteenDish_ExcleData::GetArray();
        if (rows.size() != 3) p.AddSheet(fmt::format("needs 3 dishes, has {}", rows.size()));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            ResourcesExist(rows[i].CostMatID, res, static_cast<int>(i), "CostMatID", p);
            for (int id : rows[i].CostMatID) used.insert(id);
            if (rows[i].Recovery < 80 || rows[i].Recovery > 120)
                p.Add(static_cast<int>(i), "Recovery", "a meal restores 80..120 hunger");
            if (i > 0 && rows[i].UnlockLev <= rows[i - 1].UnlockLev)
                p.Add(static_cast<int>(i), "UnlockLev", "each dish unlocks at a higher canteen level than the one before");
            const auto& d = rows[i];
            // Compares the six cost columns with CostMatID by length and stops at the first that
            // differs, so a dish gets at most one such message.
            for (const auto* col : {&d.Costvalue0, &d.Costvalue1, &d.Costvalue2, &d.Costvalue3, &d.Costvalue4, &d.Costvalue5})
                if (col->size() != d.CostMatID.size()) {
                    p.Add(static_cast<int>(i), "Costvalue", "every cost column has one amount per CostMatID entry");
                    break;
                }
            // The meal's length in the canteen is the dish's first pay time.
            if (d.PayTime.empty() || d.PayTime[0] <= 0) p.Add(static_cast<int>(i), "PayTime", "a meal needs a positive length");
        }
        out.push_back(std::move(p));
    }
    // Survivors eat meals and drink water and wine; bullets feed the guns; kits heal.
    used.insert({9, 10, 12, 15});
    // Clearing a plot spends resources too; without these ids a material asked for only there
    // would be reported as used nowhere.
    for (const auto& a : LandAssart_ExcleData::GetArray())
        for (int id : a.UnlockRoomNeedMatId) used.insert(id);
    // Only the even places are ids. Taking the amounts as well would let [3, 12] mark resource 12
    // as used.
    for (const auto& b : BuildBase_ExcleData::GetArray())
        for (std::size_t k = 0; k < b.PutUpCost.size(); k += 2) used.insert(b.PutUpCost[k]);
    TableProblems p("ResourceType");
    // Both tests run for each id, so a resource that is neither made nor used gets two messages.
    // Ids above 15 aren't tested here.
    for (int id = 1; id <= 15; ++id) {
        if (!made.count(id)) p.Add(-1, "ID", fmt::format("chapter resource {} is made by no room", id));
        if (!used.count(id)) p.Add(-1, "ID", fmt::format("chapter resource {} is used nowhere", id));
    }
    out.push_back(std::move(p));
}

void LandRules(std::vector<TableProblems>& out) {
    // Plots per land, land 1 first. They add up to 31, the row count asked for below, so a change
    // here has to change that number and its message too.
    static constexpr int kPlots[7] = {2, 5, 4, 5, 6, 5, 4};
    std::set<int> res = ResourceIds();
    std::set<int> kinds = RoomKinds();
    {
        TableProblems p("LandAssart");
        const auto& rows = LandAssart_ExcleData::GetArray();
        if (rows.size() != 31) p.AddSheet(fmt::format("needs one row per plot (31), has {}", rows.size()));
        int count[8] = {};
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto& r = rows[i];
            int row = static_cast<int>(i);
            // This range test also protects the array: a land outside 1..7 is reported and not
            // counted. The count per land may then fall short and give a second message.
            if (r.ID < 1 || r.ID > 7) p.Add(row, "ID", fmt::format("land {} is outside 1..7", r.ID));
            else ++count[r.ID];
            if (r.UnlockRoomID < 1 || r.UnlockRoomID > 21 || !kinds.count(r.UnlockRoomID))
                p.Add(row, "UnlockRoomID", fmt::format("room kind {} does not exist", r.UnlockRoomID));
            if (r.UnlockRoomNeedMatId.size() != r.UnlockRoomNeedMatCount.size())
                p.Add(row, "UnlockRoomNeedMatCount", "one amount per material");
            // Zeros don't count as materials: {3, 5, 0} asks for two and passes, {3, 5, 8} is
            // reported.
            if (std::count_if(r.UnlockRoomNeedMatId.begin(), r.UnlockRoomNeedMatId.end(), [](int id) { return id > 0; }) > 2)
                p.Add(row, "UnlockRoomNeedMatId", "a clearing asks at most two materials");
            ResourcesExist(r.UnlockRoomNeedMatId, res, row, "UnlockRoomNeedMatId", p);
            if (r.UnlockRoomNeedMatId.empty()) p.Add(row, "UnlockRoomNeedMatId", "clearing needs a cost");
            for (int c : r.UnlockRoomNeedMatCount)
                if (c < 0) p.Add(row, "UnlockRoomNeedMatCount", "amounts may not be negative");
            if (r.BuildTime <= 0) p.Add(row, "BuildTime", "building takes some seconds");
        }
        for (int land = 1; land <= 7; ++land)
            if (count[land] != kPlots[land - 1])
                p.Add(-1, "ID", fmt::format("land {} has {} plots, needs {}", land, count[land], kPlots[land - 1]));
        out.push_back(std::move(p));
    }
    {
        TableProblems p("LandLayout");
        const auto& rows = LandLayout_ExcleData::GetArray();
        std::set<int> steps;
        for (const auto& r : rows) steps.insert(r.UnlockCond);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            int c = rows[i].UnlockCond;
            // Steps 0 and 1 need nothing before them. With steps {1, 2, 4}, the land at 4 is
            // reported because nothing has step 3.
            if (c > 1 && !steps.count(c - 1))
                p.Add(static_cast<int>(i), "UnlockCond", fmt::format("no land has step {}, so step {} never opens", c - 1, c));
            // The upper bound is the plot count of land 1, so 1 and 2 pass.
            if (rows[i].RoomDefault < 1 || rows[i].RoomDefault > kPlots[0])
                p.Add(static_cast<int>(i), "RoomDefault", "names a plot of land 1");
        }
        out.push_back(std::move(p));
    }
}

void SurvivorAndTextRules(const std::vector<LanguageLines>& languages, std::vector<TableProblems>& out) {
    {
        TableProblems p("EmployeeModel");
        std::set<int> ids = IdSet(EmployeeModel_ExcleData::GetArray(), [](auto& r) { return r.ID; });
        for (int k = 1; k <= 21; ++k)
            if (!ids.count(k)) p.Add(-1, "ID", fmt::format("job {} has no clothes row", k));
        if (!ids.count(99)) p.Add(-1, "ID", "the tower and wall crews (99) have no clothes row");
        out.push_back(std::move(p));
    }
    {
        TableProblems p("EmployeeDebuff");
        if (EmployeeDebuff_ExcleData::GetArrayLenth() != 6) p.AddSheet("needs the six negative states");
        // The people screen reads exhaustion, dehydration and hunger by these ids.
        std::set<int> ids = IdSet(EmployeeDebuff_ExcleData::GetArray(), [](auto& r) { return r.ID; });
        for (int id : {102, 201, 301})
            if (!ids.count(id)) p.Add(-1, "ID", fmt::format("the people screen's row {} is missing", id));
        out.push_back(std::move(p));
    }
    {
        // One decay row per activity (idle, working, sleeping, treatment, fighting), in that order;
        // the four needs pay on their own periods, hunger by one or two rates.
        TableProblems p("EmployeeAttrDecay");
        const auto& rows = EmployeeAttrDecay_ExcleData::GetArray();
        if (rows.size() != 5) p.AddSheet(fmt::format("needs the 5 activity rows, has {}", rows.size()));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto& r = rows[i];
            // The row's position has to equal its activity, so a row inserted in the middle shifts
            // the ones after it and has them reported.
            if (r.ActionType != static_cast<int>(i)) p.Add(static_cast<int>(i), "ActionType", "rows go by activity 0..4 in order");
            if (r.PayTime.size() != 4) p.Add(static_cast<int>(i), "PayTime", "needs 4 periods (health, stamina, hunger, hydration)");
            for (int t : r.PayTime)
                if (t <= 0) {
                    p.Add(static_cast<int>(i), "PayTime", "periods are positive seconds");
                    break;
                }
            if (r.HungerPerMin.empty() || r.HungerPerMin.size() > 2) p.Add(static_cast<int>(i), "HungerPerMin", "needs 1 or 2 rates");
        }
        out.push_back(std::move(p));
    }
    {
        TableProblems p("TipsShow");
        const auto& rows = TipsShow_ExcleData::GetArray();
        if (rows.size() != 11) p.AddSheet(fmt::format("needs 11 tip kinds, has {}", rows.size()));
        std::set<int> ids = IdSet(rows, [](auto& r) { return r.TipsId; });
        // Together with the count of 11 this rules out repeats: 11 rows that hold all of 1..11
        // hold each once.
        for (int k = 1; k <= 11; ++k)
            if (!ids.count(k)) p.Add(-1, "TipsId", fmt::format("tip kind {} has no row", k));
        out.push_back(std::move(p));
    }
    {
        TableProblems p("TipExplor");
        const auto& rows = TipExplor_ExcleData::GetArray();
        if (rows.size() != 2) p.AddSheet(fmt::format("needs the 2 expedition results, has {}", rows.size()));
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].TipsId != static_cast<int>(i) + 1) p.Add(static_cast<int>(i), "TipsId", "expedition tips are 1, 2 in order");
        out.push_back(std::move(p));
    }
    {
        // The plain tips pick rows 0..9 by position.
        TableProblems p("TipsShowFloating");
        const auto& rows = TipsShowFloating_ExcleData::GetArray();
        if (rows.size() < 10) p.AddSheet(fmt::format("needs rows 0-9 for the plain tips, has {}", rows.size()));
        out.push_back(std::move(p));
    }
    {
        TableProblems p("TranstionConfig");
        const auto& rows = TranstionConfig_ExcleData::GetArray();
        if (rows.size() != 24) p.AddSheet(fmt::format("needs 24 languages, has {}", rows.size()));
        std::set<int> orders;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto& r = rows[i];
            int row = static_cast<int>(i);
            if (r.ID == 1 && r.LoadName != "English") p.Add(row, "LoadName", "language 1 is English");
            if (r.ID == 16 && r.LoadName != "ChineseSimplified") p.Add(row, "LoadName", "language 16 is ChineseSimplified");
            bool authored = r.LoadName == "English" || r.LoadName == "ChineseSimplified";
            // Works in both directions: an authored language with Order 0 is reported, and so is
            // another one with Order 3.
            if ((r.Order > 0) != authored) p.Add(row, "Order", authored ? "an authored language is listed" : "only authored languages are listed");
            // insert fails on the second row with the same place, and that row gets the message.
            // Order 0 may repeat, as it means not listed.
            if (r.Order > 0 && !orders.insert(r.Order).second) p.Add(row, "Order", "two listed languages share a place");
            if (r.ShelterName.empty()) p.Add(row, "ShelterName", "needs a default shelter name");
        }
        out.push_back(std::move(p));
    }
    (void)languages;
}

}  // namespace game::validator_rules
