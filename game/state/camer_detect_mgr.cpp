/*
 * While detection is on, tests the target's collider bounds against the main camera's view about
 * every two seconds; on a hit, it flags the save entries of monsters on the field and passes their
 * ids to the sight hook. Init has to supply the camera, collider and save map before
 * SetStartDetect can lead to a scan.
 */
#include "game/state/camer_detect_mgr.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "game/framework/scene/carmer_mgr.h"
#include "game/state/game_data_mgr.h"
#include "game/state/save_records.h"
#include "game/state/state_hooks.h"

namespace game {

void CamerDetectMgr::Init() {
    if (CarmerMgr* mgr = CarmerMgr::Ins()) targetCamera = mgr->MainCamera();
    if (!targetObject) targetObject = gameObject();
    if (targetObject) targetObjCollider = targetObject->GetComponent<engine::Collider>();
    showMonsterList.clear();
    monsterSaveDataDic = GameDataMgr::Ins()->GetMonsterSaveDataDic(-1);
    isInit = true;
    SetUpdateWanted(true);
}

void CamerDetectMgr::SetStartDetect(bool on) {
    isStartDetect = on;
    showMonsterList.clear();
    if (on) SetUpdateWanted(true);
}

void CamerDetectMgr::Update() {
    // Not set up or not detecting: out of the walk until Init or SetStartDetect (their only
    // writers) turn both on.
    if (!isInit || !isStartDetect) {
        SetUpdateWanted(false);
        return;
    }
    if (!targetCamera || !targetObject) return;
    // The timer keeps its value while detection is off: stopped at 1.5, it needs only 0.5 more
    // after a restart.
    curSecondTimer += engine::Time::deltaTime();
    if (curSecondTimer < twoSecondTimer) return;
    curSecondTimer = 0.f;
    Scan();
}

void CamerDetectMgr::Scan() {
    if (!targetCamera || !targetObjCollider) return;
    _cameraPlanes = engine::GeometryUtility::CalculateFrustumPlanes(*targetCamera);
    if (!engine::GeometryUtility::TestPlanesAABB(_cameraPlanes, targetObjCollider->bounds())) return;
    IStateMonsterSightHooks* sight = StateHooks::Get().monsterSight;
    if (!sight) return;
    for (int id : sight->MonstersOnField()) {
        if (!monsterSaveDataDic) break;
        auto it = monsterSaveDataDic->find(id);
        // The flag lives in the save entry, so a kind flagged earlier stays out even after
        // showMonsterList is cleared.
        if (it == monsterSaveDataDic->end() || it->second.isShowUnlockUI) continue;
        it->second.isShowUnlockUI = true;
        if (std::find(showMonsterList.begin(), showMonsterList.end(), id) == showMonsterList.end())
            showMonsterList.push_back(id);
    }
    // The list carries over between scans, so the hook gets the ids gathered since the last clear.
    if (!showMonsterList.empty())
        sight->ShowNewMonsters(showMonsterList);
}

}  // namespace game
