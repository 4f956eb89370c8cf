// CamerDetectMgr: reports newly seen monster kinds to the HUD while the main camera sees the
// detection area.
#pragma once

#include <array>
#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/bounds.h"
#include "engine/physics/collider.h"
#include "engine/render/camera_component.h"

namespace game {

struct MonsterSaveData;

class CamerDetectMgr : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> targetObject;
    engine::Ref<engine::Collider> targetObjCollider;
    engine::Ref<engine::Camera> targetCamera;
    bool isInit = false;         // set by Init only
    bool isStartDetect = false;  // set by SetStartDetect only
    float curSecondTimer = 0.f;
    static constexpr float twoSecondTimer = 2.f;
    std::array<engine::Plane, 6> _cameraPlanes{};
    std::map<int, MonsterSaveData>* monsterSaveDataDic = nullptr;
    std::vector<int> showMonsterList;

    void Init();
    void SetStartDetect(bool on);
    void Update() override;
    void Scan();
};

}  // namespace game
