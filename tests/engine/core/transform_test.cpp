// Transform: local and world values through parents, reparenting, sibling order, paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/core.h"

using namespace engine;

namespace {

void ExpectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class CoreTransform : public ::testing::Test {
protected:
    Engine engine;
};

TEST_F(CoreTransform, WorldValuesComposeThroughParents) {
    Transform* p = GameObject::Create("p")->transform();
    Transform* c = GameObject::Create("c", p)->transform();
    p->SetPosition({10, 0, 0});
    p->SetRotation(math::Euler(0, 90, 0));
    p->SetLocalScale({2, 2, 2});
    c->SetLocalPosition({0, 0, 1});
    ExpectNear(c->position(), {12, 0, 0});
    ExpectNear(c->forward(), {1, 0, 0});
    ExpectNear(c->lossyScale(), {2, 2, 2});
    c->SetPosition({10, 4, 0});
    ExpectNear(c->localPosition(), {0, 2, 0});
    ExpectNear(p->InverseTransformPoint(p->TransformPoint({1, 2, 3})), {1, 2, 3});
}

TEST_F(CoreTransform, SetParentKeepsWorldPoseOrLocalValues) {
    Transform* p = GameObject::Create("p")->transform();
    p->SetPosition({5, 0, 0});
    Transform* a = GameObject::Create("a")->transform();
    a->SetPosition({1, 1, 1});
    a->SetParent(p);  // world pose stays
    ExpectNear(a->position(), {1, 1, 1});
    ExpectNear(a->localPosition(), {-4, 1, 1});
    Transform* b = GameObject::Create("b")->transform();
    b->SetLocalPosition({1, 1, 1});
    b->SetParent(p, false);  // local values stay
    ExpectNear(b->position(), {6, 1, 1});
    Log::Capture cap;
    p->SetParent(a);  // a cycle is refused
    EXPECT_EQ(p->parent(), nullptr);
    EXPECT_TRUE(cap.Contains("descendant"));
}

TEST_F(CoreTransform, ReparentingUnderAnInactiveParentDeactivates) {
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    GameObject* g = GameObject::Create("g");
    g->transform()->SetParent(off->transform());
    EXPECT_TRUE(g->activeSelf());
    EXPECT_FALSE(g->activeInHierarchy());
    g->transform()->SetParent(nullptr);
    EXPECT_TRUE(g->activeInHierarchy());
}

TEST_F(CoreTransform, SiblingOrderAndPaths) {
    Transform* p = GameObject::Create("p")->transform();
    Transform* a = GameObject::Create("a", p)->transform();
    Transform* b = GameObject::Create("b", p)->transform();
    Transform* c = GameObject::Create("c", p)->transform();
    GameObject::Create("deep", b);
    EXPECT_EQ(c->GetSiblingIndex(), 2);
    c->SetAsFirstSibling();
    EXPECT_EQ(p->GetChild(0), c);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    a->SetSiblingIndex(99);
    EXPECT_EQ(p->GetChild(2), a);
    EXPECT_NE(p->Find("b/deep"), nullptr);
    EXPECT_EQ(p->Find("a/deep"), nullptr);
    EXPECT_NE(GameObject::Find("/p/b/deep"), nullptr);
    EXPECT_EQ(GameObject::Find("/b/deep"), nullptr);  // b is not a root
    Log::Capture cap;
    EXPECT_EQ(p->GetChild(3), nullptr);
    EXPECT_TRUE(cap.Contains("out of bounds"));
    Object::DestroyImmediate(b->gameObject());
    EXPECT_EQ(p->childCount(), 2);
}

TEST_F(CoreTransform, RectTransformSwapKeepsHierarchyAndOffsetsFollowFields) {
    GameObject* g = GameObject::Create("panel");
    Transform* kid = GameObject::Create("kid", g->transform())->transform();
    g->transform()->SetLocalPosition({1, 2, 3});
    RectTransform* r = g->EnsureRectTransform();
    EXPECT_EQ(g->transform(), r);
    EXPECT_EQ(kid->parent(), r);
    EXPECT_EQ(r->localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(g->GetComponent<RectTransform>(), r);
    r->layoutDirty = false;
    r->SetSizeDelta({100, 50});
    r->SetAnchoredPosition({10, 0});
    EXPECT_TRUE(r->layoutDirty);
    EXPECT_EQ(r->offsetMin(), glm::vec2(-40, -25));
    EXPECT_EQ(r->offsetMax(), glm::vec2(60, 25));
    r->SetOffsetMin({-50, -25});
    EXPECT_EQ(r->offsetMax(), glm::vec2(60, 25));  // the other corner stays
    EXPECT_EQ(r->sizeDelta, glm::vec2(110, 50));
    engine.Step(0.01);  // the old transform is freed safely
}

// World values are kept between reads; every change above a transform must reach the kept
// values, and a kept read must give the very value an unkept chain gives.
TEST_F(CoreTransform, KeptWorldPoseFollowsEveryChangeAbove) {
    struct Chain {
        Transform *top, *mid, *leaf, *other;
    };
    auto make = [] {
        Chain c{GameObject::Create("top")->transform(), nullptr, nullptr, GameObject::Create("other")->transform()};
        c.mid = GameObject::Create("mid", c.top)->transform();
        c.leaf = GameObject::Create("leaf", c.mid)->transform();
        c.top->SetLocalPosition({3, 1, -2});
        c.top->SetLocalRotation(math::Euler(10, 30, 0));
        c.top->SetLocalScale({2, 1, 0.5f});
        c.mid->SetLocalPosition({0, 4, 1});
        c.mid->SetLocalRotation(math::Euler(0, -45, 20));
        c.leaf->SetLocalPosition({1, 0, 2});
        c.leaf->SetLocalScale({1, 3, 1});
        c.other->SetLocalPosition({-7, 0, 0});
        c.other->SetLocalScale({0.25f, 0.25f, 0.25f});
        return c;
    };
    // The world pose from the local values alone, through matrices (no kept value used).
    auto fresh = [](const Transform* t) {
        glm::mat4 m(1.f);
        glm::quat q(1, 0, 0, 0);
        glm::vec3 s(1.f);
        std::vector<const Transform*> up;
        for (; t; t = t->parent()) up.push_back(t);
        for (auto it = up.rbegin(); it != up.rend(); ++it) {
            m = m * glm::translate(glm::mat4(1.f), (*it)->localPosition()) * glm::mat4_cast((*it)->localRotation()) *
                glm::scale(glm::mat4(1.f), (*it)->localScale());
            q = q * (*it)->localRotation();
            s = s * (*it)->localScale();
        }
        struct Pose {
            glm::vec3 p;
            glm::quat q;
            glm::vec3 s;
        };
        return Pose{glm::vec3(m[3]), q, s};
    };
    const struct {
        const char* change;
        void (*apply)(Chain&);
    } cases[] = {
        {"top moved", [](Chain& c) { c.top->SetPosition({-5, 2, 8}); }},
        {"top turned", [](Chain& c) { c.top->Rotate({0, 90, 0}); }},
        {"top scaled", [](Chain& c) { c.top->SetLocalScale({1, 1, 4}); }},
        {"mid moved", [](Chain& c) { c.mid->Translate({1, 1, 1}); }},
        {"mid under another, local values kept", [](Chain& c) { c.mid->SetParent(c.other, false); }},
        {"mid made a root, local values kept", [](Chain& c) { c.mid->SetParent(nullptr, false); }},
        {"top under another", [](Chain& c) { c.top->SetParent(c.other, false); }},
        {"top's parent moved after reparenting",
         [](Chain& c) {
             c.top->SetParent(c.other, false);
             (void)c.leaf->position();
             c.other->SetLocalPosition({0, 9, 0});
         }},
        {"mid posed whole", [](Chain& c) {
             const glm::vec3 p{1, -2, 3}, sc{2, 2, 1};
             const glm::quat q = math::Euler(0, 0, 35);
             c.mid->SetLocalPose(&p, &q, &sc);
         }},
        {"top posed, rotation only", [](Chain& c) {
             const glm::quat q = math::Euler(5, 0, -60);
             c.top->SetLocalPose(nullptr, &q, nullptr);
         }},
        {"mid becomes a rect transform", [](Chain& c) { c.mid->gameObject()->EnsureRectTransform()->SetLocalPosition({2, 2, 2}); }},
        {"mid destroyed around a moved leaf",
         [](Chain& c) {
             c.leaf->SetParent(c.other, false);
             (void)c.leaf->position();
             Object::DestroyImmediate(c.mid->gameObject());
             c.other->SetLocalRotation(math::Euler(0, 0, 90));
         }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.change);
        Chain c = make();
        // Read (and keep) every value first.
        (void)c.leaf->position();
        (void)c.leaf->rotation();
        (void)c.leaf->lossyScale();
        (void)c.leaf->forward();
        k.apply(c);
        Transform* leaf = c.leaf;
        const auto want = fresh(leaf);
        ExpectNear(leaf->position(), want.p);
        ExpectNear(leaf->lossyScale(), want.s);
        ExpectNear(leaf->forward(), want.q * glm::vec3(0, 0, 1));
        // The kept value equals the unkept chain's to the bit.
        if (Transform* p = leaf->parent()) {
            EXPECT_EQ(leaf->position(), p->TransformPoint(leaf->localPosition()));
        }
        for (Transform* t : {c.top, c.other}) Object::DestroyImmediate(t->gameObject());
        engine.Step(0.01);
    }
}

// A pose that becomes owed after a read, with nothing else changed anywhere in between, is
// written by the next read below it (or of the posed transform itself, when the pose moves it),
// and that read and the version see the written pose; a read after it writes nothing again.
TEST_F(CoreTransform, APoseOwedAfterAReadIsWrittenByTheNextRead) {
    struct Pose final : Transform::OwedPose {
        Transform* on = nullptr;
        Transform* bone = nullptr;
        glm::vec3 to{0.f};
        int written = 0;
        void SettleOwedPose() override {
            on->SetOwedPose(nullptr);
            bone->SetLocalPosition(to);
            ++written;
        }
        void OwedPoseDropped() override {}
    };
    const struct {
        const char* where;
        bool onLeaf;  // the pose sits on the leaf and moves it; else on the top and moves the mid
    } cases[] = {{"owed above", false}, {"owed on the read transform, moving it", true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.where);
        Transform* top = GameObject::Create("top")->transform();
        Transform* mid = GameObject::Create("mid", top)->transform();
        Transform* leaf = GameObject::Create("leaf", mid)->transform();
        top->SetLocalPosition({1, 0, 0});
        mid->SetLocalPosition({0, 2, 0});
        leaf->SetLocalPosition({0, 0, 3});
        EXPECT_EQ(leaf->position(), glm::vec3(1, 2, 3));
        const std::uint64_t before = leaf->version();
        EXPECT_EQ(leaf->version(), before);  // an unchanged chain keeps its version

        Pose pose;
        pose.on = k.onLeaf ? leaf : top;
        pose.bone = k.onLeaf ? leaf : mid;
        pose.to = k.onLeaf ? glm::vec3(0, 0, 5) : glm::vec3(0, 4, 0);
        pose.on->SetOwedPose(&pose, k.onLeaf);
        const glm::vec3 want = k.onLeaf ? glm::vec3(1, 2, 5) : glm::vec3(1, 4, 3);
        EXPECT_EQ(leaf->position(), want);
        EXPECT_EQ(pose.written, 1);
        EXPECT_GT(leaf->version(), before);
        EXPECT_EQ(leaf->position(), want);
        EXPECT_EQ(pose.written, 1);

        // Owed again and read through the version alone: it is written and the version moves.
        const std::uint64_t posed = leaf->version();
        pose.to = k.onLeaf ? glm::vec3(0, 0, 6) : glm::vec3(0, 5, 0);
        pose.on->SetOwedPose(&pose, k.onLeaf);
        EXPECT_GT(leaf->version(), posed);
        EXPECT_EQ(pose.written, 2);
        EXPECT_EQ(leaf->position(), k.onLeaf ? glm::vec3(1, 2, 6) : glm::vec3(1, 5, 3));
        EXPECT_EQ(Transform::OwedPoses(), 0u);
        Object::DestroyImmediate(top->gameObject());
        engine.Step(0.01);
    }
}

// A move reaches everything below it: the versions there change (and nothing else's), and a rect
// anywhere below has its layout dirtied at once, also one that joined or became a rect after
// earlier moves had found none there.
TEST_F(CoreTransform, AMoveReachesTheVersionsAndRectsBelowIt) {
    Transform* figure = GameObject::Create("figure")->transform();
    Transform* bone = GameObject::Create("bone", figure)->transform();
    Transform* tip = GameObject::Create("tip", bone)->transform();
    Transform* hand = GameObject::Create("hand", bone)->transform();
    Transform* other = GameObject::Create("other")->transform();
    std::uint64_t tipBefore = tip->version();
    const std::uint64_t otherBefore = other->version();
    figure->SetPosition({1, 0, 0});
    EXPECT_GT(tip->version(), tipBefore);
    EXPECT_EQ(other->version(), otherBefore);
    // A child leaving changes its old parent's version, not its siblings'.
    const std::uint64_t boneBefore = bone->version();
    tipBefore = tip->version();
    hand->SetParent(nullptr);
    EXPECT_GT(bone->version(), boneBefore);
    EXPECT_EQ(tip->version(), tipBefore);
    Object::DestroyImmediate(hand->gameObject());

    RectTransform* bar = GameObject::CreateUI("bar", tip)->rectTransform();
    bar->layoutDirty = false;
    figure->SetPosition({2, 0, 0});
    EXPECT_TRUE(bar->layoutDirty);
    EXPECT_EQ(bar->position(), glm::vec3(2, 0, 0));
    Transform* late = GameObject::Create("late", tip)->transform();
    figure->SetPosition({3, 0, 0});  // nothing below is a rect yet but the bar
    RectTransform* lateRect = late->gameObject()->EnsureRectTransform();
    lateRect->layoutDirty = false;
    bar->layoutDirty = false;
    figure->SetLocalRotation(math::Euler(0, 90, 0));
    EXPECT_TRUE(lateRect->layoutDirty);
    EXPECT_TRUE(bar->layoutDirty);
    Object::DestroyImmediate(bar->gameObject());
    Object::DestroyImmediate(lateRect->gameObject());
    figure->SetPosition({4, 0, 0});  // the rects gone: nothing to tell
    RectTransform* again = GameObject::CreateUI("again", bone)->rectTransform();
    again->layoutDirty = false;
    figure->SetPosition({5, 0, 0});
    EXPECT_TRUE(again->layoutDirty);
    engine.Step(0.01);
}

}  // namespace

TEST_F(CoreTransform, APoseSetsOnlyItsPartsAndAnUnchangedOneChangesNothing) {
    Transform* t = GameObject::Create("bone")->transform();
    Transform* child = GameObject::Create("tip", t)->transform();
    t->SetLocalPosition({1, 2, 3});
    t->SetLocalScale({2, 2, 2});
    const glm::quat turn = math::Euler(0, 0, 30);
    const glm::vec3 moved{4, 5, 6};
    t->SetLocalPose(&moved, &turn, nullptr);
    EXPECT_EQ(t->localPosition(), moved);
    EXPECT_EQ(t->localScale(), glm::vec3(2, 2, 2));  // left as it was
    ExpectNear(t->localEulerAngles(), {0, 0, 30});
    (void)child->position();
    const std::uint64_t before = t->version(), childBefore = child->version();
    const glm::vec3 sameScale = t->localScale();
    t->SetLocalPose(&moved, &turn, &sameScale);  // the same values again, as an idle bone gets them
    EXPECT_EQ(t->version(), before);
    EXPECT_EQ(child->version(), childBefore);
    // A real change reaches the child's kept world pose.
    const glm::vec3 back{0, 0, 0};
    t->SetLocalPose(&back, nullptr, nullptr);
    EXPECT_GT(child->version(), childBefore);
    EXPECT_EQ(child->position(), t->TransformPoint(child->localPosition()));
}

namespace {
// A chain's world position to the bit: every level's full rotation product, as the walk up the
// parents has always summed it.
glm::vec3 FullProductChain(const Transform* t, glm::vec3 p) {
    for (; t; t = t->parent()) p = t->localRotation() * (t->localScale() * p) + t->localPosition();
    return p;
}
// A world point into a transform's space to the bit: every level's full inverse rotation, from
// the root down, as the walk has always made it.
glm::vec3 FullInverseChain(const Transform* t, glm::vec3 p) {
    if (t->parent()) p = FullInverseChain(t->parent(), p);
    const glm::vec3 v = glm::inverse(t->localRotation()) * (p - t->localPosition());
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safeDiv(v.x, t->localScale().x), safeDiv(v.y, t->localScale().y), safeDiv(v.z, t->localScale().z)};
}
// The same bits, any NaN standing for any other (which NaN an operation hands on is the
// compiler's choice of operand order, not the walk's).
bool SameBits(glm::vec3 a, glm::vec3 b) {
    for (int i = 0; i < 3; ++i)
        if (!(std::isnan(a[i]) && std::isnan(b[i])) && std::memcmp(&a[i], &b[i], sizeof(float)) != 0) return false;
    return true;
}
}  // namespace

// Unrotated levels skip their rotation only where that gives the same bits: points with zero
// coordinates of either sign, infinities and NaN through unrotated and rotated parents, under
// translations of +0, -0 and numbers, come out exactly as the full product gives them, and so do
// points taken back into a transform's space (InverseTransformPoint, SetPosition).
TEST_F(CoreTransform, WorldPositionsThroughUnrotatedParentsAreTheFullProductBitForBit) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const float values[] = {0.f, -0.f, 1.f, -2.5f, 1e-40f, -3e38f, 0.1f, inf, -inf, nan};
    Transform* top = GameObject::Create("top")->transform();
    Transform* mid = GameObject::Create("mid", top)->transform();
    Transform* leaf = GameObject::Create("leaf", mid)->transform();
    struct Level {
        glm::quat rotation;
        glm::vec3 scale;
    };
    const Level levels[] = {
        {{1, 0, 0, 0}, {1, 1, 1}},    {{1, -0.f, 0, -0.f}, {1, 1, 1}}, {{1, 0, 0, 0}, {2, -1, 0}},
        {math::Euler(0, 0, 30), {1, 1, 1}}, {math::Euler(10, 40, -5), {0.5f, 1, 3}},
    };
    const glm::vec3 tops[] = {{0, 0, 0}, {-0.f, -0.f, -0.f}, {-0.f, 4, 0}};
    int checked = 0;
    for (const glm::vec3& at : tops) {
        for (const Level& upper : levels)
            for (const Level& lower : levels) {
                top->SetLocalPose(&at, &upper.rotation, &upper.scale);
                mid->SetLocalPose(nullptr, &lower.rotation, &lower.scale);
                for (const float a : values)
                    for (const float b : values) {
                        const glm::vec3 local{a, b, values[(checked * 7) % std::size(values)]};
                        const glm::vec3 offset{b, -0.f, a};
                        mid->SetLocalPosition(offset);
                        leaf->SetLocalPosition(local);
                        const glm::vec3 want = FullProductChain(mid, local);
                        EXPECT_TRUE(SameBits(leaf->position(), want)) << a << " " << b;
                        EXPECT_TRUE(SameBits(mid->TransformPoint(local), want)) << a << " " << b;
                        EXPECT_TRUE(SameBits(leaf->InverseTransformPoint(local), FullInverseChain(leaf, local)))
                            << a << " " << b;
                        leaf->SetPosition(offset);
                        EXPECT_TRUE(SameBits(leaf->localPosition(), FullInverseChain(mid, offset))) << a << " " << b;
                        ++checked;
                    }
            }
    }
    EXPECT_EQ(checked, 3 * 25 * 100);
}

// Chains of every depth, the walk's loop and past it, with levels of every kind (none, moved,
// turned, scaled, turned and scaled): world points out and back in are the full products'.
TEST_F(CoreTransform, DeepChainsWalkAsTheFullProductBitForBit) {
    struct Level {
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };
    const Level kinds[] = {
        {{0, 0, 0}, {1, 0, 0, 0}, {1, 1, 1}},
        {{1.5f, -0.f, 0}, {1, 0, 0, 0}, {1, 1, 1}},
        {{0.25f, 2, -3}, math::Euler(0, 37, 0), {1, 1, 1}},
        {{-0.f, 0, 0.5f}, {1, 0, 0, 0}, {2, 0.5f, -1}},
        {{3, 0, -1}, math::Euler(-20, 5, 70), {1.5f, 1, 0.75f}},
    };
    const glm::vec3 points[] = {{0, 0, 0}, {-0.f, 1, 0}, {2.5f, -1, 7}};
    for (const int depth : {1, 2, 15, 16, 17, 24}) {
        SCOPED_TRACE(depth);
        std::vector<Transform*> chain;
        for (int i = 0; i < depth; ++i) {
            Transform* t = GameObject::Create("d", chain.empty() ? nullptr : chain.back())->transform();
            const Level& k = kinds[(i * 3 + depth) % std::size(kinds)];
            t->SetLocalPose(&k.position, &k.rotation, &k.scale);
            chain.push_back(t);
        }
        Transform* leaf = chain.back();
        for (const glm::vec3& p : points) {
            leaf->SetLocalPosition(p);
            EXPECT_TRUE(SameBits(leaf->position(), leaf->parent() ? FullProductChain(leaf->parent(), p) : p));
            EXPECT_TRUE(SameBits(leaf->TransformPoint(p), FullProductChain(leaf, p)));
            EXPECT_TRUE(SameBits(leaf->InverseTransformPoint(p), FullInverseChain(leaf, p)));
            leaf->SetPosition(p);
            EXPECT_TRUE(SameBits(leaf->localPosition(), leaf->parent() ? FullInverseChain(leaf->parent(), p) : p));
        }
        Object::Destroy(chain.front()->gameObject());
    }
}

// A world move under containers that neither move, turn nor scale takes the point as it is; what
// the body then reads is still the full walk's answer, whether or not it read between, once the
// containers themselves change too (moved, turned, scaled) or a -0 or a point on the ground comes.
TEST_F(CoreTransform, AMoveUnderStillContainersReadsAsTheFullWalk) {
    Transform* outer = GameObject::Create("outer")->transform();
    Transform* inner = GameObject::Create("inner", outer)->transform();
    Transform* body = GameObject::Create("body", inner)->transform();
    Transform* limb = GameObject::Create("limb", body)->transform();
    limb->SetLocalPosition({0, 1, 0});
    struct Case {
        const char* what;
        glm::vec3 to;
        bool readBetween;
        int change;  // 0 none, 1 outer moved, 2 inner turned, 3 outer scaled, 4 inner back to still
    };
    const Case cases[] = {
        {"still", {3, 0.5f, -2}, true, 0},        {"on the ground", {3, 0, -2}, false, 0},
        {"-0", {-0.f, 1, 2}, false, 0},           {"outer moved after", {1, 2, 3}, false, 1},
        {"read, then moved", {1, 2, 3}, true, 1}, {"inner turned after", {-4, 0, 7}, false, 2},
        {"outer scaled after", {5, 1, 1}, false, 3}, {"turned ones go back", {2, 2, 2}, false, 4},
        {"still again", {-1, -1, -1}, true, 0},
    };
    const glm::quat turn = math::Euler(0, 30, 0), still{1, 0, 0, 0};
    const glm::vec3 one{1.f}, twice{2.f}, zero{0.f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        body->SetPosition(c.to);
        EXPECT_TRUE(SameBits(body->localPosition(), FullInverseChain(inner, c.to)));
        if (c.readBetween) {
            EXPECT_TRUE(SameBits(body->position(), FullProductChain(inner, body->localPosition())));
        }
        const glm::vec3 away{0.5f, 0, 0};
        switch (c.change) {
            case 1: outer->SetLocalPosition(away); break;
            case 2: inner->SetLocalRotation(turn); break;
            case 3: outer->SetLocalScale(twice); break;
            case 4: outer->SetLocalPose(&zero, &still, &one), inner->SetLocalPose(&zero, &still, &one); break;
            default: break;
        }
        EXPECT_TRUE(SameBits(body->position(), FullProductChain(inner, body->localPosition())));
        EXPECT_TRUE(SameBits(limb->position(), FullProductChain(body, limb->localPosition())));
    }
}

// Any run of moves, turns, reparentings, new children, owed poses and reads: every read sees the
// world pose of the local values as they stand (to the bit), every pose owed on the read chain
// written first, and a version that moves whenever anything on the chain changed since the last
// read there, whichever transforms were read or left unread in between.
TEST_F(CoreTransform, ReadsFollowEveryChangeWhateverWasReadBetween) {
    struct Pose final : Transform::OwedPose {
        Transform* on = nullptr;
        Transform* bone = nullptr;
        glm::vec3 to{0.f};
        void SettleOwedPose() override {
            on->SetOwedPose(nullptr);
            bone->SetLocalPosition(to);
        }
        void OwedPoseDropped() override {}
    };
    constexpr int kNodes = 7;
    std::vector<Transform*> nodes;
    for (int i = 0; i < kNodes; ++i)
        nodes.push_back(GameObject::Create("n" + std::to_string(i), i == 0 || i == 4 ? nullptr : nodes[i - 1])
                            ->transform());
    constexpr std::size_t kMostNodes = 40;
    std::vector<Pose> poses(kMostNodes);
    struct Link {
        const Transform* t;
        glm::vec3 p;
        glm::quat q;
        glm::vec3 s;
        bool operator==(const Link&) const = default;
    };
    // Read after the read under test, so it settles nothing that read should have settled.
    auto chainOf = [](const Transform* t) {
        std::vector<Link> links;
        for (; t; t = t->parent()) links.push_back({t, t->localPosition(), t->localRotation(), t->localScale()});
        return links;
    };
    std::vector<std::vector<Link>> seen(kMostNodes);
    std::vector<std::uint64_t> seenVersion(kMostNodes);
    std::uint32_t rng = 12345;
    auto next = [&](int n) {
        rng = rng * 1664525u + 1013904223u;
        return static_cast<int>((rng >> 8) % static_cast<std::uint32_t>(n));
    };
    auto value = [&] { return static_cast<float>(next(9) - 4) * 0.75f; };
    for (int step = 0; step < 4000; ++step) {
        Transform* t = nodes[static_cast<std::size_t>(next(static_cast<int>(nodes.size())))];
        const int i = static_cast<int>(std::find(nodes.begin(), nodes.end(), t) - nodes.begin());
        switch (next(10)) {
            case 0: t->SetLocalPosition({value(), value(), value()}); break;
            case 6: t->SetPosition({value(), value(), value()}); break;
            case 1: t->SetLocalRotation(math::Euler(value() * 20.f, value() * 30.f, 0.f)); break;
            case 2: t->SetLocalScale({1.f + next(3) * 0.5f, 1.f, next(2) ? 2.f : 1.f}); break;
            case 3: {
                Transform* p = next(4) == 0 ? nullptr : nodes[static_cast<std::size_t>(next(static_cast<int>(nodes.size())))];
                if (!p || !p->IsChildOf(t)) t->SetParent(p, next(2) == 0);
                break;
            }
            case 4: {
                Pose& pose = poses[static_cast<std::size_t>(i)];
                const bool movesItself = t->childCount() == 0 || next(2) == 0;
                pose.on = t;
                pose.bone = movesItself ? t : t->GetChild(next(t->childCount()));
                pose.to = {value(), value(), value()};
                t->SetOwedPose(&pose, movesItself);
                break;
            }
            case 5:
                if (nodes.size() < kMostNodes)
                    nodes.push_back(GameObject::Create("k" + std::to_string(step), t)->transform());
                break;
            default: {
                SCOPED_TRACE(step);
                const std::uint64_t version = t->version();
                const glm::vec3 position = t->position();
                const glm::quat rotation = t->rotation();
                const glm::vec3 scale = t->lossyScale();
                for (const Transform* up = t->parent(); up; up = up->parent()) EXPECT_EQ(up->owedPose(), nullptr);
                if (const auto* own = static_cast<const Pose*>(t->owedPose())) {
                    EXPECT_NE(own->bone, t);
                }
                const std::vector<Link> chain = chainOf(t);
                EXPECT_TRUE(SameBits(position, t->parent() ? FullProductChain(t->parent(), t->localPosition())
                                                           : t->localPosition()));
                glm::quat q = chain.back().q;
                glm::vec3 s = chain.back().s;
                for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) {
                    q = q * it->q;
                    s = s * it->s;
                }
                EXPECT_EQ(rotation, q);
                EXPECT_EQ(scale, s);
                if (!seen[static_cast<std::size_t>(i)].empty() && chain != seen[static_cast<std::size_t>(i)]) {
                    EXPECT_NE(version, seenVersion[static_cast<std::size_t>(i)]);
                }
                EXPECT_EQ(t->version(), version);
                seen[static_cast<std::size_t>(i)] = chain;
                seenVersion[static_cast<std::size_t>(i)] = version;
            }
        }
    }
    for (Transform* t : nodes) t->SetOwedPose(nullptr);
}
