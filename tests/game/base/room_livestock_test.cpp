// Livestock: the feeding walk's draw and windows, the station list cut at its first 0, the
// chickens; lumber: one axe, tree and chip effect per workstation in unlock order.
#include "rooms_test_support.h"

#include "engine/anim/particle_system.h"
#include "engine/core/random.h"
#include "game/base/aubble_work_cd.h"
#include "game/base/room_path_base.h"
#include "game/base/room_livestock.h"
#include "game/base/room_lumber.h"
#include "game/framework/scene/scene_animation.h"

namespace {

using namespace game;
using engine::GameObject;
using rooms_test::FakeWorker;
using rooms_test::RoomsTest;

constexpr int kLivestock = static_cast<int>(RoomType::livestock);  // level 0: 16 s
constexpr int kLumber = static_cast<int>(RoomType::lumber_plant);

// Returns the parent rather than the new children, so a call can wrap the Create that makes the
// parent, as the lv_0 lines do.
GameObject* Kids(GameObject* parent, std::initializer_list<const char*> names) {
    for (const char* n : names) GameObject::Create(n, parent->transform());
    return parent;
}

GameObject* LivestockTemplate() {
    GameObject* go = GameObject::Create("Room_livestock");
    GameObject* lv0 = Kids(GameObject::Create("lv_0", go->transform()), {"group", "deco"});
    Kids(GameObject::Create("gongwei", lv0->transform()), {"trough0", "trough1", "trough2", "model"});
    GameObject* pen = GameObject::Create("pen", lv0->transform());
    GameObject::Create("A_p", pen->transform());
    GameObject::Create("B_p", pen->transform());
    Kids(go, {"lv_1", "lv_2"});
    go->SetActive(false);
    return go;
}

// Holds one axe, one tree and one chips object, so the further ones that the lumber test counts
// have to be made by the room's own code.
GameObject* LumberTemplate() {
    GameObject* go = GameObject::Create("Room_lumber_plant");
    GameObject* lv0 = Kids(GameObject::Create("lv_0", go->transform()), {"group"});
    Kids(GameObject::Create("futou", lv0->transform()), {"axe"});
    Kids(GameObject::Create("gongwei", lv0->transform()), {"model"});
    GameObject* l3 = Kids(GameObject::Create("l3", lv0->transform()), {"tree"});
    Kids(GameObject::Create("lv_0_3", l3->transform()), {"chips"});
    Kids(go, {"lv_1", "lv_2"});
    go->SetActive(false);
    return go;
}

// Adds four points under SitPos at local z 9 and four under workerPos at local z 3, with x equal
// to the index. The z tells the two lists apart and the x tells which point was used: SitPos[2] is
// the one at x 2.
GameObject* PathWithSitPos(const std::string& name) {
    GameObject* go = rooms_test::MakeTemplate(name);
    GameObject* sit = GameObject::Create("SitPos", go->transform());
    for (int i = 0; i < 4; ++i) GameObject::Create("s", sit->transform())->transform()->SetLocalPosition({float(i), 0.f, 9.f});
    GameObject* worker = GameObject::Create("workerPos", go->transform());
    for (int i = 0; i < 4; ++i) GameObject::Create("w", worker->transform())->transform()->SetLocalPosition({float(i), 0.f, 3.f});
    return go;
}

class LivestockLumberTest : public RoomsTest {
protected:
    void SetUp() override {
        RoomsTest::SetUp();
        GameDataMgr::Ins()->SetGuideStep(GuideStep::guideOver);
        templates_["Room_lumber_plant"] = LumberTemplate();
        templates_["Room_lumber_plant_Path"] = PathWithSitPos("Room_lumber_plant_Path");
        templates_["Room_livestock_Path"] = PathWithSitPos("Room_livestock_Path");
        mgr->OnInit();
        SetRes(ResType::Vegetable, 100);
        engine::Random::InitState(5);
    }
    // AddRole comes before BeginWork because the worker needs a place in the room first. A refusal
    // is reported but does not stop the helper, so the worker is returned either way.
    FakeWorker* Hire(RoomBase* rb) {
        FakeWorker* w = Worker();
        EXPECT_TRUE(rb->AddRole(w));
        rb->BeginWork(w);
        return w;
    }
    // Counts a child of the pen only if it has both the name prefix and the wander component; the
    // A_p and B_p templates fail the prefix test and stay out of the number.
    int ChickenCount(RoomModel_livestock* m) {
        int n = 0;
        for (engine::Transform* c : m->Pen()->children())
            n += c->gameObject()->name().rfind("ChickenSpawn_", 0) == 0 && c->GetComponent<ChickenWanderLR>() != nullptr;
        return n;
    }
};

TEST_F(LivestockLumberTest, LivestockWalksInFourCyclesOfTenWithinItsWindows) {
    templates_["Room_livestock"] = LivestockTemplate();
    auto* room = dynamic_cast<Room_livestock*>(BuildRoom(33, kLivestock));
    ASSERT_NE(room, nullptr);
    const float t = room->GetBuffedProduceTime();
    FakeWorker* w = Hire(room);
    int walks = 0;
    // Each resetPos draws a new pair of times and a new walk flag for the worker at index 0. No
    // frame runs in this loop, so the cycle begun by Hire has not advanced when the timed part
    // starts.
    for (int i = 0; i < 2000; ++i) {
        room->resetPos(w);
        const auto cd = room->changeWorkePos_cd[0];
        // The pair is the leave time, then the return time. With t = 16 the worker leaves between
        // 1 and 8 s and returns between 12.8 and 14.4 s, so the windows cannot overlap and the
        // return follows the leave.
        ASSERT_GE(cd[0], 1.f);
        ASSERT_LE(cd[0], 0.5f * t);
        ASSERT_GE(cd[1], 0.8f * t);
        ASSERT_LE(cd[1], 0.9f * t);
        walks += room->isChangePos[0];
    }
    // The spread of the mean over 2000 draws at 0.4 is about 0.011, so a margin of 0.05 leaves
    // room for chance yet still tells four in ten from three or five.
    EXPECT_NEAR(walks / 2000.0, 0.4, 0.05);

    // A walking cycle: out to the idle point at the leave time, back at the return time, paid at
    // the cycle's own end.
    room->isChangePos[0] = true;
    // Fixed times replace the last draw. With t = 16 the return is at 13.6 s, and the checks fall
    // at 1.9 s, 2.1 s, 13.7 s and 16.1 s, each close to the event it brackets.
    room->changeWorkePos_cd[0] = {2.f, 0.85f * t};
    const float meat = Res(ResType::Meat);
    Frames(1.9f);
    EXPECT_EQ(w->walks, 0);
    Frames(0.2f);
    ASSERT_EQ(w->walks, 1);
    EXPECT_FLOAT_EQ(w->walkTarget.x, room->PathPoints(&RoomPath_Base::idlePos)[0]->position().x);
    w->arrive();
    EXPECT_FLOAT_EQ(w->facing, -90.f);
    Frames(0.85f * t - 2.1f + 0.1f);
    ASSERT_EQ(w->walks, 2);
    EXPECT_FLOAT_EQ(w->walkTarget.z, room->PathPoints(&RoomPath_Base::workerPos)[0]->position().z);
    Frames(t - 0.85f * t);
    EXPECT_GT(Res(ResType::Meat), meat);
}

TEST_F(LivestockLumberTest, LivestockStationsStopAtTheFirstZeroAndChickensNeedBothTemplates) {
    templates_["Room_livestock"] = LivestockTemplate();
    auto* room = dynamic_cast<Room_livestock*>(BuildRoom(33, kLivestock, 5));
    auto* model = dynamic_cast<RoomModel_livestock*>(room->roomModelLv.get());
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->workstationList.size(), 4u);
    EXPECT_EQ(model->workstationList[0]->gameObject()->name(), "pen");
    EXPECT_EQ(model->workstationList[1]->gameObject()->name(), "trough1");
    const int chickens = ChickenCount(model);
    EXPECT_GE(chickens, 3);
    EXPECT_LE(chickens, 5);
    // At least three chickens come from each call, so adding to the old ones would give six or
    // more and break the limit of five.
    model->InitChickens();  // made anew, never piled up
    EXPECT_LE(ChickenCount(model), 5);

    // A copy is edited, so the table's own row keeps its values for other users.
    BuildBase_ExcleField row = *room->build_Excle;
    // The 0 at index 0 does not end the list, since station 0 is expected on; the 0 at index 2
    // does, and the 5 behind it is not reached.
    row.WorkUnlock = {0, 2, 0, 5};
    room->build_Excle = &row;
    // All stations are switched off first, so one found active was switched on by the
    // InitRoomWorkstation call below.
    for (auto& s : model->workstationList) s->gameObject()->SetActive(false);
    model->InitRoomWorkstation();
    EXPECT_TRUE(model->workstationList[0]->gameObject()->activeSelf());
    EXPECT_TRUE(model->workstationList[1]->gameObject()->activeSelf());
    EXPECT_FALSE(model->workstationList[3]->gameObject()->activeSelf());  // past the cut, though 5 <= big

    // A pen without its "B_p" template gets no chickens.
    std::vector<GameObject*> gone;
    // The children are gathered first and destroyed in a second loop, because destroying one while
    // walking the list would change the list underfoot. The old chickens go too, so the final
    // count starts from zero.
    for (engine::Transform* c : model->Pen()->children())
        if (c->gameObject()->name() != "A_p") gone.push_back(c->gameObject());
    for (GameObject* g : gone) engine::Object::DestroyImmediate(g);
    model->InitChickens();
    EXPECT_EQ(ChickenCount(model), 0);
}

TEST_F(LivestockLumberTest, LumberHasOneAxeTreeAndEffectPerWorkstationInUnlockOrder) {
    auto* room = dynamic_cast<Room_lumber*>(BuildRoom(33, kLumber, 2));
    ASSERT_NE(room, nullptr);
    auto* model = dynamic_cast<RoomModel_lumber*>(room->roomModelLv.get());
    ASSERT_NE(model, nullptr);
    const std::size_t n = model->workstationList.size();
    EXPECT_EQ(n, 3u);  // the template and the stations of big levels 1 and 2
    EXPECT_EQ(model->treeList.size(), n);
    EXPECT_EQ(model->axeModel.size(), n);
    EXPECT_EQ(model->treeEffectList.size(), n);
    EXPECT_FLOAT_EQ(model->treeList[2]->position().x, room->PathPoints(&RoomPath_Base::SitPos)[2]->position().x);

    // The saved big level is raised before OnBuildAdvance, which has to find the new level there
    // to add station 3.
    Save(33).curRoom->level_big = 3;
    ASSERT_TRUE(room->OnBuildAdvance());
    EXPECT_EQ(model->treeList.size(), 4u);
    EXPECT_EQ(model->axeModel.size(), 4u);
    EXPECT_TRUE(model->axeModel[3]->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(model->treeList[3]->position().z, room->PathPoints(&RoomPath_Base::SitPos)[3]->position().z);

    // A strike plays that tree's chips.
    model->treeEffectList[1]->gameObject()->SetActive(false);
    model->PlayChopTreeAnim(1);
    EXPECT_TRUE(model->treeEffectList[1]->gameObject()->activeSelf());
    model->PlayChopTreeAnim(9);  // no such tree: nothing

    // Chips given particles after a strike play them at the next one; particles that have gone
    // since are not asked, the next ones under the chips are.
    engine::Transform* chips = model->treeEffectList[1].get();
    auto particles = [&](const char* name) {
        auto* ps = GameObject::Create(name, chips)->AddComponent<engine::anim::ParticleSystem>();
        // Stopped at once, so a later isPlaying can only come from a strike.
        ps->Stop(true);
        return ps;
    };
    auto* first = particles("sparks");
    model->PlayChopTreeAnim(1);
    EXPECT_TRUE(first->isPlaying());
    auto* second = particles("dust");
    first->Stop(true);
    model->PlayChopTreeAnim(1);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_FALSE(second->isPlaying());  // only the first particles under the chips play
    engine::Object::DestroyImmediate(first);
    model->PlayChopTreeAnim(1);
    EXPECT_TRUE(second->isPlaying());
}

}  // namespace
