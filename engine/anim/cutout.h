// Cut-out rigs: a body whose first child is the skeleton root ("Bip001"), every transform
// below it a bone found by name, and dressed pieces whose sprite parts follow those bones.
//
// A piece (outfit, hands, feet, prop, hair, gun) is any object holding CutoutParts; the body's
// CutoutRig binds each part to the body's bone of the part's name (Attach), so the same piece
// dresses any body with those bone names. Parts follow their bones every late frame: position
// and scale through the bone, so a negative x scale on the body's root mirrors the parts and
// their offsets. Each part draws at the rig's sorting order plus its own order, and shows the
// sprite of the rig's skin index (head, hand and foot variants).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"

namespace engine {
class Transform;
}

namespace engine::anim {

class CutoutRig;

class CutoutPart : public Behaviour {
public:
    CutoutPart() = default;
    CutoutPart(const CutoutPart& o)
        : Behaviour(o), bone(o.bone), order(o.order), offset(o.offset), rotation(o.rotation), scale(o.scale),
          skins(o.skins) {}

    // Authored.
    std::string bone;
    int order = 0;
    glm::vec3 offset{0.f};    // in the bone's space
    glm::vec3 rotation{0.f};  // Euler degrees, after the bone's rotation
    glm::vec3 scale{1.f};
    std::vector<std::string> skins;  // sprites by skin index

    Transform* boundBone() const { return bone_.get(); }
    bool bound() const { return bone_.get() != nullptr; }
    // Places the part at its bone now.
    void Follow();

private:
    friend class CutoutRig;
    void ApplySkin(int skinIndex);
    Ref<Transform> bone_;
    Ref<CutoutRig> rig_;
    glm::vec3 rotationSeen_{0.f};
    glm::quat rotationQuat_{1.f, 0.f, 0.f, 0.f};  // `rotation` as a quaternion, kept until it changes
    std::vector<render::SpritePtr> skinSprites_;  // resolved on first use
};

class CutoutRig : public Behaviour {
public:
    CutoutRig() = default;
    CutoutRig(const CutoutRig& o) : Behaviour(o), sortingOrder(o.sortingOrder), skinIndex_(o.skinIndex_) {}

    int sortingOrder = 0;  // the body's depth; parts draw at this plus their order

    // The bone map: every transform from the body's first child down, by name (the first of a
    // name wins). Rebuilt only when the skeleton changed. False (logged) without a first child.
    bool PrepareBones();
    Transform* FindBone(std::string_view name);
    Transform* skeletonRoot() const { return root_.get(); }
    std::size_t boneCount() const { return bones_.size(); }

    // Binds every part below `piece` (inactive ones too) to this body's bones. A part whose
    // bone the body lacks is logged ("Bone not found: <name>") and hidden. Returns the parts
    // bound.
    int Attach(GameObject* piece);
    // Lets the parts of `piece` go (they stop following and keep their last place).
    void Detach(GameObject* piece);
    // Every part below `piece` (inactive ones too), self first, then children depth first. The
    // list is the rig's kept one: valid until the next Attach, Detach or PartsOf.
    const std::vector<CutoutPart*>& PartsOf(GameObject* piece);

    int skinIndex() const { return skinIndex_; }
    void SetSkinIndex(int index);
    int SetSortingOrder(int order);  // re-sorts the attached parts; returns the old order

    void OnEnable() override;  // binds the parts authored below the body
    void LateUpdate() override;

private:
    void Prune();
    struct Bone {
        std::string name;
        Ref<Transform> t;
    };
    Ref<Transform> root_;
    Ref<Transform> probe_;
    std::vector<Bone> bones_;
    std::vector<Ref<CutoutPart>> parts_;
    // Dressing and undressing happen all day long, so the walk's lists keep their storage.
    std::vector<CutoutPart*> found_;
    std::vector<Transform*> walk_;
    int skinIndex_ = 0;
};

}  // namespace engine::anim
