#include "game/framework/audio/game_sounds.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "game/config/text_rules.h"
#include "game/framework/audio/audio_mgr.h"

namespace game {
namespace {

// By default the rows come from the sound sheets through their fronts.
SoundTables DefaultTables() {
    return {[](int i) {
                const auto& r = sound_rules::InterfaceSound(i);
                return SoundRow{r.SoundFile, r.Volume};
            },
            [](int i) {
                const auto& r = sound_rules::BattleSoundRow(i);
                return SoundRow{r.SoundFile, r.AtkVolume};
            },
            [](int i) {
                const auto& r = sound_rules::ChapterMusic(i + 1);
                return SoundRow{r.SoundFile, r.Volume};
            }};
}

SoundTables& Tables() {
    static SoundTables tables = DefaultTables();
    return tables;
}

bool Row(const std::function<SoundRow(int)>& sheet, const char* name, int index, SoundRow& out) {
    if (!sheet) {
        engine::Log::Error(std::string("表格：") + name + " 中下标越界： " + std::to_string(index));
        return false;
    }
    out = sheet(index);
    return true;
}

}  // namespace

void GameSounds::SetSoundTables(SoundTables tables) { Tables() = tables.musicFile ? std::move(tables) : DefaultTables(); }

void GameSounds::PlayMusicEff(MusicType_UI musicEff) {
    SoundRow row;
    if (!Row(Tables().musicFile, "MusicFile", static_cast<int>(musicEff), row)) return;
    if (musicEff == MusicType_UI::M_Guide_BGM || musicEff == MusicType_UI::M_Battle_SwitchBGM) {
        PlayMainBGM(row.SoundFile, row.Volume);
        return;
    }
    AudioMgr::Ins()->PlayMusicEff(row.SoundFile, row.Volume, nullptr, false);
}

void GameSounds::PlayMusicEff(BattleAudioType musicEff, engine::audio::AudioSource* source, bool loop) {
    SoundRow row;
    if (!Row(Tables().battleSound, "BattleSound", static_cast<int>(musicEff), row)) return;
    AudioMgr::Ins()->PlayMusicEff(row.SoundFile, row.Volume, source, loop);
}

void GameSounds::SpotMusicEff(const engine::Ref<engine::audio::AudioSource>& source) {
    AudioMgr::Ins()->SpotMusicEff(source);
}

void GameSounds::PlayMainBGM(BGMusicType type) {
    SoundRow row;
    if (!Row(Tables().bgMusic, "BGMusic", static_cast<int>(type) - 1, row)) return;
    PlayMainBGM(row.SoundFile, row.Volume);
}

void GameSounds::PlayMainBGM(const std::string& musicName, float volume) {
    AudioMgr::Ins()->PlayMusicBG(musicName, volume, true);
}

}  // namespace game
