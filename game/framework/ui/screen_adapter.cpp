/*
 * Fits the UI to the screen shape: it picks the axis a canvas scales by, measures the cut-out
 * inset, and moves notch-side elements down. The inset and hasNotch are static and shared, and
 * both are filled by the first measurement, so the adapters measure before they read the flag.
 * Each adapter call subtracts from the current position, so repeating it moves the element again.
 */
#include "game/framework/ui/screen_adapter.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/ui_system.h"
#include "game/framework/ui/ui_mgr.h"

namespace game {

namespace {
// How far the iPhone rules move an element down: extra-tall phones, else tall ones, else 0.
float IosDrop(int hight, int extra) {
    // The order matters, as an extra-tall phone may pass the ratio test as well. With 45 and 22 it
    // drops by 67; a 720 x 1560 screen (2.17) drops by 45, and 720 x 1280 (1.78) by 0. The float
    // casts keep 1560 / 720 from being cut to 2.
    if (IphoneDeviceMgr::IsIphoneExtraHigt()) return static_cast<float>(hight + extra);
    if (static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width()) > 2.1f)
        return static_cast<float>(hight);
    return 0.f;
}
}  // namespace

void ScreenAdapter::SetCanvasMatch(bool rever) {
    auto* scaler = GetComponent<engine::ui::CanvasScaler>();
    if (!scaler) {
        engine::Log::Error("ScreenAdapter: the CanvasScaler component is missing on " + gameObject()->name());
        return;
    }
    const float screenAspect = static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width());
    const float designAspect = designResolution.y / designResolution.x;
    // Against the design ratio of 1.78, a 1536 x 2048 screen (1.33) takes matchHeight and a 1080 x
    // 2400 one (2.22) takes matchWidth. rever swaps these two, but an equal ratio gives matchWidth
    // either way.
    if (!rever) scaler->matchWidthOrHeight = screenAspect < designAspect ? matchHeight : matchWidth;
    else scaler->matchWidthOrHeight = screenAspect > designAspect ? matchHeight : matchWidth;
}

float NotchScreenMgr::GetStatusBarHeight() {
    // Zero is a valid result for a screen without a cut-out, so only a negative value means "not
    // measured yet".
    if (statusBarHeight >= 0.f) return statusBarHeight;
    const float screenH = static_cast<float>(engine::Screen::height());
    const float screenW = static_cast<float>(engine::Screen::width());
    const engine::Rect safe = engine::Screen::safeArea();
    const float insetPx = screenH - safe.height;
    float canvasH = screenH;
    UIMgr* mgr = engine::FindObjectOfType<UIMgr>(true);  // measuring must not create the UI root
    if (mgr && mgr->cameraRect) {
        engine::ui::UISystem::Prepare(true);
        canvasH = engine::ui::GetRect(mgr->cameraRect.get()).height;
    }
    // Converts pixels to canvas units: 120 px on a 2400 px screen with a canvas 1600 high gives
    // 120 / 1.5 = 80. Without a UIMgr the canvas height equals the screen height, so the value
    // stays in pixels and is kept that way.
    statusBarHeight = canvasH > 0 ? insetPx / (screenH / canvasH) : insetPx;
    // Looks at all sides, so a cut-out at the left or right alone sets the flag while the inset is
    // 0.
    hasNotch = safe.x > 0 || safe.y > 0 || safe.width < screenW || safe.height < screenH;
    engine::Log::Error(fmt::format("是否是刘海屏：{0}__高度: {1}", hasNotch ? "True" : "False", statusBarHeight));
    return statusBarHeight;
}

void IphoneAdapter_CutRact::AdaptForAndroidDevices() {
    rect_ = transform()->AsRect();
    engine::RectTransform* r = rect_.get();
    if (!r) return;
    const float inset = NotchScreenMgr::GetStatusBarHeight();
    if (!NotchScreenMgr::hasNotch) return;
    const glm::vec2 om = r->offsetMax();
    // Only the upper corner offset changes, so the rect loses height at its top and its lower edge
    // stays put. An inset of 80 takes off 40.
    r->SetOffsetMax({om.x, om.y - inset / 2.f});
}

void IphoneAdapter_CutRact::AdaptForIOSDevices() {
    engine::RectTransform* r = rect_ ? rect_.get() : transform()->AsRect();
    if (!r) return;
    const float down = IosDrop(Hight, ExtraHigt);
    if (down == 0.f) return;
    const glm::vec2 om = r->offsetMax();
    r->SetOffsetMax({om.x, om.y - down});
}

void IphoneAdapter_Postion::AdaptForAndroidDevices() {
    // Serves purely as a check for a UI element; the move goes through localPosition, which shifts
    // the element whole instead of shortening it.
    if (!transform()->AsRect()) return;
    const float inset = NotchScreenMgr::GetStatusBarHeight();
    if (!NotchScreenMgr::hasNotch) return;
    glm::vec3 p = transform()->localPosition();
    p.y -= inset / 2.f;
    transform()->SetLocalPosition(p);
}

void IphoneAdapter_Postion::AdaptForIOSDevices() {
    if (!transform()->AsRect()) return;
    const float down = IosDrop(Hight, ExtraHigt);
    if (down == 0.f) return;
    glm::vec3 p = transform()->localPosition();
    p.y -= down;
    transform()->SetLocalPosition(p);
}

}  // namespace game
