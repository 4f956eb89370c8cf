// Camera control: CarmerMgr (flies the main camera to buildings, cells and plots, zooms for a
// building's screen) and CameraExcursion (the main camera's size, touch switch and view moves).
#pragma once

#include <array>
#include <functional>

#include <glm/vec3.hpp>

#include "engine/core/object.h"
#include "engine/math/bounds.h"
#include "engine/tween/tween.h"
#include "game/framework/util/singleton.h"

#include "engine/input/touch_camera_controller.h"
#include "engine/physics/collider.h"
#include "engine/render/camera_component.h"

namespace game {


// Holds the state behind two ways of moving the camera. CarmerMgr looks up the main and UI cameras
// on demand and caches them; its public offsets and times shape each flight, and the
// Caculate...CarmerSize methods leave their result in uiTagetOrthographicSize for the zoom that
// follows. MoveToTargetBuild_ShowUI and OnBuildUI_Exit form a pair through the recorded
// orthographic size. CameraExcursion fills its references in Awake, so before that its size reads
// as 0 and its switches do nothing.
class CarmerMgr : public Singleton_Keep<CarmerMgr> {
public:
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Camera> uiCamera;
    float uiTagetOrthographicSize = 0.f;
    glm::vec3 landUnlockOffset{-0.5f, 7.f, 2.f};
    glm::vec3 cellUnlockOffset{-4.05f, 8.16f, 3.75f};
    glm::vec3 towercellUnlockOffset{-4.05f, 6.16f, 3.75f};
    glm::vec3 buildCameraOffset{-6.5f, 0.f, 6.54f};
    // Negative until MoveToTargetBuild_ShowUI first stores the size to return to.
    float recordMainCameraOrthographicSize = -1.f;
    glm::vec3 wallCameraOffset{-6.5f, 0.f, 6.54f};
    glm::vec3 weaponCameraOffset{-9.43f, 0.f, 9.65f};
    float camerMoveTime = 0.15f;
    float camerZoomTime = 0.3f;
    // Set once CaculateTargetPos has replaced pitch, yaw and cameraHeight with the main camera's
    // own values; without a camera the defaults below stay in use.
    bool isInit = false;
    float pitch = 45.f;
    float yaw = 135.f;
    float cameraHeight = 42.f;

    engine::Camera* MainCamera();
    engine::Camera* UiCamera();

    glm::vec3 CaculateTargetPos(glm::vec3 worldPos);
    void MoveToTargetBuild(glm::vec3 worldPos, float duration, std::function<void()> callback = {});
    void MoveToTargetCellAndShowGuideArror(glm::vec3 worldPos, int buildId, float duration);
    void MoveToTowerCellAndShowGuideArror(glm::vec3 worldPos, float duration);
    void MoveToTargetLandAndShowGuideArror(float duration);
    void MoveToTargetLandAndShowGuideArror(glm::vec3 worldPos, float duration);
    // Building ids are room types; -1 the wall door, -2 a tower.
    void MoveToTargetBuild_ShowUI(glm::vec3 worldPos, int buildId, std::function<void()> callback = {});
    void OnBuildUI_Exit();
    void CaculateBuildCarmerSize();
    void CaculateWallCarmerSize();
    void CaculateWeaponCarmerSize();

private:
    void ZoomTo(engine::Camera* cam, float size);
};

class CameraExcursion : public Singleton<CameraExcursion> {
public:
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::input::TouchCameraController> mobileTouchCamera;
    engine::Ref<engine::input::TouchInputController> touchInputController;

    void Awake() override;
    float curOrthoSize() const;
    void SetCameraSize(float size);
    void SetCamMobileEnable(bool on);
    void MoveViewToWorldPos(glm::vec3 worldPos, float duration, std::function<void()> callback = {});
    engine::input::TouchCameraController* GetTouchCamera() const { return mobileTouchCamera.get(); }

private:
    // The latest view move, kept so that the next MoveViewToWorldPos can end it.
    engine::tween::Tween move_;
};

}  // namespace game
