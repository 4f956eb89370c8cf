// Transform: position, rotation and scale in a parent hierarchy with ordered children.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace engine {

class RectTransform;

enum class Space { World, Self };

class Transform : public Component {
public:
    // A pose an animator on this transform has stepped but not yet written into its bones (a
    // run that never draws poses a figure only when something looks at it). Every read and
    // every change of a transform below it (and of this one, when the pose moves it too), and
    // every change of the children below it, writes the owed pose first, so what anyone sees is
    // what an animator that poses at once would have left.
    class OwedPose {
    public:
        virtual void SettleOwedPose() = 0;
        // The transform goes before the pose was written (its object is freed).
        virtual void OwedPoseDropped() = 0;

    protected:
        ~OwedPose() = default;
    };

    // A transform is its object's transform.
    Transform() { transform_ = this; }
    ~Transform() override;

    // --- local values (relative to the parent) ---
    glm::vec3 localPosition() const {
        SettleOwed();
        return localPosition_;
    }
    glm::quat localRotation() const {
        SettleOwed();
        return localRotation_;
    }
    glm::vec3 localScale() const {
        SettleOwed();
        return localScale_;
    }
    void SetLocalPosition(glm::vec3 p);
    void SetLocalRotation(glm::quat q);
    void SetLocalScale(glm::vec3 s);
    glm::vec3 localEulerAngles() const;  // degrees
    void SetLocalEulerAngles(glm::vec3 degrees);
    // A whole local pose at once (null: that part stays): the subtree's kept world pose is
    // forgotten once, not once per part, and not at all when nothing changed.
    void SetLocalPose(const glm::vec3* position, const glm::quat* rotation, const glm::vec3* scale);

    // --- world values ---
    // A kept position of an unchanged chain is read here, in the caller: the crowd and the door
    // read the same standing or already-read bodies many times a frame.
    glm::vec3 position() const {
        if (parent_ && !(chainMarks_ & kMarks) && keptStamp_ == stamp_ && (worldKept_ & kKeptPosition)) [[likely]]
            return worldPosition_;
        return PositionRead();
    }
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    void SetPosition(glm::vec3 p);
    void SetRotation(glm::quat q);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    void SetPositionAndRotation(glm::vec3 p, glm::quat q);

    glm::vec3 forward() const;  // +z
    glm::vec3 right() const;    // +x
    glm::vec3 up() const;       // +y
    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(glm::vec3 p) const;
    glm::vec3 InverseTransformPoint(glm::vec3 p) const;
    glm::vec3 TransformDirection(glm::vec3 d) const;
    glm::vec3 InverseTransformDirection(glm::vec3 d) const;
    glm::vec3 TransformVector(glm::vec3 v) const;
    glm::vec3 InverseTransformVector(glm::vec3 v) const;
    void Translate(glm::vec3 delta, Space relativeTo = Space::Self);
    void Rotate(glm::vec3 eulerDegrees, Space relativeTo = Space::Self);
    void LookAt(glm::vec3 worldPoint, glm::vec3 worldUp = glm::vec3(0, 1, 0));

    // --- hierarchy ---
    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world pose (the default, as in the editor).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;  // null (and logged) when out of range
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    bool IsChildOf(const Transform* parent) const;  // true for itself too
    // "a/b/c" below this transform; inactive children are found too.
    Transform* Find(std::string_view path) const;
    void DetachChildren();

    // Changes on every change of this transform's local values or its parent, of any transform
    // above it, and when a child leaves it; never goes back to a value it had.
    std::uint64_t version() const { return SettledChainStamp() + childrenLeft_; }

    // The animator on this transform owes a pose (null: it has none owed); `movesItself` when
    // that pose sets this transform's own values too, not only those of the bones below. One
    // owed pose a transform; the owner clears it when it writes the pose.
    void SetOwedPose(OwedPose* owed, bool movesItself = false);
    OwedPose* owedPose() const { return owedPose_; }
    // Writes every owed pose that this transform's values wait for.
    void SettleOwed() const {
        if (owedPoses_ != 0) [[unlikely]]
            SettleOwedAbove(owedPoseMovesItself_);
    }
    // Writes every owed pose on this transform and above it: its children are about to change
    // (a bone's path may then lead elsewhere).
    void SettleOwedChildren() const {
        if (owedPoses_ != 0) [[unlikely]]
            SettleOwedAbove(true);
    }
    // How many poses are owed (tests).
    static std::size_t OwedPoses() { return owedPoses_; }

    Transform* AsTransform() override { return this; }
    virtual RectTransform* AsRect() { return nullptr; }
    virtual const RectTransform* AsRect() const { return nullptr; }

protected:
    Transform(const Transform& o);
    // Hook for subclasses: local values or parent changed.
    virtual void OnTransformChanged() {}

private:
    friend class GameObject;
    friend struct World;
    // This transform's local values or parent changed: it and what lies below it take a new stamp
    // (see `stamp_`), and the rects at and below it hear of it (their layout follows the move).
    void Touch();
    void TellRectsBelow();
    // Forgets the kept world pose of this transform (its parent link changed without a Touch; the
    // RemoveChild that cut it gave what lies below a new stamp already).
    void DropWorldPose() { stamp_ = ++stamps_; }
    // The chain's stamp (see `stamp_`), once the poses owed on the chain are written.
    std::uint64_t SettledChainStamp() const;
    // Marks this transform and what lies below it with the marks of `add` each does not hold yet,
    // down to where they already stand; with kNewChain among them each takes `stamp` too.
    void MarkBelow(std::uint64_t stamp, std::uint8_t add);
    void RemoveChild(Transform* child);
    void SettleOwedAbove(bool self) const;
    // The same as the public forms once this transform's owed poses are written (the walk up
    // settles nothing more then).
    glm::vec3 TransformPointSettled(glm::vec3 p) const;
    glm::vec3 InverseTransformPointSettled(glm::vec3 p) const;
    glm::vec3 InverseTransformPointDeep(glm::vec3 p) const;
    // One level of the walk down: a point in the parent's space into this transform's.
    glm::vec3 InverseLevel(glm::vec3 inParent) const;
    // position() past its kept value: a root's own, or the chain's walk (settling and keeping).
    glm::vec3 PositionRead() const;
    glm::quat RotationSettled() const;
    glm::vec3 LossyScaleSettled() const;
    // The kept (or new) world value of a transform with a parent, `chain` its SettledChainStamp().
    glm::quat RotationUnder(std::uint64_t chain) const;
    glm::vec3 LossyScaleUnder(std::uint64_t chain) const;

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    // The chain's stamp: every change of a transform's local values or parent takes the next
    // number of one count shared by all transforms and hands it down to the transforms below
    // (marking them, to where the marks already stand; transform.cpp), so it changes whenever
    // anything on the chain changes, and only then. A read clears the marks up its chain.
    std::uint64_t stamp_ = 0;
    static inline std::uint64_t stamps_ = 0;
    std::uint64_t childrenLeft_ = 0;
    // The world pose as last read, kept while the chain's stamp stays the one it was made under:
    // the draw and the crowd read unmoved transforms each frame. Each value is computed by the
    // same chain as without keeping it: the same to the bit.
    enum : std::uint8_t { kKeptPosition = 1, kKeptRotation = 2, kKeptScale = 4 };
    mutable std::uint8_t worldKept_ = 0;
    // kNewChain: not read since the chain's stamp last changed (so neither is anything below it).
    // kMaybeOwed: a pose may be owed above (or on) this transform that moves it. A read clears
    // both up its chain; an unmarked transform's stamp is its chain's with nothing owed.
    enum : std::uint8_t { kNewChain = 1, kMaybeOwed = 2, kMarks = kNewChain | kMaybeOwed };
    mutable std::uint8_t chainMarks_ = 0;
    mutable std::uint64_t keptStamp_ = 0;
    // Whether any rect lies below this transform, as found at hierarchy serial `rectsSeen_ - 1`
    // (the set of transforms below can only change with that serial).
    mutable bool rectsBelow_ = false;
    mutable std::uint64_t rectsSeen_ = 0;
    mutable glm::vec3 worldPosition_{0.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 worldScale_{1.0f};
    OwedPose* owedPose_ = nullptr;
    bool owedPoseMovesItself_ = false;
    static inline std::size_t owedPoses_ = 0;
};

}  // namespace engine
