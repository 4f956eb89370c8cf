// The lumber plant (Room_lumber, model RoomModel_lumber). The room runs the base cycle unchanged
// (its bubbles stand at the idle points, its workers face 65, take the axe and chop); the model
// gives each workstation an axe, a tree and the tree's chip effect, in unlock order, and a chop
// strike plays that tree's chips and its "HIT" from the start.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "game/base/room_base.h"
#include "game/base/room_model_lv.h"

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
    void AddTree();  // a copy of tree 0 at the next SitPos point
    engine::Ref<engine::Transform> tree0_, axe0_;
};

}  // namespace game
