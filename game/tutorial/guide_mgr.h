// The tutorial's entry at game start. Stand-in: the guided first chapter is not built yet.
#pragma once

namespace game {

// Stand-in for the guide manager until the guided steps exist. A save that is still inside
// the first chapter's guided steps (a new game starts there) is moved to the end of the
// guide, so the day/night clock, the door and free building work instead of waiting for a
// guide that never comes. Triggered guides are left as they are.
class GuideMgr {
public:
    // Returns true when the saved step was moved.
    static bool ResumeSavedStep();
};

}  // namespace game
