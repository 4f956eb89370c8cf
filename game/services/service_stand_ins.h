// Stand-ins of the analytics, platform-SDK, advertising-SDK and location services that the boot
// and world picking call, until the services land (they replace these in place).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/platform/device_language.h"
#include "game/framework/util/singleton.h"
#include "game/state/state_types.h"

namespace game {

// Stand-in: starts nothing (there is no analytics backend on desktop yet).
class EventAnalyticsMgr {
public:
    static void Init();
    static inline int initCount = 0;
};

// Stand-in of the utility SDK: a desktop backend made once, with the two start-up lines.
class CorvaneSDKUtilsMgr : public Singleton_Keep<CorvaneSDKUtilsMgr> {
public:
    void Init();
    // The device language from the platform's language query.
    engine::platform::PhoneLanguage GetPhoneLanguage() const;
    bool initialised = false;
};

// Stand-in of the advertising SDK start-up: simulated; the key is checked, never logged.
class AdSdkInitializer : public Singleton_Keep<AdSdkInitializer> {
public:
    enum class State { NotStarted, Ready, Failed };
    void Initialize();
    State state = State::NotStarted;
};

// Stand-in: nothing to do at start-up.
class PhoneLocation : public Singleton_Keep<PhoneLocation> {
public:
    void Init() {}
};

// Stand-in of the advertisement events: only the world pick's entry point, which records the ask.
class ADEventMgr {
public:
    static void OnHomePanelUIEnvenClick(ADTriggerEventType type);
    static inline std::function<void(ADTriggerEventType)> onOfferOpened;
};

}  // namespace game
