// AdSdkInitializer: the advertising SDK start-up. Stand-in until the advertising service lands:
// simulated; the key is checked, never logged.
#pragma once

#include "game/framework/util/singleton.h"

namespace game {

class AdSdkInitializer : public Singleton_Keep<AdSdkInitializer> {
public:
    enum class State { NotStarted, Ready, Failed };
    void Initialize();
    State state = State::NotStarted;
};

}  // namespace game
