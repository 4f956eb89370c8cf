/*
 * Appends each requested sound id to one shared log, then passes it to the sink if one is set.
 */
#include "game/framework/ui/ui_sound_stand_in.h"

namespace game {

namespace {
std::vector<MusicType_UI>& Log() {
    static std::vector<MusicType_UI> v;
    return v;
}
}  // namespace

void UiSoundStandIn::PlayMusicEff(MusicType_UI id) {
    Log().push_back(id);
    if (sink) sink(id);
}
const std::vector<MusicType_UI>& UiSoundStandIn::Played() { return Log(); }
void UiSoundStandIn::Clear() { Log().clear(); }

}  // namespace game
