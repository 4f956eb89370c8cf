// The shared mover in the frame: a mover with no path and no countdown drops out of the update
// walk, and whatever gives it either brings it back at its own place in the frame's order (the
// same frame when that place is still ahead, else the next), so it moves exactly when it did
// while it was visited every frame.
#include "game/state/ai_move.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/core.h"

using namespace engine;

namespace {

// Counts the walk's visits to the mover.
struct CountedMove : game::Ai_Move {
    int visits = 0;
    void Update() override {
        ++visits;
        Ai_Move::Update();
    }
};

// A step before or after the mover's: runs the action it is handed, then notes where the mover
// stands at that point of the frame.
struct Neighbour : Behaviour {
    std::function<void()> act;
    game::Ai_Move* move = nullptr;
    float seen = 0.f;
    void Update() override {
        if (act) std::exchange(act, nullptr)();
        seen = move->transform()->position().x;
    }
};

struct MoverInTheWalk : ::testing::Test {
    Engine engine;
    Neighbour* before = nullptr;
    CountedMove* move = nullptr;
    Neighbour* after = nullptr;

    void SetUp() override {
        before = GameObject::Create("before")->AddComponent<Neighbour>();
        move = GameObject::Create("mover")->AddComponent<CountedMove>();
        after = GameObject::Create("after")->AddComponent<Neighbour>();
        move->OnInit(nullptr);
        before->move = after->move = move;
    }
    void Frame() { engine.Step(1.0 / 60.0); }
};

}  // namespace

TEST_F(MoverInTheWalk, AWokenMoverStepsAtItsOwnPlaceInTheOrder) {
    struct Case {
        std::string what;
        bool fromBefore;  // woken by the step ahead of it (else the one after it)
        bool countdown;   // a countdown (else a path)
    };
    const std::vector<Case> cases{
        {"path from the step ahead", true, false},
        {"path from the step after", false, false},
        {"countdown from the step ahead", true, true},
        {"countdown from the step after", false, true},
    };
    Frame();
    for (const Case& c : cases) {
        Frame();
        const int idle = move->visits;
        Frame();
        Frame();
        EXPECT_EQ(move->visits, idle) << c.what << ": an idle mover is not visited";

        const float x0 = move->transform()->position().x;
        int fired = -1, frame = 0;
        Neighbour* waker = c.fromBefore ? before : after;
        waker->act = [&] {
            if (c.countdown) move->WaitTime(2.5f / 60.f, [&] { fired = frame; });
            else move->SetMoveTarget(std::vector<glm::vec3>{{x0 + 1.f, 0.f, 0.f}}, [&] { fired = frame; });
        };
        Frame();
        if (!c.countdown) {
            // 5 units a second outdoors: a twelfth of a unit a frame, from the frame its place
            // in the walk comes after the wake.
            const float step = 5.f / 60.f;
            EXPECT_FLOAT_EQ(before->seen, x0) << c.what;
            EXPECT_NEAR(after->seen, c.fromBefore ? x0 + step : x0, 1e-5f) << c.what;
        }
        for (frame = 1; frame < 30 && fired < 0; ++frame) Frame();
        // Woken ahead of its place it counts down (or walks) from the wake's frame, else from the next.
        EXPECT_EQ(fired, (c.countdown ? 2 : 9) + (c.fromBefore ? 0 : 1)) << c.what;
        EXPECT_FALSE(move->beginMove || move->wait) << c.what;
    }
}

TEST_F(MoverInTheWalk, StoppedAndContinuedPathsKeepTheWalkInStep) {
    Frame();
    move->SetMoveTarget(std::vector<glm::vec3>{{10.f, 0.f, 0.f}}, nullptr);
    Frame();
    // Dropping the path stops the visits; a countdown alone keeps them until it ends.
    move->InterruptPathForReroute();
    move->WaitTime(0.1f, nullptr);
    for (int i = 0; i < 10; ++i) Frame();
    const int idle = move->visits;
    const float x = move->transform()->position().x;
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(move->visits, idle);
    EXPECT_FLOAT_EQ(move->transform()->position().x, x);
    // A new path from outside the frame (a coroutine or a timer): the next frame walks it.
    move->SetMoveTarget(std::vector<glm::vec3>{{x + 10.f, 0.f, 0.f}}, nullptr);
    Frame();
    EXPECT_NEAR(move->transform()->position().x, x + 5.f / 60.f, 1e-5f);
}
