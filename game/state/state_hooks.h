// What the game state asks of subsystems that sit above it: one small interface per neighbour,
// registered by its owner when it comes up. While a slot is empty the call is skipped.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/state/state_types.h"

namespace game {

// Slots and rooms (BuildingMgr and the room base).
class IStateBuildingHooks {
public:
    virtual ~IStateBuildingHooks() = default;
    virtual void ResumeWeaponWorkersWaitingOnBulletCap() = 0;
    virtual void StopWeaponWorkersAtBulletCap() = 0;
    // Wakes the workers of every room that wait for this resource.
    virtual void TryResumeWaitingRolesByResource(ResType id) = 0;
    // The game state unlocked land index + 1 in the current chapter.
    virtual void UnlockBuildLayout(int index) = 0;
    // Every plot-clearing marker refreshes its unlock condition (kills changed).
    virtual void RefreshSmallPlotLockUI() = 0;
};

// Bullets held in reload reserves by the towers and the wall door.
class IStateBulletReserveHooks {
public:
    virtual ~IStateBulletReserveHooks() = default;
    virtual int ReloadReserveBullets() = 0;
};

// Hero deployment.
class IStateHeroDeployHooks {
public:
    virtual ~IStateHeroDeployHooks() = default;
    virtual void OnHeroOwned(int heroId) = 0;
    virtual float GetManagerProductionBonus() = 0;  // percentage points, 0 without the manager hero
};

// Staged tasks.
class IStateTaskHooks {
public:
    virtual ~IStateTaskHooks() = default;
    virtual void SetTaskMatCount(ResType id, int amount) = 0;
    // Advances the counters of a task kind by target (E_TaskType values).
    virtual void SetTaskData(int taskType, int target) {
        (void)taskType;
        (void)target;
    }
};

// The offline-earnings screen.
class IStateOfflinePanelHooks {
public:
    virtual ~IStateOfflinePanelHooks() = default;
    virtual bool IsShowing() = 0;
    virtual void GetReward(int rate) = 0;
    virtual void Show() = 0;
};

// Analytics events.
class IStateAnalyticsHooks {
public:
    virtual ~IStateAnalyticsHooks() = default;
    virtual void HeroObtained(int heroId) = 0;
    virtual void BaseLevelUp(int newLevel) = 0;
    virtual void MonsterKills(int totalKills) = 0;
    virtual void TowerBuilt(int towerId) { (void)towerId; }
    virtual void TowerAdvanced(int newTowerId) { (void)newTowerId; }
    virtual void MonsterUnlocked(int monsterId) { (void)monsterId; }
};

// The game-rule hub.
class IStateRuleHubHooks {
public:
    virtual ~IStateRuleHubHooks() = default;
    virtual void OnResChanage(ResType id) = 0;
    virtual void OnRecruitHero(int heroId) = 0;
    // Starts the routine that opens the shelter level-up screen 2 s later.
    virtual void ShowBaseLevelUpLater() = 0;
};

// Gain effects and the top resource bar.
class IStateGainEffectHooks {
public:
    virtual ~IStateGainEffectHooks() = default;
    // Opens the gain-effect screen when needed; false when it cannot be opened.
    virtual bool EnsureGainEffectPanel() = 0;
    // Plays one effect; the screen calls done when it completes, or at once when it cannot play.
    virtual void Play(int resId, int addNum, std::function<void()> done) = 0;
    virtual void ResumeTopResAfterTips() = 0;
};

// The chapter scene's readiness, waited on before the offline-earnings screen opens.
class IStateSceneHooks {
public:
    virtual ~IStateSceneHooks() = default;
    virtual bool IsSceneInit() = 0;            // chapter scene initialisation finished
    virtual bool IsBuildRateComplete() = 0;    // production statistics rebuilt for the chapter
};

// Shows the notice about the save files that could not be read (one or two), at chapter start.
struct SaveNotice;
class IStateSaveNoticeHooks {
public:
    virtual ~IStateSaveNoticeHooks() = default;
    virtual void ShowSaveNotices(const std::vector<SaveNotice>& notices) = 0;
};

// The rule hub's neighbours (their interfaces are in hub_hooks.h).
class IStateRoomMapHooks;
class IStateChapterMapHooks;
class IStateRosterHooks;
class IStateTowerHooks;
class IStateExploreHooks;
class IStateHubScreenHooks;
class IStateBattleScreenHooks;
class IStateFeatureScreenHooks;
class IStateGuideHooks;
class IStateShopHooks;

// The registered hooks. Owners set their slot when they come up and clear it when they go.
// The monsters on the field and the HUD's new-monster notice, for the camera's monster sighting.
class IStateMonsterSightHooks {
public:
    virtual ~IStateMonsterSightHooks() = default;
    virtual std::vector<int> MonstersOnField() = 0;  // enemy-table ids
    virtual void ShowNewMonsters(const std::vector<int>& monsterIds) = 0;
};

struct StateHooks {
    IStateBuildingHooks* buildings = nullptr;
    IStateBulletReserveHooks* bulletReserves = nullptr;
    IStateHeroDeployHooks* heroDeploy = nullptr;
    IStateTaskHooks* tasks = nullptr;
    IStateOfflinePanelHooks* offlinePanel = nullptr;
    IStateAnalyticsHooks* analytics = nullptr;
    IStateRuleHubHooks* ruleHub = nullptr;
    IStateGainEffectHooks* gainEffect = nullptr;
    IStateSceneHooks* scene = nullptr;
    IStateSaveNoticeHooks* saveNotice = nullptr;
    // --- the rule hub's neighbours ---
    IStateRoomMapHooks* roomMap = nullptr;          // BuildingMgr (rooms)
    IStateChapterMapHooks* chapterMap = nullptr;    // chapter scene, map, land markers (plots)
    IStateRosterHooks* roster = nullptr;            // AIController, arrivals (survivors)
    IStateTowerHooks* towers = nullptr;             // TowerMgr
    IStateExploreHooks* explore = nullptr;          // expedition manager and garage
    IStateHubScreenHooks* hubScreens = nullptr;     // top bar, HUD, tips, markers (hud)
    IStateBattleScreenHooks* battleScreens = nullptr;  // zombie-attack screens (battle)
    IStateFeatureScreenHooks* featureScreens = nullptr;  // room, build, offer screens
    IStateGuideHooks* guide = nullptr;              // tutorial checks
    IStateShopHooks* shop = nullptr;                // shop product ids
    IStateMonsterSightHooks* monsterSight = nullptr;

    static StateHooks& Get();
};

}  // namespace game
