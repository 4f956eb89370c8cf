// FunctionMerge: the shared game helpers. This part holds the sound helpers that turn sound ids
// into table rows and hand them to the audio manager.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/framework/audio_types.h"

namespace engine::audio {
class AudioSource;
}

namespace game {

// SoundFile and its volume (Volume, or AtkVolume for BattleSound) of one sound-table row.
struct SoundRow {
    std::string SoundFile;
    float Volume = 1;
};

// The three sound sheets by position. Until the table fronts are wired in, the rows come from
// here (tests and the boot set them).
struct SoundTables {
    std::function<SoundRow(int index)> musicFile;    // MusicFile
    std::function<SoundRow(int index)> battleSound;  // BattleSound
    std::function<SoundRow(int index)> bgMusic;      // BGMusic
};

class FunctionMerge {
public:
    static void SetSoundTables(SoundTables tables);

    static void PlayMusicEff(MusicType_UI musicEff);
    static void PlayMusicEff(BattleAudioType musicEff, engine::audio::AudioSource* source, bool loop);
    static void SpotMusicEff(const engine::Ref<engine::audio::AudioSource>& source);
    static void PlayMainBGM(BGMusicType type);
    static void PlayMainBGM(const std::string& musicName, float volume);
};

}  // namespace game
