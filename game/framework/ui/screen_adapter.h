// Screen adaptation to the 720 x 1280 portrait design: width-or-height match per canvas, the
// measured cut-out inset, and the two components that move notch-side elements down.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/rect_transform.h"
#include "game/framework/util/singleton.h"

namespace game {

class ScreenAdapter : public Singleton_Keep<ScreenAdapter> {
public:
    glm::vec2 designResolution{720.f, 1280.f};
    float matchWidth = 0.f;
    float matchHeight = 1.f;

    void Init(bool rever) { SetCanvasMatch(rever); }
    // Wider than the design: follow the height; equal or taller: follow the width (rever flips it).
    void SetCanvasMatch(bool rever);
};

class NotchScreenMgr {
public:
    static inline float statusBarHeight = -1.f;
    static inline bool hasNotch = false;
    // The inset in canvas units, measured once per process.
    static float GetStatusBarHeight();
    static void ResetMeasurement() {
        statusBarHeight = -1.f;
        hasNotch = false;
    }
};

// Stand-in for the device check of the ads/platform services (extra-tall iPhones); false on desktop.
class IphoneDeviceMgr {
public:
    static inline bool extraHigh = false;
    static bool IsIphoneExtraHigt() { return extraHigh; }
};

class IphoneAdapter_CutRact : public engine::Behaviour {
public:
    int Hight = 45;
    int ExtraHigt = 22;
    void Awake() override { AdaptForAndroidDevices(); }
    void AdaptForAndroidDevices();
    void AdaptForIOSDevices();

private:
    engine::Ref<engine::RectTransform> rect_;
};

class IphoneAdapter_Postion : public engine::Behaviour {
public:
    int Hight = 45;
    int ExtraHigt = 22;
    void Awake() override { AdaptForAndroidDevices(); }
    void AdaptForAndroidDevices();
    void AdaptForIOSDevices();
};

}  // namespace game
