/*
 * Turns a sound id into a file name and volume, then hands both to AudioMgr. Each play call takes
 * its id as a row position, fetches that row through one of three replaceable slots and stops if
 * the slot is empty. Interface and battle sounds go out as effects, while chapter music and two of
 * the interface ids end in the PlayMainBGM overload that takes a name. Nothing is cached here, so
 * a replaced slot takes effect on the next call.
 */
#include "game/framework/audio/game_sounds.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "game/config/text_rules.h"
#include "game/framework/audio/audio_mgr.h"

namespace game {
namespace {

// Returns false after logging when the slot holds no function; out then keeps its defaults and the
// callers return without playing. The index is passed on as it came, so it has to be a row the
// sheet function can answer.
bool Row(const FnSeam<SoundRow(int)>& sheet, const char* name, int index, SoundRow& out) {
    if (!sheet) {
        engine::Log::Error(std::string("表格：") + name + " 中下标越界： " + std::to_string(index));
        return false;
    }
    out = sheet(index);
    return true;
}

}  // namespace

// By default the rows come from the sound sheets through their fronts.
FnSeam<SoundRow(int index)>& GameSounds::musicFileRows() {
    static FnSeam<SoundRow(int)> rows{"GameSounds::musicFileRows", [](int i) {
                                          const auto& r = sound_rules::InterfaceSound(i);
                                          return SoundRow{r.SoundFile, r.Volume};
                                      }};
    return rows;
}
FnSeam<SoundRow(int index)>& GameSounds::battleSoundRows() {
    static FnSeam<SoundRow(int)> rows{"GameSounds::battleSoundRows", [](int i) {
                                          const auto& r = sound_rules::BattleSoundRow(i);
                                          return SoundRow{r.SoundFile, r.AtkVolume};
                                      }};
    return rows;
}
FnSeam<SoundRow(int index)>& GameSounds::bgMusicRows() {
    static FnSeam<SoundRow(int)> rows{"GameSounds::bgMusicRows", [](int i) {
                                          // The slot counts rows from 0 but ChapterMusic takes the
                                          // chapter id, so the 1 that PlayMainBGM subtracts is
                                          // added back: BGM_Chapter3 asks for row 2, which reads
                                          // ChapterMusic(3).
                                          const auto& r = sound_rules::ChapterMusic(i + 1);
                                          return SoundRow{r.SoundFile, r.Volume};
                                      }};
    return rows;
}

void GameSounds::PlayMusicEff(MusicType_UI musicEff) {
    SoundRow row;
    if (!Row(musicFileRows(), "MusicFile", static_cast<int>(musicEff), row)) return;
    // These two ids sit in the interface sheet but are music, so they replace the background track
    // rather than sounding over it as an effect.
    if (musicEff == MusicType_UI::M_Guide_BGM || musicEff == MusicType_UI::M_Battle_SwitchBGM) {
        PlayMainBGM(row.SoundFile, row.Volume);
        return;
    }
    AudioMgr::Ins()->PlayMusicEff(row.SoundFile, row.Volume, nullptr, false);
}

void GameSounds::PlayMusicEff(BattleAudioType musicEff, engine::audio::AudioSource* source, bool loop) {
    SoundRow row;
    // The volume used here is the sheet's AtkVolume, which the default slot has already copied
    // into SoundRow::Volume.
    if (!Row(battleSoundRows(), "BattleSound", static_cast<int>(musicEff), row)) return;
    AudioMgr::Ins()->PlayMusicEff(row.SoundFile, row.Volume, source, loop);
}

void GameSounds::SpotMusicEff(const engine::Ref<engine::audio::AudioSource>& source) {
    AudioMgr::Ins()->SpotMusicEff(source);
}

void GameSounds::PlayMainBGM(BGMusicType type) {
    SoundRow row;
    if (!Row(bgMusicRows(), "BGMusic", static_cast<int>(type) - 1, row)) return;
    PlayMainBGM(row.SoundFile, row.Volume);
}

void GameSounds::PlayMainBGM(const std::string& musicName, float volume) {
    AudioMgr::Ins()->PlayMusicBG(musicName, volume, true);
}

// The slots of this file join the registry's list at start-up, not at their first use.
[[maybe_unused]] static const bool kSlotsListed =
    ((void)GameSounds::musicFileRows(), (void)GameSounds::battleSoundRows(), (void)GameSounds::bgMusicRows(), true);

}  // namespace game
