#include "game/state/clock_runtime.h"

#include "game/state/clock_hooks.h"
#include "game/state/day_night_clock.h"
#include "game/state/day_time_mgr.h"
#include "game/state/global_buff_mgr.h"
#include "game/state/global_method.h"
#include "game/state/rw_on_scene_init.h"

namespace game {

void StartDayNightClock() {
    auto& hooks = ClockHooks::Get();
    if (hooks.tasks) hooks.tasks->Init();
    GlobalMethod::Ins().InitClock();
    if (hooks.analytics) hooks.analytics->Init();
    (void)GlobalMethodRunner::Ins();
    (void)DayTimeMgr::Ins();
    (void)RW_OnSceneInit::Ins();
    ChapterSceneEntry::RegisterChapterScenes();
}

}  // namespace game
