// SaveNotice: what the load found wrong with a save file, shown to the player at chapter start.
#pragma once

#include <string>

namespace game {

struct SaveNotice {
    std::string file;      // "MainData.data" or "BackUpData.data"
    std::string reason;    // the container's or the mapping's reason
    std::string source;    // what the game runs on now: "BackUpData.data", "MainData.data" or "new game"
    std::string keptPath;  // where the unreadable file was kept; empty when it could not be moved
    bool moveFailed = false;
};

}  // namespace game
