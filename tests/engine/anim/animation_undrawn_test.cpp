// A run that never draws (Application::drawsFrames() false) leaves out the pose of an animation
// whose whole subtree only draws; its time, its end and every other animation's pose are the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/anim/animation_clip.h"
#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"

using namespace engine;
using namespace engine::anim;

namespace {

// Half a second, once: the child "Lamp" climbs from y 0 to y 10.
std::shared_ptr<AnimationClip> Climb() {
    auto c = std::make_shared<AnimationClip>();
    c->name = "Climb";
    c->length = 0.5f;
    c->wrapMode = WrapMode::Once;
    ClipTrack t;
    t.path = "Lamp";
    t.position = {{0.f, {0, 0, 0}}, {0.5f, {0, 10, 0}}};
    c->tracks.push_back(t);
    return c;
}

class ScriptOnTheLamp : public Behaviour {};

enum class Under { SpriteOnly, Collider, Script };
struct UndrawnCase {
    const char* name;
    bool draws;
    Under under;
    bool poses;  // whether the step moves the lamp
};

class AnimationUndrawn : public ::testing::TestWithParam<UndrawnCase> {
protected:
    Engine engine;
};

TEST_P(AnimationUndrawn, LeavesOutOnlyPosesThatReachNothingButPixels) {
    const UndrawnCase& c = GetParam();
    engine.SetDrawsFrames(c.draws);
    GameObject* root = GameObject::Create("Steam");
    GameObject* lamp = GameObject::Create("Lamp");
    lamp->transform()->SetParent(root->transform(), false);
    lamp->AddComponent<render::SpriteRenderer>();
    if (c.under == Under::Collider) lamp->AddComponent<BoxCollider>();
    if (c.under == Under::Script) lamp->AddComponent<ScriptOnTheLamp>();
    auto* anim = root->AddComponent<Animation>();
    anim->playAutomatically = false;
    anim->AddClip(Climb(), "Climb");
    ASSERT_TRUE(anim->Play("Climb"));
    anim->Step(0.25f);
    EXPECT_NEAR(lamp->transform()->localPosition().y, c.poses ? 5.f : 0.f, 1e-4f);
    EXPECT_TRUE(anim->isPlaying());
    anim->Step(0.3f);  // the clip ends on the same step either way
    EXPECT_FALSE(anim->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Runs, AnimationUndrawn,
                         ::testing::Values(UndrawnCase{"DrawnSpriteOnly", true, Under::SpriteOnly, true},
                                           UndrawnCase{"UndrawnSpriteOnly", false, Under::SpriteOnly, false},
                                           UndrawnCase{"UndrawnCollider", false, Under::Collider, true},
                                           UndrawnCase{"UndrawnScript", false, Under::Script, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The answer for a subtree is kept between steps: whatever joins or leaves it later counts.
TEST(AnimationUndrawnLater, ASubtreeThatGainsOrLosesAColliderPosesFromThen) {
    Engine engine;
    engine.SetDrawsFrames(false);
    GameObject* root = GameObject::Create("Steam");
    GameObject* lamp = GameObject::Create("Lamp", root->transform());
    lamp->AddComponent<render::SpriteRenderer>();
    auto* anim = root->AddComponent<Animation>();
    anim->playAutomatically = false;
    anim->AddClip(Climb(), "Climb");
    ASSERT_TRUE(anim->Play("Climb"));
    const auto y = [&] { return lamp->transform()->localPosition().y; };
    anim->Step(0.1f);
    EXPECT_EQ(y(), 0.f);
    GameObject* hook = GameObject::Create("Hook", lamp->transform());  // a child with a collider
    anim->Step(0.1f);
    EXPECT_EQ(y(), 0.f);  // an empty child only draws (nothing) too
    auto* box = hook->AddComponent<BoxCollider>();
    anim->Step(0.1f);
    EXPECT_NEAR(y(), 6.f, 1e-4f);
    Object::DestroyImmediate(box);
    engine.Step(0.f);  // the dead collider leaves its object's list at the end of the frame
    anim->Step(0.1f);
    EXPECT_NEAR(y(), 6.f, 1e-4f);  // only pixels again: the lamp stays where it was
}

// Two animations of the same clips ("Sway" looping, "Climb" and "Drop" once) in an undrawn run: a
// crane that poses every step (a script on its lamp) and steam whose pose reaches only pixels.
void CraneAndSteam(Animation* (&anims)[2]) {
    for (int i = 0; i < 2; ++i) {
        GameObject* root = GameObject::Create(i ? "Steam" : "Crane");
        GameObject* lamp = GameObject::Create("Lamp", root->transform());
        lamp->AddComponent<render::SpriteRenderer>();
        if (i == 0) lamp->AddComponent<ScriptOnTheLamp>();
        Animation* a = anims[i] = root->AddComponent<Animation>();
        a->playAutomatically = false;
        auto loop = Climb();
        loop->wrapMode = WrapMode::Loop;
        a->AddClip(loop, "Sway");
        a->AddClip(Climb(), "Climb");
        a->AddClip(Climb(), "Drop");
    }
}

// Several states at once (a fade between a looping clip and a one-shot, a third ending on its
// own): the states of an animation that poses and of one that does not step the same, bit for bit.
TEST(AnimationUndrawnLater, StatesStepAlikeWithAndWithoutAPose) {
    Engine engine;
    engine.SetDrawsFrames(false);
    Animation* anims[2] = {};
    CraneAndSteam(anims);
    for (Animation* a : anims) {
        ASSERT_TRUE(a->Play("Sway"));
        a->GetState("Drop")->enabled = true;
        a->GetState("Drop")->weight = 0.5f;
        a->GetState("Drop")->speed = 0.7f;
    }
    for (int step = 0; step < 90; ++step) {
        for (Animation* a : anims) {
            if (step == 10) a->CrossFade("Climb", 0.35f);
            if (step == 50) a->CrossFade("Sway", 0.2f);
            a->Step(1.f / 60.f);
        }
        for (const char* name : {"Sway", "Climb", "Drop"}) {
            const AnimationState* posed = anims[0]->GetState(name);
            const AnimationState* unposed = anims[1]->GetState(name);
            EXPECT_EQ(std::bit_cast<std::uint32_t>(posed->time), std::bit_cast<std::uint32_t>(unposed->time)) << name << " " << step;
            EXPECT_EQ(std::bit_cast<std::uint32_t>(posed->weight), std::bit_cast<std::uint32_t>(unposed->weight)) << name << " " << step;
            EXPECT_EQ(posed->enabled, unposed->enabled) << name << " " << step;
        }
    }
    EXPECT_FALSE(anims[1]->IsPlaying("Drop"));
    EXPECT_FALSE(anims[1]->IsPlaying("Climb"));
    EXPECT_TRUE(anims[1]->IsPlaying("Sway"));
    EXPECT_NE(anims[0]->transform()->Find("Lamp")->localPosition().y, 0.f);  // the first one did pose
}

// Quiet steps: the undrawn sprite-only animation counts the steps in which nothing but time moves
// and adds their time when a state is read or changed. Beside one that poses every step (a script
// on its lamp), through loops, one-shot ends, a fade, idle stretches, other frame times, a speed
// set through a state and a wrap mode changed on the animation, it ends the same states on the
// same steps and reads the same times and weights, bit for bit: stepped by hand, and by the
// engine's frames (with the time scale changed between frames as well).
class AnimationQuietSteps : public ::testing::TestWithParam<bool> {};

TEST_P(AnimationQuietSteps, EndAndReadAsFullSteps) {
    const bool byFrames = GetParam();
    Engine engine;
    engine.SetDrawsFrames(false);
    Animation* anims[2] = {};
    CraneAndSteam(anims);
    std::vector<std::string> traces[2];
    int quietSteps[2] = {}, quietWhilePlaying[2] = {};
    for (int step = 0; step < 330; ++step) {
        for (int i = 0; i < 2; ++i) {
            Animation* a = anims[i];
            std::vector<std::string>& trace = traces[i];
            if (step % 45 == 44) {  // a read now and then, each adding what the quiet steps owe
                for (const char* name : {"Sway", "Climb", "Drop"}) {
                    const AnimationState* s = a->GetState(name);
                    trace.push_back(std::string(name) + " " + std::to_string(std::bit_cast<std::uint32_t>(s->time)) + " " +
                                    std::to_string(std::bit_cast<std::uint32_t>(s->weight)));
                }
            }
            if (step == 0) a->Play("Sway");
            if (step == 70) a->CrossFade("Climb", 0.2f);  // Sway fades out, Climb ends on its own
            if (step == 150) {
                a->GetState("Drop")->speed = 0.7f;
                a->Play("Drop");
            }
            if (step == 230) a->Play("Sway");
            if (step == 280) a->wrapMode = WrapMode::Once;  // the state takes the animation's mode: Sway ends
        }
        const float dt = step >= 180 && step < 200 ? 1.f / 30.f : step == 205 ? 1.f / 45.f : 1.f / 60.f;
        std::uint32_t owed[2] = {anims[0]->quietStepsOwed(), anims[1]->quietStepsOwed()};
        if (byFrames) {
            Time::SetTimeScale(step >= 240 && step < 260 ? 0.5f : 1.f);
            engine.Step(dt);
        } else {
            for (Animation* a : anims) a->Step(dt);
        }
        for (int i = 0; i < 2; ++i) {
            Animation* a = anims[i];
            if (a->quietStepsOwed() > owed[i]) {
                ++quietSteps[i];
                if (a->isPlaying()) ++quietWhilePlaying[i];
            }
            std::string playing = std::to_string(step);
            for (const char* name : {"Sway", "Climb", "Drop"}) playing += a->IsPlaying(name) ? " 1" : " 0";
            traces[i].push_back(playing);
        }
    }
    ASSERT_EQ(traces[0].size(), traces[1].size());
    for (std::size_t k = 0; k < traces[0].size(); ++k) ASSERT_EQ(traces[0][k], traces[1][k]) << "line " << k;
    EXPECT_EQ(quietWhilePlaying[0], 0);  // posing every step, it goes quiet only when nothing plays
    EXPECT_GT(quietSteps[0], 50);
    EXPECT_GT(quietWhilePlaying[1], 150);
    EXPECT_FALSE(anims[1]->isPlaying());  // the wrap mode change ended Sway
}

INSTANTIATE_TEST_SUITE_P(ByHandAndByFrames, AnimationQuietSteps, ::testing::Bool());

// An animation that has played nothing for longer than the longest look-ahead leaves the update
// walk; a play brings it back on the same frame, and its time runs as every frame's step adds it.
TEST(AnimationUndrawnLater, ALongIdleLeavesTheWalkAndAPlayBringsItBack) {
    Engine engine;
    engine.SetDrawsFrames(false);
    GameObject* root = GameObject::Create("Steam");
    GameObject::Create("Lamp", root->transform())->AddComponent<render::SpriteRenderer>();
    auto* anim = root->AddComponent<Animation>();
    anim->playAutomatically = false;
    anim->AddClip(Climb(), "Climb");
    for (int i = 0; i < 1200; ++i) engine.Step(1.0 / 60.0);
    EXPECT_TRUE(anim->outOfWalk());
    ASSERT_TRUE(anim->Play("Climb"));
    EXPECT_FALSE(anim->outOfWalk());
    float time = 0.f;
    for (int i = 0; i < 20; ++i) {
        engine.Step(1.0 / 60.0);
        time += Time::deltaTime() * 1.f;
    }
    EXPECT_EQ(std::bit_cast<std::uint32_t>(anim->GetState("Climb")->time), std::bit_cast<std::uint32_t>(time));
    for (int i = 0; i < 10; ++i) engine.Step(1.0 / 60.0);
    EXPECT_FALSE(anim->isPlaying());  // half a second: ended on its thirtieth frame
}

}  // namespace
