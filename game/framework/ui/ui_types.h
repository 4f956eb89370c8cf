// Screen layers, show modes, opening animations and the argument record of every screen.
#pragma once

namespace game {

// The parent layer a screen is placed under (draw order: see UIMgr).
enum class UI_HierarchyLevel { WorldToScreen = 0, Home = 1, Dialog = 2, Tips = 3, ParticEff = 4, View = 5, FightPanel = 6 };

// What showing a screen does to the screens already showing.
enum class UIShowMode { Null = 0, HideAll = 1, HideAllExceptTop = 2 };

// Opening and closing animation of a screen.
enum class UIAnimType { Null = 0, Scale = 1, Horiz = 2, Vertl = 3, Fade = 4 };

// Argument record of a screen: each screen that takes arguments has `<Screen>Data` deriving from it.
struct UIData {
    virtual ~UIData() = default;
};

}  // namespace game
