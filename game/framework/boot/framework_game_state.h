// What the framework reads and writes of the game state: the language id, the shelter name, the
// player's sound settings and the HUD's task name. The game state installs its accessors at boot
// (GameDataFrameworkState); StandInGameState answers before that and in tests.
#pragma once

#include <functional>
#include <string>

#include "game/config/seam.h"

namespace game {

// The four fields of SettingSaveData that audio reads.
struct SoundSettings {
    bool isMusicOn = true;
    float musicVol = 1;
    bool isEffectOn = true;
    float effectVol = 1;
};

class FrameworkGameState {
public:
    virtual ~FrameworkGameState() = default;
    virtual int GetGameLanguageID() const = 0;                 // GameData.gameLanguageID
    virtual void SetGameLanguageID(int id) = 0;
    virtual void SetShelterName(const std::string& name) = 0;  // GameData.shelterName
    virtual SoundSettings GetSoundSettings() const = 0;        // GameDataMgr.GetSettingSaveData
    virtual void FlashHomePanelTaskName() = 0;                 // GlobalMethod.HomePanel?.FlashTaskName

    // The installed accessors, or the process's stand-in.
    static FrameworkGameState& Get();
    // The slot "FrameworkGameState::installed" (`installed() = &state;`); default and cleared:
    // the stand-in.
    static Seam<FrameworkGameState>& installed();
};

// The answers before the game state installs its own (and the tests' game state).
class StandInGameState final : public FrameworkGameState {
public:
    int gameLanguageID = 0;
    std::string shelterName;
    SoundSettings sound;
    std::function<void()> onFlashTaskName;  // the HUD, when one is "open"

    static StandInGameState& Shared();

    int GetGameLanguageID() const override { return gameLanguageID; }
    void SetGameLanguageID(int id) override { gameLanguageID = id; }
    void SetShelterName(const std::string& name) override { shelterName = name; }
    SoundSettings GetSoundSettings() const override { return sound; }
    void FlashHomePanelTaskName() override {
        if (onFlashTaskName) onFlashTaskName();
    }
};

}  // namespace game
