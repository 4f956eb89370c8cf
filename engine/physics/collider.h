// Colliders: world-space box and sphere shapes with layers, and the ray and frustum queries.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/math/bounds.h"

namespace engine {

class Camera;
class Collider;
class GameObject;

namespace physics_detail {
// A collider that may be usable from now on joins the trigger pass's roster.
void Enlist(Collider* c);
// A collider that is no longer usable (OnDisable) or is being freed.
void Deactivated(const Collider* c);
// The last trigger pass in which the collider read as in the pass before it.
std::uint64_t& UnmovedPass(const Collider* c);
// Moves on at every write of any collider's trigger settings and of any object's layer.
inline std::uint64_t settingsWrites = 0;

// A trigger setting: reads as its value; every write moves `settingsWrites` (as a layer write does),
// so the trigger pass looks at the settings of the colliders it leaves unread only after one.
template <class T>
class TriggerSetting {
public:
    constexpr TriggerSetting(T v) : v_(v) {}
    constexpr operator T() const { return v_; }
    TriggerSetting& operator=(T v) {
        v_ = v;
        ++settingsWrites;
        return *this;
    }
    TriggerSetting& operator|=(T v) { return *this = static_cast<T>(v_ | v); }
    TriggerSetting& operator&=(T v) { return *this = static_cast<T>(v_ & v); }
    TriggerSetting& operator^=(T v) { return *this = static_cast<T>(v_ ^ v); }

private:
    T v_;
};
}  // namespace physics_detail

class Collider : public Behaviour {
public:
    Collider();
    ~Collider() override;
    Collider(const Collider& o);
    Collider& operator=(const Collider&) = delete;

    physics_detail::TriggerSetting<bool> isTrigger = false;
    // The layers a trigger reports (OnTriggerEnter / OnTriggerExit on its object's behaviours).
    physics_detail::TriggerSetting<std::uint32_t> triggerMask = 0xffffffffu;

    enum class ShapeKind : std::uint8_t { Other, Box, Sphere };
    // What the overlap tests read the shape as (no cast on the per-frame path).
    virtual ShapeKind shapeKind() const { return ShapeKind::Other; }

    // World-space axis-aligned box around the shape (rotation and scale applied).
    virtual Bounds bounds() const = 0;
    // Distance along the ray to where it enters the shape; nothing on a miss or when the
    // origin lies inside the shape (a ray never hits what holds it).
    virtual std::optional<float> RaycastShape(const Ray& ray) const = 0;

    // Every collider alive, in creation order (queries filter enabled and active ones).
    static const std::vector<Collider*>& All();

    void OnEnable() override;
    void OnDisable() override;
    // Bumped whenever the collider is enabled or disabled: a trigger pair remembers it, so a
    // collider that went away (pooled, deactivated, destroyed) ends its pairs without a call
    // and enters afresh when it comes back.
    std::uint32_t activationSerial() const { return activationSerial_; }

private:
    friend void physics_detail::Enlist(Collider* c);
    friend std::uint64_t& physics_detail::UnmovedPass(const Collider* c);
    void Track();
    std::uint32_t activationSerial_ = 0;
    mutable std::uint64_t unmovedPass_ = 0;
    // Rises with every collider made: the order of `All()`, which the trigger pass keeps.
    std::uint64_t madeSerial_ = 0;
};

class BoxCollider : public Collider {
public:
    glm::vec3 center{0.f};
    glm::vec3 size{1.f};

    // The box in world space: its centre and three half-extent vectors (rotation and scale applied).
    struct OrientedBox {
        glm::vec3 center{0.f};
        glm::vec3 axis[3]{};
    };
    OrientedBox worldBox() const;
    ShapeKind shapeKind() const override { return ShapeKind::Box; }
    Bounds bounds() const override;
    std::optional<float> RaycastShape(const Ray& ray) const override;

private:
    // World box and inverse matrix, kept until the transform or the shape changes.
    void Refresh() const;
    mutable std::uint64_t cachedVersion_ = ~std::uint64_t{0};
    mutable glm::vec3 cachedCenter_{0.f}, cachedSize_{0.f};
    mutable Bounds cachedBounds_;
    mutable OrientedBox cachedBox_;
    // The inverse is made only when a ray needs it.
    mutable glm::mat4 cachedInverse_{1.f};
    mutable bool inverseValid_ = false;
};

class SphereCollider : public Collider {
public:
    glm::vec3 center{0.f};
    float radius = 0.5f;

    // The radius scales with the largest absolute axis of the object's scale.
    float worldRadius() const;
    glm::vec3 worldCenter() const;
    ShapeKind shapeKind() const override { return ShapeKind::Sphere; }
    Bounds bounds() const override;
    std::optional<float> RaycastShape(const Ray& ray) const override;
};

struct RaycastHit {
    Collider* collider = nullptr;
    Transform* transform = nullptr;
    glm::vec3 point{0.f};
    float distance = 0.f;
};

struct Physics {
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;
    // Nearest hit within maxDistance on the layers of `layerMask`; colliders that are disabled,
    // on inactive objects or hold the ray's origin are skipped; equal distances go to the lower
    // instance id.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = 1e30f,
                        std::uint32_t layerMask = kAllLayers);
    // A ray from the camera through a screen pixel (x, y up, origin bottom-left).
    static Ray ScreenPointToRay(const Camera& cam, glm::vec2 screenPoint);
    // Every enabled collider on an active object within `radius` of `center` (shape against
    // sphere) on the layers of `layerMask`, in instance-id order. The vector form clears and
    // fills `results` (its capacity is kept, so steady use allocates nothing); the span form
    // writes at most results.size() and returns how many it wrote.
    static int OverlapSphere(glm::vec3 center, float radius, std::vector<Collider*>& results,
                             std::uint32_t layerMask = kAllLayers, bool includeTriggers = true);
    static int OverlapSphere(glm::vec3 center, float radius, std::span<Collider*> results,
                             std::uint32_t layerMask = kAllLayers, bool includeTriggers = true);
    // True when the two colliders' shapes overlap (touching counts).
    static bool Overlaps(const Collider& a, const Collider& b);

    // Trigger pairs: once per frame, after every Update, each enabled trigger collider on an
    // active object (triggers in instance-id order) finds the colliders of other objects on
    // its `triggerMask` that overlap it (a uniform x/z grid narrows the candidates, and a pair of
    // two colliders that read as in the last pass keeps its answer untested); pairs
    // that ended get OnTriggerExit, new ones OnTriggerEnter (all exits first, then all
    // enters, each in (trigger id, other id) order), sent to every behaviour of the trigger's
    // object (disabled ones too, so one can switch itself on when something arrives). The
    // step is hooked into the current engine when the first collider is enabled.
    static void ResolveTriggers();
    // Grid cell edge in world units (default 4); larger cells are used when the colliders
    // spread too far for the grid's cell budget (four cells a collider, 64 to 16,384 cells).
    static void SetBroadPhaseCellSize(float size);
    // Of the last pass that ran: `candidates` are the pairs it tested (a side moved and their
    // world boxes meet), `pairs` all that overlap, kept ones too.
    struct TriggerStats {
        int colliders = 0, triggers = 0, candidates = 0, pairs = 0;
    };
    static TriggerStats LastTriggerStats();

    // The scene registers colliders made from JSON ("BoxCollider", "SphereCollider").
    static void RegisterComponents();
};

// The six planes of a camera's view volume (left, right, bottom, top, near, far), normals inward.
struct GeometryUtility {
    static std::array<Plane, 6> CalculateFrustumPlanes(const Camera& cam);
    static std::array<Plane, 6> CalculateFrustumPlanes(const Camera& cam, glm::ivec2 screen);
    // True when the box is at least partly inside all six planes.
    static bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& b);
};

}  // namespace engine
