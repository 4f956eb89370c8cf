// The lumber plant (Room_lumber, model RoomModel_lumber). The room runs the base cycle unchanged
// (its bubbles stand at the idle points, its workers face 65, take the axe and chop); the model
// gives each workstation an axe, a tree and the tree's chip effect, in unlock order, and a chop
// strike plays that tree's chips and its "HIT" from the start.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "game/base/room_base.h"
#include "game/base/room_model_lv.h"

namespace engine::anim {
class Animation;
class Animator;
class ParticleSystem;
}  // namespace engine::anim

namespace game {

class Room_lumber : public RoomBase {
public:
    void OnInit(BuildingItem* item) override;
};

class RoomModel_lumber : public RoomModelLv {
public:
    std::vector<engine::Ref<engine::Transform>> axeModel;
    std::vector<engine::Ref<engine::Transform>> treeList;
    std::vector<engine::Ref<engine::Transform>> treeEffectList;   // the chips (particles or a clip)
    std::vector<engine::Ref<engine::Transform>> treeAnimatorList; // the object that plays "HIT"

    void OnInit(RoomBase* _room) override;
    void InitRoomWorkstation() override;
    bool UnlockRoomWorkstation() override;
    void DeleteRoom() override;
    // The chopping clip's strike ("PlayChopTreeAnim" on the worker's body) on this workstation.
    void PlayChopTreeAnim(int workIndex);

private:
    // Components of one kind under a transform (its own first, then its children depth first,
    // inactive ones too), found once and kept while no object gains or loses a child or a
    // component and none of them has gone: a tree is struck every few seconds all day.
    template <class T>
    struct KeptParts {
        engine::InstanceId root = 0;
        std::uint64_t serial = 0;
        std::vector<engine::Ref<T>> parts;
        const std::vector<engine::Ref<T>>& Under(engine::Transform& t);
    };
    // What a strike plays on one workstation's tree.
    struct ChopParts {
        KeptParts<engine::anim::ParticleSystem> chipParticles;
        KeptParts<engine::anim::Animation> chipClips, treeClips;
        KeptParts<engine::anim::Animator> treeAnimators;
    };
    void AddTree();  // a copy of tree 0 at the next SitPos point
    engine::Ref<engine::Transform> tree0_, axe0_;
    std::vector<ChopParts> chopParts_;  // by workstation
};

}  // namespace game
