// Tips_Panel: the floating-tips layer. Stand-in until the shelter screens land: it keeps what
// was asked of it, so the boot can open it and picking and the camera can call it.
#pragma once

#include <glm/vec3.hpp>

#include "game/framework/ui/ui_base.h"
#include "game/state/state_types.h"

namespace game {


struct Tips_PanelData : UIData {};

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

}  // namespace game
