// Colliders and ray casts: nearest hit, masks, skipped colliders, ties, rotation and scale,
// screen rays and the frustum test.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/render/camera_component.h"
#include "engine/render/screen.h"
#include "support/physics_boxes.h"

using namespace engine;

namespace {

// Each test places colliders in a fresh scene, casts rays through the static Physics calls, and
// checks which collider was hit and how far away. GoogleTest builds a new fixture, and so a new
// Engine, for every test, and no test removes its objects by hand. Most rays fall straight down
// from y = 10, so an expected distance is 10 minus the height of the surface that is met.
class PhysicsTest : public ::testing::Test {
protected:
    Engine engine;
    BoxCollider* Box(const char* name, glm::vec3 pos, glm::vec3 size, int layer = 0) {
        return physics_test::PlaceBox(name, pos, size, layer);
    }
};

const Ray kDown(glm::vec3(0, 10, 0), glm::vec3(0, -1, 0));

TEST_F(PhysicsTest, NearestHitWinsAndMaxDistanceCuts) {
    Box("low", {0, 0, 0}, {2, 2, 2});
    // Its top face is at 4 + 1 = 5, so the ray travels 5; a limit of 4.9 stops just short of it,
    // and of the lower box too.
    BoxCollider* high = Box("high", {0, 4, 0}, {2, 2, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kDown, hit));
    EXPECT_EQ(hit.collider, high);
    EXPECT_NEAR(hit.distance, 5.f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 5.f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast(kDown, hit, 4.9f));
}

TEST_F(PhysicsTest, SkipsMaskedDisabledInactiveAndColliderHoldingTheOrigin) {
    BoxCollider* top = Box("top", {0, 4, 0}, {2, 2, 2}, 7);
    BoxCollider* mid = Box("mid", {0, 2, 0}, {2, 2, 2});
    BoxCollider* low = Box("low", {0, -2, 0}, {2, 2, 2});
    // It spans y 8 to 12 on layer 0, which both masks below include, so it would be the nearest
    // hit if it were not skipped.
    Box("around", {0, 10, 0}, {4, 4, 4});  // holds the origin
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kDown, hit, 1e9f, 1u << 0));
    EXPECT_EQ(hit.collider, mid);  // top is on layer 7, outside the mask
    // 129 is 1 + 128, bits 0 and 7, so layers 0 and 7 both count.
    ASSERT_TRUE(Physics::Raycast(kDown, hit, 1e9f, 129u));
    EXPECT_EQ(hit.collider, top);
    top->SetEnabled(false);
    mid->gameObject()->SetActive(false);
    ASSERT_TRUE(Physics::Raycast(kDown, hit, 1e9f, 129u));
    EXPECT_EQ(hit.collider, low);
}

TEST_F(PhysicsTest, EqualDistancesGoToTheLowerInstanceId) {
    BoxCollider* first = Box("first", {0, 0, 0}, {2, 2, 2});
    // Same place and size, so both top faces are 9 from the origin and only the id can decide.
    Box("second", {0, 0, 0}, {2, 2, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kDown, hit));
    EXPECT_EQ(hit.collider, first);
}

TEST_F(PhysicsTest, RotationAndScaleShapeTheBoxAndSphere) {
    // A 4 x 1 x 1 bar turned 90 degrees about y reaches along z, not x.
    BoxCollider* bar = Box("bar", {0, 0, 0}, {4, 1, 1});
    bar->transform()->SetEulerAngles({0, 90, 0});
    RaycastHit hit;
    // Unturned, the bar would reach x = 2 and be hit here; turned, it reaches only 0.5 along x.
    EXPECT_FALSE(Physics::Raycast(Ray({1.5f, 10, 0}, {0, -1, 0}), hit));
    EXPECT_TRUE(Physics::Raycast(Ray({0, 10, 1.5f}, {0, -1, 0}), hit));
    EXPECT_NEAR(bar->bounds().extents.z, 2.f, 1e-4f);
    GameObject* go = GameObject::Create("ball");
    go->transform()->SetPosition({10, 0, 0});
    go->transform()->SetLocalScale({1, 3, 1});
    auto* s = go->AddComponent<SphereCollider>();
    s->radius = 1.f;
    ASSERT_TRUE(Physics::Raycast(Ray({10, 10, 0}, {0, -1, 0}), hit));
    // The largest scale is 3, so the radius is 3, the top is at y = 3 and the distance is 10 - 3 =
    // 7.
    EXPECT_NEAR(hit.distance, 7.f, 1e-4f);  // radius scaled by the largest axis
}

TEST_F(PhysicsTest, ScreenRayFromTheCentreHitsWhatTheCameraLooksAt) {
    Screen::SetSizeOverride(glm::ivec2(720, 1280));
    GameObject* camGo = GameObject::Create("cam");
    camGo->transform()->SetPosition({-29.7f, 42.f, 29.7f});
    camGo->transform()->SetEulerAngles({45, 135, 0});
    auto* cam = camGo->AddComponent<Camera>();
    cam->settings.orthographicSize = 14.f;
    BoxCollider* target = Box("target", {0, 0, 0}, {2, 2, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Physics::ScreenPointToRay(*cam, {360, 640}), hit, 1500.f));
    EXPECT_EQ(hit.collider, target);
    auto planes = GeometryUtility::CalculateFrustumPlanes(*cam);
    EXPECT_TRUE(GeometryUtility::TestPlanesAABB(planes, target->bounds()));
    Bounds far;
    // About 60 units above the camera's line of sight, far outside an orthographic size of 14.
    far.center = {60, 0, -60};
    far.extents = {1, 1, 1};
    EXPECT_FALSE(GeometryUtility::TestPlanesAABB(planes, far));
    Screen::SetSizeOverride(std::nullopt);
}

}  // namespace
