// The framework's view of the game state (language, shelter name, sound settings) served from
// the loaded GameData.
#pragma once

#include "game/framework/boot/framework_game_state.h"
#include "game/framework/boot/framework_hooks.h"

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

// The balances and the monsters met of the current chapter, as the widgets read them through
// the slot FrameworkHooks::resources (set by the wiring; the state tests set it too).
class GameDataResources final : public IResourceCheckHooks {
public:
    bool CheckResNum(int resId, int amount) override;
    int GetResNum(int resId) override;
    bool HasMetMonster(int monsterId) override;
    static GameDataResources& Shared();
};

}  // namespace game
