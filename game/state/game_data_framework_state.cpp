/*
 * Answers the framework's and the widgets' questions about language, shelter name, sound and
 * balances by forwarding each call to GameDataMgr. Nothing is cached here, so a newly loaded game
 * shows at once. While no game data is loaded, the language reads as 0, the sound settings as
 * their defaults, and language writes are dropped.
 */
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

bool GameDataResources::CheckResNum(int resId, int amount) {
    return GameDataMgr::Ins()->CheckResNum(resId, amount, false, -1);
}
int GameDataResources::GetResNum(int resId) { return GameDataMgr::Ins()->GetResNum(resId, -1); }
bool GameDataResources::HasMetMonster(int monsterId) {
    // Looks the id up with count, because operator[] would add an entry for a monster never met to
    // the save.
    auto* dic = GameDataMgr::Ins()->GetMonsterSaveDataDic(-1);
    return dic && dic->count(monsterId) > 0;
}
GameDataResources& GameDataResources::Shared() {
    static GameDataResources shared;
    return shared;
}

}  // namespace game
