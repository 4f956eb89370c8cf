// Recording fakes of the hooks the game state calls on later subsystems.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/state/save_notice.h"
#include "game/state/state_hooks.h"

namespace state_test {

// Every call, in order, as text ("wake:15", "hub:15", ...).
struct CallLog {
    // Entries stay in call order. Fakes given the same log write into one list, so a test can
    // check the order of calls across different hooks.
    std::vector<std::string> calls;
    void Add(std::string s) { calls.push_back(std::move(s)); }
    // Compares whole entries, not prefixes: "wake:1" does not count "wake:15". Each match adds 1
    // through the bool-to-int conversion.
    int Count(const std::string& s) const {
        int n = 0;
        for (const auto& c : calls) n += c == s;
        return n;
    }
};

// The log is borrowed and used without a null check, here and in the other fakes that take one, so
// it must outlive the fake.
struct FakeBuildings : game::IStateBuildingHooks {
    CallLog* log;
    explicit FakeBuildings(CallLog* l) : log(l) {}
    void ResumeWeaponWorkersWaitingOnBulletCap() override { log->Add("resumeWeapon"); }
    void StopWeaponWorkersAtBulletCap() override { log->Add("stopWeapon"); }
    // Resource ids are logged by their enum number, so an expected entry has to spell out the
    // number and not the enumerator.
    void TryResumeWaitingRolesByResource(game::ResType id) override {
        log->Add("wake:" + std::to_string(static_cast<int>(id)));
    }
    void UnlockBuildLayout(int index) override { log->Add("unlockLayout:" + std::to_string(index)); }
    void RefreshSmallPlotLockUI() override { log->Add("refreshPlotLocks"); }
};

struct FakeTasks : game::IStateTaskHooks {
    CallLog* log;
    explicit FakeTasks(CallLog* l) : log(l) {}
    // The separator tells the two task hooks apart: id 15 with amount 3 logs "task:15+3", while
    // SetTaskData(15, 3) logs "task:15:3".
    void SetTaskMatCount(game::ResType id, int amount) override {
        log->Add("task:" + std::to_string(static_cast<int>(id)) + "+" + std::to_string(amount));
    }
    void SetTaskData(int type, int target) override {
        log->Add("task:" + std::to_string(type) + ":" + std::to_string(target));
    }
};

struct FakeHub : game::IStateRuleHubHooks {
    CallLog* log;
    explicit FakeHub(CallLog* l) : log(l) {}
    void OnResChanage(game::ResType id) override { log->Add("hub:" + std::to_string(static_cast<int>(id))); }
    void OnRecruitHero(int heroId) override { log->Add("recruit:" + std::to_string(heroId)); }
    void ShowBaseLevelUpLater() override { log->Add("levelUpScreen"); }
};

struct FakeAnalytics : game::IStateAnalyticsHooks {
    CallLog* log;
    explicit FakeAnalytics(CallLog* l) : log(l) {}
    void HeroObtained(int heroId) override { log->Add("analytics:hero:" + std::to_string(heroId)); }
    void BaseLevelUp(int level) override { log->Add("analytics:level:" + std::to_string(level)); }
    void MonsterKills(int total) override { log->Add("analytics:kills:" + std::to_string(total)); }
};

struct FakeHeroDeploy : game::IStateHeroDeployHooks {
    CallLog* log;
    // Handed back as it stands by GetManagerProductionBonus, which leaves no log entry. A test
    // sets it before running the code that reads the bonus.
    float managerBonus = 0;
    explicit FakeHeroDeploy(CallLog* l) : log(l) {}
    void OnHeroOwned(int heroId) override { log->Add("owned:" + std::to_string(heroId)); }
    float GetManagerProductionBonus() override { return managerBonus; }
};

struct FakeGainEffect : game::IStateGainEffectHooks {
    CallLog* log;
    // Set to false to play the case where the effect panel cannot open. The query itself is not
    // logged.
    bool canOpen = true;
    explicit FakeGainEffect(CallLog* l) : log(l) {}
    bool EnsureGainEffectPanel() override { return canOpen; }
    void Play(int resId, int addNum, std::function<void()> done) override {
        log->Add("effect:" + std::to_string(resId) + "+" + std::to_string(addNum));
        // The callback runs inside Play, after the entry is added, so whatever it logs comes after
        // "effect:...". An empty function is skipped because calling one would throw.
        if (done) done();
    }
    void ResumeTopResAfterTips() override { log->Add("resumeTopBar"); }
};

struct FakeOfflinePanel : game::IStateOfflinePanelHooks {
    CallLog* log;
    // Show() only logs and does not set this flag, so a test that needs the panel to count as open
    // sets it itself.
    bool showing = false;
    explicit FakeOfflinePanel(CallLog* l) : log(l) {}
    bool IsShowing() override { return showing; }
    void GetReward(int rate) override { log->Add("offlineReward:" + std::to_string(rate)); }
    void Show() override { log->Add("offlinePanel"); }
};

struct FakeScene : game::IStateSceneHooks {
    // Both answers start as false and change only when a test writes them; neither query is
    // logged.
    bool sceneInit = false;
    bool buildRate = false;
    bool IsSceneInit() override { return sceneInit; }
    bool IsBuildRateComplete() override { return buildRate; }
};

struct FakeSaveNotice : game::IStateSaveNoticeHooks {
    std::vector<game::SaveNotice> shown;
    // Counts calls, while `shown` joins the notices of all calls: two calls with 2 and 1 notices
    // give 2 dialogs and 3 notices. A call with an empty list still counts as a dialog.
    int dialogs = 0;
    void ShowSaveNotices(const std::vector<game::SaveNotice>& notices) override {
        ++dialogs;
        shown.insert(shown.end(), notices.begin(), notices.end());
    }
};

}  // namespace state_test
