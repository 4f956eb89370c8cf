/*
 * Turns sound ids into a file name and volume, and passes those to the audio manager. The lookups
 * come from a shared set of sheet functions that SetSoundTables replaces as a whole; until a sheet
 * is installed, playing by its ids logs an error and makes no sound.
 */
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "game/framework/audio_mgr.h"
#include "game/state/function_merge.h"

namespace game {
namespace {

// A function-local static is built on first use, so callers do not depend on the initialisation
// order of globals.
SoundTables& Tables() {
    static SoundTables tables;
    return tables;
}

bool Row(const std::function<SoundRow(int)>& sheet, const char* name, int index, SoundRow& out) {
    if (!sheet) {
        engine::Log::Error(std::string("表格：") + name + " 中下标越界： " + std::to_string(index));
        return false;
    }
    // The index goes to the sheet unchecked; false is returned only for a sheet that is not set.
    out = sheet(index);
    return true;
}

}  // namespace

void FunctionMerge::SetSoundTables(SoundTables tables) { Tables() = std::move(tables); }

void FunctionMerge::PlayMusicEff(MusicType_UI musicEff) {
    SoundRow row;
    if (!Row(Tables().musicFile, "MusicFile", static_cast<int>(musicEff), row)) return;
    // These two ids are background tracks, so they take the background music path instead of the
    // effect path.
    if (musicEff == MusicType_UI::M_Guide_BGM || musicEff == MusicType_UI::M_Battle_SwitchBGM) {
        PlayMainBGM(row.SoundFile, row.Volume);
        return;
    }
    AudioMgr::Ins()->PlayMusicEff(row.SoundFile, row.Volume, nullptr, false);
}

void FunctionMerge::PlayMusicEff(BattleAudioType musicEff, engine::audio::AudioSource* source, bool loop) {
    SoundRow row;
    if (!Row(Tables().battleSound, "BattleSound", static_cast<int>(musicEff), row)) return;
    AudioMgr::Ins()->PlayMusicEff(row.SoundFile, row.Volume, source, loop);
}

void FunctionMerge::SpotMusicEff(const engine::Ref<engine::audio::AudioSource>& source) {
    AudioMgr::Ins()->SpotMusicEff(source);
}

void FunctionMerge::PlayMainBGM(BGMusicType type) {
    SoundRow row;
    // Rows count from zero while the enum value is one higher: type 1 reads row 0.
    if (!Row(Tables().bgMusic, "BGMusic", static_cast<int>(type) - 1, row)) return;
    PlayMainBGM(row.SoundFile, row.Volume);
}

void FunctionMerge::PlayMainBGM(const std::string& musicName, float volume) {
    AudioMgr::Ins()->PlayMusicBG(musicName, volume, true);
}

}  // namespace game
