// Silent stand-in for the interface sounds until the audio manager lands: records what would play.
#pragma once

#include <functional>
#include <vector>

namespace game {

// Interface sound ids used by the screen base (rows of the MusicFile table).
enum class MusicType_UI { M_OpenUIPanel = 3, M_CloseUIPanel = 4 };

class UiSoundStandIn {
public:
    // What FunctionMerge.PlayMusicEff will do; here it only records the id (and calls `sink`).
    static void PlayMusicEff(MusicType_UI id);
    static const std::vector<MusicType_UI>& Played();
    static void Clear();
    // The audio manager can route the calls here until the screens call it directly.
    static inline std::function<void(MusicType_UI)> sink;
};

}  // namespace game
