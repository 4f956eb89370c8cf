/*
 * Turns numbers used by the game, such as a sound type, a guide step or a device language, into
 * rows or values of the configuration tables. The sound functions go by row position, while the
 * text functions apply their own mapping, bounds checks or filter first.
 */
#include "game/config/text_rules.h"

#include <algorithm>

#include "engine/core/log.h"

namespace game::sound_rules {

const MusicFile_ExcleField& InterfaceSound(int musicTypeUi) { return MusicFile_ExcleData::GetDataByIndex(musicTypeUi); }
bool IsBackgroundTrack(int musicTypeUi) { return musicTypeUi == 22 || musicTypeUi == 52; }
const BattleSound_ExcleField& BattleSoundRow(int battleAudioType) { return BattleSound_ExcleData::GetDataByIndex(battleAudioType); }
// Chapter music counts from 1, so type 1 reads row 0; the other sound lookups pass their number
// through unchanged.
const BGMusic_ExcleField& ChapterMusic(int bgMusicType) { return BGMusic_ExcleData::GetDataByIndex(bgMusicType - 1); }

}  // namespace game::sound_rules

namespace game::text_rules {

int GuideRow(int guideStep) {
    // The two step ranges are packed end to end: step 7 gives row 6 and step 100 gives row 7.
    if (guideStep >= 1 && guideStep <= 7) return guideStep - 1;
    if (guideStep >= 100 && guideStep <= 109) return guideStep - 100 + 7;
    return -1;
}

// Dec is a flat list of number pairs, so five entries make two lines and the odd one is ignored.
int DialogLineCount(const GuideMsg_ExcleField& row) { return static_cast<int>(row.Dec.size() / 2); }

DialogLine Dialog(const GuideMsg_ExcleField& row, int line) {
    DialogLine d;
    std::size_t k = static_cast<std::size_t>(line);
    if (line < 0 || 2 * k + 1 >= row.Dec.size()) return d;
    d.text = {row.Dec[2 * k], row.Dec[2 * k + 1]};
    // role and face may be shorter than the dialogue; a missing role means speaker 2 and a missing
    // face means "Normal".
    d.speaker = (k < row.role.size() && row.role[k] == 1) ? 1 : 2;
    int face = k < row.face.size() ? row.face[k] : 0;
    d.face = face == 2 ? "Happy" : face == 3 ? "Angry" : face == 4 ? "Sad" : "Normal";
    return d;
}

int FloatingTipRow(int normalTipType) {
    // Kinds 0 to 5 match their row, but 6 and 7 jump to rows 8 and 9.
    static constexpr int rows[] = {0, 1, 2, 3, 4, 5, 8, 9};
    if (normalTipType >= 0 && normalTipType <= 7) return rows[normalTipType];
    engine::Log::Error("Bug");
    return 4;
}

// The pointers refer to elements of rows, so the caller must keep that vector alive and unresized
// while using them.
std::vector<const TranstionConfig_ExcleField*> ListedLanguages(const std::vector<TranstionConfig_ExcleField>& rows) {
    std::vector<const TranstionConfig_ExcleField*> out;
    for (const auto& r : rows)
        if (r.Order != 0) out.push_back(&r);
    // A stable sort keeps languages with equal Order in table order.
    std::stable_sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->Order < b->Order; });
    return out;
}

int StartLanguage(int deviceLanguageId) {
    // The first row with the ID decides; no matching row also ends in language 1.
    for (const auto& r : TranstionConfig_ExcleData::GetArray())
        if (r.ID == deviceLanguageId) return r.Order != 0 ? r.ID : 1;
    return 1;
}

}  // namespace game::text_rules
