// The hero detail screen's argument record (the screen itself lands with the heroes).
#pragma once


#include "game/framework/ui/ui_types.h"

namespace game {

struct HeroDataPanelData : UIData {
    int heroCfgId = 0;
    bool previewUnownedAsMaxed = false;
};

}  // namespace game
