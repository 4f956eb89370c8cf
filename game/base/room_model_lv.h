// RoomModelLv: what the player sees of a room's growth: the level models, the workstation models
// (one more at each big level listed in the kind's WorkUnlock), the pop and spark that greet an
// upgrade, and the working effects of each workstation, switched with the work cycle.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Transform;
}  // namespace engine
namespace engine::render {
class Material;
}
namespace engine::anim {
class Animation;
class SkeletonGraphic;
}

namespace game {

class RoomBase;
struct RoomSave;

class RoomModelLv : public engine::Behaviour {
public:
    static constexpr const char* workstationEffectRootName = "_WorkstationEffect";
    static constexpr const char* unlockRoomLvEffName = "UnlockRoomLvEff";
    static constexpr float unlockScaleFactor = 1.1f;
    static constexpr float unlockScaleUpTime = 0.2f;
    static constexpr float unlockScaleDownTime = 0.12f;

    std::vector<engine::Ref<engine::Transform>> workstationList;
    std::vector<engine::Ref<engine::Transform>> workstation_EffectList;
    std::vector<engine::Ref<engine::anim::Animation>> workstation_AnimList;
    std::vector<engine::Ref<engine::anim::SkeletonGraphic>> workstation_SpineList;
    std::vector<engine::Ref<engine::Transform>> modelLvList;
    RoomBase* room = nullptr;
    std::vector<std::shared_ptr<engine::render::Material>> workstation_CutoffMatList;
    std::map<engine::InstanceId, glm::vec3> unlockScaleBaseDic;
    engine::Ref<engine::anim::Animation> weapL0_Anim;
    int workerCount = 0;

    RoomSave* curRoomSave() const;

    virtual void OnInit(RoomBase* _room);
    virtual void UpRoomLevel();
    virtual bool UnlockRoomWorkstation();
    virtual void InitRoomWorkstation();
    virtual void CollectWorkstationEffects();
    virtual void CollectWorkstationEffect(int workIndex);
    virtual void DeleteRoom();
    void RefreshWorkstationEffectRefs();
    void SetWorkstationEffects(int workIndex, bool isWorking);
    bool IsWorkstationOn(int workIndex) const;
    void PlayUnlockRoomLvEff(engine::Transform* modelLv);
    void PlayUnlockRoomLv0Eff();
    void PlayUnlockScale(engine::Transform* obj);
    void SpawnUnlockLvEff(engine::Transform* obj);

protected:
    engine::Transform* ModelRoot() const;   // the room object's child 0 holder (the model object)
    engine::Transform* WorkstationTemplateFor() const;
    void AddWorkstationCopy();
    void AddWorkstationEffectSlot();
    void AddEffect(int workIndex, engine::Transform* parent, int k);
    void AddAnim(int workIndex, engine::Transform* parent, int k);
    std::vector<bool> effectOn_;
    bool hasTemplate_ = false;
};

}  // namespace game
