// Tweens: easing, loops, sequences, control calls, clocks and target lifetime.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"

using namespace engine;
using namespace engine::tween;

namespace {

class TweenTest : public ::testing::Test {
protected:
    Engine engine;
    float value = 0;
    Tween Value(float to, float duration) {
        return To([this] { return value; }, [this](float v) { value = v; }, to, duration);
    }
    void Frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }
};

TEST(TweenEase, CurvesHitTheirEndsAndKnownMidpoints) {
    struct Case {
        Ease ease;
        float half;
    };
    for (Case c : {Case{Ease::Linear, 0.5f}, Case{Ease::InQuad, 0.25f}, Case{Ease::OutQuad, 0.75f},
                   Case{Ease::InOutQuad, 0.5f}, Case{Ease::OutCubic, 0.875f}, Case{Ease::InQuart, 0.0625f},
                   Case{Ease::InBack, -0.0876975f}, Case{Ease::OutBack, 1.0876975f}}) {
        EXPECT_FLOAT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.half, 1e-5f) << static_cast<int>(c.ease);
    }
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndCompletionFiresOnceThenKills) {
    std::vector<std::string> events;
    Tween t = Value(10, 1.0f).OnComplete([&] { events.push_back("complete"); }).OnKill([&] {
        events.push_back("kill");
    });
    Frames(5);  // t = 0.5
    EXPECT_NEAR(value, 7.5f, 1e-4f);
    Frames(6);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"complete", "kill"}));
    EXPECT_FALSE(t.IsActive());
    t.Restart().Play().Kill();  // calls on a dead handle do nothing
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
    Tween r = Value(1, 1.0f).SetEase(Ease::Linear).SetLoops(2, LoopType::Restart);
    Frames(15);
    EXPECT_NEAR(value, 0.5f, 1e-4f);  // second loop, from 0 again
    Frames(10);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FALSE(r.IsActive());

    value = 0;
    Tween y = Value(1, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    Frames(13);
    EXPECT_NEAR(value, 0.7f, 1e-4f);  // on the way back
    Frames(10);
    EXPECT_NEAR(value, 0.3f, 1e-4f);  // forwards again
    EXPECT_TRUE(y.IsPlaying());
}

TEST_F(TweenTest, PauseBackwardsRestartAndDelay) {
    Tween t = Value(1, 1.0f).SetEase(Ease::Linear).SetAutoKill(false).SetDelay(0.5f);
    Frames(5);
    EXPECT_NEAR(value, 0.0f, 1e-6f);  // (about) the end of its delay
    Frames(5);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    t.Pause();
    Frames(3);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    t.PlayBackwards();
    Frames(2);
    EXPECT_NEAR(value, 0.3f, 1e-4f);
    Frames(10);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    t.Restart();
    Frames(15);  // the delay again, then 1 s
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_TRUE(t.IsActive());  // autoKill off
}

TEST_F(TweenTest, SequencePlacesTweensAndCallbacksOnOneTimeline) {
    float a = 0, b = 0, c = 0;
    std::vector<std::string> events;
    Sequence s = NewSequence();
    s.Append(Float(0, 1, 1.0f, [&](float v) { a = v; }).SetEase(Ease::Linear))
        .Join(Float(0, 2, 0.5f, [&](float v) { b = v; }).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .AppendCallback([&] { events.push_back("mid"); })
        .Append(Float(0, 3, 1.0f, [&](float v) { c = v; }).SetEase(Ease::Linear))
        .Insert(0.2f, Delay(0.0f, [&] { events.push_back("inserted"); }))
        .OnComplete([&] { events.push_back("done"); });
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    Frames(3);
    EXPECT_NEAR(a, 0.3f, 1e-4f);
    EXPECT_NEAR(b, 1.2f, 1e-4f);
    EXPECT_FLOAT_EQ(c, 0.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"inserted"}));
    Frames(5);  // 0.8: b done, a still going
    EXPECT_FLOAT_EQ(b, 2.0f);
    Frames(8);  // 1.6: in the last tween
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_NEAR(c, 0.3f, 1e-4f);
    EXPECT_EQ(events, (std::vector<std::string>{"inserted", "mid"}));
    Frames(10);
    EXPECT_FLOAT_EQ(c, 3.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"inserted", "mid", "done"}));
    EXPECT_EQ(ActiveCount(), 0);
}

TEST_F(TweenTest, UnscaledTweensRunAtTimeScaleZero) {
    float scaled = 0, unscaled = 0;
    Float(0, 1, 1.0f, [&](float v) { scaled = v; });
    Float(0, 1, 1.0f, [&](float v) { unscaled = v; }).SetUpdate(true);
    Time::SetTimeScale(0);
    Frames(5);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_GT(unscaled, 0.5f);
    Time::SetTimeScale(2);
    Frames(3);
    EXPECT_GT(scaled, 0.8f);
}

TEST_F(TweenTest, DestroyedTargetKillsItsTweensWithoutTouchingIt) {
    GameObject* go = GameObject::Create("mover");
    Transform* tr = go->transform();
    bool killed = false;
    To([tr] { return tr->localPosition(); }, [tr](glm::vec3 p) { tr->SetLocalPosition(p); }, glm::vec3(0, 5, 0), 1.0f)
        .SetTarget(tr)
        .OnKill([&] { killed = true; });
    // A sequence holding a tween of the dead target skips it too.
    Sequence s = NewSequence();
    s.Append(To([tr] { return tr->localScale(); }, [tr](glm::vec3 v) { tr->SetLocalScale(v); }, glm::vec3(3), 1.0f)
                 .SetTarget(tr));
    Frames(2);
    EXPECT_GT(tr->localPosition().y, 0.0f);
    Object::Destroy(go);
    Frames(3);  // asan catches any setter call on the freed transform
    EXPECT_TRUE(killed);
    EXPECT_TRUE(s.IsActive());
}

TEST_F(TweenTest, KillByTargetAndCompleteOnKill) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    float va = 0, vb = 0;
    Float(0, 1, 1.0f, [&](float v) { va = v; }).SetTarget(a);
    Float(0, 1, 1.0f, [&](float v) { va = v; }).SetTarget(a);
    Float(0, 1, 1.0f, [&](float v) { vb = v; }).SetTarget(b);
    Frames(1);
    EXPECT_EQ(Kill(a, true), 2);
    EXPECT_FLOAT_EQ(va, 1.0f);
    Frames(1);
    EXPECT_LT(vb, 1.0f);
    EXPECT_EQ(ActiveCount(), 1);
}

// A tween killed during a step, by a later tween of the same step or between steps, lets go of
// what its callbacks hold at that step's end; a step in which none went keeps the rest.
TEST_F(TweenTest, KilledTweensLetGoOfTheirCallbacksAtTheStepsEnd) {
    auto held = std::make_shared<int>(0);
    auto early = std::make_unique<Tween>(Float(0, 1, 10.0f, [held](float) {}));
    Tween late = Float(0, 1, 10.0f, [&early](float v) {
        if (v > 0.03f && early) {  // the second step
            early->Kill();
            early.reset();
        }
    });
    Frames(1);  // nothing went: both stay
    EXPECT_EQ(held.use_count(), 2);
    Frames(1);  // the later one kills the earlier one
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_EQ(ActiveCount(), 1);
    auto heldToo = std::make_shared<int>(0);
    Float(0, 1, 10.0f, [heldToo](float) {}).Kill();
    EXPECT_EQ(heldToo.use_count(), 2);
    Frames(1);
    EXPECT_EQ(heldToo.use_count(), 1);
    late.Kill();
}

}  // namespace

// Once every kept tween is paused or finished the manager stops walking its list; each way back
// to playing must still reach it, the same frame's step or the next.
TEST_F(TweenTest, StoppedTweensPlayAgainAfterAQuietStretch) {
    float b = 0, c = 0;
    Tween done = Value(1, 0.2f).SetEase(Ease::Linear).SetAutoKill(false);
    Tween paused = To([&b] { return b; }, [&b](float v) { b = v; }, 1, 1.0f).SetEase(Ease::Linear).SetAutoKill(false);
    Frames(1);
    paused.Pause();
    Frames(5);  // `done` finished, `paused` waits: nothing plays
    ASSERT_FLOAT_EQ(value, 1.0f);
    ASSERT_NEAR(b, 0.1f, 1e-5f);

    paused.Play();
    Frames(2);
    EXPECT_NEAR(b, 0.3f, 1e-5f);
    paused.Pause();
    Frames(3);

    done.Restart();
    Frames(1);
    EXPECT_NEAR(value, 0.5f, 1e-5f);
    Frames(3);

    done.Goto(0.1f, true);
    Frames(1);
    EXPECT_NEAR(value, 1.0f, 1e-5f);
    Frames(3);

    paused.PlayBackwards();
    Frames(1);
    EXPECT_NEAR(b, 0.2f, 1e-5f);
    Frames(5);

    // A tween launched while the rest stand still plays from the next step.
    To([&c] { return c; }, [&c](float v) { c = v; }, 1, 0.4f).SetEase(Ease::Linear);
    Frames(2);
    EXPECT_NEAR(c, 0.5f, 1e-5f);
    Frames(5);

    // A callback inside a step plays a tween the step had already passed: it runs from the next.
    Tween trigger = Value(2, 0.1f).SetEase(Ease::Linear).OnComplete([&paused] { paused.Restart(); });
    Frames(1);
    EXPECT_FLOAT_EQ(b, 0.0f);
    Frames(3);
    EXPECT_NEAR(b, 0.3f, 1e-5f);
}
