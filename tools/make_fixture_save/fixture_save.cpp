#include "tools/make_fixture_save/fixture_save.h"

#include <algorithm>
#include <fmt/format.h>
#include <map>
#include <set>

#include "engine/platform/clock.h"
#include "engine/serial/atomic_file.h"
#include "engine/serial/save_container.h"
#include "game/state/small_plot_unlock.h"
#include "game/config/config_tables.h"
#include "game/config/room_rules.h"
#include "game/config/tables.h"
#include "game/state/game_data_mgr.h"
#include "game/state/state_clock.h"
#include "game/state/state_random.h"
#include "game/state/state_tables.h"

namespace tools::fixture {

using namespace game;

namespace {

constexpr unsigned kFixtureSeed = 20260105u;

// The plots of a land in the order they open: the door plots 1 then 2, else the land's order.
std::vector<int> PlotOrder(int land) {
    if (land == 1) return {1, 2};
    const auto order = SmallPlotUnlock::GetSmallPlotUnlockOrder(land);
    return {order.begin(), order.end()};
}

// The room a plot opens with: the LandAssart row of the plot (its position in the land's run).
int DefaultRoomOfPlot(int land, int plot) {
    int seen = 0;
    for (const auto& row : LandAssart_ExcleData::GetArray())
        if (row.ID == land && ++seen == plot) return row.UnlockRoomID;
    return 0;
}

// Opens lands in the order the game offers them: each time the first land that may be unlocked.
std::vector<int> OpenLands(GameDataMgr& mgr, SceneData& s, int wanted) {
    std::vector<int> open;
    for (int land = 1; land <= kLandCount; ++land)
        if (s.buildLayoutUnlock[static_cast<std::size_t>(land - 1)] == RoomTabState::RS_unlock) open.push_back(land);
    while (static_cast<int>(open.size()) < wanted) {
        int next = 0;
        for (int land = 1; land <= kLandCount && !next; ++land)
            if (s.buildLayoutUnlock[static_cast<std::size_t>(land - 1)] == RoomTabState::RS_waitUnlock) next = land;
        if (!next) break;
        if (const StateLandLayoutRow* row = StateTables::LandLayout(next))
            s.liveDay = std::max(s.liveDay, row->unlockLiveDay);
        mgr.UnlockLandLayout(next);
        open.push_back(next);
    }
    return open;
}

struct Built {
    RoomLayout slot;
    int kind;
};

// Builds rooms plot by plot. A cleared plot gets its own room. On a plot that opened empty the
// player builds the plot's own room the first time that kind may stand (so the opening's canteen
// on 3-3 stands, and the canteen's hero has a room to work in), else a dormitory while the cap
// allows: the shelter is always short of beds. A kind at its cap leaves the plot empty.
// With `dorms` set the player also keeps the dormitories at their share of the rooms as the
// shelter grows (beds bring the survivors who staff the rest): a plot whose kind no owned hero
// works in becomes a dormitory while the dormitories lag behind that share.
std::vector<Built> BuildRooms(GameDataMgr& mgr, SceneData& s, const std::vector<int>& lands, const FixtureShape& shape) {
    std::vector<Built> built;
    std::map<int, int> perKind;
    int started = 0;
    const int otherLands = static_cast<int>(lands.size()) - 1;
    auto capAllows = [&](int kind) {
        return kind > 0 && perKind[kind] < room_rules::BuildCap(BuildBase_ExcleData::GetDataByID(kind), otherLands);
    };
    std::set<int> heroKinds;
    const auto& heroes = HeroBase_ExcleData::GetArray();
    for (int h = 0; h < shape.heroes && h < static_cast<int>(heroes.size()); ++h)
        heroKinds.insert(heroes[static_cast<std::size_t>(h)].ShopID1);
    for (int land : lands) {
        for (int plot : PlotOrder(land)) {
            if (static_cast<int>(built.size()) + started >= shape.rooms + shape.underConst) break;
            const auto slot = static_cast<RoomLayout>(land * 10 + plot);
            BuildingSave* b = mgr.GetRoomTabSave(slot);
            if (!b) continue;
            int kind = DefaultRoomOfPlot(land, plot);
            if (!shape.chosenRooms.empty()) {
                auto it = std::find_if(shape.chosenRooms.begin(), shape.chosenRooms.end(),
                                       [&](const auto& c) { return c.first == land * 10 + plot; });
                if (it == shape.chosenRooms.end()) continue;
                kind = it->second;
                mgr.ConstructionRoom(slot, kind);
                ++perKind[kind];
                if (std::find(s.unlockRoomId.begin(), s.unlockRoomId.end(), static_cast<RoomType>(kind)) == s.unlockRoomId.end())
                    s.unlockRoomId.push_back(static_cast<RoomType>(kind));
                mgr.unlockRoom(slot);
                built.push_back({slot, kind});
                continue;
            }
            const int dorm = static_cast<int>(RoomType::dorm);
            const bool behindShare = shape.dorms > 0 && static_cast<int>(built.size()) < shape.rooms &&
                                     perKind[dorm] * shape.rooms < shape.dorms * static_cast<int>(built.size() + 1);
            const bool ownKindStands = perKind[kind] > 0 || !capAllows(kind) || (behindShare && !heroKinds.count(kind));
            const bool wantsDorm = shape.dorms > 0 ? perKind[dorm] < shape.dorms : b->tabState == RoomTabState::RS_waitUnlock;
            if (land != 1 && wantsDorm && ownKindStands && capAllows(dorm)) kind = dorm;
            if (!capAllows(kind)) continue;
            mgr.ConstructionRoom(slot, kind);
            ++perKind[kind];
            if (std::find(s.unlockRoomId.begin(), s.unlockRoomId.end(), static_cast<RoomType>(kind)) == s.unlockRoomId.end())
                s.unlockRoomId.push_back(static_cast<RoomType>(kind));
            const auto& row = BuildBase_ExcleData::GetDataByID(kind);
            if (row.BuildType >= 1 && row.BuildType <= 3) {
                auto& rec = s.buildTypeRecordUnlockOrder[static_cast<std::size_t>(row.BuildType - 1)];
                rec = std::max(rec, row.BuildUnlock);
            }
            // The other door plot opens when one starts building.
            if (land == 1) {
                BuildingSave* other = mgr.GetRoomTabSave(static_cast<RoomLayout>(plot == 1 ? 12 : 11));
                if (other && other->tabState == RoomTabState::RS_lock) other->tabState = RoomTabState::RS_waitUnlock;
            }
            if (static_cast<int>(built.size()) < shape.rooms) {
                mgr.unlockRoom(slot);
                built.push_back({slot, kind});
            } else {
                ++started;
            }
        }
        // Every opened land keeps one plot to clear next.
        if (land == 1) continue;
        bool pending = false;
        for (int plot : PlotOrder(land))
            pending = pending || mgr.GetRoomTabSave(static_cast<RoomLayout>(land * 10 + plot))->tabState ==
                                     RoomTabState::RS_pendingUnlock;
        for (int plot : PlotOrder(land)) {
            BuildingSave* b = mgr.GetRoomTabSave(static_cast<RoomLayout>(land * 10 + plot));
            if (!pending && b->tabState == RoomTabState::RS_lock) {
                b->tabState = RoomTabState::RS_pendingUnlock;
                pending = true;
            }
        }
    }
    return built;
}

// Room levels cycle through 1..maxRoomLevel (level = 5 x big + small), never above the kind's
// maximum; workstations, beds and cars follow the level as the rooms count them.
void SetRoomLevels(GameDataMgr& mgr, const std::vector<Built>& built, const FixtureShape& shape) {
    for (std::size_t i = 0; i < built.size(); ++i) {
        RoomSave& room = *mgr.GetRoomTabSave(built[i].slot)->curRoom;
        const auto& row = BuildBase_ExcleData::GetDataByID(built[i].kind);
        int level = 1 + static_cast<int>(i * 7) % std::max(1, shape.maxRoomLevel);
        if (built[i].kind == static_cast<int>(RoomType::dorm)) level = std::max(level, shape.minDormLevel);
        if (built[i].kind == static_cast<int>(RoomType::weapon) && shape.armouryLevel > 0) level = shape.armouryLevel;
        level = std::min<int>(level, std::max(1, row.maxLevel));
        room.level_big = level / 5;
        room.level_small = level % 5;
        room.curWorkstation = room_rules::WorkstationCount(row, room.level_big);
        if (built[i].kind == static_cast<int>(RoomType::explore)) room.curWorkstation = std::min(room.curWorkstation, 3);
        if (built[i].kind == static_cast<int>(RoomType::medical_room))
            room.bedNum_medicalRoom = room_rules::MedicalBeds(row, room.level_big);
        if (built[i].kind == static_cast<int>(RoomType::bar)) room.Wine = shape.barStock;
        // What the upgrades to this level cost, as a demolition would refund it.
        room.recordUpgradeCostDic.clear();
        for (int p = 0; p < room_rules::LevelPosition(room.level_big, room.level_small); ++p) {
            const auto& step = BuildLevel_ExcleData::GetDataBySameID(built[i].kind, p);
            for (std::size_t k = 0; k < step.UpgradeMat.size() && k < step.UpMatCount.size(); ++k)
                if (step.UpgradeMat[k] > 0) room.recordUpgradeCostDic[step.UpgradeMat[k]] += step.UpMatCount[k];
        }
    }
}

void AddTowersAndWall(SceneData& s, const FixtureShape& shape) {
    const auto& kinds = TowerBase_ExcleData::GetArray();
    for (int t = 0; t < shape.towers && !kinds.empty(); ++t) {
        const auto& kind = kinds[static_cast<std::size_t>(t) % kinds.size()];
        auto tower = std::make_unique<TowerSave>(t, kind.ID);
        tower->level = std::min(1 + (t * 3) % std::max(1, shape.maxTowerLevel), std::max(1, kind.LvMax));
        tower->curHP = StateTables::TowerHp(kind.ID, tower->level - 1).value_or(tower->curHP);
        s.towersSave.push_back(std::move(tower));
    }
    s.cityWallSave = CityWallSave(shape.wallLevel);
}

// Survivors: tower and wall crews first, then the workers of the production rooms up to their
// workstations, the rest without a job. Beds go round the dormitories while they last (with
// kEveryBed there is one survivor for each, as the newcomers fill a shelter's free beds).
void AddSurvivors(GameDataMgr& mgr, SceneData& s, const std::vector<Built>& built, const FixtureShape& shape) {
    std::vector<RoomLayout> beds;
    std::vector<std::pair<RoomLayout, int>> jobs;  // one entry per workstation
    for (const Built& b : built) {
        const RoomSave& room = *mgr.GetRoomTabSave(b.slot)->curRoom;
        if (b.kind == static_cast<int>(RoomType::dorm)) {
            for (int k = 0; k < room.curWorkstation * 2; ++k) beds.push_back(b.slot);
        } else if (b.kind != static_cast<int>(RoomType::explore)) {
            for (int k = 0; k < room.curWorkstation; ++k) jobs.emplace_back(b.slot, b.kind);
        }
    }
    const int wallCrew = WallBase_ExcleData::GetDataByID(shape.wallLevel).Worker;
    const auto& max = StateTables::EmployeeMax();
    std::size_t nextJob = 0;
    const int survivors = shape.survivors == FixtureShape::kEveryBed ? static_cast<int>(beds.size()) : shape.survivors;
    for (int i = 0; i < survivors; ++i) {
        const RoomLayout bed = static_cast<std::size_t>(i) < beds.size() ? beds[static_cast<std::size_t>(i)] : RoomLayout::RL_DOOR;
        auto r = std::make_unique<RoleSave>(fmt::format("Survivor {:03}", i + 1), 101 + i % 3, bed);
        if (i < static_cast<int>(s.towersSave.size())) {
            r->jobId = 99;
            r->towerIndex = i;
        } else if (i < static_cast<int>(s.towersSave.size()) + wallCrew) {
            r->jobId = 99;
            r->wallIndex = i - static_cast<int>(s.towersSave.size());
        } else if (nextJob < jobs.size()) {
            const auto [slot, kind] = jobs[nextJob++];
            r->jobId = kind;
            r->work_Layout = slot;
            ++mgr.GetRoomTabSave(slot)->curRoom->curWorker;
        }
        // Needs spread between 40 % and 100 %; a few survivors injured or tired.
        const float share = 0.4f + 0.6f * static_cast<float>((i * 37) % 100) / 100.0f;
        r->roleAtts._HungerValue = static_cast<float>(max.HungerMaxValue) * share;
        r->roleAtts._StaminaValue = static_cast<float>(max.StaminaMaxValue) * (1.4f - share);
        r->roleAtts._HydrationValue = static_cast<float>(max.HydrationMaxValue) * share;
        if (shape.hungerShare >= 0) r->roleAtts._HungerValue = static_cast<float>(max.HungerMaxValue) * shape.hungerShare;
        if (i == shape.hungrySurvivor) r->roleAtts._HungerValue = static_cast<float>(max.HungerMaxValue) * 0.15f;
        if (shape.fed) {
            r->roleAtts._HungerValue = static_cast<float>(max.HungerMaxValue);
            r->roleAtts._StaminaValue = static_cast<float>(max.StaminaMaxValue);
            r->roleAtts._HydrationValue = static_cast<float>(max.HydrationMaxValue);
        }
        r->roleAtts.injured = !shape.fed && i % 13 == 5;
        r->roleAtts.exhausted = !shape.fed && i % 17 == 3;
        mgr.AddRoleToSave(std::move(r));
    }
}

void FillProgress(GameData& g, SceneData& s, const std::vector<Built>& built, const std::vector<int>& lands,
                  const FixtureShape& shape) {
    g.guideStep = GuideStep::guideOver;
    for (auto& [step, done] : g.guideStepTriggerDic) done = static_cast<int>(step) < 100 + shape.liveDay / 4;
    g.systemUnlock = {shape.liveDay >= 5, shape.liveDay >= 10, shape.liveDay >= 20};
    auto has = [&](RoomType kind) {
        return std::any_of(built.begin(), built.end(), [&](const Built& b) { return b.kind == static_cast<int>(kind); });
    };
    g.healthBarUnlocked = has(RoomType::medical_room) || lands.size() >= 4;
    g.waterResourceAttrUnlock = has(RoomType::boil_water);
    const auto& heroes = HeroBase_ExcleData::GetArray();
    for (int h = 0; h < shape.heroes && h < static_cast<int>(heroes.size()); ++h) {
        HeroSave hero(heroes[static_cast<std::size_t>(h)].HeroID);
        hero.heroLevel = 1 + h % 5;
        hero.heroStar = 1 + h % 3;
        g.heroSaveDic.emplace(hero.heroId, hero);
    }
    for (auto& [id, value] : s.resType)
        value += static_cast<float>(shape.resourceScale * (1 + (static_cast<int>(id) * 7) % 10) / 10);
    for (auto& [id, value] : g.resType)
        if (id == ResType::Diamond || id == ResType::HeroExp) value += shape.resourceScale / 10;
    if (shape.stocksWithinCaps) {
        // The armouries stop making bullets at their level's cap, so a played stock stays under
        // the best one's; no other chapter stock has a cap.
        int cap = 0;
        for (const Built& b : built)
            if (b.kind == static_cast<int>(RoomType::weapon)) {
                const RoomSave& r = *s.roomTabSave.at(b.slot).curRoom;
                const auto& row = BuildLevel_ExcleData::GetDataBySameID(r.RoomId, room_rules::LevelPosition(r.level_big, r.level_small));
                cap = std::max(cap, static_cast<int>(row.MAX));
            }
        s.resType[ResType::Bullet] = std::min(s.resType[ResType::Bullet], static_cast<float>(cap));
    }
    s.minionKillCount = 40 * (shape.liveDay - 1);
    s.bossKillCount = (shape.liveDay - 1) / 5;
    s.baseLevelSaveData.level_big = static_cast<std::int16_t>(std::min(4, shape.liveDay / 10));
    s.technologySaveData = TechnologySaveData(shape.liveDay / 8, shape.liveDay * 3);
}

// The producing rooms' day: bullets a little under the weapon room's cap, and the garage with car
// 0 back and waiting for its reward (two crew still on board) and car 1 on its way home.
void SetUpProduceDay(GameDataMgr& mgr, SceneData& s) {
    if (BuildingSave* w = mgr.GetRoomTabSave(RoomLayout::RL_2_4); w && w->curRoom) {
        const RoomSave& r = *w->curRoom;
        const auto& row = BuildLevel_ExcleData::GetDataBySameID(r.RoomId, r.level_small + 5 * r.level_big - 1);
        s.resType[ResType::Bullet] = static_cast<float>(std::max(0, row.MAX - 12));
    }
    BuildingSave* g = mgr.GetRoomTabSave(RoomLayout::RL_1_2);
    if (!g || !g->curRoom) return;
    RoomSave& garage = *g->curRoom;
    garage.level_big = std::max(garage.level_big, 1);
    garage.exploreState = {4, 2, 0};
    garage.exploreHasUnclaimedAward = {true, false, false};
    int crew = 0;
    for (auto& r : s.AllRoleSavce) {
        if (!r || r->jobId != 0 || r->towerIndex >= 0 || r->wallIndex >= 0 || crew >= 4) continue;
        r->exploreCarIndex = crew < 2 ? 0 : 1;
        r->exploreIng = true;
        ++crew;
    }
    s.exploreSaveData.isUnlockExploreSystem = true;
    auto fleet = std::make_unique<ExploreCarFleetSaveData>();
    fleet->state = 4;  // returning
    fleet->carFeetIndex = 1;
    fleet->peopleCount = 2;
    fleet->backTime = 90.f;
    fleet->totalBackTime = 90.f;
    s.exploreSaveData.carFleetSaveList.push_back(std::move(fleet));
}

// The fixed inputs every fixture is made from; returns the seams to their defaults afterwards.
class FixedInputs {
public:
    explicit FixedInputs(int offlineMinutes) {
        const auto when = engine::platform::DateTime::FromUnix(
            engine::platform::kSimulatedStartUnixMicros - std::int64_t{offlineMinutes} * 60 * kMicrosPerSecond, 0);
        StateClock::source() = [when] { return when; };
        StateRandom::intRange() = nullptr;
        StateRandom::floatRange() = nullptr;
        StateRandom::Seed(kFixtureSeed);
    }
    ~FixedInputs() {
        StateClock::source() = nullptr;
        GameDataMgr::DestroyInstance();
    }
    FixedInputs(const FixedInputs&) = delete;
    FixedInputs& operator=(const FixedInputs&) = delete;
};

}  // namespace

FixtureShape ShapeOf(FixtureKind kind) {
    switch (kind) {
        case FixtureKind::NewGame: return {};
        case FixtureKind::MidGame:
            // Survivors come only for beds: the dormitories stand at their cap for the open lands
            // and every bed they give is taken.
            return {.openLands = 4, .rooms = 9, .underConst = 1, .maxRoomLevel = 9, .survivors = FixtureShape::kEveryBed,
                    .towers = 1, .maxTowerLevel = 3, .wallLevel = 3, .heroes = 2, .liveDay = 6, .resourceScale = 400,
                    .offlineMinutes = 90, .chosenRooms = {}, .hungrySurvivor = -1, .dorms = FixtureShape::kDormCap};
        case FixtureKind::SurvivorsDay:
            // A small shelter for the survivors' day: canteen, two dorms, lumber yard, boiled
            // water and a medical room; 8 survivors, the sixth injured, the eighth hungry.
            return {.openLands = 3, .rooms = 6, .maxRoomLevel = 15, .survivors = 8, .wallLevel = 1, .liveDay = 3,
                    .resourceScale = 400, .offlineMinutes = 0, .chosenRooms = {{21, 1}, {22, 2}, {23, 2}, {24, 9}, {25, 3}, {31, 4}},
                    .hungrySurvivor = 7};
        case FixtureKind::ProduceDay:
            // The producing rooms: the garage on the door plot, a canteen and two dorms, weapon
            // room, farm, vegetable room, livestock and lumber; 14 survivors.
            return {.openLands = 3, .rooms = 9, .maxRoomLevel = 7, .survivors = 14, .wallLevel = 1, .liveDay = 3,
                    .resourceScale = 400, .offlineMinutes = 0,
                    .chosenRooms = {{12, 21}, {21, 1}, {22, 2}, {23, 2}, {24, 20}, {25, 10}, {31, 14}, {32, 12}, {33, 4}},
                    .hungrySurvivor = -1};
        case FixtureKind::TowersDay:
            // The towers' day: the mid game a few days on (the tower guide has fired), one
            // sentry gun on the first plot, the second plot waiting for the armoury at level 11
            // (its third big level) it asks for, materials for a build. The shelter is the mid
            // game's: dormitories at their cap and a survivor in every bed, enough for the gun's
            // crew and the wall's posts.
            return {.openLands = 4, .rooms = 9, .underConst = 1, .maxRoomLevel = 9, .survivors = FixtureShape::kEveryBed,
                    .towers = 1, .maxTowerLevel = 1, .wallLevel = 3, .heroes = 2, .liveDay = 8, .resourceScale = 4000,
                    .offlineMinutes = 0, .chosenRooms = {}, .hungrySurvivor = -1, .dorms = FixtureShape::kDormCap,
                    .armouryLevel = 11, .stocksWithinCaps = true};
        case FixtureKind::WallCrew:
            // The wall's first crew: canteen, two dorms, boiled water and a medical room; three fed
            // survivors with beds on wall posts 0 … 2, an hour before midnight.
            return {.openLands = 2, .rooms = 5, .maxRoomLevel = 15, .survivors = 3, .wallLevel = 1, .liveDay = 1,
                    .resourceScale = 400, .offlineMinutes = 0, .chosenRooms = {{21, 1}, {22, 2}, {23, 2}, {24, 9}, {25, 3}},
                    .hungrySurvivor = -1, .fed = true, .startHour = 23};
        case FixtureKind::ServiceRooms:
            // The rooms that serve needs: canteen, two dorms, boiled water, medical room and bar;
            // 8 survivors whose hunger runs out near noon, the sixth injured; six glasses at the bar.
            return {.openLands = 3, .rooms = 6, .maxRoomLevel = 15, .survivors = 8, .wallLevel = 1, .liveDay = 3,
                    .resourceScale = 400, .offlineMinutes = 0, .chosenRooms = {{21, 1}, {22, 2}, {23, 2}, {24, 9}, {25, 3}, {31, 6}},
                    .hungrySurvivor = -1, .hungerShare = 0.17f, .barStock = 6};
        case FixtureKind::HeroesDay:
            // The survivors' day shelter plus a farm on slot 32, for the hero screens: heroes
            // unlocked, none owned, the silver chest's last free draw a day ago.
            return {.openLands = 3, .rooms = 7, .maxRoomLevel = 15, .survivors = 8, .wallLevel = 1, .liveDay = 3,
                    .resourceScale = 400, .offlineMinutes = 0,
                    .chosenRooms = {{21, 1}, {22, 2}, {23, 2}, {24, 9}, {25, 3}, {31, 4}, {32, 10}}, .hungrySurvivor = -1};
        case FixtureKind::BroadcastDay:
            // The survivors' day shelter plus a broadcast room on slot 32, a third dorm on 33 and one more
            // survivors, with beds to spare: its recruiting cycles bring newcomers in.
            return {.openLands = 3, .rooms = 8, .maxRoomLevel = 15, .survivors = 9, .wallLevel = 1, .liveDay = 3,
                    .resourceScale = 400, .offlineMinutes = 0,
                    .chosenRooms = {{21, 1}, {22, 2}, {23, 2}, {24, 9}, {25, 3}, {31, 4}, {32, 13}, {33, 2}}, .hungrySurvivor = -1};
        case FixtureKind::LateGame:
            // Survivors come only for beds, so a late shelter holds as many as its dormitories
            // sleep: twelve of five bunks (the cap with every land open), 120 beds, all taken. The
            // armoury is at its top level, as the nights of day 40 and more ask, and the bullets
            // stand at its cap.
            return {.openLands = 7, .rooms = 25, .underConst = 1, .maxRoomLevel = 25, .survivors = 120, .towers = 4,
                    .maxTowerLevel = 10, .wallLevel = 7, .heroes = 8, .liveDay = 42, .resourceScale = 5000,
                    .offlineMinutes = 600, .chosenRooms = {}, .hungrySurvivor = -1, .dorms = 12, .minDormLevel = 20,
                    .armouryLevel = 25, .stocksWithinCaps = true};
    }
    return {};
}

std::optional<FixtureKind> ParseFixtureKind(std::string_view name) {
    if (name == "new") return FixtureKind::NewGame;
    if (name == "mid") return FixtureKind::MidGame;
    if (name == "late") return FixtureKind::LateGame;
    if (name == "survivors") return FixtureKind::SurvivorsDay;
    if (name == "produce") return FixtureKind::ProduceDay;
    if (name == "towers") return FixtureKind::TowersDay;
    if (name == "wall") return FixtureKind::WallCrew;
    if (name == "service") return FixtureKind::ServiceRooms;
    if (name == "heroes") return FixtureKind::HeroesDay;
    if (name == "broadcast") return FixtureKind::BroadcastDay;
    return std::nullopt;
}

std::string_view FixtureFileName(FixtureKind kind) {
    switch (kind) {
        case FixtureKind::NewGame: return "new_game.data";
        case FixtureKind::MidGame: return "mid_game.data";
        case FixtureKind::LateGame: return "late_game.data";
        case FixtureKind::SurvivorsDay: return "survivors_day.data";
        case FixtureKind::ProduceDay: return "produce_day.data";
        case FixtureKind::TowersDay: return "towers_day.data";
        case FixtureKind::WallCrew: return "wall_crew.data";
        case FixtureKind::ServiceRooms: return "service_rooms.data";
        case FixtureKind::HeroesDay: return "heroes_day.data";
        case FixtureKind::BroadcastDay: return "broadcast_day.data";
    }
    return "";
}

void UseTables(const std::filesystem::path& tablesDir) {
    StateTables::ReadSheetsFrom(ConfigTables::DirectorySource(tablesDir));
}

std::unique_ptr<GameData> MakeFixtureGame(FixtureKind kind) {
    FixtureShape shape = ShapeOf(kind);
    FixedInputs inputs(shape.offlineMinutes);
    GameDataMgr::DestroyInstance();
    GameDataMgr& mgr = *GameDataMgr::Ins();
    mgr.data = std::make_unique<GameData>();
    mgr.data->Init();
    if (kind != FixtureKind::NewGame) {
        SceneData& s = *mgr.GetCurSceneData(-1);
        const std::vector<int> lands = OpenLands(mgr, s, shape.openLands);
        if (shape.dorms == FixtureShape::kDormCap)
            shape.dorms = room_rules::BuildCap(BuildBase_ExcleData::GetDataByID(static_cast<int>(RoomType::dorm)),
                                               static_cast<int>(lands.size()) - 1);
        const std::vector<Built> built = BuildRooms(mgr, s, lands, shape);
        SetRoomLevels(mgr, built, shape);
        AddTowersAndWall(s, shape);
        AddSurvivors(mgr, s, built, shape);
        s.liveDay = std::max(s.liveDay, shape.liveDay);
        FillProgress(*mgr.data, s, built, lands, shape);
        if (kind == FixtureKind::ProduceDay) SetUpProduceDay(mgr, s);
        if (kind == FixtureKind::HeroesDay) {
            GameData& g = *mgr.data;
            g.systemUnlock[static_cast<std::size_t>(SystemUnlockType::Hero)] = true;
            g.storeSave.seniorGiftCount = 0;
            g.storeSave.lastSeniorGiftTime = DateTime::FromFields(2026, 1, 4, 0, 0, 0);
        }
        if (shape.startHour >= 0) SetTimeOfDay(*mgr.data, static_cast<float>(shape.startHour));
    }
    return std::move(mgr.data);
}

void SetTimeOfDay(GameData& game, float hours) {
    auto it = game.sceneDataDic.find(game.curSceneID);
    if (it == game.sceneDataDic.end() || !it->second) return;
    const auto& gc = StateTables::GameConst();
    const float rate = 86400.0f / (static_cast<float>(gc.WholeDayMins) * 60.0f);
    it->second->dayOrNightTime = hours * 3600.0f / rate;
}

void SetLiveDay(GameData& game, int liveDay) {
    auto it = game.sceneDataDic.find(game.curSceneID);
    if (it != game.sceneDataDic.end() && it->second) it->second->liveDay = liveDay;
}

bool SetParched(GameData& game, int survivor, float secondsLeft) {
    auto it = game.sceneDataDic.find(game.curSceneID);
    if (it == game.sceneDataDic.end() || !it->second) return false;
    auto& roles = it->second->AllRoleSavce;
    if (survivor < 0 || survivor >= static_cast<int>(roles.size()) || !roles[static_cast<std::size_t>(survivor)]) return false;
    // The second stage of thirst counts from the first's start: the two durations of the table.
    // (Thirst, not hunger: the walk to a drink does not stop its count, the walk to a meal would.)
    const auto& debuffs = EmployeeDebuff_ExcleData::GetArray();
    const float deadAfter = debuffs.size() > 3 ? static_cast<float>(debuffs[2].Duration + debuffs[3].Duration) : 0.f;
    RoleAtts& a = roles[static_cast<std::size_t>(survivor)]->roleAtts;
    a._HydrationValue = 0;
    a.dehydrated1 = a.dehydrated2 = true;
    a.dehydratedTime = std::max(0.f, deadAfter - secondsLeft);
    return true;
}

bool WriteGame(const GameData& game, const std::filesystem::path& file, std::string* error) {
    const auto bytes = engine::serial::SaveRecordToBytes(game);
    const auto status = engine::serial::WriteFileAtomically(file, bytes);
    if (!status && error) *error = status.message;
    return static_cast<bool>(status);
}

std::vector<std::uint8_t> MakeFixtureBytes(FixtureKind kind) {
    return engine::serial::SaveRecordToBytes(*MakeFixtureGame(kind));
}

bool WriteFixture(FixtureKind kind, const std::filesystem::path& file, std::string* error, int chapter) {
    auto game = MakeFixtureGame(kind);
    if (chapter != game->curSceneID) {
        // The same chapter state once more under the other chapter's id, which becomes current.
        game->sceneDataDic[chapter] = std::move(MakeFixtureGame(kind)->sceneDataDic.at(game->curSceneID));
        game->curSceneID = chapter;
    }
    return WriteGame(*game, file, error);
}

}  // namespace tools::fixture
