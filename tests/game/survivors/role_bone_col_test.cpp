// A survivor body's dressing: the hands/feet table, the names, a late piece of an older outfit
// change, the same outfit twice, the battle hair index, a template the pool cannot load; and the
// body's animation: the shared clip names overridden, a missing work clip idling.
#include "survivor_test_support.h"

#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/anim_library.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/cutout.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "game/framework/util/pool_mgr.h"
#include "game/survivors/aubble_role.h"
#include "game/survivors/role_bone_col.h"
#include "game/survivors/role_move.h"
#include "support/room_doubles.h"
#include "support/slot_scope.h"
#include "support/config_test_support.h"

namespace {

using namespace game;
using survivors_test::SurvivorWorld;

TEST(RoleBoneColTable, HandsAndFeetFollowTheOutfit) {
    struct Row {
        bool men;
        int id;
        int hand, foot;
    };
    const Row rows[] = {
        {false, 4, -1, -1}, {false, 1, 3, -1}, {false, 5, 2, -1}, {false, 104, 1, -1}, {false, 101, 2, 3},
        {false, 105, 3, 3}, {false, 0, 1, 1},  {false, 50, 1, 1},  {true, 7, -1, 1},    {true, 3, -1, -1},
        {true, 20, 1, -1},  {true, 101, 2, 2}, {true, 102, 1, 2},  {true, 103, 1, 1},   {true, 106, 1, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << (r.men ? "man " : "woman ") << r.id);
        const auto [hand, foot] = RoleBoneCol::GetBodyPartIds(r.men, r.id);
        EXPECT_EQ(hand, r.hand);
        EXPECT_EQ(foot, r.foot);
    }
}

TEST(RoleBoneColTable, NamesSleepCapsAndBattleHair) {
    EXPECT_EQ(RoleBoneCol::GetClothingPrefabName(true, 3), "RoleClothing_men_fuzhuang_3");
    EXPECT_EQ(RoleBoneCol::GetClothingPrefabName(true, 102), "RoleClothing_men_man2");
    EXPECT_EQ(RoleBoneCol::GetClothingPrefabName(false, 105), "RoleClothing_women_woman5");
    EXPECT_EQ(RoleBoneCol::GetClothingPrefabName(false, 0), "");
    EXPECT_EQ(RoleBoneCol::GetHandPrefabName(false, 2), "RoleBody_women_Hand2");
    EXPECT_EQ(RoleBoneCol::GetFootPrefabName(true, -1), "");
    const std::pair<int, int> hats[] = {{7, 1}, {8, 6}, {11, 0}, {9, -1}, {10, -1}, {101, -1}};
    for (const auto& [id, child] : hats) EXPECT_EQ(RoleBoneCol::WorkSleepHatChildIndex(id), child) << id;
    const std::pair<int, int> hair[] = {{50, 0}, {101, 0}, {102, 1}, {104, 3}, {105, 4}, {130, 4}};
    for (const auto& [id, index] : hair) EXPECT_EQ(RoleBoneCol::BattleHairIndexFor(id), index) << id;
    // Every prop index the rooms use has a name, for both sexes.
    for (int i : {0, 2, 3, 4, 5, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19})
        for (bool men : {true, false}) EXPECT_FALSE(RoleBoneCol_Model::Get(men).prob.at(i).empty()) << i;
}

// A pool that keeps every request until the test answers it.
class LatePieces {
public:
    LatePieces() {
        slot_.Set(RoleBoneCol::pieceSpawner(),
                  [this](const std::string& name, engine::Transform* parent, RoleBoneCol::SpawnDone done) {
                      asked.push_back(name);
                      parents.emplace_back(parent);
                      pending.push_back(std::move(done));
                  });
    }
    // Answers request i with a piece holding one part on `bone`.
    engine::GameObject* Answer(std::size_t i, const char* bone = "Bip001 Pelvis") {
        auto* go = engine::GameObject::Create(asked.at(i));
        auto* part = engine::GameObject::Create("part", go->transform())->AddComponent<engine::anim::CutoutPart>();
        part->bone = bone;
        pending.at(i)(go->transform());
        return go;
    }
    std::vector<std::string> asked;
    std::vector<engine::Ref<engine::Transform>> parents;
    std::vector<RoleBoneCol::SpawnDone> pending;

private:
    test_support::SlotScope slot_;  // the spawner back as it was when the pool goes
};

class RoleBody : public SurvivorWorld {
protected:
    // A body with the bones the pieces bind to.
    RoleBoneCol* Body(game::Role_Base& r) {
        auto* body = engine::GameObject::Create("role_body", r.transform());
        auto* bip = engine::GameObject::Create("Bip001", body->transform());
        engine::GameObject::Create("Bip001 Pelvis", bip->transform());
        engine::GameObject::Create("Bip001 R Hand", bip->transform());
        auto* col = body->AddComponent<RoleBoneCol>();
        r.model = body;
        r.roleBoneCol = col;
        return col;
    }
};

TEST_F(RoleBody, APieceOfAnOlderOutfitChangeIsNotWorn) {
    LatePieces pool;
    auto& r = MakeRole();
    r.men = false;
    r.roleSave->clothingId = 4;  // a woman's uniform 4: neither hands nor feet
    RoleBoneCol* col = Body(r);
    col->Init(&r);
    ASSERT_EQ(pool.asked, std::vector<std::string>{"RoleClothing_women_fuzhuang_4"});
    EXPECT_FALSE(col->SetBodyItem(4));  // the same outfit: nothing asked
    EXPECT_EQ(pool.asked.size(), 1u);
    EXPECT_TRUE(col->SetBodyItem(101));  // own outfit 101: hands 2 and feet 3
    ASSERT_EQ(pool.asked.size(), 4u);
    EXPECT_EQ(pool.asked[2], "RoleBody_women_Hand2");
    EXPECT_EQ(pool.asked[3], "RoleBody_women_Foot3");
    EXPECT_EQ(col->skinIndex, 0);
    pool.Answer(0);  // uniform 4 arrives after 101 was asked for: dropped
    EXPECT_EQ(col->clothing, nullptr);
    engine::GameObject* outfit = pool.Answer(1);
    EXPECT_EQ(col->clothing.get(), outfit);
    pool.Answer(2, "no such bone");  // the hands' bone is missing: bound nowhere, hidden
    ASSERT_NE(col->hand, nullptr);
    EXPECT_FALSE(col->hand->transform()->GetChild(0)->gameObject()->GetComponent<engine::anim::CutoutPart>()->bound());
}

// The body's own sprite on a bone is switched off while a worn part of the same outline is drawn
// over it there, and on again when that piece goes; a part of another size, one drawn under it or
// one placed off the joint leaves it alone.
TEST_F(RoleBody, AWornPartOfTheSameOutlineHidesTheBodysOwnSpriteUntilItGoes) {
    LatePieces pool;
    auto& r = MakeRole();
    r.men = true;
    r.roleSave->clothingId = 103;  // a man's outfit 103: hands 1 and feet 1
    RoleBoneCol* col = Body(r);
    auto sprite = [](int w, int h, glm::vec2 pivot) {
        auto s = std::make_shared<engine::render::Sprite>();
        s->rect = {0, 0, w, h};
        s->pivot = pivot;
        return engine::render::SpritePtr(s);
    };
    auto own = [&](const char* bone, const char* name, engine::render::SpritePtr s, int order) {
        engine::Transform* b = col->transform()->Find(std::string("Bip001/") + bone);
        auto* sr = engine::GameObject::Create(name, b)->AddComponent<engine::render::SpriteRenderer>();
        sr->SetSprite(std::move(s));
        sr->sortingOrder = order;
        return sr;
    };
    engine::render::SpriteRenderer* body = own("Bip001 Pelvis", "body", sprite(34, 36, {0.5f, 0.1f}), 0);
    engine::render::SpriteRenderer* hand = own("Bip001 R Hand", "hand1", sprite(12, 12, {0.5f, 0.5f}), 6);
    col->Init(&r);
    ASSERT_EQ(pool.asked.size(), 3u);
    // Answers request i with one part on `bone`: its sprite, order and offset.
    auto answer = [&](std::size_t i, const char* bone, engine::render::SpritePtr s, int order, glm::vec3 offset = {}) {
        auto* go = engine::GameObject::Create(pool.asked.at(i));
        auto* part = engine::GameObject::Create("part", go->transform());
        auto* cp = part->AddComponent<engine::anim::CutoutPart>();
        cp->bone = bone;
        cp->order = order;
        cp->offset = offset;
        part->AddComponent<engine::render::SpriteRenderer>()->SetSprite(std::move(s));
        pool.pending.at(i)(go->transform());
    };
    answer(0, "Bip001 Pelvis", sprite(34, 36, {0.5f, 0.1f}), 2);  // the outfit over the body
    EXPECT_FALSE(body->enabled());
    answer(1, "Bip001 R Hand", sprite(14, 12, {0.5f, 0.5f}), 7);  // a glove of another size
    EXPECT_TRUE(hand->enabled());
    answer(2, "Bip001 R Hand", sprite(12, 12, {0.5f, 0.5f}), 7, {0.05f, 0.f, 0.f});  // off the joint
    EXPECT_TRUE(hand->enabled());

    // Changing the outfit gives the old one back and the body shows again; a uniform whose part is
    // drawn under the body covers nothing; the next covers it until it is changed in turn.
    pool.asked.clear();
    pool.pending.clear();
    ASSERT_TRUE(col->SetBodyItem(1));
    EXPECT_TRUE(body->enabled());
    answer(0, "Bip001 Pelvis", sprite(34, 36, {0.5f, 0.1f}), -1);
    EXPECT_TRUE(body->enabled());
    pool.asked.clear();
    pool.pending.clear();
    ASSERT_TRUE(col->SetBodyItem(2));
    answer(0, "Bip001 Pelvis", sprite(34, 36, {0.5f, 0.1f}), 2);
    EXPECT_FALSE(body->enabled());
    ASSERT_TRUE(col->SetBodyItem(3));  // asked for, not yet come: the body is bare meanwhile
    EXPECT_TRUE(body->enabled());
}

TEST_F(RoleBody, ATemplateThePoolCannotLoadLeavesTheSlotEmptyAndLogsOnce) {
    LatePieces pool;
    auto& r = MakeRole();
    r.men = true;
    RoleBoneCol* col = Body(r);
    col->Init(&r);
    engine::Log::Capture cap;
    col->SetBodyItem(150);  // no such outfit: hands 1 and feet 1 only
    col->SetBodyItem(151);
    for (auto& done : pool.pending) done(nullptr);
    EXPECT_EQ(col->clothing, nullptr);
    EXPECT_EQ(cap.Count("RoleBoneCol: no template RoleClothing_men_fuzhuang_150"), 0u);  // over 100: an own outfit
    EXPECT_EQ(cap.Count("RoleBoneCol: no template RoleClothing_men_man50"), 1u);
    EXPECT_EQ(cap.Count("RoleBoneCol: no template RoleBody_men_Hand1"), 1u);  // two misses, one line
}

TEST_F(RoleBody, PropsGoToTheirHandsAndTheSameIndexIsShownAgain) {
    LatePieces pool;
    auto& r = MakeRole();
    r.men = true;
    RoleBoneCol* col = Body(r);
    col->Init(&r);
    pool.asked.clear();
    pool.pending.clear();
    col->ShowProb(10, -1);
    ASSERT_EQ(pool.asked, std::vector<std::string>{"RoleProb_men_Axe"});
    pool.Answer(0, "Bip001 R Hand");
    EXPECT_EQ(r.probModel1, col->prob1.get());
    r.HideProbModel();
    col->ShowProb(10, -1);  // held already: shown, nothing asked
    EXPECT_EQ(pool.asked.size(), 1u);
    EXPECT_TRUE(col->prob1->activeSelf());
    col->ShowProb(11, -1);  // another prop: the axe goes back
    EXPECT_EQ(col->prob1, nullptr);
    EXPECT_EQ(pool.asked.back(), "RoleProb_men_Bucket");
}

TEST_F(RoleBody, TheSharedClipsAreOverriddenAndAMissingWorkClipIdles) {
    auto& lib = engine::anim::AnimLibrary::Instance();
    for (const char* n : {"Idle", "walk", "run", "sit", "chifan", "sleep", "sleep2", "futou"}) {
        auto clip = std::make_shared<engine::anim::AnimationClip>();
        clip->name = n;
        clip->length = 1.f;
        lib.AddClip(std::string("role_men/") + n, clip);
    }
    Role_Base::RegisterRoleAnimations();  // built when first looked for
    auto& r = MakeRole();
    r.men = true;
    RoleBoneCol* col = Body(r);
    auto* animator = col->gameObject()->AddComponent<engine::anim::Animator>();
    animator->controllerName = "role_men";
    r.OnModelReady();
    ASSERT_TRUE(r.roleAocReady);
    EXPECT_EQ(r.roleAocPtr_->overridesCount(), 7u);
    engine::Log::Capture cap;
    r.SetWorkAnimatorByAoc("no_such_clip");
    EXPECT_TRUE(cap.Contains("工作动画缺失: no_such_clip"));
    EXPECT_EQ(animator->GetCurrentStateName(0), "Idle");
    r.PlayWorkAnimation("AnimatName_cutTree", "", false);
    EXPECT_EQ(animator->GetCurrentStateName(0), "futou");
    lib.Clear();
}

TEST(RoleBoneColTable, PropsSitInTheHandByIndexAndSex) {
    struct Row {
        int index;
        bool men;
        glm::vec3 pos;
        float scale;
        glm::vec3 euler;
    };
    const glm::vec3 kept(9, 9, 9);
    const Row rows[] = {
        {0, true, {-0.09f, 1.103f, 0.521f}, 1.4f, {66.47f, 18.f, 39.75f}},
        {0, false, {-0.09f, 1.103f, 0.521f}, 1.4f, {66.47f, 18.f, 39.75f}},
        {8, true, {-0.024f, 0.409f, 0.273f}, 0.8f, {0, 0, 0}},
        {8, false, kept, 2.f, {0, 0, 30}},  // the women's 8 keeps the template's placement
        {11, true, {-0.043f, 0.583f, 0.223f}, 0.5f, {0, 0, 0}},
        {11, false, {-0.069f, 1.061f, 0.663f}, 2.f, {288.8942f, 117.5116f, 239.273f}},
        {16, false, {-0.048f, 1.2f, 0.523f}, 1.2f, {0, 90, 0}},
        {16, true, kept, 2.f, {0, 0, 30}},
        {10, true, kept, 2.f, {0, 0, 30}},
    };
    engine::Engine e;
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.index << (r.men ? " man" : " woman"));
        auto* t = engine::GameObject::Create("prop")->transform();
        t->SetLocalPosition(kept);
        t->SetLocalScale(glm::vec3(2.f));
        t->SetLocalRotation(glm::quat(glm::radians(glm::vec3(0, 0, 30))));
        RoleBoneCol::SetProbPos(t, r.index, r.men);
        EXPECT_LT(glm::length(t->localPosition() - r.pos), 1e-4f);
        EXPECT_FLOAT_EQ(t->localScale().x, r.scale);
        const glm::quat want(glm::radians(r.euler));
        EXPECT_GT(std::abs(glm::dot(t->localRotation(), want)), 0.9999f);
    }
}

// A body with the whole head chain and the held-wood bone of its sex.
class DressedBody : public RoleBody {
protected:
    RoleBoneCol* FullBody(Role_Base& r, bool withToolBone = true) {
        auto* body = engine::GameObject::Create("role_body", r.transform());
        engine::Transform* t = engine::GameObject::Create("Bip001", body->transform())->transform();
        engine::GameObject::Create("Bip001 R Hand", t);
        for (const char* n : {"Bip001 Pelvis", "Bip001 Spine", "Bip001 Spine1", "Bip001 Neck", "Bip001 Head", "head"})
            t = engine::GameObject::Create(n, t)->transform();
        head = t;
        if (withToolBone) engine::GameObject::Create(r.men ? "木头骨骼" : "骨头工具", body->transform()->GetChild(0));
        auto* col = body->AddComponent<RoleBoneCol>();
        r.model = body;
        r.roleBoneCol = col;
        return col;
    }
    // Answers request i with a piece of `n` parts on the head.
    static engine::GameObject* AnswerWith(LatePieces& pool, std::size_t i, int n) {
        auto* go = engine::GameObject::Create(pool.asked.at(i));
        for (int k = 0; k < n; ++k) {
            auto* part = engine::GameObject::Create("acc" + std::to_string(k), go->transform())
                             ->AddComponent<engine::anim::CutoutPart>();
            part->bone = "Bip001 Head";
        }
        pool.pending.at(i)(go->transform());
        return go;
    }
    engine::Transform* head = nullptr;
};

TEST_F(DressedBody, PersonalOutfitAccessoriesMoveOntoTheHeadOnceAndStay) {
    LatePieces pool;
    auto& r = MakeRole();
    r.men = false;
    r.roleSave->clothingId = 101;  // a woman's outfit 101: children 0 and 1 go onto the head
    RoleBoneCol* col = FullBody(r);
    col->Init(&r);
    ASSERT_EQ(pool.asked.front(), "RoleClothing_women_woman1");
    AnswerWith(pool, 0, 3);
    ASSERT_EQ(head->childCount(), 2);
    EXPECT_EQ(head->GetChild(0)->gameObject()->name(), "acc0");
    EXPECT_EQ(head->GetChild(1)->gameObject()->name(), "acc1");
    EXPECT_TRUE(head->GetChild(0)->gameObject()->activeSelf());
    EXPECT_EQ(head->GetChild(0)->gameObject()->GetComponent<engine::anim::CutoutPart>(), nullptr);
    EXPECT_FALSE(col->PieceChild(col->clothing.get(), 0)->gameObject()->activeSelf());
    EXPECT_FALSE(col->PieceChild(col->clothing.get(), 1)->gameObject()->activeSelf());
    EXPECT_TRUE(col->PieceChild(col->clothing.get(), 2)->gameObject()->activeSelf());

    // Outfit 102 (child 4): the head keeps its first copies, the new outfit's piece is hidden.
    pool.asked.clear();
    pool.pending.clear();
    ASSERT_TRUE(col->SetBodyItem(102));
    AnswerWith(pool, 0, 5);
    EXPECT_EQ(head->childCount(), 2);
    EXPECT_FALSE(col->PieceChild(col->clothing.get(), 4)->gameObject()->activeSelf());
    // A uniform touches nothing on the head.
    pool.asked.clear();
    pool.pending.clear();
    ASSERT_TRUE(col->SetBodyItem(3));
    AnswerWith(pool, 0, 2);
    EXPECT_EQ(head->childCount(), 2);
    EXPECT_TRUE(col->PieceChild(col->clothing.get(), 1)->gameObject()->activeSelf());
}

TEST_F(DressedBody, AManInOutfit103WearsNoAccessoryAndTheSleepCapFindsItsChild) {
    const std::pair<int, int> men[] = {{101, 1}, {102, 2}, {103, -1}, {104, 2}, {105, 1}};
    for (const auto& [id, child] : men) EXPECT_EQ(RoleBoneCol::HeadAccessoryChildren(true, id).first, child) << id;
    EXPECT_EQ(RoleBoneCol::HeadAccessoryChildren(false, 105), std::make_pair(6, -1));
    EXPECT_EQ(RoleBoneCol::HeadAccessoryChildren(false, 7), std::make_pair(-1, -1));

    LatePieces pool;
    auto& r = MakeRole();
    r.men = true;
    r.roleSave->clothingId = 7;  // the night-shift uniform: its sleep cap is child 1
    RoleBoneCol* col = FullBody(r);
    col->Init(&r);
    AnswerWith(pool, 0, 2);  // its parts move under their bones once worn
    engine::Log::Capture cap;
    col->SetWorkUniformSleepHatVisible(true);
    EXPECT_FALSE(cap.Contains("SleepHat index out of range"));
    EXPECT_TRUE(col->PieceChild(col->clothing.get(), 1)->gameObject()->activeSelf());
    col->SetWorkUniformSleepHatVisible(false);
    EXPECT_FALSE(col->PieceChild(col->clothing.get(), 1)->gameObject()->activeSelf());
    EXPECT_EQ(head->childCount(), 0);
}

TEST_F(DressedBody, TheWateringEffectHangsAtTheHeldWoodBoneAndGoesBackToThePool) {
    LatePieces pool;
    auto& r = MakeRole();
    r.men = true;
    RoleBoneCol* col = FullBody(r);
    col->Init(&r);
    pool.asked.clear();
    pool.pending.clear();
    r.SetWateringEffect(true);  // what the farm asks of its worker
    r.SetWateringEffect(true);  // still on its way: asked once
    ASSERT_EQ(pool.asked, std::vector<std::string>{"jiaoshui"});
    engine::GameObject* eff = pool.Answer(0);
    ASSERT_EQ(col->farmWaterEff.get(), eff);
    ASSERT_TRUE(pool.parents.at(0));
    EXPECT_EQ(pool.parents[0]->gameObject()->name(), "木头骨骼");
    EXPECT_LT(glm::length(eff->transform()->localPosition() - glm::vec3(-1.71f, -0.59f, -0.04f)), 1e-4f);
    r.SetWateringEffect(false);
    EXPECT_FALSE(eff->activeSelf());
    r.SetWateringEffect(true);  // kept: shown again, nothing asked
    EXPECT_TRUE(eff->activeSelf());
    EXPECT_EQ(pool.asked.size(), 1u);
    r.HideProbModel();  // hiding the props hides the effect too
    EXPECT_FALSE(eff->activeSelf());
    r.DestroyProbModel();
    EXPECT_EQ(col->farmWaterEff, nullptr);

    // A body without the bone logs and shows nothing.
    auto& w = MakeRole();
    w.men = false;
    RoleBoneCol* bare = FullBody(w, false);
    bare->Init(&w);
    pool.asked.clear();
    engine::Log::Capture cap;
    w.ShowFarmWaterEff();
    EXPECT_TRUE(cap.Contains("ShowFarmWaterEff: 木头骨头 not found role="));
    EXPECT_TRUE(pool.asked.empty());
}

class RoleVisuals : public DressedBody {};

// A room that hands out uniform 5 as its work clothes.
class ClothesRoom : public rooms_test::QuietWorkRoom {
public:
    explicit ClothesRoom(RoomType t) : QuietWorkRoom(t, RoomLayout::RL_2_1) {}
    int asked = 0;
    bool SetWorkCloths(IRoomWorker* w) override {
        ++asked;
        return w->DressWorkClothes(5);
    }
};

TEST_F(RoleVisuals, EnteringARoomDressesForItAndPostedCrewWearTheirPostClothesInADorm) {
    // The posted crew's outfit is EmployeeModel row 99's.
    game::testing::TableSourceScope tables{game::testing::TextSource(
        {{"EmployeeModel", R"([{"ID": 2, "fuzhuangModel": 0}, {"ID": 99, "fuzhuangModel": 102}])"}})};
    ASSERT_EQ(Role_Base::PostedCrewOutfitId(), 102);
    struct Case {
        const char* name;
        bool posted;
        RoomType room;
        bool roomAsked;
        std::string outfit;
    } cases[] = {
        {"a worker in a dorm: the room decides", false, RoomType::dorm, true, "RoleClothing_men_fuzhuang_5"},
        {"a wall crew member in a dorm", true, RoomType::dorm, false, "RoleClothing_men_man2"},
        {"a wall crew member in the canteen", true, RoomType::canteen, true, "RoleClothing_men_fuzhuang_5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LatePieces pool;
        auto& r = MakeRole();
        r.men = true;
        if (c.posted) r.roleSave->wallIndex = 0;
        RoleBoneCol* col = FullBody(r);
        col->Init(&r);
        pool.asked.clear();
        ClothesRoom room(c.room);
        r.SetClothesOnRoomEnter(&room);
        EXPECT_EQ(room.asked, c.roomAsked ? 1 : 0);
        ASSERT_FALSE(pool.asked.empty());
        EXPECT_EQ(pool.asked.front(), c.outfit);
        pool.asked.clear();
        r.SetClothesOnRoomEnter(&room);  // already dressed: nothing more
        EXPECT_TRUE(pool.asked.empty());
        r.SetClothesOnRoomEnter(nullptr);
    }
}

TEST_F(RoleVisuals, DespawnGivesTheBodyBackToThePoolAndRemovesTheRole) {
    std::map<std::string, engine::GameObject*> templates;
    test_support::SlotScope local;  // the test's loader and spawner, put back before `templates` goes
    local.Set(PoolMgr::templateLoader(), [&templates](const std::string& name) -> engine::GameObject* {
        auto& t = templates[name];
        if (!t) {
            t = engine::GameObject::Create(name);
            t->SetActive(false);
        }
        return t;
    });
    auto& r = MakeRole();
    engine::GameObject* body = nullptr;
    PoolMgr::Ins()->Spawn("test_body", r.transform(), [&body](engine::Transform* t) { body = t->gameObject(); });
    ASSERT_NE(body, nullptr);
    r.model = body;
    local.Set(Role_Base::bubbleSpawner(), [](const char* name, engine::Transform* parent, Role_Base::BubbleSpawnDone done) {
        done(engine::GameObject::Create(name, parent)->transform());
    });
    r.BeginCD(5.f, nullptr);
    engine::Ref<engine::GameObject> bubble = r.aubble_RoleCD->gameObject();
    engine::Ref<engine::GameObject> shell = r.gameObject();
    r.Despawn();
    engine_->Step(1.0 / 60.0);
    EXPECT_FALSE(shell);           // the role is gone
    EXPECT_FALSE(bubble && bubble->activeSelf());  // its countdown is withdrawn
    ASSERT_TRUE(engine::Ref<engine::GameObject>(body));  // the body waits in the pool
    EXPECT_FALSE(body->activeSelf());
    engine::GameObject* again = nullptr;
    PoolMgr::Ins()->Spawn("test_body", nullptr, [&again](engine::Transform* t) { again = t->gameObject(); });
    EXPECT_EQ(again, body);
}

TEST_F(RoleVisuals, InBattleAClipPlaysOnTheShootersAnimatorElseOnTheMovers) {
    auto& r = MakeRole();
    auto* bodyAnim = r.gameObject()->AddComponent<engine::anim::Animator>();
    r.EnsureMover()->curAni_animator = bodyAnim;
    auto* soldier = engine::GameObject::Create("soldier");
    auto* shooterAnim = soldier->AddComponent<engine::anim::Animator>();
    std::vector<std::string> played;
    auto ctrl = std::make_shared<engine::anim::AnimatorController>();
    ctrl->name = "test_ctrl";
    engine::anim::AnimatorLayerDef layer;
    for (const char* n : {"Idle", "开火"}) {
        engine::anim::AnimatorStateDef st;
        st.name = n;
        layer.states.push_back(st);
    }
    ctrl->layers.push_back(layer);
    bodyAnim->SetController(ctrl);
    shooterAnim->SetController(ctrl);
    test_support::ScopedSlot shooter(Role_Base::shooterAnimator, [shooterAnim](Role_Battle*) { return shooterAnim; });
    r.role_Battle = reinterpret_cast<Role_Battle*>(soldier);  // only handed to the hook above
    r.battletIng = true;
    r.SetAiAnimator("开火");
    EXPECT_EQ(shooterAnim->GetCurrentStateName(0), "开火");
    EXPECT_NE(bodyAnim->GetCurrentStateName(0), "开火");
    r.PlayWorkAnimation("AnimatName_Idle", "", true);  // a room's ordinary state goes the same way
    EXPECT_EQ(shooterAnim->GetCurrentStateName(0), "Idle");
    soldier->SetActive(false);  // an inactive shooter: the mover plays it
    r.SetAiAnimator("开火");
    EXPECT_EQ(bodyAnim->GetCurrentStateName(0), "开火");
    r.battletIng = false;
    r.role_Battle = nullptr;
}

TEST(RoleClipNames, RoomKeysResolveToClipNames) {
    EXPECT_EQ(Role_Base::ClipNameFor("AnimatName_cutTree"), "futou");
    EXPECT_EQ(Role_Base::ClipNameFor("barDrink"), "jiubahejiu");
    EXPECT_EQ(Role_Base::ClipNameFor("sleep2"), "sleep2");
    EXPECT_EQ(Role_Base::ClipNameFor("AnimatName_Idle_weap"), "换弹待机");
}

}  // namespace
