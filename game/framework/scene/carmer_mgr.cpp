/*
 * Moves the main camera over ground points with tweens, zooms it, and reports the end of a move
 * through a callback. CarmerMgr's flights go through MoveToTargetBuild, which takes the end
 * position from CaculateTargetPos; the guide-arrow variants pass a callback that shows the arrow
 * on arrival. Opening a building's screen records the orthographic size that OnBuildUI_Exit later
 * zooms back to. CameraExcursion moves the camera of its own object instead and keeps it within
 * the touch controller's bounds. Without a camera the moves call their callback at once, so
 * callers that wait are not left hanging.
 */
#include "game/framework/scene/carmer_mgr.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/touch_camera_controller.h"
#include "engine/physics/collider.h"
#include "engine/render/camera_component.h"
#include "engine/render/screen.h"
#include "engine/tween/transform_tweens.h"
#include "game/framework/boot/framework_hooks.h"
#include "game/framework/ui/ui_mgr.h"

namespace game {

namespace {
// Height over width, so a tall screen gives a value above 1; a width of 0 gives 1 instead of a
// division by zero.
float ScreenRatio() {
    const float w = static_cast<float>(engine::Screen::width());
    return w > 0.f ? static_cast<float>(engine::Screen::height()) / w : 1.f;
}
}  // namespace

// ---- CarmerMgr ----

engine::Camera* CarmerMgr::MainCamera() {
    // The lookup is repeated as long as the cached reference is empty, so a camera that appears
    // later is still found.
    if (!mainCamera) mainCamera = engine::Camera::main();
    if (!mainCamera) engine::Log::Error("找不到主摄像机，请检查场景中的主摄像机是否添加了 MainCamera Tag");
    return mainCamera.get();
}

engine::Camera* CarmerMgr::UiCamera() {
    if (!uiCamera)
        if (UIMgr* ui = UIMgr::Ins()) uiCamera = ui->GetUICamera();
    return uiCamera.get();
}

// Finds where the camera must stand so that its view centre meets the ground plane y = 0 at
// worldPos; worldPos.y is not used. The camera's pose is read only once, so a later change of its
// angle or height has no effect here until isInit is cleared. With pitch 45, yaw 135 and height
// 42, reach is 42 / 0.707 = 59.4 and f is (0.5, -0.707, -0.5), so the point (0, 0, 0) gives
// (-29.7, 42, 29.7).
glm::vec3 CarmerMgr::CaculateTargetPos(glm::vec3 worldPos) {
    if (!isInit) {
        if (engine::Camera* cam = MainCamera()) {
            const glm::vec3 e = cam->transform()->eulerAngles();
            pitch = e.x;
            yaw = e.y;
            cameraHeight = cam->transform()->position().y;
            isInit = true;
        }
    }
    const float p = glm::radians(pitch), y = glm::radians(yaw);
    glm::vec3 f(std::cos(p) * std::sin(y), -std::sin(p), std::cos(p) * std::cos(y));
    const float len = glm::length(f);
    f = len < 1e-5f ? glm::vec3(0.f) : f / len;
    const float h = cameraHeight;
    const float s = std::sin(p);
    // A level view never meets the ground; reach 0 then puts the camera straight above the point.
    const float reach = std::abs(s) < 1e-6f ? 0.f : h / s;
    return {worldPos.x - f.x * reach, h, worldPos.z - f.z * reach};
}

void CarmerMgr::MoveToTargetBuild(glm::vec3 worldPos, float duration, std::function<void()> callback) {
    engine::Camera* cam = MainCamera();
    if (!cam) {
        // Nothing to move, but whoever waits for the move still hears of its end.
        if (callback) callback();
        return;
    }
    engine::tween::DOMove(cam->transform(), CaculateTargetPos(worldPos), duration)
        .SetEase(engine::tween::Ease::Linear)
        .OnComplete([callback] {
            if (callback) callback();
        });
}

void CarmerMgr::MoveToTargetCellAndShowGuideArror(glm::vec3 worldPos, int buildId, float duration) {
    // The arrow's place is worked out now and captured by value, because the lambda runs after
    // this call has returned.
    const glm::vec3 arrow = worldPos + cellUnlockOffset;
    MoveToTargetBuild(worldPos, duration, [arrow, buildId] {
        if (IGuideArrowHooks* guide = FrameworkHooks::Get().guideArrows) guide->ShowSceneGuideArror(arrow, buildId);
    });
}

void CarmerMgr::MoveToTowerCellAndShowGuideArror(glm::vec3 worldPos, float duration) {
    const glm::vec3 arrow = worldPos + towercellUnlockOffset;
    MoveToTargetBuild(worldPos, duration, [arrow] {
        if (IGuideArrowHooks* guide = FrameworkHooks::Get().guideArrows) guide->ShowSceneGuideArror(arrow, 0);
    });
}

void CarmerMgr::MoveToTargetLandAndShowGuideArror(float duration) {
    engine::Log::Info("找不到未解锁的空地,引导开垦新的大地块");
    ILandPlotHooks* land = FrameworkHooks::Get().landPlots;
    const glm::vec3 pos = land ? land->GetCurShowBuildPlotWorldPostion() : glm::vec3(0.f);
    // A position at the origin counts as no plot found, which also covers the case without a land
    // hook.
    if (glm::dot(pos, pos) < 1e-10f) {
        engine::Log::Info("未找到需要解锁的地块");
        return;
    }
    if (UIMgr* ui = UIMgr::Ins(); ui && ui->IsShowingName("Task_Panel")) ui->HideUI("Task_Panel");
    MoveToTargetLandAndShowGuideArror(pos, duration);
}

void CarmerMgr::MoveToTargetLandAndShowGuideArror(glm::vec3 worldPos, float duration) {
    const glm::vec3 arrow = worldPos + landUnlockOffset;
    MoveToTargetBuild(worldPos, duration, [arrow] {
        if (IGuideArrowHooks* guide = FrameworkHooks::Get().guideArrows) guide->ShowSceneGuideArror(arrow, 0);
    });
}

// The size grows with the screen's height-to-width ratio: 1080 x 1920 gives 1.778 * 7.2 + 3.7 =
// 16.5.
void CarmerMgr::CaculateBuildCarmerSize() { uiTagetOrthographicSize = ScreenRatio() * 7.2f + 3.7f; }
void CarmerMgr::CaculateWallCarmerSize() { uiTagetOrthographicSize = ScreenRatio() * 9.2f + 3.7f; }
void CarmerMgr::CaculateWeaponCarmerSize() { uiTagetOrthographicSize = 24.f; }

void CarmerMgr::ZoomTo(engine::Camera* cam, float size) {
    // The tween outlives this call, so both lambdas hold a Ref and test it at each step instead of
    // keeping the bare pointer.
    engine::Ref<engine::Camera> ref = cam;
    engine::tween::To([ref] { return ref ? ref->settings.orthographicSize : 0.f; },
                      [ref](float v) {
                          if (ref) ref->settings.orthographicSize = v;
                      },
                      size, camerZoomTime)
        .SetTarget(cam);
}

void CarmerMgr::MoveToTargetBuild_ShowUI(glm::vec3 worldPos, int buildId, std::function<void()> callback) {
    glm::vec3 offset = buildCameraOffset;
    if (buildId == 20 || buildId == 21) {
        CaculateWeaponCarmerSize();
        offset = weaponCameraOffset;
    } else if (buildId == -1) {
        CaculateWallCarmerSize();
        offset = wallCameraOffset;
    } else {
        CaculateBuildCarmerSize();
    }
    engine::Camera* cam = MainCamera();
    if (!cam) {
        if (callback) callback();
        return;
    }
    // Must come before ZoomTo, which starts changing this very value.
    recordMainCameraOrthographicSize = cam->settings.orthographicSize;
    ZoomTo(cam, uiTagetOrthographicSize);
    // The callback follows the move, not the zoom: with the default times it comes after 0.15 s,
    // while the 0.3 s zoom is still running.
    MoveToTargetBuild(worldPos + offset, camerMoveTime, std::move(callback));
}

void CarmerMgr::OnBuildUI_Exit() {
    if (engine::Camera* cam = MainCamera()) {
        // A negative record means no size was stored yet; taking the current size makes the zoom
        // below leave the view as it is.
        if (recordMainCameraOrthographicSize < 0.f) recordMainCameraOrthographicSize = cam->settings.orthographicSize;
        ZoomTo(cam, recordMainCameraOrthographicSize);
    }
    if (IGuideArrowHooks* guide = FrameworkHooks::Get().guideArrows) guide->HideGuidFinger();
}

// ---- CameraExcursion ----

void CameraExcursion::Awake() {
    cam = GetComponent<engine::Camera>();
    mobileTouchCamera = GetComponent<engine::input::TouchCameraController>();
    touchInputController = GetComponent<engine::input::TouchInputController>();
}

float CameraExcursion::curOrthoSize() const { return cam ? cam->settings.orthographicSize : 0.f; }

void CameraExcursion::SetCameraSize(float size) {
    if (cam) cam->settings.orthographicSize = size;
}

void CameraExcursion::SetCamMobileEnable(bool on) {
    if (mobileTouchCamera) mobileTouchCamera->SetEnabled(on);
    if (touchInputController) touchInputController->canMove = on;
}

void CameraExcursion::MoveViewToWorldPos(glm::vec3 worldPos, float duration, std::function<void()> callback) {
    // Ends the previous view move first, so that two tweens do not pull the same transform.
    move_.Kill(false);
    if (!cam || !mobileTouchCamera) {
        if (callback) callback();
        return;
    }
    engine::Transform* t = cam->transform();
    const glm::vec2 mid(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f);
    glm::vec3 centre;
    if (!mobileTouchCamera->GroundUnderScreenPoint(mid, t->position(), centre)) {
        if (callback) callback();
        return;
    }
    // Shifts the camera by the gap between the wanted point and the ground now at mid-screen:
    // camera (10, 42, 10), centre (40, 0, -20) and worldPos (45, 0, -20) give (15, 42, 10) before
    // clamping.
    const glm::vec3 target = mobileTouchCamera->ClampToBounds(t->position() + (worldPos - centre));
    if (duration <= 0.f) {
        t->SetPosition(target);
        if (callback) callback();
        return;
    }
    move_ = engine::tween::DOMove(t, target, duration).OnComplete([callback] {
        if (callback) callback();
    });
}

}  // namespace game
