// The framework's view of the game state (language, shelter name, sound settings) served from
// the loaded GameData.
#pragma once

#include "game/framework/boot/framework_game_state.h"

namespace game {

class GameDataFrameworkState final : public FrameworkGameState {
public:
    int GetGameLanguageID() const override;
    void SetGameLanguageID(int id) override;
    void SetShelterName(const std::string& name) override;
    SoundSettings GetSoundSettings() const override;
    // The HUD's task name flash; nothing until the HUD registers with the rule hub.
    void FlashHomePanelTaskName() override {}

    // Installs the shared instance into FrameworkGameState.
    static void InstallShared();
};

}  // namespace game
