// Time, fixed steps, Invoke timers and coroutines, under time scales 0, 1 and 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/core.h"

using namespace engine;

namespace {

struct Host : Behaviour {
    int fixed = 0;
    std::vector<std::string> log;
    void FixedUpdate() override { ++fixed; }
};

class CoreTime : public ::testing::Test {
protected:
    Engine engine;
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    void Frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }
};

TEST_F(CoreTime, FixedStepsFollowScaledTimeAndCatchUpOnlySoFar) {
    Frames(5, 0.1);  // 0.5 s -> 25 steps of 0.02
    EXPECT_EQ(host->fixed, 25);
    host->fixed = 0;
    Time::SetTimeScale(0);
    Frames(5, 0.1);
    EXPECT_EQ(host->fixed, 0);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    Time::SetTimeScale(1);
    engine.Step(5.0);  // a long stall: no more than the capped accumulator
    EXPECT_LE(host->fixed, 17);
    EXPECT_LE(Time::deltaTime(), Time::maximumDeltaTime());
    EXPECT_EQ(Time::frameCount(), 11);
}

// deltaTime is the fixed step's inside FixedUpdate (also right after the step is changed
// there), the frame's everywhere else, and the current engine's.
struct DeltaReader : Behaviour {
    std::vector<float> fixedSeen, updateSeen;
    float newStep = 0;
    void FixedUpdate() override {
        fixedSeen.push_back(Time::deltaTime());
        if (newStep > 0) {
            Time::SetFixedDeltaTime(std::exchange(newStep, 0.f));
            fixedSeen.push_back(Time::deltaTime());
        }
    }
    void Update() override { updateSeen.push_back(Time::deltaTime()); }
};

TEST_F(CoreTime, DeltaTimeIsTheFixedStepsInsideThemAndTheCurrentEngines) {
    auto* r = GameObject::Create("r")->AddComponent<DeltaReader>();
    engine.Step(0.05);  // it starts
    r->fixedSeen.clear();
    r->updateSeen.clear();
    engine.Step(0.05);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    ASSERT_FALSE(r->fixedSeen.empty());
    for (float d : r->fixedSeen) EXPECT_FLOAT_EQ(d, 0.02f);
    EXPECT_EQ(r->updateSeen, (std::vector<float>{0.05f}));
    r->fixedSeen.clear();
    r->newStep = 0.01f;
    engine.Step(0.05);
    ASSERT_GE(r->fixedSeen.size(), 2u);
    EXPECT_FLOAT_EQ(r->fixedSeen[0], 0.02f);
    EXPECT_FLOAT_EQ(r->fixedSeen[1], 0.01f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    {
        Engine other;  // the newest engine is the current one
        EXPECT_FLOAT_EQ(Time::deltaTime(), 0.f);
        other.Step(0.25);
        EXPECT_FLOAT_EQ(Time::deltaTime(), 0.25f);
        engine.Step(0.03);
        EXPECT_FLOAT_EQ(Time::deltaTime(), 0.03f);
    }
}

TEST_F(CoreTime, InvokeFollowsScaledTime) {
    struct Case {
        float scale;
        int framesOfTenth;
        int expectedOnce;
        int expectedRepeats;
    };
    for (Case c : {Case{1, 10, 1, 4}, Case{2, 5, 1, 4}, Case{0, 50, 0, 0}}) {
        int once = 0, repeats = 0;
        Time::SetTimeScale(c.scale);
        host->Invoke("once", [&] { ++once; }, 0.5f);
        host->InvokeRepeating("tick", [&] { ++repeats; }, 0.25f, 0.25f);  // 0.25, 0.5, 0.75, 1.0
        Frames(c.framesOfTenth);  // 1.0 s of game time for scales 1 and 2
        EXPECT_EQ(once, c.expectedOnce) << "scale " << c.scale;
        EXPECT_EQ(repeats, c.expectedRepeats) << "scale " << c.scale;
        host->CancelInvoke();
        EXPECT_FALSE(host->IsInvoking());
    }
}

TEST_F(CoreTime, CancelInvokeByNameAndOnDestroy) {
    int a = 0, b = 0;
    host->InvokeRepeating("a", [&] { ++a; }, 0.1f, 0.1f);
    host->InvokeRepeating("b", [&] { ++b; }, 0.1f, 0.1f);
    Frames(3);
    host->CancelInvoke("a");
    EXPECT_FALSE(host->IsInvoking("a"));
    EXPECT_TRUE(host->IsInvoking("b"));
    Frames(3);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 6);
    Object::Destroy(host->gameObject());
    Frames(3);
    EXPECT_EQ(b, 7);  // the frame of the destroy still ran it
}

TEST_F(CoreTime, ThousandsOfShortTimersFireInOrder) {
    std::vector<int> order;
    for (int i = 2999; i >= 0; --i) host->Invoke([&order, i] { order.push_back(i); }, 0.001f * static_cast<float>(i));
    Frames(40);
    ASSERT_EQ(order.size(), 3000u);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
}

// Timer records are reused once their step is gone: a cancelled timer's old due time must not
// fire the timer that took its record, a repeating step may cancel itself or set new timers
// (which wait for the next frame), and steps due together keep the order they were set in.
TEST_F(CoreTime, ReusedTimerRecordsKeepTheirOwnStepsAndOrder) {
    std::vector<std::string> log;
    host->Invoke("early", [&] { log.push_back("early"); }, 0.1f);
    host->CancelInvoke("early");
    host->Invoke("late", [&] { log.push_back("late"); }, 0.5f);  // takes the cancelled record
    int selfStops = 0;
    host->InvokeRepeating("self", [&] {
        if (++selfStops == 2) host->CancelInvoke("self");
    }, 0.1f, 0.1f);
    host->InvokeRepeating("spawner", [&] {
        log.push_back("spawner");
        host->CancelInvoke("spawner");
        // Many at once, so the records' storage grows while this step runs.
        for (int i = 0; i < 40; ++i) host->Invoke([&log, i] { log.push_back("child" + std::to_string(i)); }, 0.0f);
        EXPECT_TRUE(host->IsInvoking());
    }, 0.25f, 0.25f);
    Frames(2);
    EXPECT_TRUE(log.empty());
    Frames(1);  // 0.3 s: the spawner ran; its children wait a frame
    ASSERT_EQ(log, std::vector<std::string>{"spawner"});
    Frames(1);
    ASSERT_EQ(log.size(), 41u);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(log[1 + i], "child" + std::to_string(i));
    Frames(4);
    EXPECT_EQ(log.back(), "late");
    EXPECT_EQ(std::count(log.begin(), log.end(), "late"), 1);
    EXPECT_EQ(selfStops, 2);
    EXPECT_FALSE(host->IsInvoking());
}

Routine Waits(std::vector<std::string>& log, float seconds) {
    log.push_back("start");
    co_await WaitForSeconds{seconds};
    log.push_back("scaled");
    co_await WaitForSecondsRealtime{seconds};
    log.push_back("real");
    co_await NextFrame{};
    log.push_back("next");
}

TEST_F(CoreTime, CoroutineWaitsUnderTimeScales) {
    struct Case {
        float scale;
        int framesToScaled;  // frames of 0.1 s until the scaled wait ends
    };
    for (Case c : {Case{1, 5}, Case{2, 3}}) {
        std::vector<std::string> log;
        Time::SetTimeScale(c.scale);
        host->StartCoroutine(Waits(log, 0.5f));
        EXPECT_EQ(log, (std::vector<std::string>{"start"}));
        Frames(c.framesToScaled - 1);
        EXPECT_EQ(log.size(), 1u) << c.scale;
        Frames(1);
        EXPECT_EQ(log.back(), "scaled") << c.scale;
        Frames(5);
        EXPECT_EQ(log.back(), "real") << c.scale;
        Frames(1);
        EXPECT_EQ(log.back(), "next") << c.scale;
    }
    // Scale 0: game time stands still, real time goes on.
    std::vector<std::string> log;
    Time::SetTimeScale(0);
    Routine r = [](std::vector<std::string>& l) -> Routine {
        co_await WaitForSecondsRealtime{0.3f};
        l.push_back("real");
        co_await WaitForSeconds{0.1f};
        l.push_back("never");
    }(log);
    host->StartCoroutine(std::move(r));
    Frames(30);
    EXPECT_EQ(log, (std::vector<std::string>{"real"}));
}

TEST_F(CoreTime, WaitUntilEndOfFrameFixedAndNested) {
    std::vector<std::string> log;
    bool open = false;
    auto inner = [](std::vector<std::string>& l) -> Routine {
        l.push_back("inner");
        co_await NextFrame{};
        l.push_back("inner done");
    };
    auto outer = [&](std::vector<std::string>& l) -> Routine {
        co_await WaitUntil{[&] { return open; }};
        l.push_back("open");
        co_await WaitForFixedUpdate{};
        l.push_back("fixed");
        co_await inner(l);
        l.push_back("after inner");
        co_await WaitForEndOfFrame{};
        l.push_back("eof");
    };
    host->StartCoroutine(outer(log));
    Frames(3);
    EXPECT_TRUE(log.empty());
    open = true;
    engine.Step(0.02);
    EXPECT_EQ(log, (std::vector<std::string>{"open"}));
    engine.Step(0.02);
    EXPECT_EQ(log, (std::vector<std::string>{"open", "fixed", "inner"}));
    engine.Step(0.02);
    EXPECT_EQ(log, (std::vector<std::string>{"open", "fixed", "inner", "inner done", "after inner", "eof"}));
}

Routine Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await nullptr;
    }
}

TEST_F(CoreTime, CoroutinesStopWithTheirOwner) {
    int a = 0, b = 0, c = 0;
    Host* h2 = GameObject::Create("h2")->AddComponent<Host>();
    Host* h3 = GameObject::Create("h3")->AddComponent<Host>();
    host->StartCoroutine(Forever(a));
    h2->StartCoroutine(Forever(b));
    Coroutine cc = h3->StartCoroutine(Forever(c));
    Frames(2);
    h2->SetEnabled(false);         // disabling the behaviour leaves its coroutines running
    host->gameObject()->SetActive(false);  // deactivating the object stops them
    h3->StopCoroutine(cc);
    h3->StopCoroutine(cc);  // stopping twice is harmless
    Frames(2);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 5);
    EXPECT_EQ(c, 3);
    Ref<Host> r2 = h2;
    Object::Destroy(h2->gameObject());
    Frames(2);
    EXPECT_FALSE(r2);
    EXPECT_EQ(b, 6);
    Log::Capture cap;
    EXPECT_FALSE(host->StartCoroutine(Forever(a)));  // inactive: refused and logged
    EXPECT_FALSE(host->StartCoroutine(Forever(a)));
    EXPECT_EQ(cap.Count("Coroutine couldn't be started"), 1u);
}

TEST_F(CoreTime, CoroutineWhoseOwnerDiesInsideItIsSafe) {
    int after = 0;
    auto suicide = [](Host* self, int& n) -> Routine {
        co_await NextFrame{};
        Object::DestroyImmediate(self->gameObject());
        ++n;  // still runs up to the next wait; the frame is freed once it suspends
        co_await NextFrame{};
        ++n;
    };
    host->StartCoroutine(suicide(host, after));
    Frames(3);
    EXPECT_EQ(after, 1);
}

// A routine woken from a timed wait or the next frame may start hundreds of routines (the
// records of running routines grow and are laid out anew) or stop itself; it is filed again, or
// goes, as it asked, and the ones it started run on.
TEST_F(CoreTime, ARoutineThatStartsManyOrStopsItselfIsFiledAsItAsked) {
    int started = 0, ticks = 0, rounds = 0;
    Coroutine self{};
    auto spawner = [&](int& n) -> Routine {
        for (;;) {
            co_await WaitForSeconds{0.2f};
            ++rounds;
            for (int i = 0; i < 300; ++i) host->StartCoroutine(Forever(n));
            if (rounds == 2) {
                host->StopCoroutine(self);  // only marked while it runs: it goes at its wait
                co_await NextFrame{};
                ++rounds;  // never
            }
        }
    };
    self = host->StartCoroutine(spawner(started));
    Frames(2);
    EXPECT_EQ(rounds, 1);
    EXPECT_EQ(started, 300);  // each ran to its first wait
    auto ticker = [](int& n) -> Routine {
        for (;;) {
            co_await NextFrame{};
            ++n;
        }
    };
    host->StartCoroutine(ticker(ticks));
    Frames(2);
    EXPECT_EQ(rounds, 2);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(started, 300 + 300 * 2 + 300);  // the first 300 stepped twice, 300 more began
    Frames(3);
    EXPECT_EQ(rounds, 2);
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(started, 1200 + 600 * 3);
}

TEST_F(CoreTime, WaitingForAnotherCoroutine) {
    std::vector<std::string> log;
    auto worker = [](std::vector<std::string>& l) -> Routine {
        co_await WaitForSeconds{0.2f};
        l.push_back("worked");
    };
    Coroutine w = host->StartCoroutine(worker(log));
    auto waiter = [w](std::vector<std::string>& l) -> Routine {
        co_await w;
        l.push_back("waited");
    };
    host->StartCoroutine(waiter(log));
    Frames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"worked", "waited"}));
}

}  // namespace
