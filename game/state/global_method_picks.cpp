// Stand-ins of the rule hub's entries that world picking and the developer keys call.
#include <algorithm>

#include "game/config/room_rules.h"
#include "game/config/tables.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_method.h"

namespace game {

bool GlobalMethod::CheckMeetCondition(const BuildBase_ExcleField& row, short& failIndex) {
    GameDataMgr& mgr = GameDataMgr::Ins();
    room_rules::BuildConditionInputs in;
    in.highestOverallLevel = [&mgr](int kind) {
        int best = 0;
        for (RoomSave* r : mgr.GetUnlockRoomSaveList(-1))
            if (r && r->RoomId == kind) best = std::max(best, 5 * r->level_big + r->level_small);
        return best;
    };
    if (auto* lands = mgr.GetBuildLayoutState(-1))
        for (std::size_t i = 1; i < lands->size(); ++i)
            if ((*lands)[i] == RoomTabState::RS_unlock) ++in.openLands;
    failIndex = static_cast<short>(room_rules::FirstUnmetBuildCondition(row, in));
    return failIndex == 0;
}

void GlobalMethod::SetRecordHeroID(int heroID, bool previewUnownedAsMaxed) {
    m_HeroDataPanelData.heroCfgId = heroID;
    m_HeroDataPanelData.previewUnownedAsMaxed = previewUnownedAsMaxed;
}

void GlobalMethod::OnAddWorkerToTower() { ++addWorkerToTowerAsks; }

}  // namespace game
