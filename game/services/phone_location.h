// PhoneLocation: the device location. Stand-in until the platform services land: nothing to do
// at start-up.
#pragma once

#include "game/framework/util/singleton.h"

namespace game {

class PhoneLocation : public Singleton_Keep<PhoneLocation> {
public:
    void Init() {}
};

}  // namespace game
