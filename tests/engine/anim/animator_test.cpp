// Animator: clip events across loops, long steps and starts part-way; plays, fades, layers,
// speed and scaled time; override sets and controller swaps; the library and authored JSON; the
// pose an undrawn run owes until something reads a bone.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/anim_components.h"
#include "engine/anim/anim_library.h"
#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/core/scene_loader.h"
#include "engine/physics/collider.h"

using namespace engine;
using namespace engine::anim;

namespace {

AnimationClipPtr ClipJson(const std::string& text) {
    std::string err;
    auto c = AnimationClip::FromText(text, &err);
    EXPECT_TRUE(c) << err;
    return c;
}

// A one-second clip moving the animated object's x from x0 to x1, with events.
AnimationClipPtr Clip(const std::string& name, float x0, float x1, const std::string& events = "[]",
                      float length = 1.f) {
    return ClipJson(R"({"name": ")" + name + R"(", "length": )" + std::to_string(length) +
                    R"(, "events": )" + events + R"(, "tracks": [{"position": [{"t": 0, "v": [)" +
                    std::to_string(x0) + R"(, 0, 0]}, {"t": )" + std::to_string(length) + R"(, "v": [)" +
                    std::to_string(x1) + R"(, 0, 0]}]}]})");
}

AnimatorControllerPtr Controller(const std::string& text) {
    std::string err;
    auto c = AnimatorController::FromText(
        text, [](const std::string& key) { return AnimLibrary::Instance().FindClip(key); }, &err);
    EXPECT_TRUE(c) << err;
    return c;
}

// Every case runs drawn (each step poses) and undrawn (steps owe their pose, and steps of the same
// length that raise nothing are taken quietly and their time added when read).
class AnimatorTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        engine.SetDrawsFrames(GetParam());
        AnimLibrary& lib = AnimLibrary::Instance();
        lib.Clear();
        lib.AddClip("m/Idle", Clip("Idle", 0, 0));
        lib.AddClip("m/walk", Clip("walk", 0, 10, R"([{"t": 0.5, "fn": "Step", "arg": "b"}, {"t": 0.25, "fn": "Step", "arg": "a"}])"));
        lib.AddClip("m/Act1", Clip("Act1", 0, 4,
                                   R"([{"t": 0.05, "fn": "AtkBegin"}, {"t": 0.6, "fn": "AtkHit"}, {"t": 1, "fn": "AtkOver"}])"));
        lib.AddClip("m/Die", Clip("Die", 0, 0, R"([{"t": 1, "fn": "DeathOver"}])", 2.f));
        lib.AddClip("m/open", ClipJson(R"({"name": "open", "length": 1, "tracks": [{"path": "Leaf",
            "position": [{"t": 0, "v": [0, 0, 0]}, {"t": 1, "v": [0, 8, 0]}]}]})"));
        ctrl = Controller(R"({"name": "Monster", "layers": [
            {"name": "Base", "defaultState": "Idle", "states": [
              {"name": "Idle", "clip": "m/Idle", "loop": true},
              {"name": "walk", "clip": "m/walk", "loop": true},
              {"name": "run", "clip": "m/walk", "loop": true, "speed": 2},
              {"name": "Act1", "clip": "m/Act1"},
              {"name": "Die", "clip": "m/Die"}]},
            {"name": "Door", "states": [{"name": "open", "clip": "m/open"}, {"name": "walk", "clip": "m/walk", "loop": true}]}]})");
        lib.AddController(ctrl);
        go = GameObject::Create("Zombie");
        GameObject* leaf = GameObject::Create("Leaf");
        leaf->transform()->SetParent(go->transform(), false);
        anim = go->AddComponent<Animator>();
        anim->SetController(ctrl);
        for (const char* fn : {"Step", "AtkBegin", "AtkHit", "AtkOver", "DeathOver"})
            AnimationEvents::Of(go).Add(fn, nullptr, [this](const AnimationEvent& e) {
                calls.push_back(std::string(e.fn) + (e.arg.empty() ? "" : ":" + std::string(e.arg)));
            });
    }
    float X() const { return go->transform()->localPosition().x; }

    Engine engine;
    AnimatorControllerPtr ctrl;
    GameObject* go = nullptr;
    Animator* anim = nullptr;
    std::vector<std::string> calls;
};

}  // namespace

TEST_P(AnimatorTest, EventsOncePerCrossingInOrderEveryLoop) {
    using V = std::vector<std::string>;
    ASSERT_TRUE(anim->PlayFromStart("walk"));
    anim->Step(0.125f);
    EXPECT_EQ(calls, V{});
    anim->Step(0.25f);  // crosses 0.25
    EXPECT_EQ(calls, V{"Step:a"});
    anim->Step(0.125f);  // lands exactly on 0.5: not crossed yet
    EXPECT_EQ(calls, V{"Step:a"});
    anim->Step(0.015625f);
    EXPECT_EQ(calls, (V{"Step:a", "Step:b"}));
    calls.clear();
    // One long step over several loops raises each crossing in time order.
    anim->Step(2.75f);  // 0.515625 -> 3.265625
    EXPECT_EQ(calls, (V{"Step:a", "Step:b", "Step:a", "Step:b", "Step:a"}));
    calls.clear();
    // A loop far shorter than the step raises the events of the last thousand loops, not forever.
    AnimLibrary::Instance().AddClip("m/tiny", Clip("tiny", 0, 0, R"([{"t": 0.5, "fn": "Step"}])", 1e-6f));
    anim->SetController(Controller(R"({"name": "T", "layers": [{"states": [{"name": "t", "clip": "m/tiny", "loop": true}]}]})"));
    ASSERT_TRUE(anim->PlayFromStart("t"));
    anim->Step(5.f);
    EXPECT_LE(calls.size(), 1001u);
    EXPECT_GE(calls.size(), 999u);
    anim->SetController(ctrl);
    calls.clear();
    // Authored out of order, sorted on load.
    EXPECT_EQ(AnimLibrary::Instance().FindClip("m/walk")->events.front().arg, "a");

    // A start part-way skips the events before it, and they come back on the next loop.
    ASSERT_TRUE(anim->Play("walk", 0, 0.3f));
    anim->Step(0.9f);  // 0.3 -> 1.2
    EXPECT_EQ(calls, (V{"Step:b"}));
    anim->Step(0.1f);  // 1.2 -> 1.3 crosses 1.25
    EXPECT_EQ(calls, (V{"Step:b", "Step:a"}));
}

// Events at the very start of a loop and events at the same time: each crossing once, ties in
// their authored order, on every loop a step covers.
TEST_P(AnimatorTest, EventsAtTheLoopEdgeAndTiedOnesKeepTheirOrder) {
    using V = std::vector<std::string>;
    AnimLibrary::Instance().AddClip(
        "m/edge", Clip("edge", 0, 0,
                       R"([{"t": 0.75, "fn": "Step", "arg": "y"}, {"t": 0, "fn": "Step", "arg": "start"},
                           {"t": 0.75, "fn": "Step", "arg": "z"}])"));
    anim->SetController(Controller(R"({"name": "E", "layers": [{"states": [{"name": "e", "clip": "m/edge", "loop": true}]}]})"));
    ASSERT_TRUE(anim->PlayFromStart("e"));
    const struct {
        float dt;
        V calls;
    } steps[] = {
        {0.5f, V{"Step:start"}},                             // 0 -> 0.5
        {0.5f, V{"Step:y", "Step:z"}},                       // 0.5 -> 1: lands on the next start
        {0.25f, V{"Step:start"}},                            // 1 -> 1.25
        {2.f, V{"Step:y", "Step:z", "Step:start", "Step:y", "Step:z", "Step:start"}},  // 1.25 -> 3.25
        {0.f, V{}},
    };
    for (const auto& s : steps) {
        calls.clear();
        anim->Step(s.dt);
        EXPECT_EQ(calls, s.calls) << "step of " << s.dt;
    }
}

TEST_P(AnimatorTest, OneShotEventsFireOnceAndAStateSpeedScalesTheirTimes) {
    using V = std::vector<std::string>;
    ASSERT_TRUE(anim->PlayFromStart("Act1"));
    anim->Step(0.7f);
    EXPECT_EQ(calls, (V{"AtkBegin", "AtkHit"}));
    anim->Step(0.5f);  // past the end: the event at 1 fires once, the pose holds the last key
    anim->Step(3.f);
    EXPECT_EQ(calls, (V{"AtkBegin", "AtkHit", "AtkOver"}));
    EXPECT_NEAR(X(), 4.f, 1e-4f);
    EXPECT_GT(anim->GetCurrentNormalizedTime(), 1.f);

    // A death clip authored without length still raises its end event, once.
    calls.clear();
    AnimLibrary::Instance().AddClip("m/Die0", Clip("Die0", 0, 0, R"([{"t": 1, "fn": "DeathOver"}])", 0.f));
    anim->SetController(Controller(R"({"name": "M0", "layers": [{"states": [{"name": "Die", "clip": "m/Die0"}]}]})"));
    ASSERT_TRUE(anim->PlayFromStart("Die"));
    anim->Step(0.f);
    anim->Step(0.1f);
    anim->Step(0.1f);
    EXPECT_EQ(calls, (V{"DeathOver"}));

    calls.clear();
    anim->SetController(ctrl);
    ASSERT_TRUE(anim->PlayFromStart("run"));  // the walk clip at speed 2
    anim->speed = 0.5f;                       // ... on an animator at half speed
    anim->Step(0.3f);                         // 0.3 s of clip
    EXPECT_EQ(calls, (V{"Step:a"}));
    EXPECT_NEAR(X(), 3.f, 1e-4f);
}

// Frame-sized steps, a state restarted earlier in the same loop, another state on the same
// clip, a clip swapped in under a playing state and a one-shot clip run out: each step raises
// exactly the events its span crosses, found here by trying every event of every loop.
TEST_P(AnimatorTest, FrameStepsRaiseWhatTheirSpanCrossesThroughRestartsAndSwaps) {
    auto aoc = std::make_shared<AnimatorOverrideController>(ctrl);
    anim->SetOverrideController(aoc);
    AnimationEvents::Of(go).Add("Chop", nullptr, [this](const AnimationEvent& e) {
        calls.push_back(std::string(e.fn) + ":" + std::string(e.arg));
    });
    const auto crossed = [&](double n0, double n1) {
        std::vector<std::string> out;
        const AnimationClip* clip = anim->GetCurrentClip();
        const bool loop = anim->GetCurrentStateName() != "Act1";
        if (!clip || !(n1 > n0)) return out;
        for (double k = loop ? std::floor(n0) : 0.0; k <= (loop ? std::floor(n1) : 0.0); k += 1.0)
            for (const ClipEvent& e : clip->events)
                if (k + e.t >= n0 && k + e.t < n1) out.push_back(e.fn + (e.arg.empty() ? "" : ":" + e.arg));
        return out;
    };
    const std::function<void()> starts[] = {
        [&] { anim->PlayFromStart("walk"); },
        [&] { anim->Play("walk", 0, 2.1f); },  // back to before events this loop already raised
        [&] { anim->Play("run", 0, 1.3f); },   // the walk clip again, twice as fast
        [&] {
            aoc->Set("walk", Clip("futou", 0, 1, R"([{"t": 0.2, "fn": "Chop", "arg": "x"}, {"t": 0.7, "fn": "Chop", "arg": "y"}])", 2.f));
            anim->PlayFromStart("walk");
            for (int i = 0; i < 40; ++i) anim->Step(1.f / 60.f);  // a third of the way, before "y"
            aoc->Set("walk", Clip("saw", 0, 1, R"([{"t": 0.5, "fn": "Chop", "arg": "z"}])", 2.f));
            anim->controller();  // takes the new clip up, as the next step would
        },
        [&] { anim->PlayFromStart("Act1"); },
    };
    int start = 0;
    for (const auto& begin : starts) {
        begin();
        for (int i = 0; i < 150; ++i) {
            const float dt = i % 37 == 36 ? 0.f : 1.f / 60.f;
            const double n0 = anim->GetCurrentNormalizedTime();
            calls.clear();
            anim->Step(dt);
            EXPECT_EQ(calls, crossed(n0, anim->GetCurrentNormalizedTime())) << "start " << start << ", step " << i;
        }
        ++start;
    }
}

TEST_P(AnimatorTest, HandlersThatReplayOrDestroyStopTheRestOfTheStep) {
    // A handler that plays another state: the old state's later events of this step are gone.
    AnimationEvents::Of(go).Add("AtkHit", nullptr, [this](const AnimationEvent&) { anim->PlayFromStart("Idle"); });
    ASSERT_TRUE(anim->PlayFromStart("Act1"));
    anim->Step(2.f);
    EXPECT_EQ(calls, (std::vector<std::string>{"AtkBegin", "AtkHit"}));  // no AtkOver
    EXPECT_TRUE(anim->IsInState("Idle"));

    // The death clip's end event removes the monster at once: nothing runs on after it.
    AnimationEvents::Of(go).Add("DeathOver", nullptr, [this](const AnimationEvent&) { Object::DestroyImmediate(go); });
    ASSERT_TRUE(anim->PlayFromStart("Die"));
    anim->Step(5.f);
    EXPECT_EQ(calls.back(), "DeathOver");
}

// A missing handler is said once a process, so this case runs in one mode only: a second run
// in the same process would find it already said.
class AnimatorSaidOnce : public AnimatorTest {};

TEST_P(AnimatorSaidOnce, MissingHandlersLogOnceAndOwnedHandlersDieWithTheirOwner) {
    Log::Capture log;
    GameObject* other = GameObject::Create("Plain");
    auto* a = other->AddComponent<Animator>();
    a->SetController(ctrl);
    a->PlayFromStart("walk");
    for (int i = 0; i < 10; ++i) a->Step(0.5f);
    EXPECT_EQ(log.Count("\"Step\" of clip \"walk\""), 1u);

    GameObject* owner = GameObject::Create("Owner");
    auto* ownerComp = owner->AddComponent<Animator>();  // any component will do as an owner
    int hits = 0;
    AnimationEvents::Of(other).Add("Step", ownerComp, [&](const AnimationEvent&) { ++hits; });
    a->Step(1.f);
    EXPECT_EQ(hits, 2);
    Object::DestroyImmediate(owner);
    a->Step(1.f);
    EXPECT_EQ(hits, 2);
}

TEST_P(AnimatorTest, PlayKeepsACurrentStateAndCrossFadeBlends) {
    ASSERT_TRUE(anim->PlayFromStart("walk"));
    anim->Step(0.5f);
    EXPECT_TRUE(anim->Play("walk"));  // already current: keeps running
    EXPECT_NEAR(anim->GetCurrentNormalizedTime(), 0.5f, 1e-5f);
    EXPECT_TRUE(anim->PlayFromStart("walk"));
    EXPECT_NEAR(anim->GetCurrentNormalizedTime(), 0.f, 1e-5f);

    ASSERT_TRUE(anim->PlayFromStart("Idle"));
    anim->Step(0.1f);
    ASSERT_TRUE(anim->CrossFade("walk", 0.4f, 0, 0.5f));
    EXPECT_TRUE(anim->IsInTransition(0));
    anim->Step(0.2f);  // half faded: Idle at 0, walk at 0.7 -> 7; blended 3.5
    EXPECT_NEAR(X(), 3.5f, 1e-3f);
    anim->Step(0.2f);
    EXPECT_FALSE(anim->IsInTransition(0));
    EXPECT_EQ(anim->GetCurrentStateName(0), "walk");

    Log::Capture log;
    // A missing state is said once a process: each mode asks for one of its own.
    const std::string missing = GetParam() ? "fly" : "swim";
    EXPECT_FALSE(anim->Play(missing));
    EXPECT_FALSE(anim->Play("Idle", 1));  // a state of another layer
    EXPECT_FALSE(anim->Play("walk", 7));
    EXPECT_TRUE(log.Contains("has no state \"" + missing + "\""));
}

TEST_P(AnimatorTest, LayersWriteOverTheLayersBelowByWeight) {
    Transform* leaf = go->transform()->Find("Leaf");
    ASSERT_TRUE(anim->PlayFromStart("walk", 0));
    ASSERT_TRUE(anim->PlayFromStart("open", 1));
    anim->Step(0.5f);
    EXPECT_NEAR(X(), 5.f, 1e-4f);                          // only layer 0 moves the root
    EXPECT_NEAR(leaf->localPosition().y, 4.f, 1e-4f);      // only layer 1 moves the leaf
    ASSERT_TRUE(anim->PlayFromStart("walk", 1));           // both layers on the root now
    anim->SetLayerWeight(1, 0.5f);
    anim->Step(0.25f);  // layer 0 at 0.75 -> 7.5, layer 1 at 0.25 -> 2.5
    EXPECT_NEAR(X(), 5.f, 1e-4f);
    EXPECT_EQ(anim->GetCurrentStateName(1), "walk");
    EXPECT_EQ(anim->GetLayerIndex("Door"), 1);
}

TEST_P(AnimatorTest, UpdateFollowsScaledTimeAndStopsWhenDisabled) {
    ASSERT_TRUE(anim->PlayFromStart("walk"));
    Time::SetTimeScale(0.5f);
    engine.Step(0.2);
    Time::SetTimeScale(1.f);
    EXPECT_NEAR(X(), 1.f, 1e-3f);
    anim->SetEnabled(false);
    engine.Step(0.2);
    EXPECT_NEAR(X(), 1.f, 1e-3f);
    anim->SetEnabled(true);
    engine.Step(0.2);
    EXPECT_NEAR(X(), 3.f, 1e-3f);
}

// Scripts ask for the state a figure already plays over and over: such a play or fade leaves an
// undrawn figure's owed pose and quiet run as they were; a restart ends both.
TEST_P(AnimatorTest, AskingForTheCurrentStateAgainChangesNothing) {
    const bool undrawn = !GetParam();
    ASSERT_TRUE(anim->PlayFromStart("walk"));
    for (int i = 0; i < 20; ++i) engine.Step(1.0 / 60.0);
    const std::uint32_t quiet = anim->quietStepsOwed();
    EXPECT_EQ(anim->poseOwed(), undrawn);
    EXPECT_EQ(quiet > 0, undrawn);
    ASSERT_TRUE(anim->Play("walk"));
    ASSERT_TRUE(anim->CrossFade("walk", 0.3f));
    EXPECT_EQ(anim->poseOwed(), undrawn);
    EXPECT_EQ(anim->quietStepsOwed(), quiet);
    EXPECT_FALSE(anim->IsInTransition());
    ASSERT_TRUE(anim->Play("walk", -1, 0.f));
    EXPECT_FALSE(anim->poseOwed());
    EXPECT_EQ(anim->quietStepsOwed(), 0u);
    EXPECT_EQ(anim->GetCurrentNormalizedTime(), 0.f);
}

TEST_P(AnimatorTest, OverridesReplaceClipsByNameAndSwapsRestartAtDefaults) {
    auto aoc = std::make_shared<AnimatorOverrideController>(ctrl);
    anim->SetOverrideController(aoc);
    EXPECT_TRUE(anim->IsInState("Idle"));  // the default state
    EXPECT_FLOAT_EQ(anim->GetClipLength("Act1"), 1.f);
    ASSERT_TRUE(anim->PlayFromStart("walk"));
    anim->Step(0.5f);
    // A work clip swapped in while its state plays: the state plays the new clip from where it is.
    aoc->Set("walk", Clip("futou", 100, 200, R"([{"t": 0.9, "fn": "PlayChopTreeAnim"}])", 2.f));
    int chops = 0;
    AnimationEvents::Of(go).Add("PlayChopTreeAnim", nullptr, [&](const AnimationEvent& e) {
        ++chops;
        EXPECT_EQ(e.state, "walk");
    });
    anim->Step(1.f);  // 1.5 s into the two-second clip
    EXPECT_NEAR(X(), 175.f, 1e-3f);
    EXPECT_FLOAT_EQ(anim->GetCurrentClipLength(), 2.f);
    anim->Step(0.4f);
    EXPECT_EQ(chops, 1);
    EXPECT_FLOAT_EQ(anim->GetClipLength("walk"), 2.f);  // what plays for "walk" now
    EXPECT_FLOAT_EQ(anim->GetClipLength("futou"), 2.f);
    aoc->Set("walk", nullptr);  // back to the base clip
    anim->Step(0.f);
    EXPECT_FLOAT_EQ(anim->GetCurrentClipLength(), 1.f);

    // Swapping the controller at run time: states of the new one, at its defaults.
    auto door = Controller(R"({"name": "Door", "layers": [{"defaultState": "close", "states": [
        {"name": "close", "clip": "m/Idle"}, {"name": "hurt", "clip": "m/Act1"}]}]})");
    anim->SetController(door);
    EXPECT_TRUE(anim->IsInState("close"));
    EXPECT_EQ(anim->layerCount(), 1);
    EXPECT_FALSE(anim->HasState(0, "walk"));
    EXPECT_TRUE(anim->PlayFromStart("hurt"));
}

TEST_P(AnimatorTest, BadControllersAndUnknownClips) {
    struct Bad {
        const char* text;
        const char* field;
    };
    for (const Bad& b : {Bad{R"({"name": "c"})", "layers"},
                         Bad{R"({"name": "c", "layers": [{"states": [{"name": "a"}]}]})", "states[0].clip"},
                         Bad{R"({"name": "c", "layers": [{"states": [{"name": "a", "clip": "x"}, {"name": "a", "clip": "y"}]}]})", "twice"},
                         Bad{R"({"name": "c", "layers": [{"defaultState": "b", "states": [{"name": "a", "clip": "x"}]}]})", "defaultState"},
                         Bad{R"({"name": "c", "layers": [{"states": [{"name": "a", "clip": "x", "speed": -1}]}]})", "speed"},
                         Bad{R"({"name": "c", "layers": [{"weight": 2, "states": []}]})", "weight"},
                         Bad{"[", "controller"}}) {
        std::string err;
        EXPECT_FALSE(AnimatorController::FromText(b.text, nullptr, &err)) << b.text;
        EXPECT_NE(err.find(b.field), std::string::npos) << err;
    }
    for (const Bad& b : {Bad{R"({"name": "x", "length": 1, "events": [{"t": 1.5, "fn": "a"}]})", "events[0].t"},
                         Bad{R"({"name": "x", "length": 1, "events": [{"t": 0.5}]})", "events[0].fn"},
                         Bad{R"({"name": "x", "length": 1, "events": {}})", "events"}}) {
        std::string err;
        EXPECT_FALSE(AnimationClip::FromText(b.text, &err));
        EXPECT_NE(err.find(b.field), std::string::npos) << err;
    }

    // A state whose clip is unknown is logged once and plays nothing.
    Log::Capture log;
    std::string err;
    auto c = AnimLibrary::Instance().AddControllerJson(
        nlohmann::json::parse(R"({"name": "Broken", "layers": [{"states": [{"name": "Act2", "clip": "m/nope"}]}]})"), &err);
    ASSERT_TRUE(c) << err;
    EXPECT_TRUE(log.Contains("Animator controller Broken: unknown clip of state Act2 -> m/nope"));
    anim->SetController(c);
    go->transform()->SetLocalPosition({9, 0, 0});
    EXPECT_TRUE(anim->PlayFromStart("Act2"));
    anim->Step(1.f);
    EXPECT_FLOAT_EQ(anim->GetCurrentClipLength(), 0.f);
    EXPECT_NEAR(X(), 9.f, 1e-5f);
}

TEST_P(AnimatorTest, AuthoredAnimatorFindsItsControllerWhenItArrives) {
    RegisterAnimComponents();
    AnimLibrary::Instance().Clear();  // the controller's bundle is not open yet
    Log::Capture log;
    GameObject* built = SceneLoader::BuildObject(nlohmann::json::parse(R"({"name": "Monster_1001",
        "components": [{"type": "Animator", "controller": "Monster", "speed": 2}]})"),
                                                 nullptr, "test");
    ASSERT_TRUE(built);
    auto* a = built->GetComponent<Animator>();
    ASSERT_TRUE(a);
    EXPECT_FLOAT_EQ(a->speed, 2.f);
    a->Step(0.1f);
    a->Step(0.1f);
    EXPECT_EQ(log.Count("no controller \"Monster\""), 1u);
    AnimLibrary::Instance().AddClip("m/Idle", Clip("Idle", 0, 0));
    AnimLibrary::Instance().AddController(ctrl);
    a->Step(0.1f);
    EXPECT_TRUE(a->IsInState("Idle"));
    // A copy (an instantiated template) takes the set-up, not the play state.
    a->PlayFromStart("Act1");
    GameObject* copy = Object::Instantiate(built);
    auto* b = copy->GetComponent<Animator>();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->controllerName, "Monster");
    EXPECT_TRUE(b->IsInState("Idle"));
}

INSTANTIATE_TEST_SUITE_P(Runs, AnimatorTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Drawn" : "Undrawn"); });
INSTANTIATE_TEST_SUITE_P(Runs, AnimatorSaidOnce, ::testing::Values(true),
                         [](const auto&) { return std::string("Drawn"); });

namespace {

// A run that never draws lets an animator owe its pose until something reads or moves a bone:
// the same play, read and write script in a drawn and an undrawn engine must see the same bits.

// "swing" moves the arm and the hand (and fires half-way), "wave" moves only the arm, so a fade
// from swing to wave leaves the hand where the fading swing put it; "hop" lifts the body.
AnimatorControllerPtr FigureController() {
    auto swing = ClipJson(R"({"name": "swing", "length": 0.5, "events": [{"t": 0.5, "fn": "Fire"}], "tracks": [
        {"path": "Arm", "rotation": [{"t": 0, "v": [0, 0, 0]}, {"t": 0.5, "v": [0, 0, 90]}]},
        {"path": "Arm/Hand", "position": [{"t": 0, "v": [1, 0, 0]}, {"t": 0.5, "v": [3, 1, 0]}]}]})");
    auto wave = ClipJson(R"({"name": "wave", "length": 0.4, "tracks": [
        {"path": "Arm", "rotation": [{"t": 0, "v": [0, 0, -30]}, {"t": 0.4, "v": [0, 0, 30]}]}]})");
    auto hop = ClipJson(R"({"name": "hop", "length": 0.3, "tracks": [
        {"path": "", "position": [{"t": 0, "v": [0, 0, 0]}, {"t": 0.3, "v": [0, 2, 0]}]}]})");
    std::string err;
    auto ctrl = AnimatorController::FromText(
        R"({"name": "Figure", "layers": [
            {"name": "Base", "defaultState": "swing", "states": [
              {"name": "swing", "clip": "swing", "loop": true}, {"name": "wave", "clip": "wave", "loop": true}]},
            {"name": "Upper", "states": [{"name": "hop", "clip": "hop", "loop": true}]}]})",
        [&](const std::string& key) { return key == "swing" ? swing : key == "wave" ? wave : hop; }, &err);
    EXPECT_TRUE(ctrl) << err;
    return ctrl;
}

std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

class Range : public Behaviour {
public:
    void OnTriggerEnter(Collider* other) override { Heard().push_back("enter " + other->name()); }
    void OnTriggerExit(Collider* other) override { Heard().push_back("exit " + other->name()); }
};

std::string Bits(glm::vec3 v) {
    return std::to_string(std::bit_cast<std::uint32_t>(v.x)) + "," + std::to_string(std::bit_cast<std::uint32_t>(v.y)) +
           "," + std::to_string(std::bit_cast<std::uint32_t>(v.z));
}

struct PoseRun {
    std::vector<std::string> trace;
    std::size_t owedAfterQuietFrame = 0;
};

// One engine, drawn or not, through the whole script; every read goes into the trace.
PoseRun Play(bool draws) {
    PoseRun run;
    Heard().clear();
    Engine engine;
    engine.SetDrawsFrames(draws);
    GameObject* body = GameObject::Create("Body");
    GameObject* arm = GameObject::Create("Arm", body->transform());
    GameObject* hand = GameObject::Create("Hand", arm->transform());
    GameObject* range = GameObject::Create("Range");
    range->transform()->SetPosition({0, 3, 0});
    auto* sphere = range->AddComponent<SphereCollider>();
    sphere->radius = 0.5f;
    sphere->isTrigger = true;
    range->AddComponent<Range>();
    auto* anim = body->AddComponent<Animator>();
    anim->SetController(FigureController());
    // The handler reads the hand as the shot leaves it, like a muzzle.
    AnimationEvents::Of(body).Add("Fire", nullptr, [&run, arm](const AnimationEvent&) {
        if (Transform* h = arm->transform()->Find("Hand")) run.trace.push_back("fire " + Bits(h->position()));
    });
    auto hand_ = [&] { return arm->transform()->Find("Hand"); };
    auto frames = [&](int n, int readEvery) {
        for (int i = 1; i <= n; ++i) {
            engine.Step(1.0 / 60.0);
            if (readEvery && i % readEvery == 0) run.trace.push_back("hand " + Bits(hand_()->position()));
        }
    };
    frames(1, 0);
    // The figure's own place does not wait for a pose that only moves its bones.
    run.trace.push_back("body " + Bits(body->transform()->position()));
    run.owedAfterQuietFrame = Transform::OwedPoses();
    // From now on the trigger pass reads the hand every frame.
    hand->AddComponent<SphereCollider>()->radius = 0.2f;
    frames(40, 7);  // the arm swings the hand through the range: enter and exit on their frames
    // Without its collider the hand waits for readers again.
    Object::DestroyImmediate(hand_()->GetComponent<SphereCollider>());
    frames(2, 0);
    // A write between frames comes after the last pose, as it would have.
    hand_()->SetLocalPosition({5, 5, 5});
    run.trace.push_back("set " + Bits(hand_()->localPosition()));
    frames(2, 1);
    anim->CrossFade("wave", 0.1f);
    frames(12, 0);  // the fade ends unseen: the hand keeps the last value swing gave it
    run.trace.push_back("faded " + Bits(hand_()->localPosition()));
    run.trace.push_back("arm " + Bits(arm->transform()->localEulerAngles()));
    anim->Play("hop", 1);
    anim->SetLayerWeight(1, 0.5f);
    frames(5, 0);
    run.trace.push_back("body " + Bits(body->transform()->localPosition()));
    // A hand swapped for a fresh one between frames starts from its own pose.
    anim->Play("swing", 0);
    frames(3, 0);
    Object::DestroyImmediate(hand_()->gameObject());
    GameObject* fresh = GameObject::Create("Hand", arm->transform());
    run.trace.push_back("fresh " + Bits(fresh->transform()->localPosition()));
    frames(3, 1);
    // A piece taken off the figure keeps the pose it left with.
    frames(2, 0);
    fresh->transform()->SetParent(nullptr, true);
    run.trace.push_back("off " + Bits(fresh->transform()->position()));
    frames(2, 0);
    anim->StopAll();
    frames(2, 0);
    run.trace.push_back("stopped " + Bits(arm->transform()->localEulerAngles()) + " " + Bits(body->transform()->position()));
    for (const std::string& h : Heard()) run.trace.push_back(h);
    return run;
}

TEST(AnimatorOwedPose, AnUndrawnRunSeesTheSameBonesAndTriggersAsADrawnOne) {
    const PoseRun drawn = Play(true);
    const PoseRun undrawn = Play(false);
    EXPECT_EQ(drawn.owedAfterQuietFrame, 0u);
    EXPECT_EQ(undrawn.owedAfterQuietFrame, 1u);  // nothing read a bone: the pose waits
    ASSERT_EQ(drawn.trace, undrawn.trace);
    // The script reached what it is about: shots read, the range entered and left.
    const auto has = [&](const std::string& prefix) {
        for (const std::string& line : drawn.trace)
            if (line.rfind(prefix, 0) == 0) return true;
        return false;
    };
    EXPECT_TRUE(has("fire ")) << "no shot";
    EXPECT_TRUE(has("enter Hand")) << "the hand never reached the range";
    EXPECT_TRUE(has("exit Hand")) << "the hand never left the range";
    EXPECT_EQ(Transform::OwedPoses(), 0u);  // the engine's end settled or dropped every pose
}

// Quiet steps: frame by frame through walking loops with events, a handler that plays a one-shot
// whose end event plays the walk again, a second layer, a speed change, slowed frames, overrides
// swapped under playing states and reads of the time and of a bone now and then, an undrawn
// figure raises the same events on the same frames and reads the same bits as a drawn one.
std::vector<std::string> QuietScript(bool draws, int* quietSteps) {
    std::vector<std::string> trace;
    Engine engine;
    engine.SetDrawsFrames(draws);
    AnimLibrary& lib = AnimLibrary::Instance();
    lib.Clear();
    lib.AddClip("q/Idle", Clip("Idle", 0, 1));
    lib.AddClip("q/walk", Clip("walk", 0, 10, R"([{"t": 0.25, "fn": "Step", "arg": "a"}, {"t": 0.5, "fn": "Step", "arg": "b"}])", 0.8f));
    lib.AddClip("q/Act1", Clip("Act1", 0, 4, R"([{"t": 0.3, "fn": "AtkHit"}, {"t": 1, "fn": "AtkOver"}])", 0.6f));
    lib.AddClip("q/wave", ClipJson(R"({"name": "wave", "length": 0.7, "events": [{"t": 0.9, "fn": "Wave"}], "tracks": [
        {"path": "Arm", "position": [{"t": 0, "v": [0, 0, 0]}, {"t": 0.7, "v": [0, 3, 0]}]}]})"));
    auto ctrl = Controller(R"({"name": "Walker", "layers": [
        {"name": "Base", "defaultState": "Idle", "states": [
          {"name": "Idle", "clip": "q/Idle", "loop": true}, {"name": "walk", "clip": "q/walk", "loop": true},
          {"name": "Act1", "clip": "q/Act1"}]},
        {"name": "Upper", "states": [{"name": "wave", "clip": "q/wave", "loop": true, "speed": 1.3}]}]})");
    GameObject* body = GameObject::Create("Body");
    GameObject* arm = GameObject::Create("Arm", body->transform());
    auto* anim = body->AddComponent<Animator>();
    auto aoc = std::make_shared<AnimatorOverrideController>(ctrl);
    anim->SetOverrideController(aoc);
    int frame = 0, steps = 0;
    AnimationEvents& events = AnimationEvents::Of(body);
    for (const char* fn : {"Step", "AtkHit", "AtkOver", "Wave", "Chop"})
        events.Add(fn, nullptr, [&, fn](const AnimationEvent& e) {
            trace.push_back(std::to_string(frame) + " " + fn + ":" + std::string(e.arg) + " " + std::string(e.state));
            if (std::string_view(fn) == "Step" && e.arg == "b" && ++steps % 3 == 0) anim->PlayFromStart("Act1");
            if (std::string_view(fn) == "AtkOver") anim->CrossFade("walk", 0.1f);
        });
    const auto bits = [](float f) { return std::to_string(std::bit_cast<std::uint32_t>(f)); };
    *quietSteps = 0;
    for (frame = 0; frame < 900; ++frame) {
        // An override under the idle state in the middle of a long quiet run: its clip's event is
        // due on the next step.
        if (frame == 12) aoc->Set("Idle", Clip("fidget", 0, 1, R"([{"t": 0.7, "fn": "Chop", "arg": "f"}])", 0.3f));
        if (frame == 20) anim->Play("walk");
        if (frame == 300) anim->Play("wave", 1);
        if (frame == 420) anim->speed = 1.25f;
        if (frame == 500) Time::SetTimeScale(0.5f);
        if (frame == 540) Time::SetTimeScale(1.f);
        if (frame == 640) aoc->Set("walk", Clip("saw", 0, 1, R"([{"t": 0.4, "fn": "Chop", "arg": "z"}])", 1.1f));
        const std::uint32_t owed = anim->quietStepsOwed();
        engine.Step(1.0 / 60.0);
        if (anim->quietStepsOwed() > owed) ++*quietSteps;
        if (frame % 97 == 96 || frame == 641)  // and the step after the swap, which took the new clip up
            trace.push_back(std::to_string(frame) + " time " + bits(anim->GetCurrentNormalizedTime(0)) + " " +
                            bits(anim->GetCurrentNormalizedTime(1)));
        if (frame % 131 == 130) {
            const glm::vec3 b = body->transform()->localPosition(), a = arm->transform()->localPosition();
            trace.push_back(std::to_string(frame) + " pose " + bits(b.x) + " " + bits(a.y));
        }
    }
    return trace;
}

TEST(AnimatorQuietSteps, RaiseAndReadAsStepsThatPoseEveryFrame) {
    int drawnQuiet = 0, undrawnQuiet = 0;
    const std::vector<std::string> drawn = QuietScript(true, &drawnQuiet);
    const std::vector<std::string> undrawn = QuietScript(false, &undrawnQuiet);
    ASSERT_EQ(drawn.size(), undrawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) ASSERT_EQ(drawn[i], undrawn[i]) << "line " << i;
    EXPECT_EQ(drawnQuiet, 0);      // a drawn figure poses every step
    EXPECT_GT(undrawnQuiet, 600);  // most of the undrawn one's steps were quiet
    // The script reached what it is about: the one-shot and its end, the second layer, the swap.
    for (const char* what : {" AtkOver: Act1", " Wave: wave", " Chop:f Idle", " Chop:z walk"})
        EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&](const std::string& l) { return l.find(what) != std::string::npos; }))
            << what;
}

}  // namespace

namespace {

// One looping state of `length` seconds at `speed`, stepped `frames` times by `dt` (or by the
// frame lengths `frameDt` gives, with the time scale `scaleAt` gives from that frame on): the frame
// of every event and the state's time at the end, and in `quiet` the steps taken quietly.
std::vector<std::string> LoopEvents(bool draws, float length, float speed, const std::string& events, double dt,
                                    int frames, const std::function<double(int)>& frameDt = {},
                                    const std::function<float(int)>& scaleAt = {}, int* quiet = nullptr) {
    std::vector<std::string> trace;
    Engine engine;
    engine.SetDrawsFrames(draws);
    AnimLibrary& lib = AnimLibrary::Instance();
    lib.Clear();
    lib.AddClip("e/loop", Clip("loop", 0, 1, events, length));
    auto ctrl = Controller(R"({"name": "Edge", "layers": [{"name": "Base", "defaultState": "loop", "states": [
        {"name": "loop", "clip": "e/loop", "loop": true, "speed": )" + std::to_string(speed) + "}]}]}");
    GameObject* body = GameObject::Create("Body");
    auto* anim = body->AddComponent<Animator>();
    anim->SetController(ctrl);
    int frame = 0;
    AnimationEvents::Of(body).Add("E", nullptr, [&](const AnimationEvent& e) {
        trace.push_back(std::to_string(frame) + " " + std::string(e.arg));
    });
    for (frame = 0; frame < frames; ++frame) {
        if (scaleAt) Time::SetTimeScale(scaleAt(frame));
        const std::uint32_t owed = anim->quietStepsOwed();
        engine.Step(frameDt ? frameDt(frame) : dt);
        if (quiet && anim->quietStepsOwed() > owed) ++*quiet;
        // Now and then the time is read (which adds the quiet steps' time).
        if (frame % 211 == 210) trace.push_back(std::to_string(frame) + " at " +
                                                std::to_string(std::bit_cast<std::uint32_t>(anim->GetCurrentNormalizedTime())));
    }
    trace.push_back("time " + std::to_string(std::bit_cast<std::uint32_t>(anim->GetCurrentNormalizedTime())));
    return trace;
}

}  // namespace

// Steps that end exactly on an event or on the loop's end, events at 0 and at 1, and speeds
// and lengths whose steps land a rounding away from them: a quiet run raises on the frames a
// run that poses every step does.
TEST(AnimatorQuietSteps, StepsEndingOnAnEventOrTheLoopEdgeRaiseOnTheSameFrames) {
    // Events on both edges; and a loop whose last event is well inside it (a quiet run then goes
    // on over the loop's end, up to the next loop's first event, here on the start of the loop).
    const char* edges = R"([{"t": 0, "fn": "E", "arg": "0"}, {"t": 0.25, "fn": "E", "arg": "q"},
        {"t": 0.5, "fn": "E", "arg": "h"}, {"t": 0.7, "fn": "E", "arg": "s"}, {"t": 1, "fn": "E", "arg": "1"}])";
    const char* inner = R"([{"t": 0, "fn": "E", "arg": "0"}, {"t": 0.5, "fn": "E", "arg": "h"}])";
    struct Case {
        float length, speed;
        double dt;
    };
    for (const char* events : {edges, inner})
        for (const Case& c : {Case{1.f, 1.f, 1.0 / 64}, Case{0.5f, 1.f, 1.0 / 64}, Case{1.f, 3.f, 1.0 / 64},
                              Case{0.8f, 1.f, 1.0 / 60}, Case{0.7f, 1.3f, 1.0 / 60}, Case{2.f, 0.25f, 1.0 / 32},
                              Case{0.3f, 1.f, 1.0 / 60}}) {
            const std::vector<std::string> drawn = LoopEvents(true, c.length, c.speed, events, c.dt, 2200);
            const std::vector<std::string> undrawn = LoopEvents(false, c.length, c.speed, events, c.dt, 2200);
            EXPECT_EQ(drawn, undrawn) << events << " length " << c.length << " speed " << c.speed << " dt " << c.dt;
            EXPECT_GT(drawn.size(), 20u);
        }
}

// Frame lengths that change from run to run (steady stretches, single odd frames, a hitch far
// longer than the loop's events are apart) and a time scale slowed and sped up between frames: the
// quiet runs raise on the frames a run that poses every step does, and read the same times.
TEST(AnimatorQuietSteps, UnevenFramesAndTimeScaleChangesRaiseOnTheSameFrames) {
    const char* events = R"([{"t": 0.1, "fn": "E", "arg": "a"}, {"t": 0.55, "fn": "E", "arg": "b"},
        {"t": 0.9, "fn": "E", "arg": "c"}])";
    const auto frameDt = [](int f) {
        if (f % 700 == 350) return 0.2;       // a hitch
        if (f % 97 == 13) return 1.0 / 45;    // a single slow frame
        return (f / 150) % 3 == 1 ? 1.0 / 30 : 1.0 / 60;
    };
    const auto scaleAt = [](int f) { return f < 900 ? 1.f : f < 1300 ? 0.35f : f < 1500 ? 0.f : 1.6f; };
    int drawnQuiet = 0, undrawnQuiet = 0;
    const std::vector<std::string> drawn = LoopEvents(true, 1.3f, 0.9f, events, 0, 2200, frameDt, scaleAt, &drawnQuiet);
    const std::vector<std::string> undrawn = LoopEvents(false, 1.3f, 0.9f, events, 0, 2200, frameDt, scaleAt, &undrawnQuiet);
    EXPECT_EQ(drawn, undrawn);
    EXPECT_GT(drawn.size(), 60u);
    EXPECT_EQ(drawnQuiet, 0);
    EXPECT_GT(undrawnQuiet, 1200);  // most steps were quiet, also under the changed lengths
}
