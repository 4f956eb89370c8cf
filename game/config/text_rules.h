// Rules read off the sound, guide, tip and language tables.
#pragma once

#include <string>
#include <vector>

#include "game/config/tables.h"

namespace game::sound_rules {

// Interface sounds: MusicFile row n; rows 22 and 52 are background tracks. Battle sounds:
// BattleSound row n. Chapter music: BGMusic row n - 1. Never looked up by EventID.
const MusicFile_ExcleField& InterfaceSound(int musicTypeUi);
bool IsBackgroundTrack(int musicTypeUi);
const BattleSound_ExcleField& BattleSoundRow(int battleAudioType);
const BGMusic_ExcleField& ChapterMusic(int bgMusicType);

}  // namespace game::sound_rules

namespace game::text_rules {

// GuideMsg row of a guide step (1..7 -> 0..6, 100..109 -> 7..16); -1 for other steps.
int GuideRow(int guideStep);

struct DialogLine {
    std::vector<int> text;  // [sheet key, line]
    int speaker = 2;        // 1 shows speaker 1; anything else speaker 2
    std::string face;       // "Happy", "Angry", "Sad" or "Normal"
};
int DialogLineCount(const GuideMsg_ExcleField& row);
DialogLine Dialog(const GuideMsg_ExcleField& row, int line);

// TipsShowFloating row of a NormalTipType; unknown kinds log "Bug" and use row 4.
int FloatingTipRow(int normalTipType);

// The settings screen's languages: rows with Order > 0 by ascending Order.
std::vector<const TranstionConfig_ExcleField*> ListedLanguages(const std::vector<TranstionConfig_ExcleField>& rows);
// A device language that maps to an unlisted language falls back to language 1.
int StartLanguage(int deviceLanguageId);

}  // namespace game::text_rules
