// Registration of the shelter's screens with the screen registry and their hooks.
#pragma once

namespace game {

// Every screen the game ships, in one list (idempotent): the effects and tips layers, the top
// bar and the HUD, the save notice.
void RegisterScreens();

// ParticEff_Panel and Tips_Panel (idempotent).
void RegisterScreenLayers();
// Top_Panel and Home_Panel, put behind the clock's HUD hook and the scene start's "top bar, then
// HUD" step (idempotent).
void RegisterHudScreens();

}  // namespace game
