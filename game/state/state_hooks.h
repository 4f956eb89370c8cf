// What the game state asks of subsystems that sit above it: one small interface per neighbour,
// registered by its owner when it comes up. While a slot is empty the call is skipped.
#pragma once

#include "game/config/seam.h"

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
class IHubRoom;
class IStateHeroDeployHooks {
public:
    virtual ~IStateHeroDeployHooks() = default;
    virtual void OnHeroOwned(int heroId) = 0;
    virtual float GetManagerProductionBonus() = 0;  // percentage points, 0 without the manager hero
    // A room's in-room path is up (its heroes may come); a room is being demolished.
    virtual void OnRoomPathReady(IHubRoom& room) { (void)room; }
    virtual void OnRoomDeleted(IHubRoom& room) { (void)room; }
    // The hero of the room's kind (owned, first in the hero map), 0 when none.
    virtual int GetRoomDeployedHeroID(IHubRoom& room) { (void)room; return 0; }
};

// Staged tasks (TaskMgr): the resource counts the state reports and the clock's task steps.
// One interface for both callers; an owner overrides what it answers (the rest do nothing).
class ITaskHooks {
public:
    virtual ~ITaskHooks() = default;
    virtual void SetTaskMatCount(ResType id, int amount) { (void)id, (void)amount; }
    virtual void Init() {}
    virtual void AddTaskStage(int stage) { (void)stage; }
    virtual void SetLiveDayTask() {}  // SetTaskData(Live_X_Day, 0)
    // Advances the open tasks of a kind (E_TaskType value) with a target.
    virtual void SetTaskData(int taskType, int target) { (void)taskType, (void)target; }
};
using IStateTaskHooks = ITaskHooks;

// The offline-earnings screen.
class IStateOfflinePanelHooks {
public:
    virtual ~IStateOfflinePanelHooks() = default;
    virtual bool IsShowing() = 0;
    virtual void GetReward(int rate) = 0;
    virtual void Show() = 0;
};

// Analytics (FirebaseAnalyticsMgr): the state's events and the clock's online time and days.
// One interface for both callers; an owner overrides what it answers (the rest do nothing).
class IAnalyticsHooks {
public:
    virtual ~IAnalyticsHooks() = default;
    virtual void HeroObtained(int heroId) { (void)heroId; }
    virtual void BaseLevelUp(int newLevel) { (void)newLevel; }
    virtual void MonsterKills(int totalKills) { (void)totalKills; }
    virtual void Init() {}
    virtual void TickOnline(float deltaTime) { (void)deltaTime; }
    virtual void SendSurvivalDayEvent(int day) { (void)day; }
    virtual void AddDawnStart() {}
    virtual void TowerBuilt(int towerId) { (void)towerId; }
    virtual void TowerAdvanced(int newTowerId) { (void)newTowerId; }
    virtual void MonsterUnlocked(int monsterId) { (void)monsterId; }
    // The wall reached a new level ("event_wall", "wall_level", "wall_levelUp_N").
    virtual void WallLevelUp(int newLevel) { (void)newLevel; }
    // The plots: a land opened, a small plot cleared, a room demolished.
    virtual void SendBigLandUnlockEvent(int landId) { (void)landId; }
    virtual void SendSmallLandUnlockEvent(int roomLayout) { (void)roomLayout; }
    virtual void SendDeleteRoomEvent(int roomId) { (void)roomId; }
    // defence: a boss died ("event_boss", "boss_id", "boss_kill_N"), N its enemy-table id.
    virtual void SendBossKillEvent(int bossId) { (void)bossId; }
};
using IStateAnalyticsHooks = IAnalyticsHooks;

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

// The chapters this build has a scene for. A save whose current chapter has none (one written by
// a later version) cannot be played here and is set aside like an unreadable file.
class IStateChapterSceneHooks {
public:
    virtual ~IStateChapterSceneHooks() = default;
    virtual bool HasChapterScene(int chapterId) = 0;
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

// The monsters on the field and the HUD's new-monster notice, for the camera's monster sighting.
class IStateMonsterSightHooks {
public:
    virtual ~IStateMonsterSightHooks() = default;
    virtual std::vector<int> MonstersOnField() = 0;  // enemy-table ids
    virtual void ShowNewMonsters(const std::vector<int>& monsterIds) = 0;
};

// Rewarded videos (owner: the ad player in game/services). Exactly one of the two runs, now or
// when the video ends.
class IStateRewardedVideoHooks {
public:
    virtual ~IStateRewardedVideoHooks() = default;
    virtual void PlayAd(const std::string& placement, std::function<void()> onSuccess, std::function<void()> onFail) = 0;
};

// The path services and hero deployment's path-failure answer (game/state/path_role.h).
class IStatePathHooks;
class IStateHeroNavFailHooks;

// The HUD's task line (owner: the task manager). While empty the line shows the stage's state.
struct TaskItemSaveData;
class IHudTaskHooks {
public:
    virtual ~IHudTaskHooks() = default;
    // The task's name with its progress.
    virtual std::string SetTaskName(TaskItemSaveData& item) = 0;
    virtual void OnTaskCompleteClick(TaskItemSaveData& item) = 0;
    virtual void OnGoToBtnClick(TaskItemSaveData& item) = 0;
};

// The registered hooks. Owners set their slot when they come up and clear it when they go.
struct StateHooks {
    Seam<IStateBuildingHooks> buildings{"StateHooks::buildings"};
    Seam<IStateBulletReserveHooks> bulletReserves{"StateHooks::bulletReserves"};
    Seam<IStateHeroDeployHooks> heroDeploy{"StateHooks::heroDeploy"};
    Seam<IStateTaskHooks> tasks{"StateHooks::tasks"};
    Seam<IStateOfflinePanelHooks> offlinePanel{"StateHooks::offlinePanel"};
    Seam<IStateAnalyticsHooks> analytics{"StateHooks::analytics"};
    Seam<IStateRuleHubHooks> ruleHub{"StateHooks::ruleHub"};
    Seam<IStateGainEffectHooks> gainEffect{"StateHooks::gainEffect"};
    Seam<IStateSceneHooks> scene{"StateHooks::scene"};
    Seam<IStateSaveNoticeHooks> saveNotice{"StateHooks::saveNotice"};
    Seam<IStateChapterSceneHooks> chapterScenes{"StateHooks::chapterScenes"};  // the boot's scene list
    Seam<IStateMonsterSightHooks> monsterSight{"StateHooks::monsterSight"};
    // The rule hub's neighbours.
    Seam<IStateRoomMapHooks> roomMap{"StateHooks::roomMap"};                // BuildingMgr (rooms)
    Seam<IStateChapterMapHooks> chapterMap{"StateHooks::chapterMap"};       // chapter scene and map (plots)
    Seam<IStateRosterHooks> roster{"StateHooks::roster"};                   // AIController, arrivals (survivors)
    Seam<IStateTowerHooks> towers{"StateHooks::towers"};                    // TowerMgr
    Seam<IStateExploreHooks> explore{"StateHooks::explore"};                // expedition manager and garage
    Seam<IStateHubScreenHooks> hubScreens{"StateHooks::hubScreens"};        // top bar, HUD, tips, markers (hud)
    Seam<IStateBattleScreenHooks> battleScreens{"StateHooks::battleScreens"};  // zombie-attack screens (battle)
    Seam<IStateFeatureScreenHooks> featureScreens{"StateHooks::featureScreens"};  // room, build, offer screens
    Seam<IStateGuideHooks> guide{"StateHooks::guide"};                      // tutorial checks
    Seam<IStateShopHooks> shop{"StateHooks::shop"};                         // shop product ids
    Seam<IStatePathHooks> paths{"StateHooks::paths"};
    Seam<IStateHeroNavFailHooks> heroNavFail{"StateHooks::heroNavFail"};
    Seam<IHudTaskHooks> hudTasks{"StateHooks::hudTasks"};                   // the HUD's task line (tasks)
    Seam<IStateRewardedVideoHooks> rewardedVideo{"StateHooks::rewardedVideo"};  // AdPlayer (zombie-attack screens)

    static StateHooks& Get();
};

}  // namespace game
