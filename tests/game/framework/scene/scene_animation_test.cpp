// Clips, cross-fades, particles (and the sprites their templates name), the wandering animal, occasional clips and the flip-book.
#include "support/widgets_test_support.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/anim/animation.h"
#include "engine/anim/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/core/scene_loader.h"
#include "game/framework/scene/scene_animation.h"
#include "game/screens/world_ui_templates.h"

using namespace game;
using engine::Log;
using engine::anim::AnimationClip;
using widgetstest::FakeLoader;
using widgetstest::WidgetsFixture;

namespace {
// The clip has a single position track with two keys, so y runs from y0 at time 0 to y1 at len
// while x and z stay 0. Equal values for y0 and y1 give a constant pose. A rejected clip fails the
// test with its error text, but the null pointer is still returned to the caller.
std::shared_ptr<AnimationClip> Clip(const std::string& name, float len, const char* wrap, float y0, float y1) {
    std::string err;
    auto c = AnimationClip::FromJson(
        {{"name", name}, {"length", len}, {"wrapMode", wrap},
         {"tracks", {{{"position", {{{"t", 0}, {"v", {0, y0, 0}}}, {{"t", len}, {"v", {0, y1, 0}}}}}}}}},
        &err);
    EXPECT_TRUE(c) << err;
    return c;
}
}  // namespace

using SceneAnimClips = WidgetsFixture;

// Covers playback by name, a cross-fade with its hand-over, and the error text for clips that
// don't parse. The two clips hold constant heights of 0 and 10, so the height read back is a
// direct measure of the blend weight.
TEST_F(SceneAnimClips, PlayCrossFadeAndBadClips) {
    engine::GameObject* go = engine::GameObject::Create("Hen");
    auto* anim = go->AddComponent<engine::anim::Animation>();
    // With automatic play off, nothing moves the object until Play is called below.
    anim->playAutomatically = false;
    anim->AddClip(Clip("Idle", 1.f, "loop", 0, 0));
    anim->AddClip(Clip("Act", 1.f, "once", 10, 10));
    EXPECT_FALSE(anim->Play("nope"));
    ASSERT_TRUE(anim->Play("Idle"));
    anim->CrossFade("Act", 0.5f);
    // The animation is stepped by hand, so the times are exact. 0.25 s of a 0.5 s fade gives both
    // clips weight 0.5, and 0 * 0.5 + 10 * 0.5 = 5.
    anim->Step(0.25f);
    // Half way through the fade: the two poses blend by weight.
    EXPECT_NEAR(go->transform()->localPosition().y, 5.f, 1e-4f);
    EXPECT_TRUE(anim->IsPlaying("Idle"));
    // This step completes the fade. The outgoing clip must then stop by itself, although it loops
    // and would never end on its own.
    anim->Step(0.25f);
    EXPECT_NEAR(go->transform()->localPosition().y, 10.f, 1e-4f);
    EXPECT_FALSE(anim->IsPlaying("Idle"));
    // The incoming clip's time has counted since the fade began: 0.5 s so far plus 0.6 s makes 1.1
    // s, past its length of 1 s.
    anim->Step(0.6f);  // the once clip ends
    EXPECT_FALSE(anim->IsPlaying("Act"));

    struct Bad {
        const char* text;
        const char* field;
    };
    // Each text breaks one rule, and the error has to name the place. Length is required and can't
    // be negative, and key times can't go backwards: 0.2 after 0.5 is reported at the second key,
    // index 1. Text that isn't JSON at all is reported against the clip as a whole.
    for (const Bad& b : {Bad{R"({"name":"x","length":-1})", "length"}, Bad{R"({"name":"x"})", "length"},
                         Bad{R"({"name":"x","length":1,"wrapMode":"bounce"})", "wrapMode"},
                         Bad{R"({"name":"x","length":1,"tracks":[{"alpha":[{"t":0.5,"v":1},{"t":0.2,"v":0}]}]})", "tracks[0].alpha[1].t"},
                         Bad{"not json", "clip"}}) {
        std::string err;
        EXPECT_FALSE(AnimationClip::FromText(b.text, &err));
        EXPECT_NE(err.find(b.field), std::string::npos) << err;
    }
}

// Runs the same effect twice from one seed and expects identical particle counts and an identical
// position, so emission may draw only on the seeded generator.
TEST_F(SceneAnimClips, ParticlesRepeatWithTheSeedAndKeepTheCap) {
    auto run = [&](std::uint32_t seed) {
        // The generator is shared state, so it is seeded before the system exists and every draw
        // of the run comes after it.
        engine::Random::InitState(seed);
        engine::GameObject* go = engine::GameObject::Create("Fx");
        auto* ps = go->AddComponent<engine::anim::ParticleSystem>();
        ps->playOnAwake = false;
        ps->rateOverTime = 100;
        // The cap has to bite for the check to mean something: 100 particles a second living 0.75
        // s on average would settle near 75 without it.
        ps->maxParticles = 30;
        ps->startLifetimeMin = 0.5f;
        ps->startLifetimeMax = 1.0f;
        ps->bursts = {{0.f, 10}};
        ps->gravityModifier = 1;
        ps->Play();
        std::vector<int> counts;
        for (int i = 0; i < 120; ++i) {
            ps->Simulate(1.f / 60.f);
            counts.push_back(ps->particleCount());
            EXPECT_LE(ps->particleCount(), 30);
        }
        // The position is taken after 120 steps, that is 2 s of emission. The guard for an empty
        // list keeps the index valid if nothing was emitted.
        const glm::vec3 p = ps->particles().empty() ? glm::vec3(0) : ps->particles()[0].position;
        ps->Stop();
        // Stop ends emission but lets living particles finish. 70 steps are about 1.17 s, longer
        // than the longest lifetime of 1 s, so none may remain.
        for (int i = 0; i < 70; ++i) ps->Simulate(1.f / 60.f);
        EXPECT_EQ(ps->particleCount(), 0);  // all lived out after the stop
        // Removed at once, so that the second run doesn't share the scene with the first run's
        // object.
        engine::Object::DestroyImmediate(go);
        return std::make_pair(counts, p);
    };
    const auto a = run(3), b = run(3);
    // Floats are compared exactly on purpose: the same seed and the same steps must repeat the
    // same arithmetic.
    EXPECT_EQ(a.first, b.first);
    EXPECT_EQ(a.second, b.second);
    // At 100 per second one step of 1/60 s earns 1.67 particles. Only the whole one is emitted,
    // and the 10 of the burst make 11.
    EXPECT_EQ(a.first.front(), 11);  // the burst at 0 plus one from the rate
}

using SceneAnimWander = WidgetsFixture;

// Runs two minutes of wandering and checks on every step that the animal keeps to its area and
// shows one of its two models. Both models carry the same three clip names, because either one may
// be the visible one when a clip is due.
TEST_F(SceneAnimWander, TheAnimalStaysInsideItsPenAndUsesItsClips) {
    engine::GameObject* pen = engine::GameObject::Create("Pen");
    engine::GameObject* hen = engine::GameObject::Create("Hen", pen->transform());
    auto model = [&](const char* name) {
        engine::GameObject* m = engine::GameObject::Create(name, hen->transform());
        auto* a = m->AddComponent<engine::anim::Animation>();
        a->playAutomatically = false;
        a->AddClip(Clip("walk", 0.5f, "loop", 0, 0.05f));
        a->AddClip(Clip("Idle", 1.f, "loop", 0, 0));
        a->AddClip(Clip("Act", 0.8f, "once", 0, 0.1f));
        return m;
    };
    auto* w = hen->AddComponent<ChickenWanderLR>();
    // Both models are assigned before OnInit is called, and the first check expects the animal to
    // be walking straight after it.
    w->rightModel = model("Right");
    w->leftModel = model("Left");
    // A fixed seed makes the random walk the same on each run, so the counts at the end can't fail
    // by chance.
    engine::Random::InitState(11);
    w->OnInit();
    EXPECT_TRUE(w->isWalking);
    int walks = 0, acts = 0;
    // 7200 steps of 1/60 s are 120 s, long enough for both walking and the occasional act to turn
    // up.
    for (int i = 0; i < 60 * 120; ++i) {
        engine.Step(1.0 / 60.0);
        const glm::vec3 p = hen->transform()->localPosition();
        // The limits are in the pen's local space: x from -2 to 2 and z from -1.7 to 0. The small
        // tolerance only absorbs float rounding.
        ASSERT_GE(p.x, -2.f - 1e-4f);
        ASSERT_LE(p.x, 2.f + 1e-4f);
        ASSERT_GE(p.z, -1.7f - 1e-4f);
        ASSERT_LE(p.z, 0.f + 1e-4f);
        // Unequal flags mean exactly one model is active: never both facings at once and never an
        // invisible animal.
        ASSERT_NE(w->rightModel->activeSelf(), w->leftModel->activeSelf());
        // These count steps spent in a state, not separate walks or acts, so they are only
        // compared with zero.
        walks += w->isWalking ? 1 : 0;
        acts += w->actTimer > 0 ? 1 : 0;
    }
    EXPECT_GT(walks, 0);
    EXPECT_GT(acts, 0);
    EXPECT_GE(w->targetLocalX, -2.f);
    EXPECT_LE(w->targetLocalX, 2.f);
}

using SceneAnimFlipBook = WidgetsFixture;

TEST_F(SceneAnimFlipBook, PlaysEachFrameHidesAtTheEndAndRestartsWithoutReloading) {
    for (int i = 0; i < 10; ++i) loader->bundleSprites["ScreenClickEff"].push_back(fmt::format("Click_{:02}", i));
    engine::GameObject* go = engine::GameObject::Create("Flip");
    // The object is set up while inactive. Activating it starts the flip-book, and by then the
    // bundle name and the callback must be in place.
    go->SetActive(false);
    go->AddComponent<engine::render::SpriteRenderer>();
    auto* flip = go->AddComponent<PlaySpriteAnimation>();
    flip->assetBunldeName = "ScreenClickEff";
    int done = 0;
    flip->completeCallBack = [&] { ++done; };
    go->SetActive(true);
    auto* sr = go->GetComponent<engine::render::SpriteRenderer>();
    // The first frame is expected on the renderer right after activation, before any engine step,
    // so the list can start with it.
    std::vector<std::string> shown{sr->sprite()->name};
    // Ends when the flip-book hides its object. The limit of 200 steps, 6 s, keeps a flip-book
    // that never finishes from hanging the test.
    for (int i = 0; i < 200 && go->activeSelf(); ++i) {
        engine.Step(0.03);
        // Only changes are recorded, so a sprite that stays up for several steps counts once. The
        // object is checked again because the step may just have hidden it.
        if (go->activeSelf() && sr->sprite()->name != shown.back()) shown.push_back(sr->sprite()->name);
    }
    EXPECT_EQ(shown.size(), 10u);
    EXPECT_EQ(shown.front(), "Click_00");
    EXPECT_EQ(shown.back(), "Click_09");
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(done, 1);
    // Enabling again must show the first frame at once and reuse the loaded frames, so the load
    // count stays at 1.
    go->SetActive(true);
    EXPECT_EQ(sr->sprite()->name, "Click_00");
    EXPECT_EQ(loader->loadAllCount, 1);

    // A bundle with no frames: nothing shown, said once.
    Log::Capture cap;
    engine::GameObject* empty = engine::GameObject::Create("Empty");
    empty->SetActive(false);
    empty->AddComponent<engine::render::SpriteRenderer>();
    auto* f2 = empty->AddComponent<PlaySpriteAnimation>();
    f2->assetBunldeName = "NoFrames";
    empty->SetActive(true);
    engine.Step(0.1);
    // The second enable tries the empty bundle again, and the message count must still be 1
    // afterwards.
    empty->SetActive(false);
    empty->SetActive(true);
    EXPECT_EQ(cap.Count("no frames in bundle"), 1u);
    EXPECT_FALSE(f2->isStartPlay);
}

using SceneAnimRandom = WidgetsFixture;

TEST_F(SceneAnimRandom, TwoNamesAlternateWhenTheSameTwiceIsNotAllowed) {
    engine::GameObject* go = engine::GameObject::Create("Obj");
    auto* pick = go->AddComponent<AutoRandomPlayAnimation>();
    pick->animationNames = {"a", "b"};
    pick->allowSameTwice = false;
    // Starts empty, which matches neither name, so the first pick never counts as a repeat.
    std::string last;
    int repeats = 0;
    for (int i = 0; i < 200; ++i) {
        const std::string n = pick->GetRandomAnimName();
        if (n == last) ++repeats;
        last = n;
    }
    // A repeat needs nine draws in a row on the same name (1 in 256 per pick).
    EXPECT_LE(repeats, 3);
    // With a single name a repeat can't be avoided, so the pick has to give up looking for another
    // one and return it, even though repeats are not allowed.
    pick->animationNames = {"only"};
    EXPECT_EQ(pick->GetRandomAnimName(), "only");
    EXPECT_EQ(pick->lastIndex, 0);
    pick->animationNames.clear();
    // An empty list gives an empty name instead of an index out of range.
    EXPECT_EQ(pick->GetRandomAnimName(), "");
}

TEST_F(SceneAnimRandom, ShaderAnimationSetsItsPropertiesOrSaysTheShaderIsMissing) {
    engine::GameObject* go = engine::GameObject::Create("Sheet");
    auto* sr = go->AddComponent<engine::render::SpriteRenderer>();
    PlaySharderAnimation::PlayUIShaderAnim(sr, 4, 12.f);
    ASSERT_TRUE(sr->material());
    EXPECT_EQ(sr->material()->GetInt("_RowCount"), 4);
    EXPECT_FLOAT_EQ(sr->material()->GetFloat("_Speed"), 12.f);
    PlaySharderAnimation::StopUIShaderAnim(sr->material().get());
    EXPECT_EQ(sr->material()->GetInt("_Stop"), 1);
    // Resuming has to clear both flags, not only the one that stopping set.
    PlaySharderAnimation::ResumeUIShaderAnim(sr->material().get());
    EXPECT_EQ(sr->material()->GetInt("_Stop"), 0);
    EXPECT_EQ(sr->material()->GetInt("_Pause"), 0);
    // The sheet cell follows the running time: 4 x 4 cells at 12 per second.
    const auto cell = engine::render::SpriteSheetFrame(*sr->material(), 0.5f, 0, 0, 1, 1);
    // 0.5 s at 12 cells per second is cell 6 of 16. With 4 cells in a row that is row 1, column 2,
    // so u0 = 2/4 = 0.5 and v0 = 1/4 = 0.25.
    EXPECT_EQ(cell.index, 6);
    EXPECT_FLOAT_EQ(cell.u0, 0.5f);
    EXPECT_FLOAT_EQ(cell.v0, 0.25f);
}

using SceneAnimContent = WidgetsFixture;

TEST_F(SceneAnimContent, AuthoredPenAnimalAndScreenEffectsBuild) {
    // The component types have to be registered before the first build, because the templates
    // refer to them by type name.
    RegisterSceneAnimComponents();
    const std::filesystem::path dir = std::filesystem::path(SHELTER_SOURCE_DIR) / "content/widgets/templates";
    // The capture starts before the first build and stays open to the end, so the last check
    // covers the log of all three templates.
    Log::Capture cap;
    engine::GameObject* hen = engine::SceneLoader::BuildObject(
        nlohmann::json::parse(widgetstest::ReadFile(dir / "PenAnimal.json")), nullptr, "PenAnimal.json");
    ASSERT_TRUE(hen);
    auto* w = hen->GetComponent<ChickenWanderLR>();
    ASSERT_TRUE(w);
    // Called by hand so that the two animation references can be checked before any frame runs.
    w->OnInit();
    ASSERT_TRUE(w->rightAnim && w->leftAnim);
    for (const char* clip : {"walk", "Idle", "Act"}) EXPECT_TRUE(w->rightAnim->GetState(clip)) << clip;
    Frames(30);
    EXPECT_TRUE(w->rightAnim->isPlaying() || w->leftAnim->isPlaying());

    for (const char* name : {"ScreenClickEff", "ScreenDragEff"}) {
        engine::GameObject* fx = engine::SceneLoader::BuildObject(
            nlohmann::json::parse(widgetstest::ReadFile(dir / (std::string(name) + ".json"))), Root(), name);
        ASSERT_TRUE(fx) << name;
        auto* ps = fx->GetComponent<engine::anim::ParticleSystem>();
        ASSERT_TRUE(ps) << name;
        Frames(3);
        EXPECT_GT(ps->particleCount(), 0) << name;
        EXPECT_TRUE(fx->GetComponent<engine::anim::UIParticleGraphic>()) << name;
    }
    EXPECT_FALSE(cap.Contains("unknown")) << "fields all known";
}

// A particle template names its sprite: a canvas particle takes it from the interface kit through
// the screen loader and draws its pixels (here a sprite clear on its left half), a world particle
// asks the world sprites; a name nobody has is told once and the particles stay squares.
TEST_F(SceneAnimClips, ParticleTemplatesDrawTheSpriteTheyName) {
    RegisterSceneAnimComponents();
    RegisterWorldUiTemplateComponents();
    Log::Capture cap;
    auto half = FakeLoader::MakeSprite("Spark_Half");
    // The texture is 8 x 8 with four bytes per pixel, and offset 3 is the alpha byte. Pixel x = 2,
    // y = 1 has it at (1 * 8 + 2) * 4 + 3 = 43. Columns 0 to 3 become clear.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x) half->texture->rgba[static_cast<std::size_t>((y * 8 + x) * 4 + 3)] = 0;
    loader->ownSprites["Spark_Half"] = half;
    loader->allSprites = false;

    auto build = [&](const char* sprite, float x, bool onCanvas) {
        // Emits exactly one red particle, 200 units wide, that doesn't move and lives 9 s. It is
        // therefore still in place when the picture is read back two frames later.
        nlohmann::json tpl = nlohmann::json::parse(R"({"name": "Fx", "rect": {"sizeDelta": [0, 0]}, "components": [
          {"type": "ParticleSystem", "loop": false, "duration": 5, "rateOverTime": 0, "bursts": [{"time": 0, "count": 1}],
           "startSpeedMin": 0, "startSpeedMax": 0, "startLifetimeMin": 9, "startLifetimeMax": 9,
           "startSizeMin": 200, "startSizeMax": 200, "startColor": [1, 0, 0, 1]}]})");
        tpl["components"][0]["sprite"] = sprite;
        // This component is what makes it a canvas particle, and it decides where the sprite name
        // is looked up.
        if (onCanvas) tpl["components"].push_back({{"type", "UIParticleGraphic"}});
        engine::GameObject* go = engine::SceneLoader::BuildObject(tpl, onCanvas ? Root() : nullptr, "Fx");
        EXPECT_TRUE(go);
        if (onCanvas) go->rectTransform()->SetAnchoredPosition({x, 0});
        return go->GetComponent<engine::anim::ParticleSystem>();
    };
    auto* named = build("Spark_Half", -200, true);
    auto* missing = build("Spark_Nowhere", 200, true);
    // A second system with the same unknown name shows that the message is given once per name,
    // not once per system.
    auto* missingToo = build("Spark_Nowhere", 200, true);
    Frames(2);
    const auto img = Draw();
    ASSERT_TRUE(named && missing && missingToo);
    EXPECT_NE(std::find(loader->requests.begin(), loader->requests.end(), "UICommon/Spark_Half"), loader->requests.end());
    EXPECT_TRUE(named->sprite);
    EXPECT_FALSE(missing->sprite);
    // The named sprite: clear on the left, red on the right; the square: red on both sides.
    const engine::Color32 left = At(img, 360 - 200 - 50, 640), right = At(img, 360 - 200 + 50, 640);
    EXPECT_LT(left.r, 100) << "the sprite's clear half shows through";
    EXPECT_GT(right.r, 200);
    EXPECT_GT(At(img, 360 + 200 - 50, 640).r, 200) << "a missing name still draws its square";
    EXPECT_EQ(cap.Count("Spark_Nowhere"), 1u) << "told once";

    // A world particle asks the world sprites (the library stands in for the atlases here).
    auto own = std::make_shared<engine::render::Sprite>();
    own->name = "Spark_WorldTest";
    // Added before the system is built, so the lookup can find it. The check below compares
    // pointers, so the particle system must hold this very object and not a copy.
    engine::render::SpriteLibrary::Instance().Add(own);
    auto* world = build("Spark_WorldTest", 0, false);
    auto* worldMissing = build("Spark_WorldNowhere", 0, false);
    Frames(2);
    Draw();
    EXPECT_EQ(world->sprite, own);
    EXPECT_FALSE(worldMissing->sprite);
    EXPECT_EQ(cap.Count("particle sprite not found in the world sprites: Spark_WorldNowhere"), 1u);
}
