// The hero detail screen's argument record. One shared instance is kept by the rule hub
// (GlobalMethod::m_HeroDataPanelData) and filled by SetRecordHeroID before the detail opens.
#pragma once

#include "game/framework/ui/ui_types.h"

namespace game {

struct HeroDataPanelData : UIData {
    int heroCfgId = 0;
    bool previewUnownedAsMaxed = false;
};

}  // namespace game
