// The chapter scene's last start-up steps: tasks against the task table, screens, advertisement
// events, the detection area, and the readiness flag.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_loader.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "game/config/tables.h"
#include "support/clock_test_support.h"

namespace {

using namespace clock_test;
using game::RW_OnSceneInit;

// The tests run RW_OnSceneInit in two ways: the whole Init, and CheckTaskChange alone, which
// compares the saved tasks of a stage with the rows of the task table. Tests that call the check
// directly hand it the save through taskSaveData first. Results are read from the shared call log,
// where a rebuild shows as "AddTaskStage:" plus the stage, and from captured engine log messages
// that name the mismatch. SaveStageAsTable builds a save that agrees with the table, and the tests
// then break it in chosen places.
class SceneInit : public ClockTest {
protected:
    void SetUp() override {
        ClockTest::SetUp();
        RW_OnSceneInit::RegisterDetectAreaTemplate();
        RW_OnSceneInit::showTopAndHome = [this] {
            log.Add("Top_Panel");
            log.Add("Home_Panel");
        };
        init = RW_OnSceneInit::Ins();
        tasks = game::GameDataMgr::Ins()->GetTaskSaveData(-1);
    }
    void TearDown() override {
        // The callback is static and captures this fixture, so it must be cleared before the
        // fixture goes; a later call would otherwise use a dead object.
        RW_OnSceneInit::showTopAndHome = nullptr;
        // The engine goes first, while the templates and the base fixture's state still exist.
        engine_.reset();
        engine::Templates::Clear();
        ClockTest::TearDown();
    }
    // The saved tasks of a stage exactly as the table lists them.
    void SaveStageAsTable(int stage) {
        tasks->taskStage = static_cast<std::int16_t>(stage);
        tasks->taskItemList.clear();
        std::int16_t index = 0;
        for (const auto& r : game::Task_ExcleData::GetArray()) {
            if (r.ID != stage) continue;
            auto t = std::make_unique<game::TaskItemSaveData>();
            // Counts only the rows of the wanted stage, so it is the position within the stage and
            // not the row's position in the whole table.
            t->index = index++;
            t->taskType = static_cast<game::E_TaskType>(r.Type);
            t->targetID = r.objID;
            t->exp = r.Exp;
            t->targetAmount = r.objNum;
            // One zero for each target amount keeps the two lists the same length.
            t->completetAmount.assign(r.objNum.size(), 0);
            tasks->taskItemList.push_back(std::move(t));
        }
    }
    std::unique_ptr<engine::Engine> engine_ = std::make_unique<engine::Engine>();
    RW_OnSceneInit* init = nullptr;
    game::TaskSaveData* tasks = nullptr;
};

TEST_F(SceneInit, InitRunsItsStepsInOrderAndPlacesTheDetectionArea) {
    // An empty list on an unfinished stage 1 is what makes Init ask for "AddTaskStage:1".
    tasks->taskItemList.clear();
    tasks->completeAllTask = false;
    tasks->taskStage = 1;
    EXPECT_FALSE(init->IsSceneInit());
    init->SetStartDetectMonster(true);  // not loaded yet: nothing
    init->Init();
    const std::vector<std::string> order = {"AddTaskStage:1", "Top_Panel", "Home_Panel", "Init"};
    EXPECT_EQ(log.calls, order);
    EXPECT_TRUE(init->IsSceneInit());
    ASSERT_TRUE(init->camerDetectMgr);
    EXPECT_TRUE(init->camerDetectMgr->isInit);
    // Also proves that the request made before Init was dropped, not remembered and applied once
    // the area existed.
    EXPECT_FALSE(init->camerDetectMgr->isStartDetect);
    const glm::vec3 p = init->camerDetectMgr->transform()->position();
    EXPECT_FLOAT_EQ(p.x, -106.7796f);
    EXPECT_FLOAT_EQ(p.y, -0.82f);
    EXPECT_FLOAT_EQ(p.z, 10.22f);
    // What the camera must see for a sighting is the wall, wherever the template stands.
    ASSERT_TRUE(init->camerDetectMgr->targetObjCollider);
    const engine::Bounds wall = init->camerDetectMgr->targetObjCollider->bounds();
    EXPECT_NEAR(wall.center.x, -24.5f, 1e-3f);
    EXPECT_NEAR(wall.center.z, 1.5f, 1e-3f);
    // Taking extents as half sizes, the wall runs along z from 1.5 - 24.5 = -23 to 1.5 + 24.5 =
    // 26.
    EXPECT_NEAR(wall.extents.z, 24.5f, 1e-3f);
    EXPECT_TRUE(init->camerDetectMgr->targetObjCollider->isTrigger);
    EXPECT_EQ(init->camerDetectMgr->targetObjCollider->triggerMask, 0u);
    init->SetStartDetectMonster(true);
    EXPECT_TRUE(init->camerDetectMgr->isStartDetect);
    hub().OnZombieEndAttack_Scene(true);  // the end of a battle switches detection off
    EXPECT_FALSE(init->camerDetectMgr->isStartDetect);
}

TEST_F(SceneInit, FinishedChaptersAndMatchingTasksAreLeftAlone) {
    tasks->taskItemList.clear();
    tasks->completeAllTask = true;
    engine::Log::Capture cap;
    init->Init();
    // The list is as empty as in the test above, so the completeAllTask flag alone holds back the
    // new stage.
    EXPECT_EQ(log.Count("AddTaskStage:1"), 0);
    SaveStageAsTable(2);
    tasks->completeAllTask = false;
    init->taskSaveData = tasks;
    init->CheckTaskChange();
    EXPECT_FALSE(cap.Contains("任务存档"));
    EXPECT_EQ(log.Count("AddTaskStage:2"), 0);
}

TEST_F(SceneInit, ALengthMismatchRebuildsOnceWithoutComparingTasks) {
    SaveStageAsTable(1);
    // One task is removed next and the front one is then changed, so two are needed at the least.
    ASSERT_GE(tasks->taskItemList.size(), 2u);
    tasks->taskItemList.pop_back();
    tasks->taskItemList.front()->exp += 1;  // would log error 3 if compared
    engine::Log::Capture cap;
    init->taskSaveData = tasks;
    init->CheckTaskChange();
    EXPECT_EQ(cap.Count("任务存档长度和现有Excle表的长度不一致，重新初始化任务存档"), 1u);
    EXPECT_EQ(cap.Count("重新初始化任务存档3"), 0u);
    EXPECT_EQ(log.Count("AddTaskStage:1"), 1);
}

TEST_F(SceneInit, ChangedTasksLogPerTaskAndRebuildOnceAfterAll) {
    SaveStageAsTable(1);
    auto& list = tasks->taskItemList;
    ASSERT_GE(list.size(), 3u);
    list[0]->targetAmount[0] += 5;                  // errors 2 and 3
    list[1]->targetAmount.push_back(9);             // errors 1 and 3
    list[2]->targetID += 1;                         // error 3
    engine::Log::Capture cap;
    init->taskSaveData = tasks;
    init->CheckTaskChange();
    EXPECT_EQ(cap.Count("重新初始化任务存档1"), 1u);
    EXPECT_EQ(cap.Count("重新初始化任务存档2"), 1u);
    // Each of the three changed tasks logs error 3 once, while errors 1 and 2 belong to one task
    // each.
    EXPECT_EQ(cap.Count("重新初始化任务存档3"), 3u);
    // Three tasks differ but one rebuild is expected; rebuilding inside the comparison loop would
    // show here as a higher count.
    EXPECT_EQ(log.Count("AddTaskStage:1"), 1);
}

}  // namespace
