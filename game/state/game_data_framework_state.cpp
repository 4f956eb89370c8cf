#include "game/state/game_data_framework_state.h"

#include "game/state/game_data_mgr.h"

namespace game {

int GameDataFrameworkState::GetGameLanguageID() const {
    auto& mgr = *GameDataMgr::Ins();
    return mgr.data ? mgr.data->gameLanguageID : 0;
}

void GameDataFrameworkState::SetGameLanguageID(int id) {
    if (auto& mgr = *GameDataMgr::Ins(); mgr.data) mgr.data->gameLanguageID = id;
}

void GameDataFrameworkState::SetShelterName(const std::string& name) { GameDataMgr::Ins()->SetShelterName(name); }

SoundSettings GameDataFrameworkState::GetSoundSettings() const {
    const SettingSaveData* s = GameDataMgr::Ins()->GetSettingSaveData();
    if (!s) return {};
    return {s->isMusicOn, s->musicVol, s->isEffectOn, s->effectVol};
}

void GameDataFrameworkState::InstallShared() {
    static GameDataFrameworkState shared;
    FrameworkGameState::installed() = &shared;
}

}  // namespace game
