// Worker counts and the staffing buttons: the cap from the dormitories, hiring with its tips,
// the garage's silent night refusal, the livestock guide, expedition crews and tower crews.
#include <gtest/gtest.h>

#include "game/defence/tower.h"
#include "game/state/clock_hooks.h"
#include "support/hub_fakes.h"

namespace {

using namespace hub_test;
using RL = RoomLayout;

// The tests drive the hub's GlobalMethod object against a fake map, roster and save data, then
// read back either a return value or the ordered call log in which the fakes note what the hub
// asked of them. A test first sets the fakes' fields, such as rooms, the jobless list or the hire
// result, and then calls the hub. Where calls matter it compares the whole log, so an extra,
// missing or reordered call fails. The log only grows, which is why tests with several phases
// clear it in between. Tower crews go through hook slots instead of the map, so that test installs
// its own hook object.
class Staffing : public HubTest {};

TEST_F(Staffing, CapSumsTheDormitories) {
    GlobalMethod& hub = H();
    EXPECT_EQ(hub.maxWorkCount, -1);
    hub.maxWorkCount = 7;
    hub.CheckMaxWorkCount();  // no dormitory list: the cache stays
    EXPECT_EQ(hub.maxWorkCount, 7);
    EXPECT_EQ(hub.MaxWorkCount(), 0);  // while the full count resets it
    EXPECT_EQ(hub.maxWorkCount, 0);
    map.AddRoom(RL::RL_2_1, RoomType::dorm).maxWorker = 4;
    map.AddRoom(RL::RL_2_2, RoomType::dorm).maxWorker = 6;
    // The canteen's 9 must stay out of the sum: the expected cap is 4 + 6 = 10, not 19.
    map.AddRoom(RL::RL_2_3, RoomType::canteen).maxWorker = 9;
    hub.CheckMaxWorkCount();
    EXPECT_EQ(hub.maxWorkCount, 10);
    EXPECT_EQ(hub.MaxWorkCount(), 10);
}

TEST_F(Staffing, PopulationAndItsNotices) {
    GlobalMethod& hub = H();
    auto* roles = GameDataMgr::Ins()->GetAllRole();
    // Read rather than assumed, so the test holds for whatever number of survivors the fixture
    // starts with.
    const int before = hub.CurWorkCount();
    roles->push_back(std::make_unique<RoleSave>());
    EXPECT_EQ(hub.CurWorkCount(), before + 1);
    hub.OnCurWorkCountChange();
    hub.OnMaxWorkerCountChange();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"task:3:0", "top:workers", "population", "top:workers"}));
}

TEST_F(Staffing, CanAddWorkerNeedsAJoblessSurvivorWhoCanWork) {
    FakeRole hero, sick, ok;
    hero.hero = true;
    sick.canWorkHealth = sick.canWorkStates = false;
    // Compared with the sick survivor, who fails both flags and is refused, this one shows that a
    // single passing flag is enough. The hero is turned down although neither of its flags was
    // cleared.
    ok.canWorkHealth = false;  // its negative states still let it work
    roster.jobless = {&hero, &sick};
    EXPECT_FALSE(H().IsCanAddWorker(nullptr));
    roster.jobless.push_back(&ok);
    EXPECT_TRUE(H().IsCanAddWorker(nullptr));
}

TEST_F(Staffing, ExpeditionCrewStopsAtThree) {
    EXPECT_FALSE(H().IsCanAddExploreWorker());  // no garage
    FakeRoom& garage = map.AddRoom(RL::RL_1_2, RoomType::explore);
    garage.carCrew = 2;
    EXPECT_TRUE(H().IsCanAddExploreWorker());
    garage.carCrew = 3;
    EXPECT_FALSE(H().IsCanAddExploreWorker());
    // With an empty crew the limit of three cannot be the cause, so the refusal below comes from
    // the lack of an idle employee.
    garage.carCrew = 0;
    map.idleEmployee = false;
    EXPECT_FALSE(H().IsCanAddExploreWorker());
}

TEST_F(Staffing, RefusalTips) {
    struct Case {
        AddWorkerFailReason reason;
        const char* logged;  // nullptr: nothing logged
        const char* tip;     // nullptr: no tip
    } cases[] = {
        {AddWorkerFailReason::None, nullptr, nullptr},
        {AddWorkerFailReason::RoomFull, "工位已满", nullptr},
        {AddWorkerFailReason::NoCandidate, "没有可派遣的员工", "tip:1"},
        {AddWorkerFailReason::NegativeStatus, "员工处于负面状态，无法派遣", "tip:4"},
        {AddWorkerFailReason::DawnSleep, nullptr, "tip:6"},
        {AddWorkerFailReason::LunchBreak, "休息时间，已派遣", "tip:7"},
        {AddWorkerFailReason::NightRest, "休息时间，已派遣", "tip:7"},
        {AddWorkerFailReason::InCombat, "战斗中无法派遣", "tip:3"},
    };
    FakeRoom& farm = map.AddRoom(RL::RL_2_1, RoomType::farm);
    for (const auto& c : cases) {
        // Both logs are emptied for each row, or a tip or message from an earlier row would be
        // taken for this row's.
        log.calls.clear();
        logs.Clear();
        map.hireResult = c.reason;
        H().OnAddWorker(farm);
        // The hire request itself is expected on every row, even for refusals, and before the tip.
        // Its number follows the kind of room, not the plot: a farm on RL_2_1 logs 10 here,
        // livestock on the same plot logs 12 in the next test.
        std::vector<std::string> want{"hire:10"};
        if (c.tip) want.push_back(c.tip);
        EXPECT_EQ(log.calls, want) << static_cast<int>(c.reason);
        if (c.logged) {
            EXPECT_TRUE(logs.Contains(c.logged)) << c.logged;
        }
    }
}

TEST_F(Staffing, GarageAtNightIsSilentAndLivestockAsksItsGuide) {
    FakeRoom& garage = map.AddRoom(RL::RL_1_2, RoomType::explore);
    FakeRoom& pigs = map.AddRoom(RL::RL_2_1, RoomType::livestock);
    map.hireResult = AddWorkerFailReason::NightRest;
    H().OnAddWorker(garage);
    // The same NightRest answer gives a farm "tip:7"; for the garage the log must end after the
    // hire request.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"hire:21"}));
    log.calls.clear();
    map.hireResult = AddWorkerFailReason::RoomFull;  // refused, still asks
    H().OnAddWorker(pigs);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"hire:12", "guide:switchDish"}));
    log.calls.clear();
    H().OnReduceWorker(pigs);
    H().OnDispatchEmployeesToAllRooms();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"dismiss:12", "dispatch"}));
}

// One object fills both the tower hooks and the combat hooks, so a test can switch the free slot
// and the fight independently. Hiring is the only call it logs; the other overrides just satisfy
// the interfaces.
struct TowerCrew : IStateTowerHooks, IClockCombatHooks {
    CallLog* log;
    bool slot = true;
    bool fighting = false;
    explicit TowerCrew(CallLog* l) : log(l) {}
    int TowerItemCount() override { return 0; }
    IHubTowerItem* TowerItemAt(int) override { return nullptr; }
    bool HasTowerSlot(const engine::Ref<Tower>&) override { return slot; }
    TowerSave* SaveOf(const engine::Ref<Tower>&) override { return nullptr; }
    void AddEmployee(const engine::Ref<Tower>&) override { log->Add("towerHire"); }
    void BuildTower(const engine::Ref<TowerWaitUnlock>&, int) override {}
    void UpgradeTower(const engine::Ref<Tower>&) override {}
    void AdvanceTower(const engine::Ref<Tower>&, int) override {}
    void RemoveTower(const engine::Ref<Tower>&) override {}
    void BeginCombat() override {}
    bool IsInCombat() override { return fighting; }
    void CombatOver(bool) override {}
    void WorkOver() override {}
};

TEST_F(Staffing, TowerCrews) {
    TowerCrew crew(&log);
    slots.Set(StateHooks::Get().towers, &crew);
    // Declared after crew and so destroyed before it, which ends this slot's scope while the
    // object it points to still exists.
    test_support::ScopedSlot combat(ClockHooks::Get().combat, &crew);
    GlobalMethod::OnAddWorkerToTower();  // no tower selected
    engine::GameObject* go = engine::GameObject::Create("tower");
    H().clickTower = go->AddComponent<Tower>();
    GlobalMethod::OnAddWorkerToTower();
    crew.fighting = true;
    GlobalMethod::OnAddWorkerToTower();
    // The fight is still on, yet no second "tip:3" is expected: a tower without a free slot is
    // refused silently, ahead of the combat tip. Dismissing still goes through in the same
    // situation.
    crew.slot = false;
    GlobalMethod::OnAddWorkerToTower();
    H().OnReduceWorkerToTower();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"towerHire", "tip:3", "towerDismiss"}));
    engine::Object::DestroyImmediate(go);
}

}  // namespace
