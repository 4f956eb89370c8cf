// A survivor body's dressing: the hands/feet table, the names, a late piece of an older outfit
// change, the same outfit twice, the battle hair index, a template the pool cannot load; and the
// body's animation: the shared clip names overridden, a missing work clip idling.
#include "survivor_test_support.h"

#include <functional>
#include <vector>

#include "engine/anim/anim_library.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/cutout.h"
#include "engine/core/log.h"
#include "game/survivors/role_bone_col.h"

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
        SCOPED_TRACE(testing::Message() << (r.men ? "man " : "woman ") << r.id);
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
        saved_ = RoleBoneCol::pieceSpawner();
        RoleBoneCol::pieceSpawner() = [this](const std::string& name, engine::Transform*, std::function<void(engine::Transform*)> done) {
            asked.push_back(name);
            pending.push_back(std::move(done));
        };
    }
    ~LatePieces() { RoleBoneCol::pieceSpawner() = saved_; }
    // Answers request i with a piece holding one part on `bone`.
    engine::GameObject* Answer(std::size_t i, const char* bone = "Bip001 Pelvis") {
        auto* go = engine::GameObject::Create(asked.at(i));
        auto* part = engine::GameObject::Create("part", go->transform())->AddComponent<engine::anim::CutoutPart>();
        part->bone = bone;
        pending.at(i)(go->transform());
        return go;
    }
    std::vector<std::string> asked;
    std::vector<std::function<void(engine::Transform*)>> pending;

private:
    RoleBoneCol::SpawnFn saved_;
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
    Role_Base::LoadRoleAnimations();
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

TEST(RoleClipNames, RoomKeysResolveToClipNames) {
    EXPECT_EQ(Role_Base::ClipNameFor("AnimatName_cutTree"), "futou");
    EXPECT_EQ(Role_Base::ClipNameFor("barDrink"), "jiubahejiu");
    EXPECT_EQ(Role_Base::ClipNameFor("sleep2"), "sleep2");
    EXPECT_EQ(Role_Base::ClipNameFor("AnimatName_Idle_weap"), "换弹待机");
}

}  // namespace
