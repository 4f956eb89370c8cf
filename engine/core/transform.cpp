#include "engine/core/transform.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"

namespace engine {

Transform::~Transform() {
    if (OwedPose* owed = owedPose_) {
        SetOwedPose(nullptr);
        owed->OwedPoseDropped();
    }
}

Transform::Transform(const Transform& o)
    : Component(o),
      localPosition_((o.SettleOwed(), o.localPosition_)),
      localRotation_(o.localRotation_),
      localScale_(o.localScale_) {
    transform_ = this;
}

// A transform's stamp is its chain's: every change of a transform's local values or parent takes
// the next number of the shared count and hands it down to the transforms below, so a chain's
// stamp changes whenever anything on it changes, and only then. The hand-down stops at a
// transform marked `kNewChain` (not read since its last new stamp; everything below it is marked
// too): its stamp is already one nobody has seen. A read clears the marks from the transform up
// to the first unmarked one, so a read of an unchanged transform is one compare, and a walking
// figure's unread bones cost its move one look at its children. `kMaybeOwed` marks what lies
// below an owed pose the same way: an unmarked transform has no pose owed above it, nor one that
// moves it.
void Transform::MarkBelow(std::uint64_t stamp, std::uint8_t add) {
    if (add & kNewChain) stamp_ = stamp;
    chainMarks_ |= add;
    for (Transform* c : children_)
        if (const std::uint8_t fresh = add & ~c->chainMarks_) c->MarkBelow(stamp, fresh);
}

void Transform::SetOwedPose(OwedPose* owed, bool movesItself) {
    if (!owedPose_ && owed) ++owedPoses_;
    else if (owedPose_ && !owed) --owedPoses_;
    owedPose_ = owed;
    owedPoseMovesItself_ = owed && movesItself;
    if (!owed) return;
    // What waits for the pose finds out on its next read.
    const auto mark = [](Transform* t) {
        if (!(t->chainMarks_ & kMaybeOwed)) t->MarkBelow(0, kMaybeOwed);
    };
    if (owedPoseMovesItself_) mark(this);
    else
        for (Transform* c : children_) mark(c);
}

void Transform::SettleOwedAbove(bool self) const {
    // Nothing is owed on an unmarked chain (this transform's own pose, which leaves it in place,
    // may be).
    if (!(chainMarks_ & kMaybeOwed) && !(self && owedPose_)) return;
    // Settling writes only the owner's bones, below it: the links walked stay as they are.
    if (self)
        if (OwedPose* owed = owedPose_) owed->SettleOwedPose();
    for (const Transform* t = parent_; t; t = t->parent_)
        if (OwedPose* owed = t->owedPose_) owed->SettleOwedPose();
}

std::uint64_t Transform::SettledChainStamp() const {
    if (!(chainMarks_ & kMarks)) [[likely]]
        return stamp_;
    // Apart, so that the reads here take the compare above inline.
    const auto settle = [this]() __attribute__((noinline)) {
        // The poses owed on the chain, settled in the same order as SettleOwedAbove: from the
        // first one up to the root. Above the first transform not marked `kMaybeOwed` none is owed
        // (its own pose, which leaves it in place, may be). A written pose hands new stamps to the
        // bones it moved; the marks go after it.
        if (owedPoses_ != 0 && (chainMarks_ & kMaybeOwed)) {
            if (owedPoseMovesItself_) {
                SettleOwedAbove(true);
            } else {
                for (const Transform* t = parent_; t; t = t->parent_) {
                    if (t->owedPose_) {
                        t->SettleOwedAbove(true);
                        break;
                    }
                    if (!(t->chainMarks_ & kMaybeOwed)) break;
                }
            }
        }
        // A mark stands on everything below it: up to the first unmarked transform.
        for (const Transform* t = this; t && (t->chainMarks_ & kMarks); t = t->parent_)
            t->chainMarks_ = 0;
        return stamp_;
    };
    return settle();
}

namespace {
bool AnyRect(const std::vector<Transform*>& kids) {
    for (const Transform* c : kids)
        if (c->AsRect() || AnyRect(c->children())) return true;
    return false;
}
}  // namespace

void Transform::Touch() {
    // A new stamp here and below; a transform that joins a chain takes the chain's owed mark too.
    chainMarks_ = 0;
    MarkBelow(++stamps_, kMarks);
    OnTransformChanged();
    if (children_.empty()) return;
    // A figure's bones hold no rect: once looked through, a move of the figure ends here until
    // the hierarchy changes.
    if (rectsSeen_ != World::hierarchySerial + 1) {
        rectsSeen_ = World::hierarchySerial + 1;
        rectsBelow_ = AnyRect(children_);
    }
    if (rectsBelow_)
        for (Transform* c : children_) c->TellRectsBelow();
}

void Transform::TellRectsBelow() {
    OnTransformChanged();
    for (Transform* c : children_) c->TellRectsBelow();
}

void Transform::SetLocalPosition(glm::vec3 p) {
    SettleOwed();
    localPosition_ = p;
    Touch();
}
void Transform::SetLocalRotation(glm::quat q) {
    SettleOwed();
    localRotation_ = glm::normalize(q);
    Touch();
}
void Transform::SetLocalScale(glm::vec3 s) {
    SettleOwed();
    localScale_ = s;
    Touch();
}
void Transform::SetLocalPose(const glm::vec3* position, const glm::quat* rotation, const glm::vec3* scale) {
    SettleOwed();
    bool changed = false;
    if (position && *position != localPosition_) {
        localPosition_ = *position;
        changed = true;
    }
    if (rotation) {
        const glm::quat q = glm::normalize(*rotation);
        if (q != localRotation_) {
            localRotation_ = q;
            changed = true;
        }
    }
    if (scale && *scale != localScale_) {
        localScale_ = *scale;
        changed = true;
    }
    if (changed) Touch();
}
glm::vec3 Transform::localEulerAngles() const { return math::ToEuler(localRotation()); }
void Transform::SetLocalEulerAngles(glm::vec3 d) { SetLocalRotation(math::Euler(d)); }

glm::mat4 Transform::localToWorldMatrix() const {
    SettleOwed();
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}
glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

namespace {
// `slot` as kept (its bit set in `kept` while the chain's stamp is still `keptStamp`), else made
// now and kept.
template <class T, class Make>
const T& Kept(std::uint8_t& kept, std::uint64_t& keptStamp, std::uint64_t chain, std::uint8_t bit, T& slot,
              Make&& make) {
    if (keptStamp != chain) {
        keptStamp = chain;
        kept = 0;
    }
    if (!(kept & bit)) {
        slot = make();
        kept |= bit;
    }
    return slot;
}
}  // namespace

glm::vec3 Transform::PositionRead() const {
    if (!parent_) {
        SettleOwed();
        return localPosition_;
    }
    const std::uint64_t chain = SettledChainStamp();
    return Kept(worldKept_, keptStamp_, chain, kKeptPosition, worldPosition_,
                [&] { return parent_->TransformPointSettled(localPosition_); });
}
glm::quat Transform::rotation() const {
    if (!parent_) {
        SettleOwed();
        return localRotation_;
    }
    return RotationUnder(SettledChainStamp());
}
// Settled: with nothing owed on the chain its stamp is only read (and its marks cleared).
glm::quat Transform::RotationSettled() const { return parent_ ? RotationUnder(SettledChainStamp()) : localRotation_; }
glm::quat Transform::RotationUnder(std::uint64_t chain) const {
    return Kept(worldKept_, keptStamp_, chain, kKeptRotation, worldRotation_,
                [&] { return parent_->RotationSettled() * localRotation_; });
}
glm::vec3 Transform::lossyScale() const {
    if (!parent_) {
        SettleOwed();
        return localScale_;
    }
    return LossyScaleUnder(SettledChainStamp());
}
glm::vec3 Transform::LossyScaleSettled() const { return parent_ ? LossyScaleUnder(SettledChainStamp()) : localScale_; }
glm::vec3 Transform::LossyScaleUnder(std::uint64_t chain) const {
    return Kept(worldKept_, keptStamp_, chain, kKeptScale, worldScale_,
                [&] { return parent_->LossyScaleSettled() * localScale_; });
}

void Transform::SetRotation(glm::quat q) {
    SettleOwed();
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->RotationSettled()) * q : q);
    Touch();
}
glm::vec3 Transform::eulerAngles() const { return math::ToEuler(rotation()); }
void Transform::SetEulerAngles(glm::vec3 d) { SetRotation(math::Euler(d)); }
void Transform::SetPositionAndRotation(glm::vec3 p, glm::quat q) {
    SetPosition(p);
    SetRotation(q);
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

namespace {
// An unrotated level (containers, most parents of a figure) turns a finite point into itself: the
// rotation's cross products are all zeros then (of either sign), and adding a zero to a number
// that is not zero gives the number, so skipping it gives the same bits. A zero coordinate comes
// out of the product as a zero of a sign the sum chose; the translation added next makes any
// zero +0 unless it is -0 itself, and a number that is not zero stays as it is, so a zero
// coordinate skips too unless the translation's is -0. A coordinate not finite takes the whole
// product (zero times infinity makes NaN in the others). The walk up tries the usual point (no
// zero, all finite) first, in the fewest tests.
bool Unrotated(const glm::quat& q) { return q.w == 1.f && q.x == 0.f && q.y == 0.f && q.z == 0.f; }
bool Finite(const glm::vec3& v) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    return std::abs(v.x) < kInf && std::abs(v.y) < kInf && std::abs(v.z) < kInf;
}
bool NoZeroAndFinite(const glm::vec3& v) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const float ax = std::abs(v.x), ay = std::abs(v.y), az = std::abs(v.z);
    return ax > 0.f && ax < kInf && ay > 0.f && ay < kInf && az > 0.f && az < kInf;
}
bool NegZero(float f) { return std::bit_cast<std::uint32_t>(f) == 0x80000000u; }
bool NoNegZero(const glm::vec3& v) { return !NegZero(v.x) && !NegZero(v.y) && !NegZero(v.z); }
[[maybe_unused]] bool SameBits(const glm::vec3& a, const glm::vec3& b) {
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
           std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
           std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z);
}
// For each coordinate: not zero, or added to a translation that is not -0.
bool ZerosMadePositive(const glm::vec3& v, const glm::vec3& add) {
    return (v.x != 0.f || !NegZero(add.x)) && (v.y != 0.f || !NegZero(add.y)) && (v.z != 0.f || !NegZero(add.z));
}
}  // namespace

glm::vec3 Transform::TransformPoint(glm::vec3 p) const {
    SettleOwed();
    return TransformPointSettled(p);
}
glm::vec3 Transform::TransformPointSettled(glm::vec3 p) const {
    // Up the chain in a loop: the same sums in the same order as a call per level.
    for (const Transform* t = this; t; t = t->parent_) {
        const glm::vec3 scaled = t->localScale_ * p;
        const bool skip = Unrotated(t->localRotation_) &&
                          (NoZeroAndFinite(scaled) || (Finite(scaled) && ZerosMadePositive(scaled, t->localPosition_)));
        p = (skip ? scaled : t->localRotation_ * scaled) + t->localPosition_;
    }
    return p;
}
glm::vec3 Transform::InverseTransformPoint(glm::vec3 p) const {
    SettleOwed();
    return InverseTransformPointSettled(p);
}
glm::vec3 Transform::InverseTransformPointSettled(glm::vec3 p) const {
    // From the root down, in a loop for the usual shallow chains: the same sums in the same order
    // as a call per level. This transform's settling wrote every pose owed above it: the levels
    // above read as they are.
    constexpr int kShallow = 16;
    const Transform* chain[kShallow];
    int depth = 0;
    for (const Transform* t = this; t; t = t->parent_) {
        if (depth == kShallow) return InverseTransformPointDeep(p);
        chain[depth++] = t;
    }
    while (depth > 0) p = chain[--depth]->InverseLevel(p);
    return p;
}
glm::vec3 Transform::InverseTransformPointDeep(glm::vec3 p) const {
    return InverseLevel(parent_ ? parent_->InverseTransformPointDeep(p) : p);
}
glm::vec3 Transform::InverseLevel(glm::vec3 inParent) const {
    const glm::vec3 d = inParent - localPosition_;
    // An unrotated level's inverse turns a finite point with no -0 into itself (its zeros are +0,
    // and +0 plus a zero of either sign is +0), as in TransformPoint. Its inverse is its conjugate
    // to the bit (the squared length is exactly 1 and dividing by 1 keeps every zero's sign), so
    // the other points skip the division.
    const bool unrotated = Unrotated(localRotation_);
    const bool same = unrotated && Finite(d) && NoNegZero(d);
    // A finite number divided by 1 is itself: a container's level is one subtraction.
    if (same && localScale_.x == 1.f && localScale_.y == 1.f && localScale_.z == 1.f) return d;
    const glm::vec3 v = same        ? d
                        : unrotated ? glm::conjugate(localRotation_) * d
                                    : glm::inverse(localRotation_) * d;
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safeDiv(v.x, localScale_.x), safeDiv(v.y, localScale_.y), safeDiv(v.z, localScale_.z)};
}
void Transform::SetPosition(glm::vec3 p) {
    SettleOwed();
    if (!parent_) {
        localPosition_ = p;
        Touch();
        return;
    }
    // Under containers that neither move, turn nor scale (+0 translation, no turn, scale 1: the
    // crowd's and the walkers' parents) a finite point with no -0 is its own local position, and
    // the walk back up gives the point again to the bit (each level adds +0 to it), so neither
    // walk is taken: the point is kept as the world position under the move's new stamp.
    // In one test of the bits: the translation +0, the turn's axis part a zero of either sign and
    // its w and the scale exactly 1.
    const auto plainLevel = [](const Transform* t) {
        const auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
        constexpr std::uint32_t kOne = 0x3f800000u;
        const glm::vec3 &at = t->localPosition_, &s = t->localScale_;
        const glm::quat& q = t->localRotation_;
        return (bits(at.x) | bits(at.y) | bits(at.z) | ((bits(q.x) | bits(q.y) | bits(q.z)) << 1) |
                (bits(q.w) ^ kOne) | (bits(s.x) ^ kOne) | (bits(s.y) ^ kOne) | (bits(s.z) ^ kOne)) == 0;
    };
    bool plain = Finite(p) && NoNegZero(p);
    for (const Transform* t = parent_; plain && t; t = t->parent_) plain = plainLevel(t);
    if (!plain) {
        localPosition_ = parent_->InverseTransformPointSettled(p);
        Touch();
        return;
    }
    assert(SameBits(parent_->InverseTransformPointSettled(p), p));
    localPosition_ = p;
    Touch();
    assert(SameBits(parent_->TransformPointSettled(p), p));
    // Kept as a read keeps it: the read's settling clears the marks up the chain, so a change above
    // hands this transform a new stamp (nothing is owed here any more: the settling at the start
    // wrote it; should a pose still move this transform, its new stamp leaves the point unkept).
    const std::uint64_t moved = stamp_;
    if (SettledChainStamp() != moved) return;
    keptStamp_ = moved;
    worldKept_ = kKeptPosition;
    worldPosition_ = p;
}
glm::vec3 Transform::TransformDirection(glm::vec3 d) const { return rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(glm::vec3 d) const { return glm::inverse(rotation()) * d; }
glm::vec3 Transform::TransformVector(glm::vec3 v) const { return TransformPoint(v) - TransformPoint(glm::vec3(0)); }
glm::vec3 Transform::InverseTransformVector(glm::vec3 v) const {
    return InverseTransformPoint(v + position()) - InverseTransformPoint(position());
}

void Transform::Translate(glm::vec3 delta, Space relativeTo) {
    if (relativeTo == Space::World) SetPosition(position() + delta);
    else SetPosition(position() + TransformDirection(delta));
}

void Transform::Rotate(glm::vec3 eulerDegrees, Space relativeTo) {
    glm::quat r = math::Euler(eulerDegrees);
    if (relativeTo == Space::Self) SetLocalRotation(localRotation_ * r);
    else SetRotation(r * rotation());
}

void Transform::LookAt(glm::vec3 worldPoint, glm::vec3 worldUp) {
    glm::vec3 dir = worldPoint - position();
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(math::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (IsDead()) return;
    if (parent && parent->IsDead()) parent = nullptr;
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) {
        Log::Error("SetParent: '" + name() + "' cannot become a child of its own descendant '" + parent->name() + "'");
        return;
    }
    World* w = World::Get();
    if (!w) return;
    // Poses owed above either end are written first: a piece leaving or joining a figure
    // carries the pose the figure gave it.
    SettleOwed();
    if (parent_) parent_->SettleOwedChildren();
    if (parent) parent->SettleOwedChildren();
    glm::vec3 wp = position();
    glm::quat wr = rotation();
    glm::vec3 ws = lossyScale();
    if (parent_) parent_->RemoveChild(this);
    else w->DetachRoot(gameObject());
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
        ++World::hierarchySerial;
        w->SetSceneRecursive(gameObject(), parent->gameObject()->scene_);
    } else {
        w->AttachRoot(gameObject(), gameObject()->scene_);
    }
    if (worldPositionStays) {
        localPosition_ = parent ? parent->InverseTransformPoint(wp) : wp;
        localRotation_ = glm::normalize(parent ? glm::inverse(parent->rotation()) * wr : wr);
        glm::vec3 ps = parent ? parent->lossyScale() : glm::vec3(1.0f);
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
        localScale_ = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
    }
    Touch();
    w->UpdateActive(gameObject());
}

void Transform::RemoveChild(Transform* child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    ++childrenLeft_;
    ++World::hierarchySerial;
    // What hung from here hangs from nothing (or, once its SetParent is done, elsewhere).
    child->chainMarks_ = 0;
    child->MarkBelow(++stamps_, kMarks);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error("Transform child out of bounds: " + std::to_string(index) + " of " + std::to_string(childCount()) +
                   " under '" + name() + "'");
        return nullptr;
    }
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto& s = parent_->children_;
        return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
    }
    World* w = World::Get();
    if (!w) return 0;
    auto it = w->scenes.find(gameObject()->scene_);
    if (it == w->scenes.end()) return 0;
    int i = 0;
    for (Transform* t : it->second.roots) {
        if (t == this) return i;
        if (t) ++i;
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    if (parent_) parent_->SettleOwedChildren();
    std::vector<Transform*>* list = nullptr;
    World* w = World::Get();
    if (parent_) {
        list = &parent_->children_;
    } else if (w) {
        auto it = w->scenes.find(gameObject()->scene_);
        if (it == w->scenes.end()) return;
        w->CompactRoots(it->second);
        list = &it->second.roots;
    }
    if (!list || list->empty()) return;
    auto it = std::find(list->begin(), list->end(), this);
    if (it == list->end()) return;
    list->erase(it);
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, this);
    if (parent_) {
        parent_->Touch();
    } else {
        if (w) w->ReindexRoots(w->scenes.find(gameObject()->scene_)->second);
        Touch();
    }
}

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

bool Transform::IsChildOf(const Transform* p) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == p) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty() && t) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c->name() == part) {
                next = c;
                break;
            }
        t = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return t == this ? nullptr : const_cast<Transform*>(t);
}

void Transform::DetachChildren() {
    std::vector<Transform*> kids = children_;
    for (Transform* c : kids) c->SetParent(nullptr, true);
}

}  // namespace engine
