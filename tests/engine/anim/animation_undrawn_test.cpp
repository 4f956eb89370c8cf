// A run that never draws (Application::drawsFrames() false) leaves out the pose of an animation
// whose whole subtree only draws; its time, its end and every other animation's pose are the same.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>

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

// Several states at once (a fade between a looping clip and a one-shot, a third ending on its
// own): the states of an animation that poses and of one that does not step the same, bit for bit.
TEST(AnimationUndrawnLater, StatesStepAlikeWithAndWithoutAPose) {
    Engine engine;
    engine.SetDrawsFrames(false);
    Animation* anims[2] = {};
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

}  // namespace
