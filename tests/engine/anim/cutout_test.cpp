// Cut-out rigs: the bone map, pieces re-bound to another body, missing bones, mirroring, depth
// order and skin variants.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/animation_clip.h"
#include "engine/anim/cutout.h"
#include "engine/core/core.h"
#include "engine/render/sprite_renderer.h"

using namespace engine;
using namespace engine::anim;

namespace {

GameObject* Child(GameObject* parent, const char* name, glm::vec3 local = glm::vec3(0.f)) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetParent(parent->transform(), false);
    g->transform()->SetLocalPosition(local);
    return g;
}

// body / Bip001 / Spine / (Head, R Hand); a duplicate "Head" further down loses to the first.
struct Body {
    GameObject* root;
    GameObject* head;
    GameObject* hand;
    CutoutRig* rig;
    explicit Body(const char* name, glm::vec3 at, float headY) {
        root = GameObject::Create(name);
        root->transform()->SetLocalPosition(at);
        GameObject* bip = Child(root, "Bip001");
        GameObject* spine = Child(bip, "Spine", {0, 1, 0});
        head = Child(spine, "Head", {0, headY, 0});
        hand = Child(spine, "R Hand", {0.5f, 0, 0});
        Child(hand, "Head", {9, 9, 9});
        Child(root, "PieceHolder");
        rig = root->AddComponent<CutoutRig>();
        rig->sortingOrder = 100;
    }
};

// A piece: a hat on the head and a glove on the right hand.
GameObject* Piece(const char* handBone = "R Hand") {
    GameObject* piece = GameObject::Create("Outfit");
    GameObject* hat = Child(piece, "Hat");
    hat->AddComponent<render::SpriteRenderer>();
    auto* p = hat->AddComponent<CutoutPart>();
    p->bone = "Head";
    p->offset = {0.1f, 0.2f, 0};
    p->order = 3;
    p->skins = {"Hat_a", "Hat_b"};
    GameObject* glove = Child(piece, "Glove");
    glove->AddComponent<render::SpriteRenderer>();
    auto* g = glove->AddComponent<CutoutPart>();
    g->bone = handBone;
    g->order = 1;
    return piece;
}

class CutoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* n : {"Hat_a", "Hat_b"}) {
            auto s = std::make_shared<render::Sprite>();
            s->name = n;
            s->rect = {0, 0, 100, 50};
            render::SpriteLibrary::Instance().Add(s);
        }
    }
    Engine engine;
};

glm::vec3 At(GameObject* g) { return g->transform()->position(); }

void ExpectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

TEST_F(CutoutTest, PartsFollowTheirBonesAndRebindToAnotherBody) {
    Body a("role_men", {0, 0, 0}, 1.f);
    Body b("role_women", {10, 0, 0}, 2.f);
    ASSERT_TRUE(a.rig->PrepareBones());
    EXPECT_EQ(a.rig->FindBone("Head"), a.head->transform());  // the first of a name wins
    EXPECT_EQ(a.rig->boneCount(), 4u);                        // Bip001, Spine, Head, R Hand; the duplicate dropped
    EXPECT_EQ(a.rig->FindBone("PieceHolder"), nullptr);       // not below the skeleton root

    GameObject* piece = Piece();
    piece->transform()->SetParent(a.root->transform()->Find("PieceHolder"), false);
    EXPECT_EQ(a.rig->Attach(piece), 2);
    GameObject* hat = piece->transform()->Find("Hat")->gameObject();
    ExpectNear(At(hat), {0.1f, 2.2f, 0});
    // The bone moves (an animation pose): the part follows in the late frame.
    a.head->transform()->SetLocalPosition({0, 1.5f, 0});
    engine.Step(1.0 / 60);
    ExpectNear(At(hat), {0.1f, 2.7f, 0});

    // The same piece dressed on another body takes that body's bones.
    a.rig->Detach(piece);
    piece->transform()->SetParent(b.root->transform(), false);
    EXPECT_EQ(b.rig->Attach(piece), 2);
    engine.Step(1.0 / 60);
    ExpectNear(At(hat), {10.1f, 3.2f, 0});
    a.head->transform()->SetLocalPosition({0, 5, 0});  // the old body no longer moves it
    engine.Step(1.0 / 60);
    ExpectNear(At(hat), {10.1f, 3.2f, 0});
}

TEST_F(CutoutTest, APartWithoutItsBoneIsHiddenNotDrawnAtTheOrigin) {
    Body a("role_men", {3, 0, 0}, 1.f);
    Log::Capture log;
    GameObject* piece = Piece("L Hand");
    EXPECT_EQ(a.rig->Attach(piece), 1);
    GameObject* glove = piece->transform()->Find("Glove")->gameObject();
    EXPECT_FALSE(glove->GetComponent<render::SpriteRenderer>()->enabled());
    EXPECT_FALSE(glove->GetComponent<CutoutPart>()->bound());
    EXPECT_TRUE(log.Contains("Bone not found: L Hand"));

    GameObject* bare = GameObject::Create("NoSkeleton");
    auto* rig = bare->AddComponent<CutoutRig>();
    EXPECT_FALSE(rig->PrepareBones());
    EXPECT_TRUE(log.Contains("without a skeleton root: NoSkeleton"));
}

TEST_F(CutoutTest, MirroredRootFlipsPartsAndOffsets) {
    Body a("role_men", {0, 0, 0}, 1.f);
    GameObject* piece = Piece();
    piece->transform()->SetParent(a.root->transform(), false);
    a.rig->Attach(piece);
    GameObject* hat = piece->transform()->Find("Hat")->gameObject();
    GameObject* glove = piece->transform()->Find("Glove")->gameObject();
    auto* sr = hat->GetComponent<render::SpriteRenderer>();
    const glm::vec2 size = sr->SizeInWorld();
    EXPECT_GT(size.x, 0.f);

    a.root->transform()->SetLocalScale({-1, 1, 1});
    engine.Step(1.0 / 60);
    ExpectNear(At(hat), {-0.1f, 2.2f, 0});
    ExpectNear(At(glove), {-0.5f, 1.f, 0});
    EXPECT_NEAR(sr->SizeInWorld().x, -size.x, 1e-5f);  // drawn mirrored
    EXPECT_NEAR(sr->SizeInWorld().y, size.y, 1e-5f);
}

TEST_F(CutoutTest, PartsSortWithinTheBodysDepthAndTakeTheSkinVariant) {
    Body a("role_women", {0, 0, 0}, 1.f);
    GameObject* piece = Piece();
    a.rig->Attach(piece);
    auto* hat = piece->transform()->Find("Hat")->gameObject()->GetComponent<render::SpriteRenderer>();
    auto* glove = piece->transform()->Find("Glove")->gameObject()->GetComponent<render::SpriteRenderer>();
    EXPECT_EQ(hat->sortingOrder, 103);
    EXPECT_EQ(glove->sortingOrder, 101);
    a.rig->SetSortingOrder(200);
    EXPECT_EQ(hat->sortingOrder, 203);

    ASSERT_TRUE(hat->sprite());
    EXPECT_EQ(hat->sprite()->name, "Hat_a");
    a.rig->SetSkinIndex(1);
    EXPECT_EQ(hat->sprite()->name, "Hat_b");
    a.rig->SetSkinIndex(7);  // beyond the list: the first
    EXPECT_EQ(hat->sprite()->name, "Hat_a");

    // A destroyed piece is dropped from the rig without harm.
    Object::DestroyImmediate(piece);
    engine.Step(1.0 / 60);
    a.rig->SetSkinIndex(1);
}

// The rig walks a piece itself (no list made per dressing): the same parts, in the same order,
// as the engine's own search, inactive and nested ones included and removed ones left out.
TEST_F(CutoutTest, APiecesPartsAreFoundSelfFirstThenDepthFirstInactiveIncluded) {
    Body a("role_men", {0, 0, 0}, 1.f);
    GameObject* piece = Piece();
    piece->AddComponent<CutoutPart>()->bone = "Spine";  // the piece itself first
    GameObject* hat = piece->transform()->Find("Hat")->gameObject();
    GameObject* feather = Child(hat, "Feather");
    feather->AddComponent<CutoutPart>()->bone = "Head";
    feather->SetActive(false);
    GameObject* belt = Child(piece, "Belt");
    belt->AddComponent<CutoutPart>()->bone = "Spine";
    GameObject* gone = Child(belt, "Gone");
    Object::DestroyImmediate(gone->AddComponent<CutoutPart>());

    const auto expected = piece->GetComponentsInChildren<CutoutPart>(true);
    ASSERT_EQ(expected.size(), 5u);  // piece, hat, feather, glove, belt
    EXPECT_EQ(a.rig->PartsOf(piece), expected);
    EXPECT_EQ(a.rig->Attach(piece), 5);
    EXPECT_TRUE(feather->GetComponent<CutoutPart>()->bound());
    a.rig->Detach(piece);
    for (CutoutPart* p : expected) EXPECT_FALSE(p->bound());
    EXPECT_EQ(a.rig->PartsOf(nullptr).size(), 0u);
}
