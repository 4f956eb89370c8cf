// Trigger pairs (enter/exit once a frame after Update, masks, order, colliders that go away
// and come back), the shape overlap tests and sphere queries.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "support/physics_boxes.h"

using namespace engine;

namespace {

std::vector<std::string>& Events() {
    static std::vector<std::string> e;
    return e;
}

// Records what its object's trigger hears, and its own Update.
class Listener : public Behaviour {
public:
    std::string tag;
    void Update() override {
        if (logUpdate) Events().push_back("update " + tag);
    }
    void OnTriggerEnter(Collider* other) override { Events().push_back(tag + " enter " + other->name()); }
    void OnTriggerExit(Collider* other) override { Events().push_back(tag + " exit " + other->name()); }
    bool logUpdate = false;
};

class PhysicsTrigger : public ::testing::Test {
protected:
    Engine engine;
    void SetUp() override { Events().clear(); }
    SphereCollider* Trigger(const char* name, glm::vec3 pos, float radius, std::uint32_t mask = Physics::kAllLayers) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        auto* s = go->AddComponent<SphereCollider>();
        s->radius = radius;
        s->isTrigger = true;
        s->triggerMask = mask;
        go->AddComponent<Listener>()->tag = name;
        return s;
    }
    BoxCollider* Body(const char* name, glm::vec3 pos, int layer = 0, glm::vec3 size = glm::vec3(1.f)) {
        return physics_test::PlaceBox(name, pos, size, layer);
    }
    void Frame() { engine.Step(1.0 / 60.0); }
};

TEST_F(PhysicsTrigger, EnterAndExitByMaskOnceAFrameAfterUpdate) {
    SphereCollider* range = Trigger("range", {0, 0, 0}, 3.f, 1u << 8);
    range->GetComponent<Listener>()->logUpdate = true;
    // A second behaviour on the trigger's object hears it too, even while disabled.
    auto* second = range->gameObject()->AddComponent<Listener>();
    second->tag = "second";
    second->SetEnabled(false);
    BoxCollider* monster = Body("monster", {10, 0, 0}, 8);
    Body("wall", {1, 0, 0}, 0);  // overlapping, but not on the mask
    Frame();
    EXPECT_EQ(Events(), (std::vector<std::string>{"update range"}));
    Events().clear();

    monster->transform()->SetPosition({3.2f, 0, 0});  // box face at 2.7: inside the sphere
    Frame();
    EXPECT_EQ(Events(), (std::vector<std::string>{"update range", "range enter monster",
                                                  "second enter monster"}));
    Events().clear();
    Frame();  // still inside: nothing more
    EXPECT_EQ(Events(), (std::vector<std::string>{"update range"}));
    Events().clear();
    monster->transform()->SetPosition({3.6f, 0, 0});
    Frame();
    EXPECT_EQ(Events(), (std::vector<std::string>{"update range", "range exit monster",
                                                  "second exit monster"}));
}

TEST_F(PhysicsTrigger, ExitsFirstThenEntersInTriggerThenOtherIdOrder) {
    Trigger("b_first", {0, 0, 0}, 2.f);
    Trigger("a_second", {0, 0, 20}, 2.f);
    BoxCollider* x = Body("x", {0, 0, 0});
    BoxCollider* y = Body("y", {0, 0, 20});
    BoxCollider* z = Body("z", {0, 0, 0});
    Frame();
    EXPECT_EQ(Events(), (std::vector<std::string>{"b_first enter x", "b_first enter z", "a_second enter y"}));
    Events().clear();
    x->transform()->SetPosition({0, 0, 20});
    y->transform()->SetPosition({0, 0, 0});
    z->transform()->SetPosition({0, 0, 50});
    Frame();
    EXPECT_EQ(Events(), (std::vector<std::string>{"b_first exit x", "b_first exit z", "a_second exit y",
                                                  "b_first enter y", "a_second enter x"}));
}

TEST_F(PhysicsTrigger, ColliderThatGoesAwayEndsSilentlyAndEntersAgainWhenBack) {
    SphereCollider* range = Trigger("range", {0, 0, 0}, 3.f);
    BoxCollider* pooled = Body("pooled", {0, 0, 0});
    BoxCollider* disabled = Body("disabled", {1, 0, 0});
    Frame();
    ASSERT_EQ(Events().size(), 2u);
    Events().clear();

    pooled->gameObject()->SetActive(false);  // back to the pool
    disabled->SetEnabled(false);
    Frame();
    EXPECT_TRUE(Events().empty());
    pooled->gameObject()->SetActive(true);  // reused from the pool at the same place
    disabled->SetEnabled(true);
    Frame();
    EXPECT_EQ(Events(), (std::vector<std::string>{"range enter pooled", "range enter disabled"}));
    Events().clear();

    // Away and back within one frame still counts as a new entry.
    pooled->gameObject()->SetActive(false);
    pooled->gameObject()->SetActive(true);
    Frame();
    EXPECT_EQ(Events(), (std::vector<std::string>{"range enter pooled"}));
    Events().clear();

    Object::Destroy(pooled->gameObject());
    Frame();
    Frame();
    EXPECT_TRUE(Events().empty());
    range->gameObject()->SetActive(false);
    Frame();
    range->gameObject()->SetActive(true);
    Frame();
    EXPECT_EQ(Events(), (std::vector<std::string>{"range enter disabled"}));
}

// A pooled body is read afresh where it comes back, however long it was away and wherever it
// was moved meanwhile; the idle ones never pair.
TEST_F(PhysicsTrigger, APooledBodyIsReadWhereItComesBack) {
    Trigger("range", {0, 0, 0}, 3.f);
    std::vector<BoxCollider*> idle;
    for (int i = 0; i < 40; ++i) {
        idle.push_back(Body(("idle" + std::to_string(i)).c_str(), {0.05f * i, 0, 0}));
        idle.back()->gameObject()->SetActive(false);
    }
    BoxCollider* body = Body("body", {1, 0, 0});
    Frame();
    EXPECT_EQ(Events(), std::vector<std::string>{"range enter body"});
    Events().clear();
    for (const glm::vec3 at : {glm::vec3(9, 0, 0), glm::vec3(2, 0, 0)}) {
        body->gameObject()->SetActive(false);
        Frame();
        body->transform()->SetPosition(at);
        body->gameObject()->SetActive(true);
        Frame();
    }
    idle[7]->gameObject()->SetActive(true);
    Frame();
    EXPECT_EQ(Events(), (std::vector<std::string>{"range enter body", "range enter idle7"}));
}

// A behaviour that, on hearing one collider enter, deactivates another.
class Killer : public Behaviour {
public:
    GameObject* victim = nullptr;
    void OnTriggerEnter(Collider*) override {
        if (victim) victim->SetActive(false);
        victim = nullptr;
    }
};

TEST_F(PhysicsTrigger, CallbackThatDeactivatesAColliderCancelsItsPendingEvents) {
    SphereCollider* range = Trigger("range", {0, 0, 0}, 3.f);
    Body("first", {0, 0, 0});
    BoxCollider* second = Body("second", {1, 0, 0});
    range->gameObject()->AddComponent<Killer>()->victim = second->gameObject();
    Frame();
    EXPECT_EQ(Events(), (std::vector<std::string>{"range enter first"}));
    Events().clear();
    second->gameObject()->SetActive(true);
    Frame();
    EXPECT_EQ(Events(), (std::vector<std::string>{"range enter second"}));
}

TEST_F(PhysicsTrigger, FarSpreadCollidersStillPairUp) {
    Physics::SetBroadPhaseCellSize(0.5f);
    Trigger("near", {0, 0, 0}, 1.f);
    Trigger("far", {5000, 0, -5000}, 1.f);
    Body("a", {0.5f, 0, 0});
    Body("b", {5000, 0, -5001});
    Frame();
    Physics::SetBroadPhaseCellSize(4.f);
    EXPECT_EQ(Events(), (std::vector<std::string>{"near enter a", "far enter b"}));
    EXPECT_EQ(Physics::LastTriggerStats().pairs, 2);
}

// Few trigger tests are made one by one (a handful of colliders, or one trigger in a crowd), many
// through the grid: both give every overlapping pair, in (trigger, other) id order, far-spread
// ones included.
TEST_F(PhysicsTrigger, FewAndManyCollidersPairTheSame) {
    for (const auto& [bodies, triggerCount] : {std::pair{6, 3}, std::pair{120, 1}, std::pair{120, 24}}) {
        SCOPED_TRACE(bodies);
        SCOPED_TRACE(triggerCount);
        Events().clear();
        std::vector<GameObject*> made;
        std::vector<SphereCollider*> triggers;
        std::vector<BoxCollider*> others;
        for (int t = 0; t < triggerCount; ++t) {
            const std::string name = "t" + std::to_string(t);
            triggers.push_back(Trigger(name.c_str(), {t * 7.f, 0, t == 2 ? 3000.f : 0.f}, 2.5f));
            made.push_back(triggers.back()->gameObject());
        }
        for (int i = 0; i < bodies; ++i) {
            const std::string name = "b" + std::to_string(i);
            // On a line through the first two triggers, every 17th one beside the far trigger.
            const glm::vec3 at = i % 17 == 16 ? glm::vec3(14.f + 0.3f * (i % 5), 0, 3001.f)
                                              : glm::vec3(-3.f + 0.4f * static_cast<float>(i % 60), 0, 0.5f * (i % 3));
            others.push_back(Body(name.c_str(), at));
            made.push_back(others.back()->gameObject());
        }
        Frame();
        std::vector<std::string> want;
        for (SphereCollider* t : triggers)
            for (BoxCollider* o : others)
                if (Physics::Overlaps(*t, *o)) want.push_back(t->name() + " enter " + o->name());
        EXPECT_GT(want.size(), 3u);
        EXPECT_EQ(Events(), want);
        for (GameObject* go : made) Object::DestroyImmediate(go);
        Frame();
    }
}

// Holds the pairs its trigger is in, as the enter and exit calls leave them.
class PairBook : public Behaviour {
public:
    static std::set<std::pair<InstanceId, InstanceId>>& Open() {
        static std::set<std::pair<InstanceId, InstanceId>> open;
        return open;
    }
    Collider* self = nullptr;
    void OnTriggerEnter(Collider* other) override {
        EXPECT_TRUE(Open().emplace(self->GetInstanceID(), other->GetInstanceID()).second) << "entered twice";
    }
    void OnTriggerExit(Collider* other) override {
        EXPECT_EQ(Open().erase({self->GetInstanceID(), other->GetInstanceID()}), 1u) << "left unentered";
    }
};

// Frames where a few colliders move, turn, resize, change layer or go off and on while the rest
// stand: the pairs of two standing colliders are kept, the others tested. What the calls leave
// open must be every overlapping pair (a collider whose place is not a number has none), both in
// the small pass and with the grid, and with triggers that listen to few layers (bodies no trigger
// listens to go unread until one does; some triggers listen to nothing, and a trigger's mask
// changes now and then).
TEST_F(PhysicsTrigger, PairsOfStandingCollidersStayRightWhileOthersMove) {
    struct Run {
        int bodies, triggerCount;
        bool narrow;
    };
    for (const auto& [bodies, triggerCount, narrow] : {Run{9, 3, false}, Run{90, 30, false}, Run{30, 6, true}}) {
        SCOPED_TRACE(bodies);
        PairBook::Open().clear();
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> place(-6.f, 6.f), unit(0.f, 1.f);
        std::vector<Collider*> all;
        for (int t = 0; t < triggerCount; ++t) {
            GameObject* go = GameObject::Create("t");
            go->transform()->SetPosition({place(rng), 0, place(rng)});
            Collider* c;
            if (t % 3 == 2) {
                auto* b = go->AddComponent<BoxCollider>();
                b->size = glm::vec3(2.5f);
                c = b;
            } else {
                auto* sp = go->AddComponent<SphereCollider>();
                sp->radius = 1.5f;
                c = sp;
            }
            c->isTrigger = true;
            c->triggerMask = t % 4 == 3 ? (1u << 2) : Physics::kAllLayers;
            if (narrow) c->triggerMask = t % 3 == 0 ? 0u : (1u << 2);
            go->AddComponent<PairBook>()->self = c;
            all.push_back(c);
        }
        for (int i = 0; i < bodies; ++i)
            all.push_back(Body("b", {place(rng), 0, place(rng)}, i % 3 == 0 ? 2 : 0, glm::vec3(1.2f)));
        for (int frame = 0; frame < 200; ++frame) {
            if (frame % 7 != 3) {  // some frames nothing changes
                for (Collider* c : all) {
                    const float roll = unit(rng);
                    Transform* t = c->transform();
                    if (roll < 0.08f) t->SetPosition(t->position() + glm::vec3(place(rng), 0, place(rng)) * 0.2f);
                    else if (roll < 0.1f) t->SetEulerAngles({0, place(rng) * 15.f, 0});
                    else if (roll < 0.11f) c->gameObject()->SetLayer(c->gameObject()->layer() == 2 ? 0 : 2);
                    else if (roll < 0.12f) {
                        // Going away ends its pairs without a call.
                        if (c->enabled())
                            std::erase_if(PairBook::Open(), [id = c->GetInstanceID()](const auto& p) {
                                return p.first == id || p.second == id;
                            });
                        c->SetEnabled(!c->enabled());
                    }
                    else if (roll < 0.13f && c->shapeKind() == Collider::ShapeKind::Sphere)
                        static_cast<SphereCollider*>(c)->radius = 0.5f + 2.f * unit(rng);
                    else if (narrow && roll < 0.15f && c->isTrigger)
                        c->triggerMask ^= roll < 0.14f ? 1u : (1u << 2);
                    else if (roll > 0.995f) {
                        // A broken transform pairs with nothing until it is whole again.
                        const bool broken = std::isnan(t->position().x);
                        t->SetPosition(broken ? glm::vec3(place(rng), 0, place(rng)) : glm::vec3(std::nanf(""), 0, 0));
                    }
                }
            }
            Frame();
            std::set<std::pair<InstanceId, InstanceId>> want;
            for (Collider* t : all) {
                if (!t->isTrigger || !t->enabled()) continue;
                for (Collider* o : all)
                    if (o != t && o->enabled() && (t->triggerMask & (1u << o->gameObject()->layer())) &&
                        Physics::Overlaps(*t, *o))
                        want.emplace(t->GetInstanceID(), o->GetInstanceID());
            }
            ASSERT_EQ(PairBook::Open(), want) << "frame " << frame;
        }
        for (Collider* c : all) Object::DestroyImmediate(c->gameObject());
        Frame();
    }
}

// A trigger alone on the roster (a day without zombies: the door's range) goes unread while it
// cannot pair; what arrives later meets it where it stands by then, and a trigger that arrives
// alone is read at once, so the bodies it listens to wake.
TEST_F(PhysicsTrigger, ALoneTriggerIsMetWhereItStandsWhenOthersArrive) {
    SphereCollider* range = Trigger("range", {20, 0, 0}, 2.f, 1u << 8);
    range->SetEnabled(false);
    BoxCollider* waiting = Body("waiting", {20, 0, 0}, 8);
    Frame();  // nothing listens to it yet: it goes quiet
    range->SetEnabled(true);  // no setting written
    Frame();
    EXPECT_EQ(Events(), std::vector<std::string>{"range enter waiting"});
    Object::DestroyImmediate(waiting->gameObject());
    Frame();
    Events().clear();
    for (int i = 1; i <= 5; ++i) {
        range->transform()->SetPosition({20.f - 4.f * static_cast<float>(i), 0, 0});
        Frame();
    }
    Body("old place", {20, 0, 0}, 8);
    Body("new place", {0, 0, 0}, 8);
    Frame();
    EXPECT_EQ(Events(), std::vector<std::string>{"range enter new place"});
}

// A collider no trigger listens to (its layer is on no trigger's mask, and it listens to none
// itself, like a trigger kept for its bounds alone) is left unread: it moves unseen, and is read
// where it stands once a trigger's mask takes its layer in, a trigger that listens to it arrives,
// its own layer changes or, quiet itself, it starts listening.
TEST_F(PhysicsTrigger, CollidersNoTriggerListensToAreReadWhereTheyAreOnceOneDoes) {
    SphereCollider* range = Trigger("range", {0, 0, 0}, 3.f, 1u << 8);
    SphereCollider* area = Trigger("area", {0, 0, 0}, 3.f, 0u);
    area->gameObject()->SetLayer(2);
    BoxCollider* body = Body("body", {10, 0, 0});
    Frame();
    body->transform()->SetPosition({1, 0, 0});  // inside both, but heard by neither
    Frame();
    EXPECT_TRUE(Events().empty());
    body->gameObject()->SetLayer(8);
    Frame();
    body->gameObject()->SetLayer(0);
    Frame();
    EXPECT_EQ(Events(), (std::vector<std::string>{"range enter body", "range exit body"}));
    Events().clear();
    // The area, quiet all along, starts listening to layer 0 (the range's and the body's) and stops.
    area->triggerMask = 1u;
    Frame();
    area->triggerMask &= 0u;
    Frame();
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"area enter range", "area enter body", "area exit range", "area exit body"}));
    Events().clear();

    body->transform()->SetPosition({10, 0, 0});
    Frame();
    body->transform()->SetPosition({2, 0, 0});  // unread again
    Frame();
    range->triggerMask |= 1u;  // now it listens to layer 0
    Frame();
    EXPECT_EQ(Events(), std::vector<std::string>{"range enter body"});
    Events().clear();

    area->transform()->SetPosition({50, 0, 0});
    Frame();
    GameObject* watch = Trigger("watch", {50, 0, 0}, 2.f, 1u << 2)->gameObject();
    Frame();
    EXPECT_EQ(Events(), std::vector<std::string>{"watch enter area"});
    Events().clear();
    // The one trigger that listens to layer 2 goes (the pair ends without a call) and comes back
    // after the area, unread meanwhile, left and returned.
    watch->SetActive(false);
    Frame();
    area->transform()->SetPosition({0, 0, 0});
    Frame();
    area->transform()->SetPosition({51, 0, 0});
    watch->SetActive(true);
    Frame();
    EXPECT_EQ(Events(), std::vector<std::string>{"watch enter area"});
}

// Most frames nothing moves and the pass keeps the last pairs; any change of what it reads must
// still end or start a pair: a parent moving the body, the body's size, layer, the trigger's mask
// and radius, a quiet off-and-on, and a body turned into a trigger of its own.
// A figure's pose owed above the body: written when the pass reads the body, it moves it out.
struct PoseMovingTheBody : Transform::OwedPose {
    Transform* host = nullptr;
    Transform* bone = nullptr;
    void SettleOwedPose() override {
        host->SetOwedPose(nullptr);
        bone->SetLocalPosition({5, 0, 0});
    }
    void OwedPoseDropped() override {}
};

struct TriggerInputCase {
    const char* name;
    void (*change)(SphereCollider* range, BoxCollider* body);
    std::vector<std::string> heard;
};
class PhysicsTriggerInputs : public PhysicsTrigger, public ::testing::WithParamInterface<TriggerInputCase> {};

TEST_P(PhysicsTriggerInputs, AnUnchangedFrameKeepsThePairsAndAnyChangeIsHeard) {
    SphereCollider* range = Trigger("range", {0, 0, 0}, 3.f);
    GameObject* holder = GameObject::Create("holder");
    BoxCollider* body = Body("body", {3.2f, 0, 0});  // its near face 0.3 inside the range
    body->transform()->SetParent(holder->transform(), true);
    Frame();
    ASSERT_EQ(Events(), std::vector<std::string>{"range enter body"});
    Events().clear();
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_TRUE(Events().empty());
    GetParam().change(range, body);
    Frame();
    Frame();
    EXPECT_EQ(Events(), GetParam().heard);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PhysicsTriggerInputs,
    ::testing::Values(
        TriggerInputCase{"ParentMoves",
                         [](SphereCollider*, BoxCollider* b) { b->transform()->parent()->SetPosition({5, 0, 0}); },
                         {"range exit body"}},
        TriggerInputCase{"BodyShrinks", [](SphereCollider*, BoxCollider* b) { b->size = glm::vec3(0.1f); },
                         {"range exit body"}},
        TriggerInputCase{"BodyOffset", [](SphereCollider*, BoxCollider* b) { b->center = {3, 0, 0}; },
                         {"range exit body"}},
        TriggerInputCase{"LayerLeavesTheMask",
                         [](SphereCollider* r, BoxCollider* b) {
                             r->triggerMask = 1u << 3;
                             b->gameObject()->SetLayer(4);
                         },
                         {"range exit body"}},
        TriggerInputCase{"RangeShrinks", [](SphereCollider* r, BoxCollider*) { r->radius = 1.f; },
                         {"range exit body"}},
        TriggerInputCase{"RangeScaled",
                         [](SphereCollider* r, BoxCollider*) { r->transform()->SetLocalScale(glm::vec3(0.2f)); },
                         {"range exit body"}},
        TriggerInputCase{"OffAndOnBetweenFrames",
                         [](SphereCollider*, BoxCollider* b) {
                             b->SetEnabled(false);
                             b->SetEnabled(true);
                         },
                         {"range enter body"}},
        TriggerInputCase{"ASecondBodyArrives",
                         [](SphereCollider*, BoxCollider*) {
                             GameObject* go = GameObject::Create("second");
                             go->transform()->SetPosition({-3.2f, 0, 0});
                             go->AddComponent<BoxCollider>();
                         },
                         {"range enter second"}},
        TriggerInputCase{"ANewBodyTakesTheOldOnesPlace",
                         [](SphereCollider*, BoxCollider* b) {
                             b->SetEnabled(false);
                             GameObject* go = GameObject::Create("second");
                             go->transform()->SetPosition({-3.2f, 0, 0});
                             go->AddComponent<BoxCollider>();
                         },
                         {"range enter second"}},
        TriggerInputCase{"AnOwedPoseAboveMovesIt",
                         [](SphereCollider*, BoxCollider* b) {
                             static PoseMovingTheBody pose;
                             pose.host = b->transform()->parent();
                             pose.bone = b->transform();
                             pose.host->SetOwedPose(&pose);
                         },
                         {"range exit body"}},
        TriggerInputCase{"NothingChanges", [](SphereCollider*, BoxCollider*) {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTrigger, ShapeOverlapCases) {
    struct Case {
        const char* what;
        glm::vec3 boxPos;
        float boxYaw;
        glm::vec3 otherPos;
        float otherYaw;  // < 0: the other is a sphere of radius 1
        bool overlap;
    };
    const Case cases[] = {
        {"sphere beside the box face", {0, 0, 0}, 0, {1.9f, 0, 0}, -1, true},
        {"sphere off the box corner", {0, 0, 0}, 0, {1.8f, 0, 1.8f}, -1, false},  // world boxes overlap
        {"sphere off an upright box's side", {0, 0, 0}, 0, {2.3f, 0, 0}, -1, false},
        {"sphere at a turned box's corner", {0, 0, 0}, 45, {2.3f, 0, 0}, -1, true},
        {"boxes whose world boxes meet but not the boxes", {0, 0, 0}, 45, {1.5f, 0, 1.5f}, 45, false},
        {"turned boxes that touch", {0, 0, 0}, 45, {0.6f, 0, 0.6f}, 45, true},
        {"box corner into an upright box", {0, 0, 0}, 45, {1.85f, 0, 0}, 0, true},
        {"upright box short of the corner", {0, 0, 0}, 45, {2.0f, 0, 0}, 0, false},
    };
    for (const Case& c : cases) {
        BoxCollider* box = Body("box", c.boxPos, 0, glm::vec3(2.f));
        box->transform()->SetEulerAngles({0, c.boxYaw, 0});
        Collider* other;
        if (c.otherYaw < 0) {
            GameObject* go = GameObject::Create("sphere");
            go->transform()->SetPosition(c.otherPos);
            other = go->AddComponent<SphereCollider>();
            static_cast<SphereCollider*>(other)->radius = 1.f;
        } else {
            BoxCollider* b = Body("other", c.otherPos, 0, glm::vec3(1.f));
            b->transform()->SetEulerAngles({0, c.otherYaw, 0});
            other = b;
        }
        EXPECT_EQ(Physics::Overlaps(*box, *other), c.overlap) << c.what;
        EXPECT_EQ(Physics::Overlaps(*other, *box), c.overlap) << c.what;
        Object::DestroyImmediate(box->gameObject());
        Object::DestroyImmediate(other->gameObject());
    }
}

TEST_F(PhysicsTrigger, OverlapSphereFillsTheCallersBufferInIdOrder) {
    BoxCollider* a = Body("a", {1, 0, 0}, 8);
    BoxCollider* b = Body("b", {-1, 0, 0}, 8);
    BoxCollider* c = Body("c", {0, 0, 1}, 8);
    Body("other layer", {0, 0, 0}, 3);
    Body("too far", {5, 0, 0}, 8);
    SphereCollider* trig = Trigger("trig", {0, 0, -1}, 0.5f);
    trig->gameObject()->SetLayer(8);
    Body("inactive", {0, 0, 0}, 8)->gameObject()->SetActive(false);

    std::vector<Collider*> found;
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.f, found, 1u << 8), 4);
    EXPECT_EQ(found, (std::vector<Collider*>{a, b, c, trig}));
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.f, found, 1u << 8, false), 3);
    Collider* two[2] = {nullptr, nullptr};
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.f, std::span<Collider*>(two), 1u << 8), 2);
    EXPECT_EQ(two[0], a);
    EXPECT_EQ(two[1], b);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, -1.f, found), 0);
}

}  // namespace
