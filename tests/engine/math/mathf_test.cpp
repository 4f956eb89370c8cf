// Math on glm: colours, rectangles, bounds, rays and planes, Euler angles, rounding, Random.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/random.h"
#include "engine/core/type_name.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/mathf.h"
#include "engine/math/rect.h"

using namespace engine;

namespace {

TEST(MathColor, HtmlStringsInEveryLength) {
    struct Case {
        const char* text;
        bool ok;
        Color32 c;
    };
    // Short forms double each digit, so the 8 in #0F08 becomes 0x88, which is 136. Digits may be
    // in either case, and alpha is 255 when left out.
    for (Case c : {Case{"#F00", true, {255, 0, 0, 255}}, Case{"#0F08", true, {0, 255, 0, 136}},
                   Case{"#12AbEf", true, {0x12, 0xAB, 0xEF, 255}}, Case{"#12345678", true, {0x12, 0x34, 0x56, 0x78}},
                   Case{"red", true, {255, 0, 0, 255}}, Case{"#12345", false, {}}, Case{"#GG0000", false, {}},
                   Case{"", false, {}}, Case{"#", false, {}}, Case{"notacolour", false, {}}}) {
        // White is the expected result of no valid case, so it shows both that a good string was
        // written and that a bad one left the output alone.
        Color out = Color::white();
        EXPECT_EQ(ColorUtility::TryParseHtmlString(c.text, out), c.ok) << c.text;
        if (c.ok) EXPECT_EQ(Color32(out), c.c) << c.text;
        else EXPECT_EQ(out, Color::white()) << c.text;
    }
    // Channels round to the nearest byte: 0.5 gives 127.5 and then 0x80, 0.25 gives 63.75 and then
    // 0x40.
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(1, 0.5f, 0, 0.25f)), "FF800040");
    // Channels outside 0 to 1 are clamped before conversion, so they can't wrap round.
    EXPECT_EQ(Color32(Color(2.0f, -1.0f, 0.5f, 1.0f)), Color32(255, 0, 128, 255));
}

TEST(MathShapes, RectBoundsRayPlane) {
    Rect r(0, 0, 10, 5);
    EXPECT_TRUE(r.Contains({0, 0}));
    EXPECT_FALSE(r.Contains({10, 5}));  // max edges excluded
    EXPECT_TRUE(r.Overlaps(Rect(9, 4, 5, 5)));
    // Sharing only the edge x = 10 is no overlap.
    EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5)));

    // The arguments are centre and full size, so the box runs from -1 to 1, and its corner counts
    // as inside.
    Bounds b({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(b.Contains({1, 1, 1}));
    b.Encapsulate(glm::vec3(3, 0, 0));
    EXPECT_EQ(b.max().x, 3.0f);
    // The result is a distance, not a multiple of the direction given: from x = -5 to the face at
    // -1 is 4, though the direction has length 2.
    auto hit = b.IntersectRay(Ray({-5, 0, 0}, {2, 0, 0}));
    ASSERT_TRUE(hit);
    EXPECT_FLOAT_EQ(*hit, 4.0f);
    EXPECT_FALSE(b.IntersectRay(Ray({-5, 5, 0}, {1, 0, 0})));

    Plane ground({0, 1, 0}, glm::vec3(0, 0, 0));
    auto d = ground.Raycast(Ray({0, 10, 0}, {0, -1, 0}));
    ASSERT_TRUE(d);
    EXPECT_FLOAT_EQ(*d, 10.0f);
    // A plane behind the ray gives no hit, and neither does one parallel to it.
    EXPECT_FALSE(ground.Raycast(Ray({0, 10, 0}, {0, 1, 0})));
    EXPECT_FALSE(ground.Raycast(Ray({0, 10, 0}, {1, 0, 0})));
}

TEST(MathAngles, EulerRoundTripsInZxyOrder) {
    // Yaw 90 turns forward (+z) into +x; pitch 90 turns forward into -y.
    glm::vec3 f = math::Euler(0, 90, 0) * glm::vec3(0, 0, 1);
    EXPECT_NEAR(f.x, 1.0f, 1e-6f);
    glm::vec3 g = math::Euler(90, 0, 0) * glm::vec3(0, 0, 1);
    EXPECT_NEAR(g.y, -1.0f, 1e-6f);
    for (glm::vec3 e : {glm::vec3(45, 135, 0), glm::vec3(10, 20, 30), glm::vec3(300, 5, 270)}) {
        glm::vec3 back = math::ToEuler(math::Euler(e));
        // Compares rotations, not angles, since different Euler triples can describe the same
        // turn.
        glm::quat a = math::Euler(e), b = math::Euler(back);
        EXPECT_LT(math::Angle(a, b), 1e-2f) << e.x << "," << e.y << "," << e.z;
    }
    glm::quat look = math::LookRotation({1, 0, 0});
    glm::vec3 fw = look * glm::vec3(0, 0, 1);
    EXPECT_NEAR(fw.x, 1.0f, 1e-5f);
}

TEST(MathRounding, HalvesGoToEven) {
    EXPECT_EQ(math::RoundToInt(2.5f), 2);
    EXPECT_EQ(math::RoundToInt(3.5f), 4);
    EXPECT_EQ(math::RoundToInt(-2.5f), -2);
    // Repeat wraps negatives up into the range, so -1 becomes 2. PingPong climbs to 3 and turns
    // back, so 4 also gives 2.
    EXPECT_FLOAT_EQ(math::Repeat(-1.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(math::PingPong(4.0f, 3.0f), 2.0f);
}

TEST(MathRandom, SeededSequencesRepeatAndRangesHoldTheirBounds) {
    Random::InitState(42);
    std::uint32_t first = Random::NextUInt();
    Random::InitState(42);
    EXPECT_EQ(Random::NextUInt(), first);
    // Collects the distinct integers drawn: the upper bound is excluded, so exactly 3, 4, 5 and 6
    // must appear.
    std::set<int> ints;
    for (int i = 0; i < 20000; ++i) {
        int v = Random::Range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        ints.insert(v);
        float f = Random::Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_EQ(ints.size(), 4u);
    // An empty or reversed integer range returns its first argument.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 1), 5);
    // Both float bounds are reachable: the extreme raw draws land on them exactly.
    Random::SetState({{0, 0, 0, 0x7FFFF0u}});  // next raw draw has its low 23 bits set
    EXPECT_EQ(Random::Range(0.1f, 0.3f), 0.3f);
    Random::SetState({{0, 0, 0, 0}});
    EXPECT_EQ(Random::Range(0.1f, 0.3f), 0.1f);
}

namespace inner {
struct UIMgr {};
template <class T>
struct Box {};
}  // namespace inner

TEST(MathTypeName, ReadableNamesWithoutNamespaces) {
    EXPECT_EQ(TypeName<inner::UIMgr>(), "UIMgr");
    EXPECT_EQ(TypeName<int>(), "int");
    // Checks only the start, leaving open how the argument inside the brackets is spelled.
    EXPECT_EQ(TypeName<inner::Box<inner::UIMgr>>().substr(0, 4), "Box<");
}

}  // namespace
