// ChapterSceneCol: the chapter scene's entry. At creation it loads the scene's two base objects,
// the path layer "AIPath" and the world-space UI layer "WorldUiCanvas"; once both are there it
// brings the chapter up once, in a fixed order: the path points, the chapter map (clock, slots,
// first render, battle, lands), the world UI, the survivors, the chapter's saved state and
// screens, the production figures, then `GameBegin`, the camp offer's buffs and the tutorial.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/config/seam.h"

namespace engine {
class Transform;
class GameObject;
}  // namespace engine

namespace game {

class ChapterSceneCol : public engine::Behaviour {
public:
    static constexpr const char* kPathLayer = "AIPath";
    static constexpr const char* kWorldUiLayer = "WorldUiCanvas";

    // Set once a chapter scene has finished its start-up; never cleared during the run.
    static inline bool GameBegin = false;
    bool GameInitOver = false;
    int InitNum = 0;
    bool vipCampBuffAdded = false;
    std::vector<engine::Ref<engine::Transform>> landLayoutPos;
    // The two base objects once loaded (path layer, world UI layer).
    engine::Ref<engine::Transform> aiPath;
    engine::Ref<engine::Transform> worldUiCanvas;

    static ChapterSceneCol* Ins();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void PlayMainBGM();
    // Adds or removes the camp offer's buffs (at most once each way); always 0.
    int RefreshVipCampState(bool showRewardPanel = false, bool deferResDisplay = false);
    void FocusCameraOnLastUnlockedLand();
    // Developer operations: the developer buttons of the Debug game model's console call them;
    // in any other game model they only log that they are refused.
    void TestUnlockAllLand();
    void TestSpawnMonstersAttackWall(int count);
    void ClearAllMonsters();
    // Every waiting plot but the door plots gets a room at once (dormitories until there are 7,
    // then random kinds 1-19), then every room but the farms goes to big level 5.
    void RandomBuildRoomOnAllLand();
    // The monster manager's developer spawn and clear-out (set at boot by the battle).
    static inline FnSeam<void(int count)> testSpawnMonsters{"ChapterSceneCol::testSpawnMonsters"};
    static inline FnSeam<void()> clearAllMonsters{"ChapterSceneCol::clearAllMonsters"};
    // The developer buttons of these operations (the monster spawns with 30, 50, 80 and 200), once
    // a run; only the Debug game model's console shows them.
    static void RegisterDeveloperButtons();

    // How base objects are loaded: the asset loader's LoadGameobj, set at boot. A loader that never
    // answers keeps the chapter waiting; the missing name is logged once.
    using Loader = std::function<void(const std::string& name, std::function<void(engine::Transform*)> done)>;
    static FnSeam<void(const std::string& name, std::function<void(engine::Transform*)> done)>& loader();

    // The start-up steps of other areas, in order; set at boot by their owners, empty: skipped.
    struct StartSteps {
        FnSeam<void(engine::Transform* aiPath)> pathPoints{"ChapterSceneCol::startSteps.pathPoints"};
        FnSeam<void()> worldUi{"ChapterSceneCol::startSteps.worldUi"};
        FnSeam<void()> survivors{"ChapterSceneCol::startSteps.survivors"};
        FnSeam<void()> startGuide{"ChapterSceneCol::startSteps.startGuide"};                  // tutorial step <= 7
        FnSeam<void()> checkGuideTriggers{"ChapterSceneCol::startSteps.checkGuideTriggers"};  // the tower and expedition triggers
        FnSeam<void()> campDailyReward{"ChapterSceneCol::startSteps.campDailyReward"};
    };
    static StartSteps& startSteps();

    // Runs the start-up now when both base objects are there (the per-frame check).
    void TryStartUp();

private:
    void LoadBaseObject(const char* name, int index);
    static bool DeveloperModel(const char* operation);
    void StartUp();
    std::array<bool, 2> loaded_{};
    bool missingLogged_ = false;
    int framesWaited_ = 0;
};

}  // namespace game
