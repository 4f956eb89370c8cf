// Level models and workstation effects, the diners' queue and the gain text.
#include "rooms_test_support.h"

#include "game/base/room_add_res_eff.h"
#include "game/base/room_path_base.h"
#include "game/base/room_model_lv.h"
#include "game/base/room_queue.h"
#include "engine/core/log.h"

namespace {

using namespace game;
using rooms_test::RoomsTest;

// Checks level models and workstation effects on a real power plant room, then the diners' queue
// on hand-made points, then the text of a gain. The model tests change the save or the workers and
// read the lists that the model and the room keep by the same station index. The queue tests need
// no building: a fake diner finishes its walk inside the call, so ToCheckPos has run through to
// the diner's place when it returns. The text test needs no fixture at all.
class RoomModel : public RoomsTest {
protected:
    void SetUp() override {
        RoomsTest::SetUp();
        GameDataMgr::Ins()->SetGuideStep(GuideStep::guideOver);
        mgr->OnInit();
    }
};

TEST_F(RoomModel, LevelModelsAndWorkstationsFollowTheBigLevel) {
    // The power plant unlocks workstations at big levels 0, 1, 2, 3.
    RoomBase* rb = BuildRoom(33, static_cast<int>(RoomType::power_plant), 2);
    RoomModelLv* m = rb->roomModelLv.get();
    ASSERT_TRUE(m);
    ASSERT_EQ(m->modelLvList.size(), 2u);
    EXPECT_TRUE(m->modelLvList[0]->gameObject()->activeSelf());
    EXPECT_TRUE(m->modelLvList[1]->gameObject()->activeSelf());
    EXPECT_EQ(m->workstationList.size(), 3u);  // the template and copies for 1 and 2
    EXPECT_EQ(rb->aubble_WorkCDList.size(), 3u);
    // An advance to 3 adds exactly one workstation at the next point.
    Save(33).curRoom->level_big = 3;
    // The advance works from the saved level, so the save is written first. The model's station
    // list and the room's bubble list must grow together, as both are indexed by station.
    EXPECT_TRUE(rb->OnBuildAdvance());
    EXPECT_EQ(m->workstationList.size(), 4u);
    EXPECT_EQ(m->workstationList[3]->position(), rb->PathPoints(&RoomPath_Base::workstationPosArr)[3]->position());
    EXPECT_EQ(rb->aubble_WorkCDList.size(), 4u);
    // Past the list: no workstation.
    Save(33).curRoom->level_big = 4;
    EXPECT_FALSE(rb->OnBuildAdvance());
}

TEST_F(RoomModel, PopsReturnToTheRecordedScale) {
    RoomBase* rb = BuildRoom(33, static_cast<int>(RoomType::power_plant), 1);
    RoomModelLv* m = rb->roomModelLv.get();
    engine::Transform* lv = m->modelLvList[0].get();
    // A starting scale of 2 rather than 1 shows that the pop goes back to the object's own scale
    // and not to a fixed one.
    lv->SetLocalScale(glm::vec3(2.f));
    m->PlayUnlockScale(lv);
    Frames(0.1f);
    // The second pop starts while the scale is still off its rest value. Taking that value as the
    // new rest scale would leave the object too large, and the last check would not read 2.
    m->PlayUnlockScale(lv);  // again mid-pop
    Frames(0.1f);
    EXPECT_GT(lv->localScale().x, 2.f);
    Frames(0.5f);
    EXPECT_FLOAT_EQ(lv->localScale().x, 2.f);
}

TEST_F(RoomModel, WorkstationEffectsFollowTheWorkers) {
    RoomBase* rb = BuildRoom(33, static_cast<int>(RoomType::power_plant), 1);
    RoomModelLv* m = rb->roomModelLv.get();
    ASSERT_TRUE(m->workstation_EffectList[0]);
    EXPECT_FALSE(m->workstation_EffectList[0]->gameObject()->activeSelf());  // off after set-up
    SetRes(ResType::Wood, 10);
    auto* w = Worker();
    ASSERT_TRUE(rb->AddRole(w));
    rb->BeginWork(w);
    EXPECT_TRUE(m->workstation_EffectList[0]->gameObject()->activeSelf());
    EXPECT_EQ(m->workerCount, 1);
    m->SetWorkstationEffects(0, true);  // the same state again changes nothing
    EXPECT_EQ(m->workerCount, 1);
    // Dismissal has to undo both halves of the start, the effect and the count; a count left at 1
    // would no longer match the workers present.
    rb->DismissEmployee(w);
    EXPECT_FALSE(m->workstation_EffectList[0]->gameObject()->activeSelf());
    EXPECT_EQ(m->workerCount, 0);
}

// ---- the queue ----

struct FakeDiner : rooms_test::FakeWorker, IQueueDiner {
    bool arrived = false;
    int queueIndex = -1;
    float yaw = 0;
    std::vector<glm::vec3> lastPath;
    IRoomWorker* AsWorker() override { return this; }
    bool GetIsArrivedCheckPos() const override { return arrived; }
    void SetIsArrivedCheckPos(bool a) override { arrived = a; }
    int GetQueueIndex() const override { return queueIndex; }
    void SetQueueIndex(int i) override { queueIndex = i; }
    glm::vec3 QueueWorldPosition() const override { return transform()->position(); }
    // Ends the walk at once: the diner is set on the last point and the callback runs before the
    // return. The path is stored before the callback, which may start another walk, so lastPath
    // ends up as the latest walk and not the outer one. The targets must not be empty, because
    // back() is read.
    void MoveInRoom(const std::vector<glm::vec3>& targets, std::function<void()> arrivedFn) override {
        lastPath = targets;
        transform()->SetPosition(targets.back());
        arrivedFn();
    }
    void SetMoverIdle() override {}
    void SetWorldYaw(float d) override { yaw = d; }
};

class RoomQueueTest : public RoomsTest {
protected:
    // Check points lie at z 10, 20, 30 and 40, and six queue points run from x 0 to x -5. The
    // children are made before OnInit so that the queue can find them there.
    void SetUp() override {
        RoomsTest::SetUp();
        engine::GameObject* path = engine::GameObject::Create("path");
        for (int i = 1; i <= 4; ++i) {
            auto* c = engine::GameObject::Create("lineCheck" + std::to_string(i), path->transform());
            c->transform()->SetLocalPosition({0.f, 0.f, 10.f * static_cast<float>(i)});
        }
        engine::GameObject* q = engine::GameObject::Create("Queue", path->transform());
        for (int i = 0; i < 6; ++i)
            engine::GameObject::Create("q", q->transform())->transform()->SetLocalPosition({-float(i), 0.f, 0.f});
        queue = path->AddComponent<RoomQueue>();
        queue->OnInit(nullptr);
    }
    FakeDiner* Diner(glm::vec3 at) {
        auto* d = engine::GameObject::Create("diner")->AddComponent<FakeDiner>();
        d->transform()->SetPosition(at);
        return d;
    }
    RoomQueue* queue = nullptr;
};

TEST_F(RoomQueueTest, FullLineGrowsAlongMinusXAndJoinsAtOnceAtTheFirstCheck) {
    std::vector<FakeDiner*> d;
    for (int i = 0; i < 7; ++i) {
        // From z 9 the first check point is 1 away and the second 11, so the choice of the nearest
        // is not in doubt.
        d.push_back(Diner({0.f, 0.f, 9.f}));  // nearest to lineCheck1
        queue->ToCheckPos(d.back());
    }
    EXPECT_EQ(queue->GetQueueCount(), 7);
    EXPECT_EQ(queue->GetVacancyCount(), 0);
    // Six points are laid out and seven diners come, so one point is added. It continues the
    // spacing of 1 from the last at -5, which gives -6.
    ASSERT_EQ(queue->QueuePosArray.size(), 7u);
    EXPECT_FLOAT_EQ(queue->QueuePosArray[6]->localPosition().x, -6.f);
    // The sixth and seventh joined at once (5 waited): no walk to the check point first.
    EXPECT_EQ(d[5]->lastPath.size(), 1u);
    EXPECT_EQ(d[6]->queueIndex, 6);
    EXPECT_FLOAT_EQ(d[6]->yaw, 180.f);
    EXPECT_FLOAT_EQ(d[5]->yaw, 90.f);
}

TEST_F(RoomQueueTest, LeavingMovesTheOnesBehindUp) {
    std::vector<FakeDiner*> d;
    for (int i = 0; i < 5; ++i) {
        d.push_back(Diner({0.f, 0.f, 9.f}));
        queue->ToCheckPos(d.back());
    }
    // The places are 0 to 4. Without d[2], the diners d[3] and d[4] move from 3 and 4 to 2 and 3,
    // while d[1] in front keeps its place. When d[0] then leaves, everyone remaining moves up one
    // more.
    queue->LeaveHalfway(d[2]);
    EXPECT_EQ(d[2]->queueIndex, -1);
    EXPECT_EQ(d[1]->queueIndex, 1);
    EXPECT_EQ(d[3]->queueIndex, 2);
    EXPECT_EQ(d[4]->queueIndex, 3);
    queue->FirstQueueAiExitEvent(d[0]);
    EXPECT_EQ(d[1]->queueIndex, 0);
    EXPECT_EQ(d[4]->queueIndex, 2);
    // The capture starts after the successful exit, so the message found belongs to the second
    // call, for a diner who is no longer in the queue.
    engine::Log::Capture cap;
    queue->FirstQueueAiExitEvent(d[0]);
    EXPECT_TRUE(cap.Contains("队列移除失败"));
}

TEST(RoomAddResEffText, WholeNumbersLargeFormOthersOneDecimal) {
    struct Case {
        double amount;
        // 1.25 is exact in binary, a true tie that goes to the even digit and gives 1.2. 1.35 is
        // stored slightly above its written value and so rounds up to 1.4.
        const char* text;
    } cases[] = {{2.5, "2.5"}, {3, "3"}, {1.25, "1.2"}, {1.35, "1.4"}};
    for (const auto& c : cases) EXPECT_EQ(RoomAddResEff::FormatGain(c.amount), c.text) << c.amount;
    EXPECT_EQ(RoomAddResEff::FormatGain(12345), FunctionMerge::NumberExtension(12345));
}

}  // namespace
