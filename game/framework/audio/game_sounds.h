// GameSounds: sound ids turned into rows of the three sound sheets (MusicFile, BattleSound,
// BGMusic) and played through the audio manager. The screens' open and close sounds and the
// game's shared sound helpers (FunctionMerge) go through here.
#pragma once

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "game/framework/audio/audio_types.h"

namespace engine::audio {
class AudioSource;
}

namespace game {

// SoundFile and its volume (Volume, or AtkVolume for BattleSound) of one sound-table row.
struct SoundRow {
    std::string SoundFile;
    float Volume = 1;
};

// The three sound sheets by position; empty members read the sheets through their fronts
// (tests put their own rows in).
struct SoundTables {
    std::function<SoundRow(int index)> musicFile;    // MusicFile
    std::function<SoundRow(int index)> battleSound;  // BattleSound
    std::function<SoundRow(int index)> bgMusic;      // BGMusic
};

class GameSounds {
public:
    static void SetSoundTables(SoundTables tables);
    static void PlayMusicEff(MusicType_UI musicEff);
    static void PlayMusicEff(BattleAudioType musicEff, engine::audio::AudioSource* source, bool loop);
    static void SpotMusicEff(const engine::Ref<engine::audio::AudioSource>& source);
    static void PlayMainBGM(BGMusicType type);
    static void PlayMainBGM(const std::string& musicName, float volume);
};

}  // namespace game
