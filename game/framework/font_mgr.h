// Stand-in of the font manager's boot step until fonts land (the text widgets already find the
// default font themselves).
#pragma once

#include "game/framework/singleton.h"

namespace game {

class FontMgr : public Singleton_Keep<FontMgr> {
public:
    void Init() { initialised = true; }
    bool initialised = false;
};

}  // namespace game
