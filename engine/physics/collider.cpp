/*
 * Keeps the list of living colliders, works out their world shapes and answers ray and frustum
 * queries. Construction and destruction maintain the list in creation order, while enabling and
 * disabling move an activation serial and inform the trigger pass. Box shapes come from a cache
 * that is checked against the transform's version, the centre and the size before each use;
 * spheres are computed on demand. A raycast walks the whole list, rejects by world bounds and only
 * then asks the exact shape.
 */
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera_component.h"
#include "engine/render/screen.h"

namespace engine {

namespace {
std::vector<Collider*>& Registry() {
    static std::vector<Collider*> all;
    return all;
}
}  // namespace

Collider::Collider() { Track(); }
// A copy takes the trigger settings but is tracked as a new collider, with its own place in
// creation order and an activation serial starting at 0.
Collider::Collider(const Collider& o) : Behaviour(o), isTrigger(o.isTrigger), triggerMask(o.triggerMask) { Track(); }
Collider::~Collider() {
    auto& all = Registry();
    // std::remove keeps the others in order, so the list stays sorted by creation.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    // The trigger pass holds raw pointers in its roster and pairs; they must go before the memory
    // does.
    physics_detail::Forget(this);
}
void Collider::OnEnable() {
    // Pairs store this serial. Disabled and enabled again between two passes, a collider goes from
    // 1 to 3, so its old pair no longer matches and enters afresh.
    ++activationSerial_;
    physics_detail::EnsureHooked();
    physics_detail::Enlist(this);
}
void Collider::OnDisable() {
    ++activationSerial_;
    // This takes the collider off the quiet list only; a roster entry stays until the next pass
    // finds it unusable.
    physics_detail::Deactivated(this);
}
void Collider::Track() {
    static std::uint64_t made = 0;
    // Enlist binary-searches the roster by this number, so it must keep rising and never change
    // afterwards.
    madeSerial_ = ++made;
    Registry().push_back(this);
}
const std::vector<Collider*>& Collider::All() { return Registry(); }

void BoxCollider::Refresh() const {
    const Transform* t = transform();
    const std::uint64_t v = t ? t->version() : 0;
    // The centre and size are public and written without notice, so they are compared by value.
    // The cached version starts with all bits set, which makes the first call compute even without
    // a transform (version 0).
    if (v == cachedVersion_ && center == cachedCenter_ && size == cachedSize_) return;
    cachedVersion_ = v;
    cachedCenter_ = center;
    cachedSize_ = size;
    inverseValid_ = false;
    const glm::vec3 h = size * 0.5f;
    glm::vec3 cols[3];
    glm::vec3 origin;
    // Without a parent, local values are world values, so no matrix is needed.
    if (t && !t->parent()) {
        // A root object (monsters, bullets): rotation and scale straight from its own values.
        const glm::quat q = t->localRotation();
        const glm::vec3 s = t->localScale();
        cols[0] = q * glm::vec3(s.x, 0.f, 0.f);
        cols[1] = q * glm::vec3(0.f, s.y, 0.f);
        cols[2] = q * glm::vec3(0.f, 0.f, s.z);
        origin = t->localPosition();
    } else {
        const glm::mat4 m = t ? t->localToWorldMatrix() : glm::mat4(1.f);
        for (int axis = 0; axis < 3; ++axis) cols[axis] = glm::vec3(m[axis]);
        origin = glm::vec3(m[3]);
    }
    glm::vec3 ext(0.f);
    // Summing absolute half-axes gives the tightest enclosing box, whatever the signs. A cube of
    // size 2 turned 45 degrees about y has x parts 0.707 and 0.707, so its x extent is 1.414.
    for (int axis = 0; axis < 3; ++axis) ext += glm::abs(cols[axis] * h[axis]);
    cachedBounds_.center = origin + cols[0] * center.x + cols[1] * center.y + cols[2] * center.z;
    cachedBounds_.extents = ext;
    cachedBox_.center = cachedBounds_.center;
    for (int axis = 0; axis < 3; ++axis) cachedBox_.axis[axis] = cols[axis] * h[axis];
}

BoxCollider::OrientedBox BoxCollider::worldBox() const {
    Refresh();
    return cachedBox_;
}

Bounds BoxCollider::bounds() const {
    Refresh();
    return cachedBounds_;
}

std::optional<float> BoxCollider::RaycastShape(const Ray& ray) const {
    // Must come before the inverse is looked at, since it marks the inverse stale after a change.
    Refresh();
    if (!inverseValid_) {
        const Transform* t = transform();
        cachedInverse_ = t ? t->worldToLocalMatrix() : glm::mat4(1.f);
        inverseValid_ = true;
    }
    const glm::mat4& inv = cachedInverse_;
    // Slab test in the box's own space; distances stay world distances because the local
    // direction is not renormalised (t along it maps back to the same world point).
    const glm::vec3 o = glm::vec3(inv * glm::vec4(ray.origin, 1.f)) - center;
    const glm::vec3 d = glm::vec3(inv * glm::vec4(ray.direction, 0.f));
    // With a negative size left as it is, no point would pass the inside test below.
    const glm::vec3 h = glm::abs(size) * 0.5f;
    if (std::abs(o.x) <= h.x && std::abs(o.y) <= h.y && std::abs(o.z) <= h.z) return std::nullopt;
    // Starting tmin at 0 drops boxes behind the origin. With h 1 and o -5 on one axis, d 1 gives 4
    // to 6 and a hit at 4; d -1 gives -6 to -4, so tmax falls below tmin.
    float tmin = 0.f, tmax = 1e30f;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces, the ray is between them for its whole length or not at
        // all; dividing by d would give infinities or NaN.
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < -h[i] || o[i] > h[i]) return std::nullopt;
            continue;
        }
        float t1 = (-h[i] - o[i]) / d[i];
        float t2 = (h[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return std::nullopt;
    }
    return tmin;
}

float SphereCollider::worldRadius() const {
    const Transform* t = transform();
    const glm::vec3 s = t ? glm::abs(t->lossyScale()) : glm::vec3(1.f);
    return radius * std::max({s.x, s.y, s.z});
}

glm::vec3 SphereCollider::worldCenter() const {
    const Transform* t = transform();
    return t ? t->TransformPoint(center) : center;
}

Bounds SphereCollider::bounds() const {
    Bounds b;
    b.center = worldCenter();
    b.extents = glm::vec3(worldRadius());
    return b;
}

std::optional<float> SphereCollider::RaycastShape(const Ray& ray) const {
    const glm::vec3 c = worldCenter();
    const float r = worldRadius();
    const glm::vec3 oc = ray.origin - c;
    // Solves t*t + 2*b*t + cc = 0, which holds only for a ray direction of unit length. From 5
    // units away, aimed at the centre of a sphere of radius 1: cc is 24, b is -5, disc is 1 and
    // the hit is at 4.
    const float cc = glm::dot(oc, oc) - r * r;
    if (cc <= 0.f) return std::nullopt;  // origin inside
    const float b = glm::dot(oc, ray.direction);
    if (b > 0.f) return std::nullopt;  // pointing away
    const float disc = b * b - cc;
    if (disc < 0.f) return std::nullopt;
    return -b - std::sqrt(disc);
}

// Trigger colliders are hit like solid ones, as isTrigger is not looked at. On a miss `hit` is
// left untouched.
bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask) {
    Collider* best = nullptr;
    float bestDist = 0.f;
    for (Collider* c : Collider::All()) {
        GameObject* go = c->gameObject();
        if (!go || !c->enabled() || !go->activeInHierarchy()) continue;
        if (!(layerMask & (1u << go->layer()))) continue;
        // Cheap reject on the world box before the exact shape.
        const Bounds b = c->bounds();
        const auto boxDist = b.IntersectRay(ray);
        if (!boxDist || *boxDist > maxDistance) continue;
        // The box encloses the shape, so a box farther than the best hit cannot hold a nearer one.
        // An equal distance still goes on, because the instance id may decide it.
        if (best && *boxDist > bestDist) continue;
        const auto d = c->RaycastShape(ray);
        if (!d || *d > maxDistance) continue;
        if (!best || *d < bestDist || (*d == bestDist && c->GetInstanceID() < best->GetInstanceID())) {
            best = c;
            bestDist = *d;
        }
    }
    if (!best) return false;
    hit.collider = best;
    hit.transform = best->transform();
    hit.distance = bestDist;
    hit.point = ray.GetPoint(bestDist);
    return true;
}

Ray Physics::ScreenPointToRay(const Camera& cam, glm::vec2 screenPoint) {
    const render::Ray r = cam.View().ScreenPointToRay(screenPoint, Screen::size());
    return Ray(r.origin, r.direction);
}

namespace {
template <class C>
bool ReadIsTrigger(C& c, const nlohmann::json& j) {
    bool on = false;
    // Read into a local first, so a failed read leaves the setting alone and a good one goes
    // through TriggerSetting's assignment, which counts the write for the trigger pass.
    if (!json_value::Read(j, on)) return false;
    c.isTrigger = on;
    return true;
}
template <class C>
bool ReadTriggerMask(C& c, const nlohmann::json& j) {
    std::uint32_t mask = 0;
    // Takes a whole number as the bits themselves (-1 means all layers) or an array of layer
    // numbers and names: [0, 3] gives 9. One bad entry fails the whole array.
    if (!physics_detail::ReadMask(j, mask)) return false;
    c.triggerMask = mask;
    return true;
}
}  // namespace

void Physics::RegisterComponents() {
    ComponentRegistry::Register<BoxCollider>("BoxCollider")
        .Field("center", &BoxCollider::center)
        .Field("size", &BoxCollider::size)
        .Field("isTrigger", std::function<bool(BoxCollider&, const nlohmann::json&)>(ReadIsTrigger<BoxCollider>))
        .Field("triggerMask", std::function<bool(BoxCollider&, const nlohmann::json&)>(ReadTriggerMask<BoxCollider>));
    ComponentRegistry::Register<SphereCollider>("SphereCollider")
        .Field("center", &SphereCollider::center)
        .Field("radius", &SphereCollider::radius)
        .Field("isTrigger", std::function<bool(SphereCollider&, const nlohmann::json&)>(ReadIsTrigger<SphereCollider>))
        .Field("triggerMask", std::function<bool(SphereCollider&, const nlohmann::json&)>(ReadTriggerMask<SphereCollider>));
}

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Camera& cam) {
    return CalculateFrustumPlanes(cam, Screen::size());
}

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Camera& cam, glm::ivec2 screen) {
    const render::CameraView v = cam.View();
    // A screen of no height would divide by zero, so it counts as square.
    const float aspect = screen.y > 0 ? static_cast<float>(screen.x) / static_cast<float>(screen.y) : 1.f;
    // Rows of the clip matrix (Gribb-Hartmann); planes come out with inward normals.
    const glm::mat4 m = v.ProjectionMatrix(aspect) * v.ViewMatrix();
    // glm indexes by column first, so a row is gathered across the four columns.
    auto row = [&m](int r) { return glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    const glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    const glm::vec4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    std::array<Plane, 6> out;
    for (int i = 0; i < 6; ++i) {
        const glm::vec3 n(raw[i]);
        const float len = glm::length(n);
        // Dividing by the normal's length turns the plane's values into world distances. A row
        // with no direction gets a huge offset instead, so that plane does not cull.
        out[i] = len > 0.f ? Plane(n / len, raw[i].w / len) : Plane(glm::vec3(0, 1, 0), 1e30f);
    }
    return out;
}

// False means surely outside; true may still be a box just beyond a corner of the view, since each
// plane is tested alone. For a plane through the origin facing +x, a box at x -3 with extent 1
// reaches -2 and is rejected; with extent 4 it reaches 1 and passes.
bool GeometryUtility::TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& b) {
    for (const Plane& p : planes) {
        // The box corner farthest along the normal decides.
        const glm::vec3 far = b.center + glm::vec3(p.normal.x >= 0 ? b.extents.x : -b.extents.x,
                                                   p.normal.y >= 0 ? b.extents.y : -b.extents.y,
                                                   p.normal.z >= 0 ? b.extents.z : -b.extents.z);
        if (p.GetDistanceToPoint(far) < 0.f) return false;
    }
    return true;
}

}  // namespace engine
