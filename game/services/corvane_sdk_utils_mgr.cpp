/*
 * Logs a one-time start-up and forwards the device-language query to the platform layer.
 */
#include "game/services/corvane_sdk_utils_mgr.h"

#include "engine/core/log.h"

namespace game {

void CorvaneSDKUtilsMgr::Init() {
    // Later calls return here, so both lines log once.
    if (initialised) return;
    engine::Log::Info("SDK通用工具开始初始化");
    initialised = true;
    engine::Log::Info("SDK通用工具 初始化成功");
}

engine::platform::PhoneLanguage CorvaneSDKUtilsMgr::GetPhoneLanguage() const {
    return engine::platform::GetPhoneLanguage();
}

}  // namespace game
