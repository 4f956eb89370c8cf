// Transform, scene-object, collection, math, big-number and date helpers.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "game/framework/util/class_extention.h"
#include "game/framework/util/collection_extention.h"
#include "game/framework/util/math_extension.h"
#include "game/framework/util/transform_extension.h"

using namespace engine;
using game::CollectionExtention;
using game::MathExtension;
using game::SceneObjectExtension;
using game::TransformExtension;

namespace {

// An empty component that serves as a marker for the searches and as a handle for the helpers that
// take a component.
struct Tagger : Behaviour {};

class ExtensionsTransform : public ::testing::Test {
protected:
    // Each test gets a new engine, so no object is carried over from the test before.
    Engine engine;
};

TEST_F(ExtensionsTransform, PartialSettersKeepTheOtherCoordinatesAndChain) {
    Transform* t = GameObject::Create("n")->transform();
    t->SetLocalPosition({3, 4, 5});
    // The setter returns the transform it was given, which is what makes chaining possible. Only y
    // changes: (3, 4, 5) becomes (3, 9, 5).
    EXPECT_EQ(TransformExtension::LocalPositionY(t, 9), t);
    EXPECT_EQ(t->localPosition(), glm::vec3(3, 9, 5));
    TransformExtension::LocalPosition(t, 1, 2);
    EXPECT_EQ(t->localPosition(), glm::vec3(1, 2, 5));
    TransformExtension::LocalScale(t, 2);
    EXPECT_EQ(t->localScale(), glm::vec3(2, 2, 2));
    TransformExtension::LocalScaleZ(t, 7);
    EXPECT_EQ(TransformExtension::GetLocalScale(t), glm::vec3(2, 2, 7));
    Transform* parent = GameObject::Create("p")->transform();
    parent->SetPosition({10, 10, 10});
    t->SetParent(parent, false);
    // The local reset puts the node on its parent, at (10, 10, 10) in the world.
    TransformExtension::LocalIdentity(t);
    EXPECT_EQ(t->position(), glm::vec3(10, 10, 10));
    TransformExtension::PositionZ(t, 0);
    EXPECT_EQ(t->position(), glm::vec3(10, 10, 0));
    // The world reset puts it at the origin although the parent stands at 10, so the local
    // position has to make up the difference.
    TransformExtension::Identity(t);
    EXPECT_EQ(t->position(), glm::vec3(0));
}

// Two nodes are called X: one under A, the other a direct child that comes after A. Which one is
// returned tells the search orders apart.
TEST_F(ExtensionsTransform, FindChilderComparesChildrenBeforeGrandchildren) {
    Transform* n = GameObject::Create("n")->transform();
    Transform* a = GameObject::Create("A", n)->transform();
    GameObject::Create("X", a);
    Transform* b = GameObject::Create("X", n)->transform();  // B is named X
    EXPECT_EQ(TransformExtension::FindChilder(n, "X"), b);
    // A name with a slash is followed as a path, which reaches the X that the plain name doesn't.
    EXPECT_EQ(TransformExtension::FindChilder(n, "A/X")->parent(), a);
    // The flat search walks depth first and returns the start node itself first.
    EXPECT_EQ(TransformExtension::FindChilder(n, "X", true)->parent(), a);
    // Passing the third argument, true or false, picks the flat search; here the start node
    // matches its own name.
    EXPECT_EQ(TransformExtension::FindChilder(n, "n", false), n);
    Log::Capture cap;
    EXPECT_EQ(TransformExtension::FindChilder(n, "Y"), nullptr);
    // A null start node logs its own message and gives null, so a caller can tell it from a child
    // not found.
    EXPECT_EQ(TransformExtension::FindChilder(nullptr, "Y", true), nullptr);
    EXPECT_TRUE(cap.Contains("找不到子节点Y"));
    EXPECT_TRUE(cap.Contains("父节点为空！"));
}

// Root, Mid and the inactive Leaf each carry a Tagger: the active search finds Mid's alone, the
// full one finds Mid's and Leaf's.
TEST_F(ExtensionsTransform, ChildTypesDestroyAllChildAndPaths) {
    GameObject* root = GameObject::Create("Root");
    root->AddComponent<Tagger>();
    GameObject* mid = GameObject::Create("Mid", root->transform());
    mid->AddComponent<Tagger>();
    GameObject* leaf = GameObject::Create("Leaf", mid->transform());
    leaf->AddComponent<Tagger>();
    leaf->SetActive(false);
    auto active = TransformExtension::FindAllChildTypes<Tagger>(root->transform(), false);
    auto all = TransformExtension::FindAllChildTypes<Tagger>(root->transform(), true);
    EXPECT_EQ(active.size(), 1u);  // never the root's own
    EXPECT_EQ(all.size(), 2u);
    EXPECT_EQ(TransformExtension::GetPath(leaf->transform()), "Root/Mid/Leaf");
    EXPECT_EQ(TransformExtension::GetPath(root->transform()), "Root");

    // A Ref turns false once its object is destroyed, so these two can watch for it where raw
    // pointers would dangle.
    Ref<GameObject> rm = mid, rl = leaf;
    TransformExtension::DestroyAllChild(leaf->transform());  // no children: nothing
    TransformExtension::DestroyAllChild(root->transform());
    EXPECT_TRUE(rm);  // at the end of the frame
    // Destruction is carried out in this step. Leaf goes with Mid, its parent, while the root
    // itself is kept.
    engine.Step(0.01);
    EXPECT_FALSE(rm);
    EXPECT_FALSE(rl);
    EXPECT_FALSE(root->IsDead());
}

TEST_F(ExtensionsTransform, SceneObjectHelpers) {
    GameObject* g = GameObject::CreateUI("Panel");
    Tagger* t = g->AddComponent<Tagger>();
    // The helpers take a component as well as an object, act on the component's object, and return
    // what they were given.
    EXPECT_EQ(SceneObjectExtension::Hide(t), t);
    EXPECT_FALSE(g->activeSelf());
    SceneObjectExtension::Show(g);
    EXPECT_TRUE(g->activeSelf());
    SceneObjectExtension::Layer(t, "UI");
    EXPECT_EQ(g->layer(), 5);
    // An unknown layer name changes nothing, so the layer stays at 5.
    SceneObjectExtension::Layer(t, "NoSuchLayer");
    EXPECT_EQ(g->layer(), 5);
    EXPECT_EQ(SceneObjectExtension::GetOrAddComponent<Tagger>(g), t);
    RectTransform* r = g->rectTransform();
    // Fractions that floats hold exactly, so the untouched coordinate can be compared for
    // equality.
    r->SetSizeDelta({30.5f, 17.25f});
    SceneObjectExtension::SetSizeWidth(r, 99);
    EXPECT_EQ(r->sizeDelta, glm::vec2(99, 17.25f));
    r->SetAnchoredPosition({1.5f, -2.75f});
    SceneObjectExtension::AnchorPosX(r, 4);
    EXPECT_EQ(r->anchoredPosition, glm::vec2(4, -2.75f));
    Ref<GameObject> rg = g;
    // Given a component, this destroys its whole object, not the component alone, and only at the
    // end of the frame.
    SceneObjectExtension::DestroyGameObjGracefully(t);
    EXPECT_TRUE(rg);
    engine.Step(0.01);
    EXPECT_FALSE(rg);
}

// IsNotNull asks whether a reference is held, not whether the object lives. Code that goes on to
// use the object needs the Ref's own test, which is false after destruction.
TEST(ExtensionsClass, NullTestsArePlainReferenceTests) {
    Engine engine;
    GameObject* g = GameObject::Create("survivor");
    Ref<GameObject> r = g;
    Ref<GameObject> empty;
    Object::DestroyImmediate(g);
    EXPECT_TRUE(game::ClassExtention::IsNotNull(r));  // destroyed, still referenced
    EXPECT_TRUE(game::ClassExtention::IsNull(empty));
    EXPECT_TRUE(game::ClassExtention::IsNull(static_cast<const int*>(nullptr)));
}

TEST(ExtensionsCollection, RandomPicksAndShuffles) {
    Engine engine;
    // A fixed seed makes the draws the same in each run, so the statistical bounds below can't
    // fail now and then.
    Random::InitState(7);
    std::vector<int> three{1, 2, 3};
    Log::Capture cap;
    // Asking for 10 of 3 logs once and gives all three, each once; sorting removes the random
    // order before the comparison.
    auto all = CollectionExtention::GetRandomItemList(three, 10);
    EXPECT_EQ(cap.Count("拿取的个数大于数组长度"), 1u);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, three);
    EXPECT_TRUE(CollectionExtention::GetRandomItemList(three, 0).empty());
    // Mend: an empty list gives nothing, never an index of -1.
    EXPECT_FALSE(CollectionExtention::GetRandomItem(std::vector<int>{}).has_value());
    EXPECT_EQ(*CollectionExtention::GetRandomItem(std::vector<int>{5}), 5);
    EXPECT_EQ(CollectionExtention::RandomList(std::vector<int>{9}), std::vector<int>{9});

    // Every item ends in every position about equally often.
    int counts[4][4] = {};
    // 8000 shuffles over 4 positions give 2000 expected per cell. The allowed 200 is about five
    // standard deviations, while a biased shuffle would stray further.
    for (int run = 0; run < 8000; ++run) {
        auto l = CollectionExtention::RandomList(std::vector<int>{0, 1, 2, 3});
        // Rows are items and columns are the positions they ended in.
        for (int pos = 0; pos < 4; ++pos) ++counts[l[static_cast<std::size_t>(pos)]][pos];
    }
    for (auto& row : counts)
        for (int c : row) EXPECT_NEAR(c, 2000, 200);

    std::vector<int> arr{1, 2, 3, 4, 5};
    CollectionExtention::RandomArray(arr);
    std::sort(arr.begin(), arr.end());
    EXPECT_EQ(arr, (std::vector<int>{1, 2, 3, 4, 5}));

    std::vector<int> s{1, 2, 3};
    // Equal indexes and an index past the end (3 in a list of 3) leave the list as it was.
    CollectionExtention::Swap(s, 1, 1);
    CollectionExtention::Swap(s, 0, 3);
    EXPECT_EQ(s, (std::vector<int>{1, 2, 3}));
    CollectionExtention::Swap(s, 0, 2);
    EXPECT_EQ(s, (std::vector<int>{3, 2, 1}));
}

// Weights of 0 and 5 in turn: the total is 10, a and c must never come up, and b and d share the
// draws evenly.
TEST(ExtensionsCollection, WeightedPicksAndTheirMend) {
    Engine engine;
    Random::InitState(3);
    std::map<std::string, int> powers{{"a", 0}, {"b", 5}, {"c", 0}, {"d", 5}};
    int b = 0, d = 0;
    for (int i = 0; i < 4000; ++i) {
        auto k = CollectionExtention::GetRandomWithPower(powers);
        ASSERT_TRUE(k);
        (*k == "b" ? b : d) += 1;
        ASSERT_TRUE(*k == "b" || *k == "d");
    }
    // Since each draw is b or d, checking b's half covers d as well.
    EXPECT_NEAR(b, 2000, 200);
    Log::Capture cap;
    // A total weight of zero, from zero weights or from an empty map, gives no key and logs one
    // line each time.
    EXPECT_FALSE(CollectionExtention::GetRandomWithPower(std::map<std::string, int>{{"x", 0}}).has_value());
    EXPECT_FALSE(CollectionExtention::GetRandomWithPower(std::map<std::string, int>{}).has_value());
    EXPECT_EQ(cap.Count("权值范围计算错误！"), 2u);
}

TEST(ExtensionsCollection, DictionaryMergeAddRangeFind) {
    using D = std::map<std::string, int>;
    // A key found in both maps is fine as long as the values agree.
    auto merged = CollectionExtention::Merge(D{{"a", 1}}, D{{"a", 1}, {"b", 2}});
    ASSERT_TRUE(merged);
    EXPECT_EQ(*merged, (D{{"a", 1}, {"b", 2}}));
    Log::Capture cap;
    // Two values for one key make the whole merge fail: the result is empty, not a partly merged
    // map.
    EXPECT_FALSE(CollectionExtention::Merge(D{{"a", 1}}, D{{"a", 3}}).has_value());
    EXPECT_TRUE(cap.Contains("same key"));
    EXPECT_EQ(*CollectionExtention::Merge(D{{"z", 0}}), (D{{"z", 0}}));

    D dict{{"a", 1}, {"b", 2}};
    // The flag decides who wins on a key already there: false keeps a at 1 and only adds c, true
    // below overwrites a with 9.
    CollectionExtention::AddRange(dict, D{{"a", 9}, {"c", 3}}, false);
    EXPECT_EQ(dict, (D{{"a", 1}, {"b", 2}, {"c", 3}}));
    CollectionExtention::AddRange(dict, D{{"a", 9}}, true);
    EXPECT_EQ(dict["a"], 9);

    // By now the map is a 9, b 2, c 3, so all three match and the flag alone decides: true gives
    // the first match, false the last.
    auto big = [](const auto& kv) { return kv.second >= 2; };
    EXPECT_EQ(CollectionExtention::Find(dict, big, true).first, "a");
    EXPECT_EQ(CollectionExtention::Find(dict, big, false).first, "c");
    // No match gives a default key and value, which looks the same as a real entry of "" and 0.
    auto none = CollectionExtention::Find(D{}, big, true);
    EXPECT_EQ(none.first, "");
    EXPECT_EQ(none.second, 0);
    EXPECT_EQ(CollectionExtention::FindAll(dict, big).size(), 3u);
}

// The float nearest 2.675 is slightly below it, so plain rounding would give 2.67. Taken to seven
// digits it is an exact half again and goes to the even neighbour: 2.675 gives 2.68, 2.665 gives
// 2.66, 0.05 gives 0.
TEST(ExtensionsMath, ConvertTwoDecimalRoundsHalvesToEvenOnSevenDigits) {
    struct Case {
        float in;
        int places;
        float out;
    };
    for (Case c : {Case{2.675f, 2, 2.68f}, Case{2.665f, 2, 2.66f}, Case{0.15f, 1, 0.2f}, Case{0.05f, 1, 0.0f},
                   Case{0.25f, 1, 0.2f}, Case{2.5f, 0, 2.0f}, Case{3.5f, 0, 4.0f}, Case{-2.675f, 2, -2.68f},
                   Case{1234567.0f, 2, 1234567.0f}, Case{123.4567f, 28, 123.4567f}}) {
        EXPECT_EQ(MathExtension::ConvertTwoDecimal(c.in, c.places), c.out) << c.in << " @" << c.places;
    }
    // The double 2.675 lies just under the half as well, and still gives 2.68; the number of
    // places defaults to two.
    EXPECT_EQ(MathExtension::ConvertTwoDecimal(2.675), 2.68f);
    EXPECT_EQ(MathExtension::ConvertTwoDecimal(1.005), 1.0f);  // 1.00499999999999989...
}

TEST(ExtensionsMath, GetIndexByWeight) {
    Engine engine;
    Random::InitState(11);
    int hits[4] = {};
    for (int i = 0; i < 4000; ++i) {
        // Weights 5 and 5 sit at indexes 1 and 3, so a zero weight is tried at the front and in
        // the middle.
        int k = MathExtension::GetIndexByWeight({0, 5, 0, 5});
        ASSERT_TRUE(k == 1 || k == 3);
        ++hits[k];
    }
    EXPECT_NEAR(hits[1], 2000, 200);
    // Three equal weights would normally share the draws; a second argument of 3, the size of the
    // first weight, makes all 200 land on index 0.
    for (int i = 0; i < 200; ++i) EXPECT_EQ(MathExtension::GetIndexByWeight({3, 3, 3}, 3), 0);
    Log::Capture cap;
    // Without any weight the result is -1, so a caller must check it before using it as an index.
    EXPECT_EQ(MathExtension::GetIndexByWeight({}), -1);
    EXPECT_EQ(MathExtension::GetIndexByWeight({0, 0}), -1);
    EXPECT_EQ(cap.Count("权值范围计算错误！"), 2u);
}

// Units step by 1024 and the unit is chosen before rounding: 1048575 is one byte short of a
// megabyte, so it stays in KB and prints as 1024.00. Negative counts stay in bytes.
TEST(ExtensionsMath, CoverByteToUnit) {
    struct Case {
        std::int64_t bytes;
        const char* text;
    };
    for (Case c : {Case{1023, "1023 Bytes"}, Case{-5, "-5 Bytes"}, Case{1024, "1.00 KB"}, Case{1536, "1.50 KB"},
                   Case{1048575, "1024.00 KB"}, Case{1 << 20, "1.00 MB"}, Case{std::int64_t{1} << 40, "1.00 TB"},
                   Case{std::int64_t{3} << 60, "3.00 EB"}}) {
        EXPECT_EQ(MathExtension::CoverByteToUnit(c.bytes), c.text);
    }
}

// The factor is taken as a whole number of ten-thousandths: 12345 * 15000 / 10000 is 18517.5, cut
// towards zero to 18517, and to -18517 for the negative number.
TEST(ExtensionsMath, BigIntegerFactorsKeepFourPlaces) {
    using game::BigIntExtension;
    using game::BigInteger;
    EXPECT_EQ(BigIntExtension::Multiply(BigInteger(12345), 1.5f), 18517);
    EXPECT_EQ(BigIntExtension::Multiply(BigInteger(-12345), 1.5f), -18517);
    // 0.00001 has nothing left after four places, so the product is 0.
    EXPECT_EQ(BigIntExtension::Multiply(BigInteger(12345), 0.00001), 0);
    // 100 * 10000 / 3000 is 333.3, cut to 333.
    EXPECT_EQ(BigIntExtension::Divid(BigInteger(100), 0.3f), 333);
    // Thirty digits fit no built-in integer, so an exact double shows that the number itself never
    // passes through floating point.
    BigInteger huge("123456789012345678901234567890");
    EXPECT_EQ(BigIntExtension::Multiply(huge, 2.0), huge * 2);
    // Mend: a factor below 0.0001 would divide by zero; it is logged and gives 0.
    Log::Capture cap;
    EXPECT_EQ(BigIntExtension::Divid(BigInteger(100), 0.00001f), 0);
    EXPECT_EQ(BigIntExtension::Divid(BigInteger(100), 0.0), 0);
    EXPECT_EQ(cap.Count("below 0.0001"), 2u);
}

TEST(ExtensionsDate, TimeDurationIsCappedWholeSeconds) {
    using namespace std::chrono;
    // The gap is 90.9 s: a cap of 60 gives 60, and a cap of 100 gives 90 with the fraction
    // dropped, whichever time comes first.
    sys_time<milliseconds> a{milliseconds(1'000'000)};
    auto b = a + milliseconds(90'900);
    EXPECT_EQ(game::DateTimeExtension::TimeDuration(a, b, 60), 60);
    EXPECT_EQ(game::DateTimeExtension::TimeDuration(b, a, 100), 90);
    // A hundred years are 3,153,600,000 s, more than a 32-bit int holds, so the cap has to be
    // applied before the value is narrowed.
    EXPECT_EQ(game::DateTimeExtension::TimeDuration(a, a + hours(24 * 365 * 100), 100000), 100000);
}

}  // namespace
