// EventAnalyticsMgr: the analytics events. Stand-in until the analytics service lands: it starts
// nothing (there is no analytics backend on desktop yet).
#pragma once

namespace game {

class EventAnalyticsMgr {
public:
    static void Init();
    static inline int initCount = 0;
};

}  // namespace game
