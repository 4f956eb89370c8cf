// Cross-sheet rules for the nights, wall, towers, heroes, expeditions, tasks, technology, ads and shop.
#include <algorithm>
#include <cmath>
#include <set>

#include <fmt/format.h>

#include "game/config/game_const.h"
#include "game/config/tables.h"
#include "game/config/table_validator.h"
#include "game/config/table_check_helpers.h"
#include "game/config/table_validator_rules.h"

namespace game::validator_rules {

namespace {

using table_checks::IdSet;

std::set<int> Resources() { return IdSet(ResourceType_ExcleData::GetArray(), [](auto& r) { return r.ID; }); }

// Reports each non-zero id that isn't in known; what is the word for the missing thing in the
// message. Zero counts as an empty place, so a column of zeros passes, and so does an empty one.
// Columns that must name something need a test of their own, like the one for Adv below.
template <class V>
void Known(const V& ids, const std::set<int>& known, int row, std::string_view column, std::string_view what, TableProblems& p) {
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (ids[i] != 0 && !known.count(static_cast<int>(ids[i])))
            p.Add(row, column, fmt::format("element {}: {} {} does not exist", i, what, ids[i]));
}

// Pair columns [resource, amount].
void PairResource(const table_types::i32s& pair, const std::set<int>& res, int row, std::string_view column, TableProblems& p) {
    // Looks at one pair only. A column with fewer than two entries or with resource 0 passes, and
    // the amount isn't judged: [3, 200] just looks up 3.
    if (pair.size() >= 2 && pair[0] != 0 && !res.count(pair[0]))
        p.Add(row, column, fmt::format("resource {} does not exist", pair[0]));
}

// Gives the length of dawn in real seconds, or 0 when the constants can't tell it; NightRules
// takes 0 as a sign to skip its timing test.
int DawnSeconds() {
    if (!GameConst::IsLoaded()) return 0;
    const auto& c = *GameConst::Ins();
    if (c.DawnTime.size() < 2) return 0;
    // A day of 24 real minutes makes 1440 / 24 = 60 s per game hour, so dawn [0, 6] gives 360.
    double realPerGameHour = c.WholeDayMins * 60.0 / 24.0;
    return static_cast<int>((c.DawnTime[1] - c.DawnTime[0]) * realPerGameHour);
}

// Checks the monsters, their skills, the nights and the waves. The set of monster ids is built
// first because both the monster sheet and the wave sheet are tested against it.
void NightRules(std::vector<TableProblems>& out) {
    std::set<int> res = Resources();
    std::set<int> enemies = IdSet(EnemyBase_ExcleData::GetArray(), [](auto& r) { return r.id; });
    {
        TableProblems p("EnemyBase");
        for (int id : {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1101, 1102, 1103, 1104})
            if (!enemies.count(id)) p.Add(-1, "id", fmt::format("monster kind {} (known to the combat code) is missing", id));
        const auto& rows = EnemyBase_ExcleData::GetArray();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto& r = rows[i];
            int row = static_cast<int>(i);
            if (r.Quality < 1 || r.Quality > 3) p.Add(row, "Quality", "grades are 1..3");
            if (r.Hp <= 0) p.Add(row, "Hp", "must be above 0");
            if (r.Def < 0 || r.Def >= 100) p.Add(row, "Def", "armour is a percentage below 100");
            // zombie-attack screens and the codex: the card's type texts and its three rating bars
            if (r.ArmorType < 1 || r.ArmorType > 2) p.Add(row, "ArmorType", "armour types are 1..2");
            if (r.Size < 1 || r.Size > 4) p.Add(row, "Size", "sizes are 1..4");
            if (r.AttShowUI.size() < 3) p.Add(row, "AttShowUI", "needs a rating for each of the card's 3 bars");
            for (std::size_t k = 0; k < r.AttShowUI.size(); ++k)
                if (r.AttShowUI[k] < 0 || r.AttShowUI[k] > 5) p.Add(row, "AttShowUI", fmt::format("element {}: ratings are 0..5", k));
            if (r.EnemySkill.size() >= 2 && r.EnemySkill[0] > 0) {
                int run = 0;
                // EnemySkill has one row per level, so the number of rows with the id is the top
                // level, each match adding 1. With 3 rows for skill 2, [2, 3] passes and [2, 4] is
                // reported.
                for (const auto& s : EnemySkill_ExcleData::GetArray()) run += s.ID == r.EnemySkill[0];
                if (run == 0) p.Add(row, "EnemySkill", fmt::format("skill {} does not exist", r.EnemySkill[0]));
                else if (r.EnemySkill[1] > run) p.Add(row, "EnemySkill", fmt::format("skill {} has {} levels", r.EnemySkill[0], run));
            }
        }
        out.push_back(std::move(p));
    }
    {
        TableProblems p("EnemySkill");
        std::set<int> ids = IdSet(EnemySkill_ExcleData::GetArray(), [](auto& r) { return r.ID; });
        for (int id : {1, 2, 3})
            if (!ids.count(id)) p.Add(-1, "ID", fmt::format("skill {} has no rows", id));
        out.push_back(std::move(p));
    }
    {
        TableProblems p("Stage");
        const auto& rows = Stage_ExcleData::GetArray();
        if (rows.size() != 100) p.AddSheet(fmt::format("needs one night per day up to the 100-day cap, has {}", rows.size()));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            Known(rows[i].StageRewardType, res, static_cast<int>(i), "StageRewardType", "resource", p);
            // zombie-attack screens: rewards are read up to the first zero id, paired by position
            const auto& types = rows[i].StageRewardType;
            if (types.size() != rows[i].StageRewardNum.size())
                p.Add(static_cast<int>(i), "StageRewardNum", "needs one amount per StageRewardType entry");
            // {1001, 5, 0, 0} passes; {1001, 0, 5} is reported, since the 5 lies behind the first
            // zero. Without a zero the search returns end, the range is empty and nothing is
            // reported.
            const auto zero = std::find(types.begin(), types.end(), 0);
            if (std::any_of(zero, types.end(), [](auto t) { return t != 0; }))
                p.Add(static_cast<int>(i), "StageRewardType", "rewards come before the zero ids");
            if (rows[i].DifficultyMod <= 0) p.Add(static_cast<int>(i), "DifficultyMod", "must be above 0");
        }
        out.push_back(std::move(p));
    }
    {
        TableProblems p("StageWave");
        const auto& rows = StageWave_ExcleData::GetArray();
        int dawn = DawnSeconds();
        std::set<int> days;
        std::set<int> bossDays;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto& w = rows[i];
            int row = static_cast<int>(i);
            days.insert(w.id);
            if (w.IsBoss) bossDays.insert(w.id);
            if (!enemies.count(w.EnemyID)) p.Add(row, "EnemyID", fmt::format("monster kind {} does not exist", w.EnemyID));
            if (w.EnemyNum < 1 || w.SpawnCount < 1) p.Add(row, "EnemyNum", "a row spawns at least one monster per batch");
            if (w.mateIDandNum.size() >= 2 && w.mateIDandNum[0] != 0 && !res.count(w.mateIDandNum[0]))
                p.Add(row, "mateIDandNum", fmt::format("resource {} does not exist", w.mateIDandNum[0]));
            // SpawnCount is a divisor in the next step, so rows already reported for it are left
            // out.
            if (w.SpawnCount >= 1 && dawn > 0) {
                // Rounds up: 10 monsters in batches of 4 give 13 / 4 = 3 batches. The first comes
                // at StartTime itself, so with start 30 and interval 20 the last comes at 30 + 2 *
                // 20 = 70 s. A dawn of 80 s allows 60, and the row is reported; a dawn of 360 s
                // allows 270.
                int batches = (w.EnemyNum + w.SpawnCount - 1) / w.SpawnCount;
                double last = w.StartTime + (batches - 1) * static_cast<double>(w.SpawnInterval);
                // The last batch must leave the defenders a quarter of the dawn to finish it.
                if (last > dawn * 0.75)
                    p.Add(row, "StartTime", fmt::format("the last batch comes at {:.0f} s, too late for a dawn of {} s", last, dawn));
            }
        }
        if (!rows.empty() && (rows[0].id != 1 || rows[0].WaveDifficulty >= 1.0f))
            p.Add(0, "WaveDifficulty", "row 0 is the guided first wave of day 1 and must be weak");
        // Days 5, 10 ... 100 need a boss, 20 nights in all. A boss on another night is allowed,
        // and a missing day 5 gives two messages.
        for (int d = 1; d <= 100; ++d) {
            if (!days.count(d)) p.Add(-1, "id", fmt::format("day {} has no waves", d));
            if (d % 5 == 0 && !bossDays.count(d)) p.Add(-1, "IsBoss", fmt::format("night {} needs a boss", d));
        }
        out.push_back(std::move(p));
    }
}

// Checks wall and tower sheets. The ids of skills and tower kinds are gathered between the blocks,
// since tower rows point at skills, at rooms and at each other.
void WallTowerRules(std::vector<TableProblems>& out) {
    std::set<int> res = Resources();
    std::set<int> rooms = IdSet(BuildBase_ExcleData::GetArray(), [](auto& r) { return r.ID; });
    {
        TableProblems p("WallBase");
        const auto& rows = WallBase_ExcleData::GetArray();
        if (rows.size() != 10) p.AddSheet(fmt::format("needs levels 1..10, has {}", rows.size()));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto& r = rows[i];
            int row = static_cast<int>(i);
            // The limit comes from table_validator.h and stands for the door in the scene; if the
            // scene gets more posts, raise it there.
            if (r.Worker < 1 || r.Worker > kDoorPostPoints)
                p.Add(row, "Worker", fmt::format("{} posts, the door has {} post points", r.Worker, kDoorPostPoints));
            if (r.Hp <= 0) p.Add(row, "Hp", "must be above 0");
            if (r.CriticalRate < 0 || r.CriticalRate > 100) p.Add(row, "CriticalRate", fmt::format("{} is no chance in 0..100", r.CriticalRate));
            PairResource(r.PutUpCost1, res, row, "PutUpCost1", p);
            PairResource(r.PutUpCost2, res, row, "PutUpCost2", p);
            PairResource(r.PutUpCost3, res, row, "PutUpCost3", p);
        }
        out.push_back(std::move(p));
    }
    std::set<int> skills = IdSet(TowerSkill_ExcleData::GetArray(), [](auto& r) { return r.ID; });
    const auto& kinds = TowerBase_ExcleData::GetArray();
    std::set<int> kindIds = IdSet(kinds, [](auto& r) { return r.ID; });
    {
        TableProblems p("TowerBase");
        // Here the position counts as well as the id, because new towers take row 0. An empty
        // sheet skips this test and is caught by the list of kinds below.
        if (!kinds.empty() && kinds[0].ID != 1101) p.Add(0, "ID", "row 0 is the kind every new tower starts as (1101)");
        for (int id : {1101, 1201, 1301, 1401, 1402, 1501, 1502, 1503, 1504})
            if (!kindIds.count(id)) p.Add(-1, "ID", fmt::format("tower kind {} (known to the combat code) is missing", id));
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            const auto& k = kinds[i];
            int row = static_cast<int>(i);
            if (k.WeaponModel < 1 || k.WeaponModel > 9) p.Add(row, "WeaponModel", "weapons are 1..9");
            Known(k.skill, skills, row, "skill", "tower skill", p);
            // Known alone would accept a column of zeros, so the kind that can advance is first
            // asked for at least one target. With AdvYes other than 1, Adv isn't looked at.
            if (k.AdvYes == 1) {
                if (std::none_of(k.Adv.begin(), k.Adv.end(), [](int a) { return a != 0; })) p.Add(row, "Adv", "an advancing kind names a kind to advance into");
                Known(k.Adv, kindIds, row, "Adv", "tower kind", p);
            }
            if (k.AdvCond0.size() >= 1 && k.AdvCond0[0] != 0 && !rooms.count(k.AdvCond0[0]))
                p.Add(row, "AdvCond0", fmt::format("room kind {} does not exist", k.AdvCond0[0]));
            PairResource(k.PutUpCost1, res, row, "PutUpCost1", p);
            PairResource(k.PutUpCost2, res, row, "PutUpCost2", p);
            PairResource(k.PutUpCost3, res, row, "PutUpCost3", p);
        }
        out.push_back(std::move(p));
    }
    {
        TableProblems p("TowerLevel");
        const auto& rows = TowerLevel_ExcleData::GetArray();
        for (const auto& k : kinds) {
            int run = 0;
            // Level rows are matched to the kind by id wherever they stand. Too few are reported,
            // more than LvMax are allowed: with LvMax 10, 9 rows fail and 12 pass.
            for (const auto& r : rows) run += r.ID == k.ID;
            if (run < k.LvMax) p.Add(-1, "ID", fmt::format("tower kind {} has {} level rows, LvMax is {}", k.ID, run, k.LvMax));
        }
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (!kindIds.count(rows[i].ID)) p.Add(static_cast<int>(i), "ID", fmt::format("tower kind {} does not exist", rows[i].ID));
            Known(rows[i].UpgradeMat, res, static_cast<int>(i), "UpgradeMat", "resource", p);
            if (rows[i].Cost < 1) p.Add(static_cast<int>(i), "Cost", "every attack uses at least one bullet");
        }
        out.push_back(std::move(p));
    }
    {
        TableProblems p("TowerSkill");
        const auto& rows = TowerSkill_ExcleData::GetArray();
        // Skills 1..13 and the scorched ground (14); the parameters each one reads.
        static constexpr std::size_t kParams[15] = {0, 1, 1, 1, 2, 1, 2, 0, 1, 2, 3, 1, 1, 3, 4};
        // Slot 0 is a filler so that a skill id indexes the array directly: 15 slots minus 1 make
        // 14 skills. A new skill needs its parameter count at the end of kParams, and the sheet's
        // row count and the id range follow from it.
        constexpr int kSkills = static_cast<int>(std::size(kParams)) - 1;
        if (static_cast<int>(rows.size()) != kSkills) p.AddSheet(fmt::format("needs skills 1..{}, has {}", kSkills, rows.size()));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            int id = rows[i].ID;
            if (id != static_cast<int>(i) + 1) p.Add(static_cast<int>(i), "ID", fmt::format("skills run 1..{} in order", kSkills));
            // The range test must stand before kParams[id], or an odd id would read outside the
            // array. Skill 10 reads 3 parameters, so two entries are reported; skill 7 reads none
            // and passes empty. More entries than needed are fine.
            if (id >= 1 && id <= kSkills && rows[i].Duration.size() < kParams[id])
                p.Add(static_cast<int>(i), "Duration", fmt::format("skill {} reads {} parameters", id, kParams[id]));
        }
        out.push_back(std::move(p));
    }
    {
        TableProblems p("TowerCond");
        const auto& rows = TowerCond_ExcleData::GetArray();
        if (static_cast<int>(rows.size()) != kTowerPlots)
            p.AddSheet(fmt::format("needs one row per tower plot ({}), has {}", kTowerPlots, rows.size()));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            Known(rows[i].UpgradeMat, res, static_cast<int>(i), "UpgradeMat", "resource", p);
            // Counts entries, zeros included, so a price with fewer materials is filled up with 0.
            if (rows[i].UpgradeMat.size() < 3) p.Add(static_cast<int>(i), "UpgradeMat", "the build screen has three price cells");
            if (rows[i].BuildCond2.size() == 2 && rows[i].BuildCond2[0] != 0 && !rooms.count(rows[i].BuildCond2[0]))
                p.Add(static_cast<int>(i), "BuildCond2", fmt::format("room kind {} does not exist", rows[i].BuildCond2[0]));
        }
        out.push_back(std::move(p));
    }
}

// Checks the hero sheets together: the list of heroes, their posts, their star rows and their
// fragments. The first pass over the heroes also finds the highest level cap, which the HeroLevel
// test at the end needs.
void HeroRules(std::vector<TableProblems>& out) {
    TableProblems p("HeroBase");
    const auto& heroes = HeroBase_ExcleData::GetArray();
    std::set<int> ids = IdSet(heroes, [](auto& r) { return r.HeroID; });
    std::vector<int> want = {1001};
    for (int i = 1003; i <= 1021; ++i) want.push_back(i);
    want.push_back(1099);
    want.push_back(1111);
    for (int id : want)
        if (!ids.count(id)) p.Add(-1, "HeroID", fmt::format("hero {} is missing", id));
    if (ids.count(1002)) p.Add(-1, "HeroID", "there is no hero 1002");
    bool lumber = false;
    // Highest MaxLevel among the growth rows of listed heroes; it stays 0 if there are none.
    int topCap = 0;
    std::set<int> rooms = IdSet(BuildBase_ExcleData::GetArray(), [](auto& r) { return r.ID; });
    for (std::size_t i = 0; i < heroes.size(); ++i) {
        const auto& h = heroes[i];
        int row = static_cast<int>(i);
        lumber = lumber || h.ShopID1 == 4;
        if (h.maxStar < 1 || h.maxStar > 5) p.Add(row, "maxStar", "stars run 1..5");
        if (h.HeroID == 1099 && h.ShopID1 != 99) p.Add(row, "ShopID1", "hero 1099 fights at the wall (99)");
        if (h.HeroID == 1111 && h.ShopID1 != 100) p.Add(row, "ShopID1", "hero 1111 is the manager (100)");
        // 99 and 100 stand for the wall and the manager and have no BuildBase row, so they must be
        // let through before the room lookup.
        if (h.ShopID1 != 99 && h.ShopID1 != 100 && !rooms.count(h.ShopID1)) p.Add(row, "ShopID1", "posts to a room kind, 99 or 100");
        int run = 0;
        for (const auto& g : HeroLevelGrowth_ExcleData::GetArray())
            if (g.Id == h.HeroID) {
                ++run;
                topCap = std::max(topCap, g.MaxLevel);
            }
        if (run != h.maxStar) p.Add(row, "maxStar", fmt::format("hero {} has {} star rows for maxStar {}", h.HeroID, run, h.maxStar));
        // AdShopRules wants 5 gifts and maxStar may not pass 5, so with a full gift sheet the
        // manager needs exactly 5 stars.
        if (h.HeroID == 1111 && h.maxStar < HeroPayGiftPurchase_ExcleData::GetArrayLenth())
            p.Add(row, "maxStar", "the manager needs a star row per commander gift");
    }
    if (!lumber) p.Add(-1, "ShopID1", "the tutorial needs a hero posted to the lumber plant (4)");
    std::set<int> res = Resources();
    for (std::size_t i = 0; i < heroes.size(); ++i)
        if (!res.count(heroes[i].HeroID))
            p.Add(static_cast<int>(i), "HeroID", fmt::format("hero {} has no fragment row in ResourceType", heroes[i].HeroID));
    {
        TableProblems g("HeroLevelGrowth");
        const auto& rows = HeroLevelGrowth_ExcleData::GetArray();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (!ids.count(rows[i].Id)) g.Add(static_cast<int>(i), "Id", fmt::format("hero {} does not exist", rows[i].Id));
        out.push_back(std::move(g));
    }
    out.push_back(std::move(p));
    TableProblems lv("HeroLevel");
    const auto& levels = HeroLevel_ExcleData::GetArray();
    // Compares the number of rows with the cap: a cap of 60 with only 50 rows is reported.
    if (static_cast<int>(levels.size()) < topCap)
        lv.AddSheet(fmt::format("needs rows up to the top level cap {}, has {}", topCap, levels.size()));
    // 21 room kinds plus the wall hero and the manager make 23. A new room kind would move this
    // number as well as the 21 in RoomRules.
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i].HeroEff.size() < 23) lv.Add(static_cast<int>(i), "HeroEff", "needs 23 entries (rooms, the wall hero, the manager)");
    out.push_back(std::move(lv));
}

void ExploreRules(std::vector<TableProblems>& out) {
    std::set<int> res = Resources();
    const auto& camps = ExploreCampLev_ExcleData::GetArray();
    {
        TableProblems p("ExploreCampLev");
        if (camps.size() != 6) p.AddSheet(fmt::format("needs one row per garage big level 0..5, has {}", camps.size()));
        out.push_back(std::move(p));
    }
    {
        TableProblems p("ExploreScene");
        const auto& scenes = ExploreScene_ExcleData::GetArray();
        // Difficulties already noted, so that one number gives one message when the ranges of two
        // camps overlap.
        std::set<int> reported;
        for (const auto& c : camps) {
            if (c.RequestExp.size() < 2) continue;
            // The camp's upper end is left out and the scene's is included: a camp with [10, 13]
            // tests 10, 11 and 12, and a scene with [5, 12] suits 12.
            for (int n = c.RequestExp[0]; n < c.RequestExp[1]; ++n) {
                int suits = 0;
                for (const auto& s : scenes) suits += s.RequestExp.size() >= 2 && s.RequestExp[0] <= n && n <= s.RequestExp[1];
                // The order of the three tests matters. insert runs only for a number with too few
                // scenes and is false if it was seen before; the size is read after it, so the
                // first five are printed and later ones only stored.
                if (suits < 3 && reported.insert(n).second && reported.size() <= 5)
                    p.Add(-1, "RequestExp", fmt::format("difficulty {} suits {} scenes; three fleets need 3", n, suits));
            }
        }
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            const auto& s = scenes[i];
            int row = static_cast<int>(i);
            Known(s.ResType1Random, res, row, "ResType1Random", "resource", p);
            Known(s.RequestMat, res, row, "RequestMat", "resource", p);
            // Kind 1 draws its resource from ResType1Random, so one non-zero id there is enough. A
            // scene without kind 1 may leave the column empty.
            bool wantsRandom = std::find(s.ResType.begin(), s.ResType.end(), 1) != s.ResType.end();
            if (wantsRandom && std::none_of(s.ResType1Random.begin(), s.ResType1Random.end(), [](int r) { return r != 0; }))
                p.Add(row, "ResType1Random", "reward kind 1 needs a resource to draw");
        }
        out.push_back(std::move(p));
    }
    {
        TableProblems p("ExploreEventType");
        for (int kind = 1; kind <= 3; ++kind)
            for (bool good : {true, false}) {
                bool found = false;
                for (const auto& e : ExploreEventType_ExcleData::GetArray()) found = found || (e.NormalEvenType == kind && e.Positive == good);
                if (!found) p.Add(-1, "NormalEvenType", fmt::format("kind {} has no {} event", kind, good ? "good" : "bad"));
            }
        out.push_back(std::move(p));
    }
}

void TaskTechRules(std::vector<TableProblems>& out) {
    std::set<int> res = Resources();
    std::set<int> rooms = IdSet(BuildBase_ExcleData::GetArray(), [](auto& r) { return r.ID; });
    std::set<int> techs = IdSet(Tech_ExcleData::GetArray(), [](auto& r) { return r.ID; });
    {
        TableProblems p("Task");
        const auto& rows = Task_ExcleData::GetArray();
        // ID is the stage here and repeats from row to row; the map holds the number of tasks per
        // stage.
        std::map<int, int> perStage;
        std::set<int> kinds;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto& t = rows[i];
            int row = static_cast<int>(i);
            ++perStage[t.ID];
            kinds.insert(t.Type);
            // What objID points at depends on the task's type: a room for 1 and 2, a resource for
            // 4, a technology for 6. For other types it isn't looked up, so a new type with a
            // reference needs its own line here.
            if ((t.Type == 1 || t.Type == 2) && !rooms.count(t.objID)) p.Add(row, "objID", fmt::format("room kind {} does not exist", t.objID));
            if (t.Type == 4 && !res.count(t.objID)) p.Add(row, "objID", fmt::format("resource {} does not exist", t.objID));
            if (t.Type == 6 && !techs.count(t.objID)) p.Add(row, "objID", fmt::format("technology {} does not exist", t.objID));
            Known(t.RewardID, res, row, "RewardID", "resource", p);
        }
        if (perStage.size() < 10) p.AddSheet(fmt::format("needs at least 10 stages, has {}", perStage.size()));
        for (auto [stage, n] : perStage)
            if (n < 3 || n > 6) p.Add(-1, "ID", fmt::format("stage {} has {} tasks, needs 3..6", stage, n));
        // Kinds 1..15 must each be used by a task here and be described in TaskType below; a new
        // kind raises both loops.
        for (int k = 1; k <= 15; ++k)
            if (!kinds.count(k)) p.Add(-1, "Type", fmt::format("task kind {} is never used", k));
        out.push_back(std::move(p));
        TableProblems s("TaskStage");
        std::set<int> stages = IdSet(TaskStage_ExcleData::GetArray(), [](auto& r) { return r.ID; });
        for (auto [stage, n] : perStage)
            if (!stages.count(stage)) s.Add(-1, "ID", fmt::format("stage {} has no chest row", stage));
        for (std::size_t i = 0; i < TaskStage_ExcleData::GetArray().size(); ++i)
            Known(TaskStage_ExcleData::GetArray()[i].RewardID, res, static_cast<int>(i), "RewardID", "resource", s);
        out.push_back(std::move(s));
        TableProblems tt("TaskType");
        std::set<int> types = IdSet(TaskType_ExcleData::GetArray(), [](auto& r) { return r.id; });
        for (int k = 1; k <= 15; ++k)
            if (!types.count(k)) tt.Add(-1, "id", fmt::format("task kind {} has no description", k));
        out.push_back(std::move(tt));
    }
    {
        TableProblems p("Tech");
        const auto& rows = Tech_ExcleData::GetArray();
        if (rows.size() < 30) p.AddSheet(fmt::format("needs at least 30 technologies, has {}", rows.size()));
        // Static, so the set is built once. It covers 1..21 and 101..106; a buff kind outside it
        // is reported until it is added here.
        static const std::set<int> kBuffKinds = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                                                 101, 102, 103, 104, 105, 106};
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto& t = rows[i];
            int row = static_cast<int>(i);
            // Four technologies are bought with books and carry the book as a negative price: 9
            // needs -1, 16 needs -2, 25 needs -3 and 30 needs -4. For others book is 0 and a
            // negative price is reported.
            int book = t.ID == 9 ? -1 : t.ID == 16 ? -2 : t.ID == 25 ? -3 : t.ID == 30 ? -4 : 0;
            for (int c : t.UpgradeCost) {
                if (book != 0 && c != book) p.Add(row, "UpgradeCost", fmt::format("technology {} is paid with book {}", t.ID, -book));
                if (book == 0 && c < 0) p.Add(row, "UpgradeCost", "only the four purchase nodes use book prices");
                if (book != 0 && c != book) break;
            }
            // A prerequisite with a strictly lower id can't lead back to its own technology, so
            // the chain can't form a loop: 12 may ask for 9, but not for 12 or 15.
            for (int id : t.CondUnlockID)
                if (id != 0 && id >= t.ID) p.Add(row, "CondUnlockID", fmt::format("prerequisite {} is not a lower id", id));
            if (!kBuffKinds.count(t.BoundID)) p.Add(row, "BoundID", fmt::format("{} is no buff kind", t.BoundID));
        }
        out.push_back(std::move(p));
    }
}

void AdShopRules(std::vector<TableProblems>& out) {
    std::set<int> res = Resources();
    auto exactly = [&](std::string_view sheet, int have, int want) {
        TableProblems p{std::string(sheet)};
        if (have != want) p.AddSheet(fmt::format("needs {} rows, has {}", want, have));
        out.push_back(std::move(p));
    };
    exactly("ADConstIncreaseEvent", ADConstIncreaseEvent_ExcleData::GetArrayLenth(), 1);
    exactly("StoreConst", StoreConst_ExcleData::GetArrayLenth(), 1);
    exactly("StoreGift", StoreGift_ExcleData::GetArrayLenth(), 3);
    exactly("DiamondsPurchase", DiamondsPurchase_ExcleData::GetArrayLenth(), 5);
    exactly("StoreHeroExp", StoreHeroExp_ExcleData::GetArrayLenth(), 3);
    exactly("storeTech", storeTech_ExcleData::GetArrayLenth(), 3);
    TableProblems p("HeroPayGiftPurchase");
    const auto& gifts = HeroPayGiftPurchase_ExcleData::GetArray();
    if (gifts.size() != 5) p.AddSheet(fmt::format("needs 5 commander gifts, has {}", gifts.size()));
    for (std::size_t i = 0; i < gifts.size(); ++i) {
        // The empty test stands first so that giftId[0] is read only when it exists. The manager's
        // id must also be a resource, which the next line looks up.
        if (gifts[i].giftId.empty() || gifts[i].giftId[0] != 1111) p.Add(static_cast<int>(i), "giftId", "entry 0 is the manager hero 1111");
        Known(gifts[i].giftId, res, static_cast<int>(i), "giftId", "resource", p);
    }
    out.push_back(std::move(p));
    // A second entry for the sheet: exactly has judged its row count, this one judges the gift
    // ids.
    TableProblems g("StoreGift");
    for (std::size_t i = 0; i < StoreGift_ExcleData::GetArray().size(); ++i)
        Known(StoreGift_ExcleData::GetArray()[i].giftId, res, static_cast<int>(i), "giftId", "resource", g);
    out.push_back(std::move(g));
    TableProblems c("StoreConst");
    // Row 0 is read only if there is one; a missing row has been reported by exactly above.
    if (StoreConst_ExcleData::GetArrayLenth() > 0)
        Known(StoreConst_ExcleData::GetDataByIndex(0).NoAdsRewardId, res, 0, "NoAdsRewardId", "resource", c);
    out.push_back(std::move(c));
}

}  // namespace

void DefenceRules(std::vector<TableProblems>& out) {
    NightRules(out);
    WallTowerRules(out);
}

// The four groups fetch their own id sets and share only out, so one can be moved or run alone.
void ProgressionRules(std::vector<TableProblems>& out) {
    HeroRules(out);
    ExploreRules(out);
    TaskTechRules(out);
    AdShopRules(out);
}

}  // namespace game::validator_rules
