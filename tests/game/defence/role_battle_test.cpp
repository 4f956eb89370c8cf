// Battle shooters on the wall: the spread over the monsters in range, the first shot at once and
// the shot interval's floor, a post's empty magazine, the idle top-up and the fixed aim yaws.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/camera_component.h"
#include "engine/render/screen.h"
#include "game/defence/city_wall_mgr.h"
#include "wall_fixture.h"

namespace {

using wall_test::Wall;

class DefenceShooter : public survivors_test::SurvivorWorld {
protected:
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.f / 60.f) engine_->Step(1.0 / 60.0);
    }
    // The chapter's camera over a 720 x 1280 screen.
    static engine::GameObject* ChapterCamera() {
        engine::Screen::SetSizeOverride(glm::ivec2(720, 1280));
        engine::GameObject* camGo = engine::GameObject::Create("MainCamera");
        camGo->SetTag("MainCamera");
        camGo->transform()->SetPosition({-54.2f, 42.f, 11.7f});
        camGo->transform()->SetEulerAngles({45, 135, 0});
        camGo->AddComponent<engine::Camera>()->settings.orthographicSize = 14.f;
        return camGo;
    }
    // A muzzle carried by the soldier's body, a little turned.
    static engine::GameObject* Muzzle(game::Role_Battle* s) {
        engine::GameObject* gun = engine::GameObject::Create("BulletPos");
        gun->transform()->SetParent(s->transform(), false);
        gun->transform()->SetLocalPosition({0.35f, 1.2f, 0.6f});
        gun->transform()->SetLocalEulerAngles({0.f, 12.f, 0.f});
        s->bulletPos = gun->transform();
        return gun;
    }
    wall_test::Monsters monsters;
};

TEST_F(DefenceShooter, LowerSlotsPickFirstAndTheOthersTakeTheMonstersNotYetAimedAt) {
    Wall w;
    game::Role_Battle* a = w.Shooter(MakeRole(), 0);
    game::Role_Battle* b = w.Shooter(MakeRole(), 1);
    game::Monster_Base* near = monsters.Monster({-30.f, 0.f, -20.f});
    game::Monster_Base* far = monsters.Monster({-36.f, 0.f, -18.f});
    w.InRange(far);
    w.InRange(near);
    w.door->ReassignAllBattleTargets();
    EXPECT_EQ(a->target_monster.get(), near);
    EXPECT_EQ(b->target_monster.get(), far);
    // One monster left: both aim at it.
    w.range->monsterOnRange = {near};
    w.door->ReassignAllBattleTargets();
    EXPECT_EQ(a->target_monster.get(), near);
    EXPECT_EQ(b->target_monster.get(), near);
}

TEST_F(DefenceShooter, AnEmptyPostReloadsFirstThenFiresAtOnceAndSpendsARoundAShot) {
    Wall w;
    game::Role_Battle* s = w.Shooter(MakeRole(), 0);
    EXPECT_TRUE(w.door->IsSlotReloading(0));  // standing to battle with no round asks for a reload
    game::Monster_Base* m = monsters.Monster({-30.f, 0.f, -18.f});
    w.InRange(m);
    Run(1.f);
    EXPECT_EQ(w.door->shotsThisNight, 0);  // nothing fired while reloading
    Run(1.6f);
    EXPECT_FALSE(w.door->IsSlotReloading(0));
    EXPECT_GE(w.door->shotsThisNight, 1);
    EXPECT_EQ(w.door->GetSlotBullets(0), 8 - w.door->shotsThisNight);
    EXPECT_EQ(s->target_monster.get(), m);
}

TEST_F(DefenceShooter, TheShotIntervalFollowsTheRowAndNeverDropsBelowAFiftiethOfASecondTimesTwoAndAHalf) {
    Wall w;
    game::Role_Battle* s = w.Shooter(MakeRole(), 0);
    EXPECT_FLOAT_EQ(s->atkCD(), 0.8f);
    w.row.AtkCd = 0.01f;
    EXPECT_FLOAT_EQ(s->atkCD(), game::Role_Battle::MinAtkCd);
    s->CombatOver();
    EXPECT_FLOAT_EQ(s->atkCD(), 1.f);  // without a post
    EXPECT_EQ(s->hit(), 0);
}

struct TopUpCase {
    int rounds;
    bool reloads;
};
class DefenceShooterTopUp : public DefenceShooter, public ::testing::WithParamInterface<TopUpCase> {};

TEST_P(DefenceShooterTopUp, AQuietPostTopsUpOnceAfterTenSecondsWhenAtMostHalfFull) {
    Wall w;
    w.row.BulletCount = 10;
    game::Role_Battle* s = w.Shooter(MakeRole(), 0);
    w.door->CancelAllReloads();
    (*w.save.slotBullets)[0] = GetParam().rounds;
    s->CheckTarget();
    Run(9.5f);
    EXPECT_FALSE(w.door->IsSlotReloading(0));
    Run(1.f);
    EXPECT_EQ(w.door->IsSlotReloading(0), GetParam().reloads);
}
INSTANTIATE_TEST_SUITE_P(Rounds, DefenceShooterTopUp,
                         ::testing::Values(TopUpCase{5, true}, TopUpCase{6, false}, TopUpCase{10, false}));

// The bodies of a lost battle stay on the door's list all day. A shooter looking for a target
// among them must not read where it stands (that would write its figure's owed pose every frame);
// the first living monster is measured from the soldier's place as before, the nearest wins.
TEST_F(DefenceShooter, OnlyALivingMonsterInRangeMakesTheShooterReadItsPlace) {
    struct CountingPose final : engine::Transform::OwedPose {
        int settled = 0;
        void SettleOwedPose() override { ++settled; }
        void OwedPoseDropped() override {}
    } pose;
    Wall w;
    game::Role_Battle* s = w.Shooter(MakeRole(), 0);
    engine::GameObject* figure = engine::GameObject::Create("Figure");
    s->transform()->SetParent(figure->transform(), true);
    figure->transform()->SetOwedPose(&pose);
    game::Monster_Base* bodyNear = monsters.Monster({-27.f, 0.f, -18.f});
    game::Monster_Base* bodyFar = monsters.Monster({-34.f, 0.f, -18.f});
    for (game::Monster_Base* m : {bodyNear, bodyFar}) {
        m->monsterBattle->m_die = true;
        w.InRange(m);
    }
    for (int frame = 0; frame < 3; ++frame) s->CheckTarget();
    EXPECT_FALSE(s->target_monster);
    EXPECT_EQ(pose.settled, 0);
    EXPECT_EQ(w.range->monsterOnRange.size(), 2u);  // still in reach: listed

    // A pooled body comes back alive where it lay; the nearer of two living ones is taken.
    game::Monster_Base* alive = monsters.Monster({-33.f, 0.f, -18.f});
    w.InRange(alive);
    bodyFar->monsterBattle->m_die = false;
    s->CheckTarget();
    EXPECT_EQ(s->target_monster.get(), alive);
    EXPECT_GT(pose.settled, 0);
    figure->transform()->SetOwedPose(nullptr);
}

// Every shooter purges the door's list every frame; bodies lying idle in the pool are not measured
// again, so what it keeps must still be what measuring every body would keep: a body handed out
// and put back elsewhere, a shrunk reach or a moved origin are measured afresh.
TEST_F(DefenceShooter, ThePurgeKeepsWhatMeasuringEveryBodyWouldKeep) {
    Wall w;
    game::CheckAttackRange_Door& range = *w.range;
    const glm::vec3 origin = range.GetRangeOrigin(0);
    auto body = [&](float x, bool idle) {
        game::Monster_Base* m = monsters.Monster({x, 0.f, -18.f});
        m->monsterBattle->m_die = true;
        if (idle) m->gameObject()->SetActive(false);
        w.InRange(m);
        return m;
    };
    game::Monster_Base* idleNear = body(-30.f, true);
    game::Monster_Base* walking = body(-31.f, false);
    game::Monster_Base* idleFar = body(-45.f, true);
    game::Monster_Base* idleEdge = body(-25.5f - 15.f, true);
    using List = std::vector<game::Monster_Base*>;
    range.PurgeFarther(origin, 16.f);
    EXPECT_EQ(range.monsterOnRange, (List{idleNear, walking, idleEdge}));
    range.PurgeFarther(origin, 16.f);
    EXPECT_EQ(range.monsterOnRange, (List{idleNear, walking, idleEdge}));
    (void)idleFar;

    // The walking one leaves; the idle one is handed out, walks off and is put back far away.
    walking->transform()->SetPosition({-50.f, 0.f, -18.f});
    idleNear->gameObject()->SetActive(true);
    idleNear->transform()->SetPosition({-50.f, 0.f, -18.f});
    idleNear->gameObject()->SetActive(false);
    range.PurgeFarther(origin, 16.f);
    EXPECT_EQ(range.monsterOnRange, List{idleEdge});

    // Only idle bodies left: a shorter reach, a hand-out of one of them, a moved origin, each
    // measures them again.
    game::Monster_Base* idleOther = body(-29.f, true);
    range.PurgeFarther(origin, 16.f);
    range.PurgeFarther(origin, 15.f);
    EXPECT_EQ(range.monsterOnRange, (List{idleEdge, idleOther}));
    range.PurgeFarther(origin, 14.99f);
    EXPECT_EQ(range.monsterOnRange, List{idleOther});
    range.PurgeFarther(origin, 14.99f);
    idleOther->gameObject()->SetActive(true);
    idleOther->transform()->SetPosition({-27.f, 0.f, -40.f});
    idleOther->gameObject()->SetActive(false);
    range.PurgeFarther(origin, 14.99f);
    EXPECT_TRUE(range.monsterOnRange.empty());
    game::Monster_Base* again = body(-30.f, true);
    range.PurgeFarther(origin, 16.f);
    range.PurgeFarther(origin + glm::vec3(20.f, 0.f, 0.f), 16.f);
    EXPECT_TRUE(range.monsterOnRange.empty());
    (void)again;

    // It tells whether anybody listed lives; a body brought back to life where it lies is seen.
    game::Monster_Base* idle = body(-30.f, true);
    EXPECT_TRUE(range.PurgeFarther(origin, 16.f));
    EXPECT_TRUE(range.PurgeFarther(origin, 16.f));
    idle->monsterBattle->OnInit(idle);
    EXPECT_FALSE(range.PurgeFarther(origin, 16.f));
    EXPECT_FALSE(range.PurgeFarther(origin, 16.f));

    // A gone entry is dropped.
    range.monsterOnRange = {nullptr};
    range.PurgeFarther(origin, 16.f);
    EXPECT_TRUE(range.monsterOnRange.empty());
}

// A body goes back to the pool without leaving the trigger. It must leave the door's list then:
// handed out again the next night, it is not in range before it walks into the trigger, and no
// shooter aims at it on its way (here it comes back just outside the trigger, inside the purge's
// two units of slack, where a listed body would be kept and taken).
TEST_F(DefenceShooter, ABodyBackInThePoolIsNotInRangeWhenHandedOutAgain) {
    Wall w;
    auto* wall = engine::GameObject::Create("CityWallMgr")->AddComponent<game::CityWallMgr>();
    wall->door = w.door;
    game::Role_Battle* s = w.Shooter(MakeRole(), 0);
    game::Monster_Base* m = monsters.Monster({-27.f, 0.f, -18.f});
    w.InRange(m);
    s->CheckTarget();
    ASSERT_EQ(s->target_monster.get(), m);

    m->DestoryModel();  // the night is over: back to the pool
    EXPECT_TRUE(w.range->monsterOnRange.empty());
    s->CheckTarget();
    EXPECT_FALSE(s->target_monster);

    // The next night the pool hands the body out again, alive, short of the trigger.
    m->gameObject()->SetActive(true);
    m->monsterBattle->m_die = false;
    m->transform()->SetPosition(w.range->GetRangeOrigin(0) + glm::vec3(-(w.range->Radius() + 1.f), 0.f, 0.f));
    s->CheckTarget();
    EXPECT_FALSE(s->target_monster);
    EXPECT_TRUE(w.range->monsterOnRange.empty());
}

TEST_F(DefenceShooter, WithoutACameraTheWallSlotsTurnByTheirFixedYaw) {
    Wall w;
    game::Role_Battle* s = w.Shooter(MakeRole(), 1);
    s->target_monster = monsters.Monster({-30.f, 0.f, -18.f});
    EXPECT_FLOAT_EQ(s->WallAimYaw(0), 11.f);
    EXPECT_FLOAT_EQ(s->WallAimYaw(1), 27.f);
    EXPECT_FLOAT_EQ(s->WallAimYaw(3), 16.f);
    EXPECT_FLOAT_EQ(s->WallAimYaw(4), 0.f);
}

// The wall aim under the chapter's camera: the yaw found turns the muzzle's line on screen onto
// the target, and trying the yaws leaves the body as it was. A body under an uneven scale is tried
// the slow way, by turning it, and must find the same aim.
class DefenceShooterAim : public DefenceShooter, public ::testing::WithParamInterface<glm::vec3> {};

TEST_P(DefenceShooterAim, TheYawFoundPutsTheTargetOnTheMuzzleLineAndLeavesTheBodyUnturned) {
    ChapterCamera();

    Wall w;
    game::Role_Battle* s = w.Shooter(MakeRole(), 1);
    engine::Transform* body = s->transform();
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    holder->transform()->SetLocalScale(GetParam());
    body->SetParent(holder->transform());
    engine::GameObject* gun = Muzzle(s);
    s->target_monster = monsters.Monster({-31.f, 0.f, -21.f});
    glm::vec3 aim = s->target_monster->transform()->position();
    aim.y = body->position().y;
    body->LookAt(aim);

    const glm::quat before = body->rotation();
    const float yaw = s->WallAimYaw(1);
    EXPECT_NEAR(glm::abs(glm::dot(before, body->rotation())), 1.f, 1e-6f);

    body->Rotate({0.f, yaw, 0.f});
    const auto view = engine::Camera::main()->View();
    const glm::ivec2 screen(720, 1280);
    const glm::vec3 t = view.WorldToScreenPoint(s->target_monster->transform()->position(), screen);
    const glm::vec3 m = view.WorldToScreenPoint(gun->transform()->position(), screen);
    const glm::vec3 f = view.WorldToScreenPoint(gun->transform()->position() + gun->transform()->forward(), screen);
    const glm::vec2 toTarget = glm::normalize(glm::vec2(t - m)), line = glm::normalize(glm::vec2(f - m));
    EXPECT_GT(glm::dot(toTarget, line), std::cos(glm::radians(1.f))) << "yaw " << yaw;
    engine::Screen::SetSizeOverride(std::nullopt);
}
// A muzzle at the body's centre, turned by -y on a body facing a target at its own height, lies on
// the line to the target exactly at the turn y: the search must land on that grid yaw, whether the
// sweep tries it itself (every 2 degrees), the refinement finds it between two of the sweep's, or
// it lies past the sweep's ends, which only the refinement reaches.
TEST_F(DefenceShooter, TheAimLandsOnTheGridYawThatPutsTheMuzzleOnTheTarget) {
    ChapterCamera();
    Wall w;
    game::Role_Battle* s = w.Shooter(MakeRole(), 1);
    engine::Transform* body = s->transform();
    engine::GameObject* gun = Muzzle(s);
    gun->transform()->SetLocalPosition(glm::vec3(0.f));
    game::Monster_Base* m = monsters.Monster({-31.f, 0.f, -21.f});
    s->target_monster = m;
    for (const float want : {40.f, 37.5f, -0.5f, 0.f, -89.f, 90.f, 91.5f, -91.5f, -92.f}) {
        m->transform()->SetPosition({-31.f, body->position().y, -21.f});
        body->LookAt(m->transform()->position());
        gun->transform()->SetLocalEulerAngles({0.f, -want, 0.f});
        EXPECT_EQ(s->WallAimYaw(1), want);
    }
    engine::Screen::SetSizeOverride(std::nullopt);
}

// The search tries its sweep several yaws at a time. Over many set-ups (the chapter's camera and a
// perspective one, muzzles placed and turned every way, targets all round the post) it must land
// on the yaw that a plain search lands on: each yaw tried alone, in glm's own forms, in order.
TEST_F(DefenceShooter, TheAimSearchLandsWhereAPlainSearchLands) {
    ChapterCamera();
    Wall w;
    game::Role_Battle* s = w.Shooter(MakeRole(), 1);
    engine::Transform* body = s->transform();
    engine::Transform* gun = Muzzle(s)->transform();
    game::Monster_Base* m = monsters.Monster({-31.f, 0.f, -21.f});
    s->target_monster = m;
    auto plainSearch = [&] {
        const auto view = engine::Camera::main()->View();
        const glm::ivec2 screen(engine::Screen::width(), engine::Screen::height());
        const glm::vec3 T = view.WorldToScreenPoint(m->transform()->position(), screen);
        const glm::quat base = body->rotation();
        const glm::vec3 origin = body->position();
        const glm::vec3 offset = glm::inverse(base) * (gun->position() - origin), along = glm::inverse(base) * gun->forward();
        auto error = [&](float yaw) {
            const glm::quat turned = base * glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0));
            const glm::vec3 at = origin + turned * offset;
            const glm::vec3 M = view.WorldToScreenPoint(at, screen), F = view.WorldToScreenPoint(at + turned * along, screen);
            const glm::vec2 a(T.x - M.x, T.y - M.y), b(F.x - M.x, F.y - M.y);
            const float aa = glm::dot(a, a), bb = glm::dot(b, b);
            if (aa < 1e-4f || bb < 1e-4f) return std::numeric_limits<float>::max();
            if (aa * bb < 1e-30f) return 0.f;
            return std::acos(std::clamp(glm::dot(a, b) / std::sqrt(aa * bb), -1.f, 1.f)) * 57.29578f;
        };
        float best = -90.f, bestErr = std::numeric_limits<float>::max();
        auto tryYaw = [&](float yaw) {
            if (const float e = error(yaw); e < bestErr) {
                bestErr = e;
                best = yaw;
            }
        };
        for (float yaw = -90.f; yaw <= 90.f; yaw += 2.f) tryYaw(yaw);
        const float coarse = best;
        for (float yaw = coarse - 2.f; yaw <= coarse + 2.f; yaw += 0.5f) tryYaw(yaw);
        return best;
    };
    std::mt19937 rng(17);
    auto in = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    for (const bool orthographic : {true, false}) {
        engine::Camera::main()->settings.orthographic = orthographic;
        engine::Camera::main()->settings.fieldOfView = 50.f;
        for (int n = 0; n < 150; ++n) {
            m->transform()->SetPosition({in(-50.f, -10.f), 0.f, in(-35.f, 15.f)});
            gun->SetLocalPosition({in(-1.f, 1.f), in(0.5f, 1.8f), in(-1.f, 1.f)});
            gun->SetLocalEulerAngles({in(-20.f, 20.f), in(-80.f, 80.f), in(-10.f, 10.f)});
            glm::vec3 aim = m->transform()->position();
            aim.y = body->position().y;
            body->LookAt(aim);
            EXPECT_EQ(s->WallAimYaw(1), plainSearch()) << (orthographic ? "orthographic" : "perspective") << " set-up " << n;
        }
    }
    engine::Screen::SetSizeOverride(std::nullopt);
}

// A soldier asks for its aim twice a frame, mostly with nothing changed; the aim must follow every
// input: the target, the camera, the screen, the muzzle and the body's own turn.
TEST_F(DefenceShooter, TheRememberedAimFollowsEveryChangeOfItsInputs) {
    engine::GameObject* camGo = ChapterCamera();
    Wall w;
    game::Role_Battle* s = w.Shooter(MakeRole(), 1);
    engine::Transform* body = s->transform();
    engine::GameObject* gun = Muzzle(s);
    s->target_monster = monsters.Monster({-31.f, 0.f, -21.f});
    engine::Transform* target = s->target_monster->transform();

    // The yaw asked for now, checked against the muzzle's line on the screen as it stands.
    auto aimNow = [&](const char* what) {
        glm::vec3 aim = target->position();
        aim.y = body->position().y;
        body->LookAt(aim);
        const float yaw = s->WallAimYaw(1);
        const glm::quat looked = body->rotation();
        body->Rotate({0.f, yaw, 0.f});
        const auto view = engine::Camera::main()->View();
        const glm::ivec2 screen(engine::Screen::width(), engine::Screen::height());
        const glm::vec3 t = view.WorldToScreenPoint(target->position(), screen);
        const glm::vec3 m = view.WorldToScreenPoint(gun->transform()->position(), screen);
        const glm::vec3 f = view.WorldToScreenPoint(gun->transform()->position() + gun->transform()->forward(), screen);
        EXPECT_GT(glm::dot(glm::normalize(glm::vec2(t - m)), glm::normalize(glm::vec2(f - m))), std::cos(glm::radians(1.f)))
            << what << ": yaw " << yaw;
        body->SetRotation(looked);
        return yaw;
    };
    const float first = aimNow("first");
    EXPECT_EQ(aimNow("nothing changed"), first);
    target->SetPosition({-33.f, 0.f, -12.f});
    aimNow("target moved");
    target->SetPosition({-31.f, 0.f, -21.f});
    EXPECT_EQ(aimNow("target back"), first);
    gun->transform()->SetLocalEulerAngles({0.f, 30.f, 0.f});
    aimNow("muzzle turned");
    gun->transform()->SetLocalPosition({-0.5f, 1.2f, 0.9f});
    aimNow("muzzle moved");
    body->SetPosition(body->position() + glm::vec3(2.f, 0.f, -3.f));
    aimNow("body moved");
    camGo->transform()->SetEulerAngles({45, 100, 0});
    aimNow("camera turned");
    camGo->transform()->SetPosition({-40.f, 42.f, 20.f});
    aimNow("camera moved");
    engine::Camera::main()->settings.orthographicSize = 9.f;
    aimNow("camera zoomed");
    engine::Screen::SetSizeOverride(glm::ivec2(1280, 720));
    aimNow("screen turned");
    engine::Screen::SetSizeOverride(std::nullopt);
}

// A wall soldier faces its target twice a frame. With nothing changed it keeps the facing it
// holds, without touching the body; after any change of what the turn reads it must hold exactly
// the rotation a fresh turn gives (forced here by turning the body away first).
TEST_F(DefenceShooter, TheFacingIsKeptOnlyWhileNothingItIsMadeOfChanged) {
    engine::GameObject* camGo = ChapterCamera();
    Wall w;
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    game::Role_Battle* s = w.Shooter(MakeRole(), 1);
    game::Role_Battle* post4 = w.Shooter(MakeRole(), 4);  // the door's fixed-yaw post
    engine::Transform* body = s->transform();
    body->SetParent(holder->transform(), true);
    engine::GameObject* gun = Muzzle(s);
    game::Monster_Base* m = monsters.Monster({-31.f, 0.f, -21.f});
    w.InRange(m);
    s->target_monster = m;
    post4->target_monster = m;
    auto faceBoth = [&] {
        s->ApplyWallAimAfterAnimation();
        post4->Update();
    };
    auto bits = [](glm::quat q) { return std::bit_cast<std::array<std::uint32_t, 4>>(q); };
    auto expectFresh = [&](const char* what) {
        faceBoth();
        const auto kept = bits(body->localRotation()), kept4 = bits(post4->transform()->localRotation());
        body->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
        post4->transform()->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
        faceBoth();
        EXPECT_EQ(kept, bits(body->localRotation())) << what;
        EXPECT_EQ(kept4, bits(post4->transform()->localRotation())) << what;
    };
    expectFresh("first");
    // An unchanged frame leaves the body alone (debug builds turn it anyway, to check the kept
    // facing against a fresh turn, so they move its version on).
    const std::uint64_t v = body->version(), v4 = post4->transform()->version();
    faceBoth();
#ifdef NDEBUG
    EXPECT_EQ(body->version(), v);
    EXPECT_EQ(post4->transform()->version(), v4);
#else
    (void)v;
    (void)v4;
#endif

    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"target moved", [&] { m->transform()->SetPosition({-33.f, 0.f, -12.f}); }},
        {"muzzle turned", [&] { gun->transform()->SetLocalEulerAngles({0.f, 30.f, 0.f}); }},
        {"body moved", [&] { body->SetLocalPosition(body->localPosition() + glm::vec3(1.f, 0.f, -2.f)); }},
        {"holder turned", [&] { holder->transform()->SetLocalEulerAngles({0.f, 20.f, 0.f}); }},
        {"holder scaled", [&] { holder->transform()->SetLocalScale(glm::vec3(1.f, 2.f, 1.f)); }},
        {"camera turned", [&] { camGo->transform()->SetEulerAngles({45, 100, 0}); }},
        {"other muzzle", [&] { Muzzle(s)->transform()->SetLocalPosition({-0.4f, 1.f, 0.8f}); }},
        {"no camera", [&] { camGo->SetActive(false); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        expectFresh(what);
    }
    engine::Screen::SetSizeOverride(std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Scales, DefenceShooterAim,
                         ::testing::Values(glm::vec3(1.f), glm::vec3(1.5f), glm::vec3(1.f, 2.f, 1.f)));

}  // namespace
