// CorvaneSDKUtilsMgr: the utility SDK. Stand-in until the platform services land: a desktop
// backend made once, with the two start-up lines.
#pragma once

#include "engine/platform/device_language.h"
#include "game/framework/util/singleton.h"

namespace game {

class CorvaneSDKUtilsMgr : public Singleton_Keep<CorvaneSDKUtilsMgr> {
public:
    void Init();
    // The device language from the platform's language query.
    engine::platform::PhoneLanguage GetPhoneLanguage() const;
    bool initialised = false;
};

}  // namespace game
