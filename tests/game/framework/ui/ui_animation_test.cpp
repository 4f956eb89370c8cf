// The small UI animation and timer components.
#include "support/ui_test_support.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/framework/ui/ui_animation.h"
#include "game/framework/util/pool_mgr.h"

using namespace engine;
using namespace game;
using uitest::ScreenFixture;

using UIAnimationSlide = ScreenFixture;

// The start lies off to one side by the strip's width plus its own x. With width 200 and x = 50
// that is -250 from the left and 250 from the right. The height must not change.
TEST_F(UIAnimationSlide, StartPositionsFollowDirectionWidthAndOffset) {
    struct Case {
        UImgHorAnimDir dir;
        float x, start;
    };
    for (const Case& c : {Case{UImgHorAnimDir::LeftToRight, 0, -200}, Case{UImgHorAnimDir::LeftToRight, 50, -250},
                          Case{UImgHorAnimDir::RightToLeft, 50, 250}}) {
        GameObject* g = ui::UIFactory::Node("Strip", mgr->HomePanelTransParent.get(), {0, 0}, {200, 40});
        g->transform()->SetLocalPosition({c.x, 7, 0});
        auto* s = g->AddComponent<UIHorAnimation>();
        s->dir = c.dir;
        // The jump to the start happens inside the call, so no frame is needed before the check.
        s->ShowAnim();
        EXPECT_FLOAT_EQ(g->transform()->localPosition().x, c.start);
        EXPECT_FLOAT_EQ(g->transform()->localPosition().y, 7.f);
    }
}

// The slide takes 0.2 s from x = 200 to 0. Hiding half way must turn it round from where it is,
// and the show callback must not run, because the show never arrived.
TEST_F(UIAnimationSlide, HideRightAfterShowPlaysBackAndCallsBackAtTheStart) {
    GameObject* g = ui::UIFactory::Node("Strip", mgr->HomePanelTransParent.get(), {0, 0}, {200, 40});
    g->transform()->SetLocalPosition({0, 0, 0});
    auto* s = g->AddComponent<UIHorAnimation>();
    int shown = 0, hidden = 0;
    s->ShowAnim([&] { ++shown; });
    Frames(6);  // 0.1 s: half way in
    EXPECT_NEAR(g->transform()->localPosition().x, 100.f, 1.f);
    s->HideAnim([&] { ++hidden; });
    // Three frames are 0.05 s, half of the way back. The next five bring it to 0.13 s, past the
    // 0.1 s needed.
    Frames(3);
    EXPECT_EQ(hidden, 0);
    Frames(5);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(shown, 0);
    EXPECT_FLOAT_EQ(g->transform()->localPosition().x, 200.f);
    s->ShowAnim();
    // 20 frames are 0.33 s, enough for the whole slide to finish.
    Frames(20);
    EXPECT_EQ(shown, 1);  // the first call's callback
    EXPECT_FLOAT_EQ(g->transform()->localPosition().x, 0.f);
    // Hide before any show: the callback runs at once.
    auto* fresh = ui::UIFactory::Node("Other", mgr->HomePanelTransParent.get())->AddComponent<UIHorAnimation>();
    int now = 0;
    fresh->HideAnim([&] { ++now; });
    EXPECT_EQ(now, 1);
}

using UIAnimationSelf = ScreenFixture;

TEST_F(UIAnimationSelf, ZoomAndVanish) {
    GameObject* z = ui::UIFactory::Node("Zoom", mgr->HomePanelTransParent.get());
    auto* zoom = z->AddComponent<Vk::ComAnima_UI>();
    zoom->type = Vk::AnimaType::放大缩小;
    // Without the loop the zoom ends and clears its begin flag, unlike the second object below,
    // which keeps swinging.
    zoom->zoomIn.loop = false;
    Frames(1);
    EXPECT_LT(z->transform()->localScale().x, 1.2f);
    Frames(60);
    EXPECT_FALSE(zoom->begin);
    EXPECT_NEAR(z->transform()->localScale().x, 0.8f, 0.1f + 1e-4f);

    GameObject* l = ui::UIFactory::Node("Loop", mgr->HomePanelTransParent.get());
    auto* loop = l->AddComponent<Vk::ComAnima_UI>();
    loop->type = Vk::AnimaType::放大缩小;
    // Starting far outside the expected range makes the first sample replace both values.
    float lo = 10, hi = 0;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        lo = std::min(lo, l->transform()->localScale().x);
        hi = std::max(hi, l->transform()->localScale().x);
    }
    // The turning points lie a little beyond 1.2 and 0.8, since a frame can overshoot them. The
    // outer limits bound how far.
    EXPECT_GT(hi, 1.2f);
    EXPECT_LT(hi, 1.31f);
    EXPECT_LT(lo, 0.8f);
    EXPECT_GT(lo, 0.69f);

    GameObject* v = ui::UIFactory::Node("Vanish", mgr->HomePanelTransParent.get());
    auto* van = v->AddComponent<Vk::ComAnima_UI>();
    van->type = Vk::AnimaType::消失;
    Frames(1);  // Start
    // 49 steps of 0.02 s are 0.98 s, just short of the full second, so fading can't have begun.
    for (int i = 0; i < 49; ++i) engine.Step(0.02);
    EXPECT_TRUE(v->activeSelf());  // shown fully for 1 s
    EXPECT_FLOAT_EQ(v->GetComponent<ui::CanvasGroup>()->alpha, 1.f);
    int frames = 0;
    // The frame limit ends the loop even if the object never disappears.
    while (v->activeSelf() && frames < 10) {
        engine.Step(0.02);
        ++frames;
    }
    EXPECT_EQ(frames, 3);  // the second reaches 1 s, then 0.5 alpha per 0.02 s step: gone on the second fading frame
}

using UIAnimationBlink = ScreenFixture;

TEST_F(UIAnimationBlink, TextBlinkKeepsGoingAtTimeScaleZeroImageBlinkStops) {
    ui::Image* img = ui::UIFactory::AddImage("Img", mgr->HomePanelTransParent.get(), Color::white(), {0, 0}, {10, 10});
    img->gameObject()->AddComponent<ImageFadeAnimation>();
    ui::Text* txt = ui::UIFactory::AddText("Txt", mgr->HomePanelTransParent.get(), "!", 20, {0, 0}, {10, 10});
    txt->gameObject()->AddComponent<TextFadeAnimation>();
    // Gives both blinks a few frames to get under way before time is stopped.
    Frames(9);
    EXPECT_GT(img->color().a, 0.f);
    EXPECT_GT(txt->color().a, 0.f);
    Time::SetTimeScale(0.f);
    // Read after the time scale is set and with no frame in between, so a later difference comes
    // from the stopped frames alone. The text must therefore run on unscaled time and the image on
    // scaled time.
    const float ia = img->color().a, ta = txt->color().a;
    Frames(6);
    EXPECT_FLOAT_EQ(img->color().a, ia);
    EXPECT_NE(txt->color().a, ta);
}

using UIAnimationTimers = ScreenFixture;

TEST_F(UIAnimationTimers, HideAndRecycleTimers) {
    Transform* home = mgr->HomePanelTransParent.get();
    GameObject* a = ui::UIFactory::Node("A", home);
    a->AddComponent<AutoHideByUpdate>()->hideTimer = 0.5f;
    a->SetActive(false);
    a->SetActive(true);  // every enable starts a fresh count
    GameObject* b = ui::UIFactory::Node("B", home);
    b->AddComponent<AutoHideObj>();  // 5 s, fixed when made
    b->GetComponent<AutoHideObj>()->destroyTime = 1.f;  // too late to count
    GameObject* c = ui::UIFactory::Node("C", home);
    auto* manual = c->AddComponent<ManualHideObj>();
    manual->hideTimer = 1.f;
    // This timer counts from the explicit call, not from when the object was enabled.
    manual->HideObjByDelay();
    GameObject* d = ui::UIFactory::Node("D", home);
    d->AddComponent<AutoRecycleByDelay>();  // never started: never recycled
    GameObject* e = ui::UIFactory::Node("E", home);
    // The reference turns false when the object is destroyed, which makes the destruction visible
    // without touching a dead pointer.
    Ref<GameObject> eRef = e;
    int recycled = 0;
    e->AddComponent<AutoRecycleByDelay>()->SetAutoRecycle(0.2f, [&] { ++recycled; });
    // At 0.67 s the 0.5 s hide and the 0.2 s recycle are due, but not the 1 s manual hide.
    Frames(40);  // 0.67 s
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(c->activeSelf());
    EXPECT_EQ(recycled, 1);
    EXPECT_FALSE(eRef);  // not from a pool: recycling destroys it
    // Now at 1.33 s. The manual hide is done, while the object whose time was changed to 1 s after
    // creation is still there.
    Frames(40);
    EXPECT_FALSE(c->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    // 320 frames in all make 5.33 s, past the 5 s set at creation.
    Frames(240);
    EXPECT_FALSE(b->activeSelf());
    EXPECT_TRUE(d->activeSelf());
    // Re-enabling restarts the update-driven hide.
    a->SetActive(true);
    // 0.33 s is under the 0.5 s limit, so the count must have restarted from zero; the next 20
    // frames take it past the limit.
    Frames(20);
    EXPECT_TRUE(a->activeSelf());
    Frames(20);
    EXPECT_FALSE(a->activeSelf());
}

// A recycled object that came from a pool goes back to it, kept for the next spawn.
TEST_F(UIAnimationTimers, RecyclingHandsAPooledObjectBackToItsPool) {
    Ref<GameObject> prefab = ui::UIFactory::Node("HitNumber", nullptr);
    prefab->SetActive(false);
    // The hook is shared by the whole program and holds a reference to the local prefab, so it has
    // to be cleared again at the end of the test.
    PoolMgr::templateLoader() = [&](const std::string& name) -> GameObject* {
        return name == "HitNumber" ? prefab.get() : nullptr;
    };
    PoolMgr* pools = PoolMgr::Ins();
    pools->Init();
    GameObject* got = nullptr;
    // The object is delivered through the callback, and the next line expects it before any frame
    // has run.
    pools->Spawn("HitNumber", mgr->HomePanelTransParent.get(), [&](Transform* t) { got = t->gameObject(); });
    ASSERT_NE(got, nullptr);
    Ref<GameObject> ref = got;
    // No callback this time, so the return to the pool can't depend on one. 0.1 s is 6 frames,
    // well within the 20 that follow.
    got->AddComponent<AutoRecycleByDelay>()->SetAutoRecycle(0.1f);
    Frames(20);
    ASSERT_TRUE(ref);  // kept, not destroyed
    EXPECT_FALSE(pools->IsSpawned(got));
    EXPECT_FALSE(got->activeSelf());
    EXPECT_EQ(pools->GetPool("HitNumber")->dispawnedQue.size(), 1u);
    GameObject* again = nullptr;
    pools->Spawn("HitNumber", mgr->HomePanelTransParent.get(), [&](Transform* t) { again = t->gameObject(); });
    // The second spawn must hand out the very same object, which shows that the waiting one is
    // used before a new copy is made.
    EXPECT_EQ(again, got);
    PoolMgr::templateLoader() = nullptr;
}
