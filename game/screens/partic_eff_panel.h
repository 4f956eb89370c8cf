// ParticEff_Panel: the screen-effects layer above every other screen for the whole run: a particle
// burst where the player touches the screen ("ScreenClickEff", pooled, removes itself) and a trail
// that follows a drag ("ScreenDragEff", loaded on the first drag frame and kept). Nothing plays
// while a loading scene is up.
#pragma once

#include <glm/vec3.hpp>

#include "engine/anim/particle_system.h"
#include "game/framework/ui/ui_base.h"

namespace game {

struct ParticEff_PanelData : UIData {};

class ParticEff_Panel : public UIBase {
public:
    ParticEff_Panel();
    static ParticEff_Panel* Ins();

    void PlayCliclScreenEff(glm::vec3 inputPos);
    void PlayDragScreenEff(glm::vec3 inputPos);
    void StopDragScreenEff();
    // The local point of the UI root's camera rectangle under a screen position (z 0).
    glm::vec3 ScreenPoint(glm::vec3 inputPos) const;

    engine::Ref<engine::Transform> ScreenDragEffTrans;
    engine::Ref<engine::anim::ParticleSystem> dragParticleSystem;
    bool isPlaying = false;
    // Bursts asked for and trail frames placed (the headless log and tests read them).
    int clickCount = 0;
    int dragCount = 0;

private:
    bool dragLoading_ = false;
};

}  // namespace game
