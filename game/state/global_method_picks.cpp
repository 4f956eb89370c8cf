// The rule hub's hero detail record, which world picking and the hero screens share.
#include "game/state/global_method.h"

namespace game {

void GlobalMethod::SetRecordHeroID(int heroID, bool previewUnownedAsMaxed) {
    m_HeroDataPanelData->heroCfgId = heroID;
    m_HeroDataPanelData->previewUnownedAsMaxed = previewUnownedAsMaxed;
}

}  // namespace game
