// Overlap tests, sphere queries and the once-a-frame trigger pass over a uniform x/z grid.
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstring>
#include <memory>

#include <glm/geometric.hpp>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/tags.h"
#include "engine/physics/collider.h"

namespace engine {

namespace {

// One collider's world shape for the narrow phase.
struct Shape {
    bool sphere = true;
    glm::vec3 center{0.f};
    float radius = 0.f;       // sphere
    glm::vec3 axis[3]{};      // box half-extent vectors
    float invLen2[3]{};       // 1 / |axis|^2 (0 for a flat axis)
};

// Writes the collider's world shape into `s` (a sphere leaves the box fields as they were: only a
// box reads them).
void ShapeOf(const Collider& c, Shape& s) {
    const Collider::ShapeKind kind = c.shapeKind();
    if (kind == Collider::ShapeKind::Sphere) {
        const auto& sp = static_cast<const SphereCollider&>(c);
        s.sphere = true;
        s.center = sp.worldCenter();
        s.radius = sp.worldRadius();
    } else if (kind == Collider::ShapeKind::Box) {
        const BoxCollider::OrientedBox b = static_cast<const BoxCollider&>(c).worldBox();
        s.sphere = false;
        s.center = b.center;
        s.radius = 0.f;
        for (int i = 0; i < 3; ++i) s.axis[i] = b.axis[i];
        for (int i = 0; i < 3; ++i) {
            const float l2 = glm::dot(s.axis[i], s.axis[i]);
            s.invLen2[i] = l2 > 0.f ? 1.f / l2 : 0.f;
        }
    } else {
        // Any other shape: its world box.
        const Bounds b = c.bounds();
        s.sphere = false;
        s.center = b.center;
        s.radius = 0.f;
        s.axis[0] = {b.extents.x, 0, 0};
        s.axis[1] = {0, b.extents.y, 0};
        s.axis[2] = {0, 0, b.extents.z};
        for (int i = 0; i < 3; ++i) s.invLen2[i] = b.extents[i] > 0.f ? 1.f / (b.extents[i] * b.extents[i]) : 0.f;
    }
}

// Closest point of a box to p (the half-extent vectors are taken as orthogonal).
glm::vec3 ClosestOnBox(const Shape& b, glm::vec3 p) {
    glm::vec3 q = b.center;
    const glm::vec3 d = p - b.center;
    for (int i = 0; i < 3; ++i) q += b.axis[i] * std::clamp(glm::dot(d, b.axis[i]) * b.invLen2[i], -1.f, 1.f);
    return q;
}

float BoxRadiusAlong(const Shape& b, glm::vec3 n) {
    return std::abs(glm::dot(b.axis[0], n)) + std::abs(glm::dot(b.axis[1], n)) + std::abs(glm::dot(b.axis[2], n));
}

bool BoxBox(const Shape& a, const Shape& b) {
    const glm::vec3 t = b.center - a.center;
    auto separated = [&](glm::vec3 n) {
        if (glm::dot(n, n) < 1e-12f) return false;
        return std::abs(glm::dot(t, n)) > BoxRadiusAlong(a, n) + BoxRadiusAlong(b, n);
    };
    for (int i = 0; i < 3; ++i)
        if (separated(a.axis[i]) || separated(b.axis[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separated(glm::cross(a.axis[i], b.axis[j]))) return false;
    return true;
}

bool ShapesOverlap(const Shape& a, const Shape& b) {
    if (a.sphere && b.sphere) {
        const glm::vec3 d = a.center - b.center;
        const float r = a.radius + b.radius;
        return glm::dot(d, d) <= r * r;
    }
    if (a.sphere != b.sphere) {
        const Shape& s = a.sphere ? a : b;
        const Shape& box = a.sphere ? b : a;
        const glm::vec3 d = ClosestOnBox(box, s.center) - s.center;
        return glm::dot(d, d) <= s.radius * s.radius;
    }
    return BoxBox(a, b);
}

bool Usable(const Collider* c) {
    const GameObject* go = c->gameObject();
    return go && c->enabled() && go->activeInHierarchy();
}

bool AabbOverlap(const Bounds& a, const Bounds& b) {
    const glm::vec3 d = glm::abs(a.center - b.center);
    const glm::vec3 e = a.extents + b.extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
}

struct Pair {
    InstanceId trigger = 0, other = 0;
    Collider* t = nullptr;
    Collider* o = nullptr;
    std::uint32_t tSerial = 0, oSerial = 0;
    bool operator<(const Pair& p) const { return trigger != p.trigger ? trigger < p.trigger : other < p.other; }
    bool SameAs(const Pair& p) const { return trigger == p.trigger && other == p.other; }
};

// What the grid holds per cell: enough to reject a candidate without touching its entry.
struct CellItem {
    int index;
    std::uint32_t layerBit;
    const GameObject* go;
    glm::vec3 min, max;
    bool moved;
};

// Everything of one usable collider that the trigger pass reads: its object, layer, trigger
// settings, activation, shape settings and its transform's version (which moves whenever the
// transform or one above it changes). Floats are kept as their bits.
struct Input {
    const Collider* c = nullptr;
    const GameObject* go = nullptr;
    std::uint64_t version = 0;
    InstanceId id = 0;
    std::uint32_t serial = 0, mask = 0;
    int layer = 0;
    bool trigger = false;
    Collider::ShapeKind kind = Collider::ShapeKind::Other;  // a collider's kind is its own for life
    std::array<std::uint32_t, 6> shape{};
};

// A collider on the trigger pass's roster: what the last pass read of it and its world shape
// as made from that (the same inputs make the same shape, so an unmoved collider's is kept).
struct Listed {
    Collider* c = nullptr;
    std::uint64_t made = 0;  // the collider's place in creation order
    Input in;
    bool inPass = false;     // usable in the last pass, `in` as it read
    bool shapeKept = false;  // `shape` and `box` made from `in`
    bool finite = false;     // `box` is finite on x and z
    bool moved = false;      // read as other than in the last pass (set while the roster is read)
    Shape shape;
    Bounds box;
};

struct State {
    std::weak_ptr<int> hooked;  // expires with the engine's hook list
    float cellSize = 4.f;
    // A pass's triggers and the colliders that read as other than in the last pass (or all of
    // them when everything pairs afresh), as places on the roster (finite ones only).
    std::vector<int> triggers;
    std::vector<int> cellStart, cellFill;
    std::vector<CellItem> cellItems;
    std::vector<std::uint32_t> stamp;
    std::uint32_t stampValue = 0;
    std::vector<Pair> pairs, next, exits, enters;
    // A pass's tested pairs (at least one side moved); `next` is them merged with the last
    // pass's pairs of two colliders that both read as before.
    std::vector<Pair> tested;
    // The pair lists start with room for a night's battle (a few hundred monsters in the towers'
    // reaches and the door's range), so they seldom grow while it runs.
    State() {
        for (auto* list : {&pairs, &next, &exits, &enters, &tested}) list->reserve(512);
    }
    std::vector<int> movedEntries;
    // Counts the passes that pair again; a collider that reads as in the last pass holds this
    // pass's number (`UnmovedPass`), as long as its world box is finite.
    std::uint64_t passNumber = 0;
    std::vector<Component*> receivers;
    std::vector<Collider*> overlapScratch;
    Physics::TriggerStats stats;
    bool resolving = false;
    // Every collider that may be usable and pair, in creation order (the order of
    // `Collider::All()`): a collider joins when it is enabled on an active object (OnEnable) or
    // comes back from `quiet`, and leaves when a pass finds it unusable or quiet or it is freed,
    // so the colliders of the pools' idle objects cost a pass nothing. Colliders enabled while the
    // pass reads the roster wait in `joining`.
    std::vector<Listed> listed;
    std::vector<Collider*> joining;
    bool readingRoster = false;
    // The layers some usable trigger listened to in the last read of the roster.
    std::uint32_t reach = 0;
    // Usable colliders no trigger can pair with: they listen to no layer, and their layer is
    // outside `reach`. They hold no pair, so their place and shape are left unread; each pass
    // reads only what could end that (their layer and trigger settings; going unusable takes
    // them off at their OnDisable), and one that could pair again goes back to the roster, read
    // afresh where it stands.
    struct Quiet {
        Collider* c = nullptr;
        const GameObject* go = nullptr;
        std::uint32_t mask = 0;
        int layer = 0;
        bool trigger = false;
    };
    std::vector<Quiet> quiet;
    std::vector<Collider*> waking;
    // The layer and trigger-setting writes counted when the quiet ones were last looked over.
    std::uint64_t quietLooked = ~std::uint64_t{0};
    // False until a pass ran, after pairs were forgotten out of turn and while a collider of
    // another shape is usable: the next pass pairs afresh whatever it reads.
    bool inputsValid = false;
};

// A listed collider's inputs read again into `in` (its object, id and kind are its own for life,
// so only what may change is read); false for a collider of another shape (its world box is not
// covered by the version).
bool Reread(const Collider* c, Input& in) {
    const Transform* t = c->transform();
    in.version = t ? t->version() : 0;
    in.serial = c->activationSerial();
    in.mask = c->triggerMask;
    in.layer = in.go->layer();
    in.trigger = c->isTrigger;
    auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    if (in.kind == Collider::ShapeKind::Box) {
        const auto& b = static_cast<const BoxCollider&>(*c);
        in.shape = {bits(b.center.x), bits(b.center.y), bits(b.center.z), bits(b.size.x), bits(b.size.y), bits(b.size.z)};
    } else if (in.kind == Collider::ShapeKind::Sphere) {
        const auto& sp = static_cast<const SphereCollider&>(*c);
        in.shape = {bits(sp.center.x), bits(sp.center.y), bits(sp.center.z), bits(sp.radius), 0u, 0u};
    } else {
        return false;
    }
    return true;
}

// One usable collider's inputs, read afresh; false for a collider of another shape.
bool ReadInput(const Collider* c, Input& in) {
    in.c = c;
    in.go = c->gameObject();
    in.id = c->GetInstanceID();
    in.kind = c->shapeKind();
    return Reread(c, in);
}

// True when a listed collider on `go` (usable) reads as `in`, its inputs as the last pass read
// them, compared in place (its object, id and kind are its own for life; the transform's version
// is read, and with it the poses owed above written, whatever else differs).
bool ReadsAsBefore(const Collider* c, const GameObject* go, const Input& in) {
    const Transform* t = go->transform();
    const std::uint64_t version = t ? t->version() : 0;
    if (version != in.version || c->activationSerial() != in.serial || c->triggerMask != in.mask ||
        go->layer() != in.layer || c->isTrigger != in.trigger)
        return false;
    auto same = [](float f, std::uint32_t bits) { return std::bit_cast<std::uint32_t>(f) == bits; };
    if (in.kind == Collider::ShapeKind::Box) {
        const auto& b = static_cast<const BoxCollider&>(*c);
        return std::memcmp(&b.center, &in.shape[0], sizeof(glm::vec3)) == 0 &&
               std::memcmp(&b.size, &in.shape[3], sizeof(glm::vec3)) == 0;
    }
    if (in.kind == Collider::ShapeKind::Sphere) {
        const auto& sp = static_cast<const SphereCollider&>(*c);
        return std::memcmp(&sp.center, &in.shape[0], sizeof(glm::vec3)) == 0 && same(sp.radius, in.shape[3]);
    }
    return false;
}

// No trigger can pair with a collider of these settings while the usable triggers listen to `reach`.
bool Inert(bool trigger, std::uint32_t mask, int layer, std::uint32_t reach) {
    return !(trigger && mask != 0) && !(reach & (1u << layer));
}

State& S() {
    static State s;
    return s;
}

bool SettingsAsBefore(const State::Quiet& q) {
    return q.go->layer() == q.layer && q.c->triggerMask == q.mask && q.c->isTrigger == q.trigger;
}

// The quiet colliders' upkeep, rare next to the roster's read (kept out of the pass's body).
// Quiet colliders whose settings changed may pair again: they go back to the roster (as
// newcomers, read afresh).
[[gnu::noinline]] void WakeChangedQuiet(State& s) {
    for (std::size_t i = 0; i < s.quiet.size();) {
        if (SettingsAsBefore(s.quiet[i])) {
            ++i;
            continue;
        }
        Collider* c = s.quiet[i].c;
        s.quiet.erase(s.quiet.begin() + static_cast<std::ptrdiff_t>(i));
        physics_detail::Enlist(c);
    }
}

// The quiet colliders on the layers of `reach` go back to the roster; true when there were any.
[[gnu::noinline]] bool WakeQuietIn(State& s, std::uint32_t reach) {
    s.waking.clear();
    std::erase_if(s.quiet, [&s, reach](const State::Quiet& q) {
        if (!(reach & (1u << q.layer))) return false;
        s.waking.push_back(q.c);
        return true;
    });
    if (s.waking.empty()) return false;
    s.readingRoster = false;
    for (Collider* c : s.waking) physics_detail::Enlist(c);
    return true;
}

// Those on the roster no trigger can pair with under `reach` go quiet (a pair one of them held
// ends this pass); one a read switched off stays on the roster, which it leaves at the next pass.
[[gnu::noinline]] void TurnQuiet(State& s, std::uint32_t reach) {
    std::erase_if(s.listed, [&s, reach](const Listed& l) {
        if (!Inert(l.in.trigger, l.in.mask, l.in.layer, reach) || !Usable(l.c)) return false;
        s.quiet.push_back(State::Quiet{l.c, l.c->gameObject(), l.in.mask, l.in.layer, l.in.trigger});
        return true;
    });
}

bool StillSame(const Collider* c, std::uint32_t serial) { return c->activationSerial() == serial && Usable(c); }

void Deliver(const Pair& p, bool enter) {
    State& s = S();
    if (!p.t || !p.o || !StillSame(p.t, p.tSerial) || !StillSame(p.o, p.oSerial)) return;
    // A snapshot: a callback may add or remove components.
    s.receivers.clear();
    for (const auto& c : p.t->gameObject()->components()) s.receivers.push_back(c.get());
    for (Component* c : s.receivers) {
        if (!StillSame(p.t, p.tSerial) || !StillSame(p.o, p.oSerial)) return;
        Behaviour* b = c->AsBehaviour();
        if (!b || !b->awoken() || b->IsDead()) continue;
        if (enter) b->OnTriggerEnter(p.o);
        else b->OnTriggerExit(p.o);
    }
}

}  // namespace

namespace physics_detail {

void Forget(const Collider* c) {
    State& s = S();
    auto gone = [c](const Pair& p) { return p.t == c || p.o == c; };
    std::erase_if(s.pairs, gone);
    std::erase_if(s.next, gone);
    std::erase_if(s.listed, [c](const Listed& l) { return l.c == c; });
    Deactivated(c);
    std::erase(s.joining, c);
    s.inputsValid = false;
    // Events waiting for delivery keep their places; they are only disarmed.
    for (auto* list : {&s.exits, &s.enters})
        for (Pair& p : *list)
            if (gone(p)) p.t = p.o = nullptr;
}

std::uint64_t& UnmovedPass(const Collider* c) { return c->unmovedPass_; }

void Deactivated(const Collider* c) {
    State& s = S();
    for (std::size_t i = 0; i < s.quiet.size(); ++i)
        if (s.quiet[i].c == c) {
            s.quiet.erase(s.quiet.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

void Enlist(Collider* c) {
    State& s = S();
    if (s.readingRoster) {
        s.joining.push_back(c);
        return;
    }
    const std::uint64_t made = c->madeSerial_;
    auto at = std::lower_bound(s.listed.begin(), s.listed.end(), made,
                               [](const Listed& l, std::uint64_t m) { return l.made < m; });
    if (at != s.listed.end() && at->c == c) return;  // enabled again before a pass saw it go
    Listed l;
    l.c = c;
    l.made = made;
    s.listed.insert(at, l);
}

void EnsureHooked() {
    State& s = S();
    if (!s.hooked.expired()) return;
    Engine* e = Engine::Current();
    if (!e) return;
    // The token lives in a handler of the engine's own (rarely raised) scene-unloaded event,
    // so it expires with the engine; the hook itself captures nothing, so the frame loop's
    // copy of it never allocates.
    auto token = std::make_shared<int>(0);
    s.hooked = token;
    SceneManager::sceneUnloaded() += [token](Scene) {};
    // Pairs of an engine that is gone mean nothing to the next one.
    s.pairs.clear();
    s.inputsValid = false;
    e->AddHook(FramePhase::AfterUpdate, [] { Physics::ResolveTriggers(); });
}

bool ReadMask(const nlohmann::json& j, std::uint32_t& out) {
    if (j.is_number_integer()) {
        out = static_cast<std::uint32_t>(j.get<long long>());
        return true;
    }
    if (!j.is_array()) return false;
    std::uint32_t m = 0;
    for (const auto& v : j) {
        int layer = -1;
        if (v.is_number_integer()) layer = v.get<int>();
        else if (v.is_string()) layer = LayerMask::NameToLayer(v.get<std::string>());
        if (layer < 0 || layer > 31) return false;
        m |= 1u << layer;
    }
    out = m;
    return true;
}

}  // namespace physics_detail

bool Physics::Overlaps(const Collider& a, const Collider& b) {
    if (!AabbOverlap(a.bounds(), b.bounds())) return false;
    Shape sa, sb;
    ShapeOf(a, sa);
    ShapeOf(b, sb);
    return ShapesOverlap(sa, sb);
}

int Physics::OverlapSphere(glm::vec3 center, float radius, std::vector<Collider*>& results, std::uint32_t layerMask,
                           bool includeTriggers) {
    results.clear();
    if (!(radius >= 0.f) || !std::isfinite(radius)) return 0;
    Shape probe;
    probe.center = center;
    probe.radius = radius;
    Bounds pb;
    pb.center = center;
    pb.extents = glm::vec3(radius);
    Shape shape;
    for (Collider* c : Collider::All()) {
        if (!Usable(c)) continue;
        if (!(layerMask & (1u << c->gameObject()->layer()))) continue;
        if (!includeTriggers && c->isTrigger) continue;
        if (!AabbOverlap(pb, c->bounds())) continue;
        ShapeOf(*c, shape);
        if (ShapesOverlap(probe, shape)) results.push_back(c);
    }
    std::sort(results.begin(), results.end(),
              [](const Collider* a, const Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    return static_cast<int>(results.size());
}

int Physics::OverlapSphere(glm::vec3 center, float radius, std::span<Collider*> results, std::uint32_t layerMask,
                           bool includeTriggers) {
    std::vector<Collider*>& all = S().overlapScratch;
    OverlapSphere(center, radius, all, layerMask, includeTriggers);
    const std::size_t n = std::min(all.size(), results.size());
    std::copy_n(all.begin(), n, results.begin());
    return static_cast<int>(n);
}

void Physics::SetBroadPhaseCellSize(float size) {
    if (size > 0.f && std::isfinite(size)) {
        S().cellSize = size;
        S().inputsValid = false;  // the same pairs, but the figures of a pass change
    }
}

Physics::TriggerStats Physics::LastTriggerStats() { return S().stats; }

namespace {

// The pairs of a pass in which something changed: the moved colliders' shapes are made, the
// pairs with a side that moved tested, and the enters and exits delivered.
[[gnu::noinline]] void PairAfresh(State& s, bool everyPair) {
    s.resolving = true;
    s.triggers.clear();
    s.movedEntries.clear();
    // A collider that reads as in the last pass keeps its pairs with every other such one: the
    // same shapes give the same answers, so only pairs with a side that moved are tested.
    const std::uint64_t pass = ++s.passNumber;
    Listed* const roster = s.listed.data();
    const int count = static_cast<int>(s.listed.size());
    int unfinite = 0;
    // The shapes' reads (in roster order) join nobody in the middle of the list.
    s.readingRoster = true;
    for (int i = 0; i < count; ++i) {
        Listed& l = roster[i];
        if (!l.shapeKept) {
            ShapeOf(*l.c, l.shape);
            if (l.shape.sphere) {
                l.box.center = l.shape.center;
                l.box.extents = glm::vec3(l.shape.radius);
            } else {
                l.box = l.c->bounds();
            }
            // Another shape's world box follows more than the inputs read.
            l.shapeKept = l.in.kind != Collider::ShapeKind::Other;
            // A broken transform never reaches the grid.
            l.finite = std::isfinite(l.box.center.x) && std::isfinite(l.box.center.z) && std::isfinite(l.box.extents.x) &&
                       std::isfinite(l.box.extents.z);
        }
        const bool moved = everyPair || l.moved;
        l.moved = false;
        if (!l.finite) {
            ++unfinite;
            continue;
        }
        if (l.in.trigger) s.triggers.push_back(i);
        if (moved) s.movedEntries.push_back(i);
        else physics_detail::UnmovedPass(l.c) = pass;
    }
    std::sort(s.triggers.begin(), s.triggers.end(), [roster](int a, int b) { return roster[a].in.id < roster[b].in.id; });
    // Whether a collider's pairs are tested this pass (its world box is finite).
    auto movedNow = [everyPair, pass](const Listed& l) {
        return everyPair || physics_detail::UnmovedPass(l.c) != pass;
    };

    // Uniform grid over x/z: counting sort of the cells each collider's box covers.
    s.tested.clear();
    s.stats = {};
    s.stats.colliders = count - unfinite;
    s.stats.triggers = static_cast<int>(s.triggers.size());
    // Pair by pair costs a test for each trigger and collider, the grid a fill of its cells by
    // every collider: few tests (a chapter by day holds about a dozen colliders, some as wide as
    // the map; a dawn battle's one trigger, the door's range, meets a crowd) go pair by pair.
    constexpr std::size_t kGridFromTests = 48 * 48;
    const std::size_t colliders = static_cast<std::size_t>(s.stats.colliders);
    if (!s.triggers.empty() && s.triggers.size() * colliders < kGridFromTests) {
        for (const int ti : s.triggers) {
            const Listed& t = roster[ti];
            const std::uint32_t mask = t.c->triggerMask;
            const std::size_t first = s.tested.size();
            const glm::vec3 tmin = t.box.center - t.box.extents, tmax = t.box.center + t.box.extents;
            const std::uint32_t tSerial = t.c->activationSerial();
            auto test = [&](const Listed& o) {
                if (!(mask & (1u << o.in.layer)) || o.in.go == t.in.go) return;
                const glm::vec3 omin = o.box.center - o.box.extents, omax = o.box.center + o.box.extents;
                if (omin.x > tmax.x || omax.x < tmin.x || omin.z > tmax.z || omax.z < tmin.z || omin.y > tmax.y ||
                    omax.y < tmin.y)
                    return;
                ++s.stats.candidates;
                if (!ShapesOverlap(t.shape, o.shape)) return;
                s.tested.push_back(Pair{t.in.id, o.in.id, t.c, o.c, tSerial, o.c->activationSerial()});
            };
            if (movedNow(t)) {
                for (int oi = 0; oi < count; ++oi)
                    if (roster[oi].finite) test(roster[oi]);
            } else {
                for (const int oi : s.movedEntries) test(roster[oi]);
            }
            std::sort(s.tested.begin() + static_cast<std::ptrdiff_t>(first), s.tested.end());
        }
    } else if (!s.triggers.empty()) {
        float minX = 1e30f, minZ = 1e30f, maxX = -1e30f, maxZ = -1e30f;
        for (int i = 0; i < count; ++i) {
            const Listed& e = roster[i];
            if (!e.finite) continue;
            minX = std::min(minX, e.box.center.x - e.box.extents.x);
            maxX = std::max(maxX, e.box.center.x + e.box.extents.x);
            minZ = std::min(minZ, e.box.center.z - e.box.extents.z);
            maxZ = std::max(maxZ, e.box.center.z + e.box.extents.z);
        }
        // The grid is cleared and filled every frame, so its cells stay in proportion to what
        // stands in it: a few colliders spread over the whole map get a few large cells.
        const double kMaxCells = std::clamp(4.0 * static_cast<double>(colliders), 64.0, 16384.0);
        float cell = s.cellSize;
        while ((std::floor((maxX - minX) / cell) + 1.0) * (std::floor((maxZ - minZ) / cell) + 1.0) > kMaxCells)
            cell *= 2.f;
        const int nx = static_cast<int>((maxX - minX) / cell) + 1;
        const int nz = static_cast<int>((maxZ - minZ) / cell) + 1;
        const float inv = 1.f / cell;
        auto cellX = [&](float x) { return std::clamp(static_cast<int>((x - minX) * inv), 0, nx - 1); };
        auto cellZ = [&](float z) { return std::clamp(static_cast<int>((z - minZ) * inv), 0, nz - 1); };
        s.cellStart.assign(static_cast<std::size_t>(nx) * nz + 1, 0);
        auto forCells = [&](const Bounds& b, auto&& fn) {
            const int x0 = cellX(b.center.x - b.extents.x), x1 = cellX(b.center.x + b.extents.x);
            const int z0 = cellZ(b.center.z - b.extents.z), z1 = cellZ(b.center.z + b.extents.z);
            for (int z = z0; z <= z1; ++z)
                for (int x = x0; x <= x1; ++x) fn(z * nx + x);
        };
        for (int i = 0; i < count; ++i)
            if (roster[i].finite) forCells(roster[i].box, [&](int c) { ++s.cellStart[c + 1]; });
        for (std::size_t i = 1; i < s.cellStart.size(); ++i) s.cellStart[i] += s.cellStart[i - 1];
        s.cellItems.resize(static_cast<std::size_t>(s.cellStart.back()));
        s.cellFill.assign(s.cellStart.begin(), s.cellStart.end() - 1);
        for (int i = 0; i < count; ++i) {
            const Listed& e = roster[i];
            if (!e.finite) continue;
            const CellItem item{i, 1u << e.in.layer, e.in.go, e.box.center - e.box.extents, e.box.center + e.box.extents,
                                movedNow(e)};
            forCells(e.box, [&](int c) { s.cellItems[s.cellFill[c]++] = item; });
        }

        if (s.stamp.size() < s.listed.size()) s.stamp.resize(s.listed.size(), 0);
        for (const int ti : s.triggers) {
            const Listed& t = roster[ti];
            if (++s.stampValue == 0) {
                std::fill(s.stamp.begin(), s.stamp.end(), 0);
                s.stampValue = 1;
            }
            const GameObject* tgo = t.in.go;
            const std::uint32_t mask = t.c->triggerMask;
            const bool tMoved = movedNow(t);
            const std::size_t first = s.tested.size();
            const glm::vec3 tmin = t.box.center - t.box.extents, tmax = t.box.center + t.box.extents;
            const std::uint32_t tSerial = t.c->activationSerial();
            forCells(t.box, [&](int cellIndex) {
                const CellItem* it = s.cellItems.data() + s.cellStart[cellIndex];
                const CellItem* const end = s.cellItems.data() + s.cellStart[cellIndex + 1];
                for (; it != end; ++it) {
                    if (!(mask & it->layerBit) || it->go == tgo || !(tMoved || it->moved)) continue;
                    if (it->min.x > tmax.x || it->max.x < tmin.x || it->min.z > tmax.z || it->max.z < tmin.z ||
                        it->min.y > tmax.y || it->max.y < tmin.y)
                        continue;
                    const int oi = it->index;
                    if (s.stamp[oi] == s.stampValue) continue;
                    s.stamp[oi] = s.stampValue;
                    ++s.stats.candidates;
                    const Listed& o = roster[oi];
                    if (!ShapesOverlap(t.shape, o.shape)) continue;
                    s.tested.push_back(Pair{t.in.id, o.in.id, t.c, o.c, tSerial, o.c->activationSerial()});
                }
            });
            // Triggers come in id order, so sorting each one's others sorts the whole list.
            std::sort(s.tested.begin() + static_cast<std::ptrdiff_t>(first), s.tested.end());
        }
    }
    // The shapes' reads are done with the roster: who joined meanwhile is read by the next pass.
    s.readingRoster = false;
    for (Collider* c : s.joining) physics_detail::Enlist(c);
    s.joining.clear();

    // One walk over the last pass's pairs and the tested ones, both in (trigger id, other id)
    // order, makes this pass's pairs and the events: an old pair whose two sides read as before
    // stands (it was not tested, so no tested pair shares its ids); any other old one leaves
    // (silently when a side went away in between) unless a tested pair has its ids; a tested
    // pair enters unless it is an old one's with both sides there throughout.
    s.next.clear();
    s.exits.clear();
    s.enters.clear();
    const Pair* oldPair = s.pairs.data();
    const Pair* const oldEnd = oldPair + s.pairs.size();
    const Pair* now = s.tested.data();
    const Pair* const nowEnd = now + s.tested.size();
    while (oldPair != oldEnd || now != nowEnd) {
        if (now == nowEnd || (oldPair != oldEnd && *oldPair < *now)) {
            const Pair& p = *oldPair++;
            if (!everyPair && physics_detail::UnmovedPass(p.t) == pass && physics_detail::UnmovedPass(p.o) == pass)
                s.next.push_back(p);
            else if (StillSame(p.t, p.tSerial) && StillSame(p.o, p.oSerial))
                s.exits.push_back(p);
        } else if (oldPair == oldEnd || *now < *oldPair) {
            s.next.push_back(*now);
            s.enters.push_back(*now++);
        } else {
            const Pair& old = *oldPair++;
            const Pair& p = *now++;
            s.next.push_back(p);
            // The same two ids, but a side was away in between: a fresh entry.
            if (old.tSerial != p.tSerial || old.oSerial != p.oSerial) s.enters.push_back(p);
        }
    }
    s.stats.pairs = static_cast<int>(s.next.size());
    std::swap(s.pairs, s.next);
    // Callbacks may end more pairs (Forget) while we deliver: walk by index over copies.
    for (std::size_t k = 0; k < s.exits.size(); ++k) Deliver(Pair(s.exits[k]), false);
    for (std::size_t k = 0; k < s.enters.size(); ++k) Deliver(Pair(s.enters[k]), true);
    s.exits.clear();
    s.enters.clear();
    s.resolving = false;
}


// Reads the roster and, when anything changed, pairs again.
[[gnu::noinline]] void ReadRoster(State& s) {
    // The pairs follow from the inputs alone: when they are what the last pass read, bit for bit,
    // the pairs are the last pass's and nothing enters or leaves (most frames: nothing moved).
    // Each usable collider's inputs are read against its own last ones; unusable ones leave the
    // roster (a leaving one that was in the last pass is a change).
    const bool everyPair = !s.inputsValid;
    bool changed = everyPair, otherShape = false;
    // A collider read afresh that no trigger could pair with under the last reach: with a reach
    // that did not shrink, no other one can have turned quiet.
    bool mayTurnQuiet = false;
    // A quiet collider's settings can only have changed through a write since the last look.
    const std::uint64_t writes = physics_detail::settingsWrites;
    if (writes != s.quietLooked) {
        s.quietLooked = writes;
        WakeChangedQuiet(s);
    }
    for (;;) {
        s.readingRoster = true;
        otherShape = false;
        std::uint32_t reach = 0;
        // Reads write owed poses, which may enable colliders (they wait in `joining`) but free none.
        Listed* const first = s.listed.data();
        Listed* const last = std::to_address(s.listed.end());
        Listed* out = first;
        for (Listed* it = first; it != last; ++it) {
            Listed& l = *it;
            if (!Usable(l.c)) {
                changed |= l.inPass;
                continue;
            }
            if (l.inPass && ReadsAsBefore(l.c, l.c->gameObject(), l.in)) {
                if (l.in.trigger) reach |= l.in.mask;
                if (out != it) *out = l;
                ++out;
                continue;
            }
            if (!l.inPass || !Reread(l.c, l.in)) {
                Input in;
                const bool read = ReadInput(l.c, in);
                l.in = in;
                if (!read) otherShape = true;
                else changed = true;
            } else {
                changed = true;
            }
            mayTurnQuiet |= Inert(l.in.trigger, l.in.mask, l.in.layer, s.reach);
            l.shapeKept = false;
            l.moved = true;
            l.inPass = true;
            if (l.in.trigger) reach |= l.in.mask;
            if (out != it) *out = l;
            ++out;
        }
        if (out != last) s.listed.erase(s.listed.begin() + (out - first), s.listed.end());
        // The triggers listen to more layers now: the quiet colliders on them came back, and the
        // roster is read again (they are read where they stand).
        if ((reach & ~s.reach) && WakeQuietIn(s, reach)) continue;
        if (mayTurnQuiet || (s.reach & ~reach)) TurnQuiet(s, reach);
        s.reach = reach;
        mayTurnQuiet = false;
        s.readingRoster = false;
        if (s.joining.empty()) break;
        // Enabled while a read wrote an owed pose: they join, and the roster is read again.
        for (Collider* c : s.joining) physics_detail::Enlist(c);
        s.joining.clear();
    }
#ifndef NDEBUG
    // The roster holds every usable collider: each one became usable through its OnEnable.
    std::size_t usable = 0;
    for (const Collider* c : Collider::All()) usable += Usable(c) ? 1 : 0;
    assert(usable == s.listed.size() + s.quiet.size());
    for (const State::Quiet& q : s.quiet) assert(Usable(q.c) && SettingsAsBefore(q));
#endif
    s.inputsValid = !otherShape;
    if (!changed && !otherShape) return;
    PairAfresh(s, everyPair);
}

}  // namespace

void Physics::ResolveTriggers() {
    State& s = S();
    if (s.resolving) return;  // a callback stepping the world again
    // A collider alone on the roster pairs with nothing, wherever it stands and whatever its shape:
    // while it holds no pair, was read before (its mask is in the triggers' reach), no layer or
    // trigger setting was written since the last read (no quiet one can wake) and nobody joined,
    // it is left unread (a day without zombies: the door's range alone).
    if (s.listed.size() == 1 && s.pairs.empty() && s.inputsValid && s.joining.empty() &&
        physics_detail::settingsWrites == s.quietLooked && s.listed.front().inPass && Usable(s.listed.front().c))
        return;
    ReadRoster(s);
}

}  // namespace engine
