// The work bubble over a workstation: its state table on a bound view, the resume of a paused
// cycle, the per-frame guards, the wrong-worker pause and the amount text.
#include "rooms_test_support.h"

#include <functional>
#include <iterator>

#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/base/aubble_work_cd.h"
#include "game/framework/widgets/com_button.h"

namespace {

using namespace game;
using rooms_test::FakeWorker;
using rooms_test::RoomsTest;
using engine::ui::UIFactory;

// These tests build a power plant on slot 33 and drive the bubble over its first workstation,
// partly by direct calls and partly by letting frames run. A cycle is started by BeginCD, advances
// curTime while neither paused nor abandoned, and reports its end through aubble_action. The begin
// and pause flags are separate: a paused cycle keeps begin set, and that is what lets the same
// worker resume it. The view is a hand-made object tree, so what the bubble shows can be checked
// without the real template.
constexpr int kPower = static_cast<int>(RoomType::power_plant);  // 3 wood -> 6 of res 13, 14 s

// Fixture with one built room and its first bubble bound to a view; each test starts from that
// state with no worker assigned.
class WorkBubble : public RoomsTest {
protected:
    // Order matters: the guide step is set before the manager starts, the room is built after
    // that, and the view gets all its named children before BindView, which looks them up by name.
    void SetUp() override {
        RoomsTest::SetUp();
        GameDataMgr::Ins()->SetGuideStep(GuideStep::guideOver);
        mgr->OnInit();
        room = BuildRoom(33, kPower);
        ASSERT_TRUE(room && !room->aubble_WorkCDList.empty());
        bubble = room->aubble_WorkCDList[0].get();
        // The view's parts by the names the template uses.
        engine::GameObject* view = UIFactory::Node("view", nullptr, {0, 0}, {100, 100});
        for (const char* n : {"cd_Img", "notRole_obj", "LackMaterial", "Icon_img"})
            UIFactory::AddImage(n, view->transform(), {1, 1, 1, 1}, {0, 0}, {10, 10});
        UIFactory::AddText("num_Text", view->transform(), "", 20, {0, 0}, {50, 20});
        bubble->BindView(view->transform());
    }
    // Looks at the object's own active flag, not at its parents; an unset reference counts as not
    // shown.
    bool Shown(const engine::Ref<engine::GameObject>& g) { return g && g->activeSelf(); }
    RoomBase* room = nullptr;
    // Borrowed from the room's list, like room itself; the fixture owns neither.
    Aubble_WorkCD* bubble = nullptr;
};

// The rows run in order on one bubble, so each starts from the state the row before left. PauseCD
// expects begin to be true only because BeginCD ran just before it, and the last row repeats
// NotRole to show that it clears a bubble that has been in use.
TEST_F(WorkBubble, StateTableShowsTheMarksFillAndAmountOfEachCall) {
    FakeWorker* w = Worker();
    struct Row {
        const char* call;
        std::function<void()> run;
        bool fillShown, noWorker, lack, amount, begin, pause;
        float fill;  // -1: not checked
    };
    const Row rows[] = {
        {"NotRole", [&] { bubble->NotRole(); }, false, true, false, false, false, true, -1},
        {"AddRole", [&] { bubble->AddRole(w); }, true, false, false, false, false, true, 0},
        {"BeginCD", [&] { bubble->BeginCD(w, 10.f); }, true, false, false, true, true, false, 0},
        {"PauseCD", [&] { bubble->PauseCD(w); }, true, false, false, true, true, true, -1},
        {"LackMaterial", [&] { bubble->SetLackMaterialWaitVisual(w); }, true, false, true, true, false, true, 0},
        {"DeferredWait", [&] { bubble->WeaponEnterDeferredWaitVisual(w); }, true, false, false, true, false, true, 1},
        {"NotRole again", [&] { bubble->NotRole(); }, false, true, false, false, false, true, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.call);
        r.run();
        EXPECT_EQ(Shown(bubble->cd_Img->gameObject()), r.fillShown);
        EXPECT_EQ(Shown(bubble->notRole_obj), r.noWorker);
        EXPECT_EQ(Shown(bubble->LackMaterial), r.lack);
        EXPECT_EQ(!bubble->num_Text->text().empty(), r.amount);
        EXPECT_EQ(bubble->begin, r.begin);
        EXPECT_EQ(bubble->pause, r.pause);
        // A negative fill marks the rows whose call promises no particular value.
        if (r.fill >= 0) {
            EXPECT_FLOAT_EQ(bubble->cd_Img->fillAmount(), r.fill);
        }
        // The fill's sprite shows only while neither mark does.
        EXPECT_EQ(bubble->cd_Sprite && bubble->cd_Sprite->enabled(), !r.noWorker && !r.lack);
    }
    EXPECT_EQ(bubble->Icon_img->gameObject()->activeSelf(), true);
}

// Positions are compared in world space, so the row that hangs the view under a moved layer still
// expects the old station. The rows with an empty move check that a view already in place does not
// drift.
TEST_F(WorkBubble, AViewMovedOffItsStationGoesBackAtEveryDrawnFrame) {
    engine::Transform* view = bubble->View();
    const glm::vec3 station = view->position();
    engine::Transform* layer = engine::GameObject::Create("layer")->transform();
    const glm::vec3 off = station + glm::vec3(0.f, -3.f, 0.f);
    struct Row {
        std::function<void()> move;
        bool drawn;  // an undrawn frame leaves the view where it was moved
    };
    const Row rows[] = {
        {[] {}, true},
        {[&] { view->SetLocalPosition(view->localPosition() + glm::vec3(5.f, 0.f, 0.f)); }, true},
        {[] {}, true},
        {[&] { view->SetPosition(off); }, true},  // moved again, later
        {[&] { view->SetParent(layer); layer->SetPosition({2.f, 2.f, 0.f}); }, true},
        {[&] { view->SetPosition(off); }, false},
    };
    engine::Engine& e = *engine::Engine::Current();
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        rows[i].move();
        // Set after the move and put back right after the step, so the setting covers exactly this
        // row's frame.
        e.SetDrawsFrames(rows[i].drawn);
        e.Step(0.016f);
        e.SetDrawsFrames(true);
        const glm::vec3 at = view->position(), want = rows[i].drawn ? station : off;
        EXPECT_NEAR(at.x, want.x, 1e-4f);
        EXPECT_NEAR(at.y, want.y, 1e-4f);
        EXPECT_NEAR(at.z, want.z, 1e-4f);
    }
}

// The cycle lasts 14 s: about 5 s run, a 3 s pause adds nothing, and 1 s after the resume curTime
// is near 6. It never completes, so no restart can blur the numbers. The 10 wood covers both
// passes at 3 a cycle.
TEST_F(WorkBubble, TheSameWorkerBackAtAPausedCycleGoesOnWithWhatIsLeft) {
    SetRes(ResType::Wood, 10);
    engine::Engine& e = *engine::Engine::Current();
    for (bool drawn : {true, false}) {  // undrawn, a paused bubble's step rests till the resume
        SCOPED_TRACE(drawn);
        e.SetDrawsFrames(drawn);
        // Clears what the previous pass left at the bubble, where the other worker had just begun.
        bubble->NotRole();
        FakeWorker* w = Worker();
        ASSERT_TRUE(room->AddRole(w));
        room->BeginWork(w);
        Frames(5.f);
        // Kept as measured, not as 5, because the frames need not add up exactly; the checks below
        // compare with this value.
        const float done = bubble->curTime;
        EXPECT_NEAR(done, 5.f, 0.1f);
        bubble->PauseCD(w);
        Frames(3.f);
        EXPECT_FLOAT_EQ(bubble->curTime, done);  // paused: nothing moves
        bubble->BeginCD(w, 14.f);                  // the room asks again: a resume, not a restart
        EXPECT_FLOAT_EQ(bubble->curTime, done);
        EXPECT_FALSE(bubble->pause);
        Frames(1.f);
        EXPECT_NEAR(bubble->curTime, done + 1.f, 0.1f);  // and runs on
        // Another worker at the same bubble starts afresh.
        FakeWorker* other = Worker();
        bubble->PauseCD(w);
        bubble->BeginCD(other, 14.f);
        EXPECT_FLOAT_EQ(bubble->curTime, 0.f);
        room->DismissEmployee(w);
    }
    e.SetDrawsFrames(true);
}

// Nobody calls PauseCD here: only the worker's fields change, and the bubble has to notice on its
// own while frames run. curTime stays near 2 although a third second passes, and begin stays true
// so the progress is not lost.
TEST_F(WorkBubble, AWorkerWhoWalksAwayPausesTheCycleAndKeepsTheProgress) {
    SetRes(ResType::Wood, 10);
    struct Case {
        const char* what;
        std::function<void(FakeWorker*)> leave;
    };
    const Case cases[] = {
        {"no longer working", [](FakeWorker* w) { w->state = WorkState::eat_OnPat; }},
        {"another index", [](FakeWorker* w) { w->workIndex = 3; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeWorker* w = Worker();
        bubble->NotRole();
        ASSERT_TRUE(room->AddRole(w));
        room->BeginWork(w);
        Frames(2.f);
        c.leave(w);
        Frames(1.f);
        EXPECT_TRUE(bubble->pause);
        EXPECT_TRUE(bubble->begin);
        EXPECT_NEAR(bubble->curTime, 2.f, 0.1f);
        room->DismissEmployee(w);
    }
}

TEST_F(WorkBubble, APauseForAnotherWorkerLogsAndChangesNothing) {
    FakeWorker* w = Worker();
    FakeWorker* other = Worker();
    // The other worker belongs to the same room, so only its not being the bubble's own worker
    // makes the pause wrong.
    other->SetWorkRoom(room);
    bubble->BeginCD(w, 10.f);
    engine::Log::Capture cap;
    bubble->PauseCD(other);
    EXPECT_TRUE(cap.Contains("暂停工作Index错误 index=0"));
    EXPECT_FALSE(bubble->pause);
    EXPECT_EQ(bubble->role.get(), w);
    // A dead worker's pause is ignored; a pause with no worker on either side too.
    other->dead = true;
    bubble->PauseCD(other);
    EXPECT_FALSE(bubble->pause);
}

TEST_F(WorkBubble, ABadCycleTimeLogsOnceAndCompletesAtOnce) {
    FakeWorker* w = Worker();
    ASSERT_TRUE(room->AddRole(w));
    // Set by hand because BeginWork is not called; a cycle whose worker is not working gets paused
    // instead of completing.
    w->state = WorkState::working;
    int over = 0;
    bubble->aubble_action = [&](IRoomWorker*) { ++over; };
    engine::Log::Capture cap;
    // Three cycles of length 0 each complete in their first tick, so the callback runs three times
    // while the message is logged once.
    for (int i = 0; i < 3; ++i) {
        bubble->BeginCD(w, 0.f);
        bubble->Tick(0.016f);
    }
    EXPECT_EQ(over, 3);
    EXPECT_EQ(cap.Count("工作CD时间异常"), 1u);
}

// Ties go to the even tenth: 1.25 gives 1.2 and 2.25 gives 2.2, while 0.35 is 3.5 tenths and gives
// 0.4. As a float 0.35 lies slightly below the tie, so printing its exact value to one decimal
// would give 0.3 and fail. 2.96 rounds to 3.0 and loses its zero.
TEST(WorkBubbleAmount, DecimalsRoundHalfToEvenAndDropTrailingZeros) {
    const std::pair<float, const char*> cases[] = {
        {1.5f, "1.5"}, {2.0f, "2"}, {1.25f, "1.2"}, {2.25f, "2.2"}, {2.96f, "3"}, {0.35f, "0.4"}, {6.f, "6"}, {0.f, "0"},
    };
    for (const auto& [v, text] : cases) EXPECT_EQ(Aubble_WorkCD::FormatOutputAmount(v), text) << v;
}

}  // namespace
