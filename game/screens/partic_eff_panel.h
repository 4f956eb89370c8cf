// ParticEff_Panel: the screen-effects layer (tap and drag effects). Stand-in until the shelter
// screens land: it counts the effects asked for.
#pragma once

#include <glm/vec3.hpp>

#include "game/framework/ui/ui_base.h"

namespace game {

struct ParticEff_PanelData : UIData {};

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

}  // namespace game
