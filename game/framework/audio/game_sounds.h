// GameSounds: sound ids turned into rows of the three sound sheets (MusicFile, BattleSound,
// BGMusic) and played through the audio manager. The screens' open and close sounds and the
// game's shared sound helpers (FunctionMerge) go through here.
#pragma once

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "game/config/seam.h"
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

class GameSounds {
public:
    // The rows of the three sound sheets by position (MusicFile, BattleSound, BGMusic); default:
    // the sheets through their fronts (tests put their own rows in).
    static FnSeam<SoundRow(int index)>& musicFileRows();
    static FnSeam<SoundRow(int index)>& battleSoundRows();
    static FnSeam<SoundRow(int index)>& bgMusicRows();
    static void PlayMusicEff(MusicType_UI musicEff);
    static void PlayMusicEff(BattleAudioType musicEff, engine::audio::AudioSource* source, bool loop);
    static void SpotMusicEff(const engine::Ref<engine::audio::AudioSource>& source);
    static void PlayMainBGM(BGMusicType type);
    static void PlayMainBGM(const std::string& musicName, float volume);
};

}  // namespace game
