#include "game/tutorial/guide_mgr.h"

#include "engine/core/log.h"
#include "game/state/game_data_mgr.h"

namespace game {

bool GuideMgr::ResumeSavedStep() {
    GameDataMgr& mgr = GameDataMgr::Ins();
    if (!mgr.data) return false;
    const GuideStep step = mgr.GetGuideStep();
    if (step >= GuideStep::guideOver) return false;
    mgr.SetGuideStep(GuideStep::guideOver);
    engine::Log::Info("guide: the guided first chapter is not available yet; continuing without it");
    return true;
}

}  // namespace game
