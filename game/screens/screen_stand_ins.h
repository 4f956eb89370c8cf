// Stand-ins of the screen-effects layer (ParticEff_Panel) and the floating-tips layer
// (Tips_Panel) until the shelter screens land: they keep what was asked of them and show a
// small marker, so the boot can open them and picking and the camera can call them.
#pragma once

#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "game/framework/ui/ui_base.h"
#include "game/state/state_types.h"

namespace game {


struct ParticEff_PanelData : UIData {};
struct Tips_PanelData : UIData {};

class ParticEff_Panel : public UIBase {
public:
    ParticEff_Panel();
    // Nothing plays while a loading scene is up.
    void PlayCliclScreenEff(glm::vec3 inputPos);
    void PlayDragScreenEff(glm::vec3 inputPos);
    void StopDragScreenEff();
    static ParticEff_Panel* Ins();

    int clickCount = 0;
    int dragCount = 0;
    bool dragShowing = false;
};

class Tips_Panel : public UIBase {
public:
    Tips_Panel();
    static Tips_Panel* Ins();
    void HideGuidePoint_3D_Obj() { ++guidePointHides; }
    void HideGuidFinger() { ++guideFingerHides; }
    void ShowExploreTips(ExploreTipState state);
    void ShowSceneGuideArror(glm::vec3 worldPos, int buildingId);

    int guidePointHides = 0;
    int guideFingerHides = 0;
    int lastExploreTip = 0;
    glm::vec3 guideArrowPos{0.f};
    int guideArrowBuilding = -100;
};

// Registers both with the screen registry (idempotent).
void RegisterScreenStandIns();

}  // namespace game
