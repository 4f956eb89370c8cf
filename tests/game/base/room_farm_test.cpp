// The growing rooms: a farm field shows its stages at 25/50/80 % of the cycle, the harvest second
// comes before the payment; a vegetable bed restarts at stage 0 every cycle and beds unlocked
// after the room was made grow too.
#include "rooms_test_support.h"

#include "game/base/aubble_work_cd.h"
#include "game/base/room_farm.h"

namespace {

using namespace game;
using rooms_test::FakeWorker;
using rooms_test::RoomsTest;

constexpr int kFarm = static_cast<int>(RoomType::farm);      // level 0: 14 s, 3 vegetables, 2 water
constexpr int kShuPei = static_cast<int>(RoomType::shuPei);  // level 0: 16 s, 2 of res 11, 1 veg + 1 water

// A room whose workstation template (lv_0 child 2) holds a bed and three stage children, and, for
// the vegetable room, a rack (lv_0 child 1) with its three stages.
engine::GameObject* GrowingTemplate(const std::string& name) {
    using engine::GameObject;
    GameObject* go = GameObject::Create(name);
    GameObject* lv0 = GameObject::Create("lv_0", go->transform());
    GameObject::Create("group", lv0->transform());
    GameObject* rack = GameObject::Create("rack", lv0->transform());
    for (const char* s : {"stage3", "stage2", "stage1"}) GameObject::Create(s, rack->transform());
    GameObject* field = GameObject::Create("field", lv0->transform());
    for (const char* s : {"bed", "stage1", "stage2", "stage3"}) GameObject::Create(s, field->transform());
    for (const char* s : {"body", "x"}) {
        GameObject* c = GameObject::Create(s, field->transform()->GetChild(0));
        (void)c;
    }
    GameObject::Create("lv_1", go->transform());
    GameObject::Create("lv_2", go->transform());
    go->SetActive(false);
    return go;
}

class GrowingRoomsTest : public RoomsTest {
protected:
    void SetUp() override {
        RoomsTest::SetUp();
        GameDataMgr::Ins()->SetGuideStep(GuideStep::guideOver);
        templates_["Room_farm"] = GrowingTemplate("Room_farm");
        templates_["Room_shuPei"] = GrowingTemplate("Room_shuPei");
        mgr->OnInit();
        SetRes(ResType::Water, 100);
        SetRes(ResType::Vegetable, 100);
    }
    FakeWorker* Hire(RoomBase* rb) {
        FakeWorker* w = Worker();
        EXPECT_TRUE(rb->AddRole(w));
        rb->BeginWork(w);
        return w;
    }
    Aubble_WorkCD* Bubble(RoomBase* rb, FakeWorker* w) { return rb->aubble_WorkCDList[w->workIndex].get(); }
    // Runs to an absolute cycle time (seconds since the hire).
    void To(float t) {
        Frames(t - now_);
        now_ = t;
    }
    float now_ = 0;
};

TEST_F(GrowingRoomsTest, FarmFieldStagesFollowTheCycleAndTheHarvestPaysASecondLater) {
    auto* farm = dynamic_cast<Room_Farm*>(BuildRoom(33, kFarm));
    ASSERT_NE(farm, nullptr);
    auto* model = dynamic_cast<RoomModle_Farm*>(farm->roomModelLv.get());
    ASSERT_NE(model, nullptr);
    ASSERT_FLOAT_EQ(farm->GetBuffedProduceTime(), 14.f);  // thresholds 3.5, 7, 11.2
    FakeWorker* w = Hire(farm);
    EXPECT_TRUE(w->watering);
    const float veg = Res(ResType::Vegetable);
    struct Step {
        float t;
        int stage;
    };
    for (Step s : {Step{3.4f, -1}, {3.6f, 0}, {6.9f, 0}, {7.1f, 1}, {11.1f, 1}, {11.3f, 2}, {13.9f, 2}}) {
        To(s.t);
        EXPECT_EQ(model->ShownStage(0), s.stage) << "at " << s.t << " s";
    }
    To(14.5f);  // harvesting: grown, unpaid, watering off
    EXPECT_TRUE(w->harvesting);
    EXPECT_FALSE(w->watering);
    EXPECT_EQ(model->ShownStage(0), 2);
    EXPECT_FLOAT_EQ(Res(ResType::Vegetable), veg);
    To(15.1f);
    EXPECT_FLOAT_EQ(Res(ResType::Vegetable), veg + 3.f);
    EXPECT_FALSE(w->harvesting);
    EXPECT_TRUE(w->watering);
    EXPECT_EQ(model->ShownStage(0), -1);  // empty field, the next cycle growing
    EXPECT_TRUE(Bubble(farm, w)->begin);
}

TEST_F(GrowingRoomsTest, FarmWorkerLeavingOrDismissedInTheHarvestIsNotPaid) {
    auto* farm = dynamic_cast<Room_Farm*>(BuildRoom(33, kFarm));
    auto* model = dynamic_cast<RoomModle_Farm*>(farm->roomModelLv.get());
    FakeWorker* w = Hire(farm);
    To(8.f);
    w->state = WorkState::eating;  // called away mid-cycle: the cycle pauses
    To(12.f);
    w->state = WorkState::NONE;
    farm->BeginWork(w);
    EXPECT_EQ(model->ShownStage(0), -1);  // emptied on return ...
    To(12.1f);
    EXPECT_EQ(model->ShownStage(0), 1);   // ... and shows the elapsed time's stage the next frame
    const float veg = Res(ResType::Vegetable);
    To(18.4f);                            // in the harvest second
    ASSERT_TRUE(w->harvesting);
    farm->DismissEmployee(w);
    To(20.f);
    EXPECT_FLOAT_EQ(Res(ResType::Vegetable), veg);
    EXPECT_EQ(model->ShownStage(0), -1);
}

TEST_F(GrowingRoomsTest, VegetableBedRestartsAtStageZeroAndLaterBedsGrowToo) {
    auto* room = dynamic_cast<Room_shuPei*>(BuildRoom(33, kShuPei));
    ASSERT_NE(room, nullptr);
    auto* model = dynamic_cast<RoomModle_shuPei*>(room->roomModelLv.get());
    ASSERT_NE(model, nullptr);
    ASSERT_FLOAT_EQ(room->GetBuffedProduceTime(), 16.f);  // thresholds 4, 8, 12.8
    FakeWorker* w = Hire(room);
    EXPECT_EQ(model->ShownStage(0), 0);
    for (auto [t, stage] : {std::pair{3.9f, 0}, {4.1f, 1}, {8.1f, 2}, {12.9f, 2}}) {
        To(t);
        EXPECT_EQ(model->ShownStage(0), stage) << "at " << t << " s";
    }
    EXPECT_TRUE(room->luoboShow[0][3]);  // the 80 % replay happened
    To(16.1f);
    EXPECT_EQ(model->ShownStage(0), 0);  // a new seedling with the next cycle

    // A resumed cycle keeps its stage.
    To(21.f);  // 5 s into the second cycle: stage 1
    w->state = WorkState::eating;
    To(25.f);
    w->state = WorkState::NONE;
    room->BeginWork(w);
    EXPECT_EQ(model->ShownStage(0), 1);

    room->DismissEmployee(w);
    EXPECT_EQ(model->ShownStage(0), -1);

    // The room was made with 2 beds; an advance opens a third, which gets its growth flags.
    Save(33).curRoom->level_big = 3;
    ASSERT_TRUE(room->OnBuildAdvance());
    EXPECT_EQ(room->luoboShow.size(), static_cast<std::size_t>(Save(33).curRoom->curWorkstation));
}

}  // namespace
