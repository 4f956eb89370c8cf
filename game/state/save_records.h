// The save records below GameData and SceneData, one header per area (room_save.h, role_save.h,
// hero_save.h, tower_save.h, task_save.h, explore_save.h, ...), and the start record.
//
// Field order in SHELTER_RECORD is the persisted order. Widths are exact: int is int32_t, short int16_t,
// long int64_t, float is float. A string or array that may be missing is an optional; a record
// that may be missing is a unique_ptr. Dictionaries are std::map so they walk in ascending key order.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/state/state_clock.h"
#include "game/state/ad_event_save.h"
#include "game/state/analytics_save.h"
#include "game/state/explore_save.h"
#include "game/state/hero_save.h"
#include "game/state/role_save.h"
#include "game/state/room_save.h"
#include "game/state/setting_save.h"
#include "game/state/store_save.h"
#include "game/state/task_save.h"
#include "game/state/technology_save.h"
#include "game/state/tower_save.h"
#include "game/state/save_mapping.h"
#include "game/state/state_types.h"

namespace game {

struct FrameWorkRequest {
    NullableString gameVersion;
    bool forceClearLocalData = false;
    bool loadDataFromCloud = false;
    std::int32_t curSceneID = 1;
    bool isNewUser = true;
    std::int32_t mainLandState = 0;

    FrameWorkRequest();  // stamps the running app version
    struct ForLoad {};
    explicit FrameWorkRequest(ForLoad) {}

    SHELTER_RECORD(FrameWorkRequest, gameVersion, forceClearLocalData, loadDataFromCloud, curSceneID, isNewUser, mainLandState)
};

// The running app version, stamped into new saves and compared at load. Tests set it.
class AppVersion {
public:
    static const std::string& Get();
    static void Set(std::string version);
};

}  // namespace game
