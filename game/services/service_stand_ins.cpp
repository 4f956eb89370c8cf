/*
 * Answers the start-up and click calls of several services with local flags, counters and log
 * lines instead of real back ends.
 */
#include "game/services/service_stand_ins.h"

#include "engine/core/log.h"
#include "engine/platform/device_language.h"
#include "game/framework/assets/sdk_params_loader.h"

namespace game {

void EventAnalyticsMgr::Init() { ++initCount; }

void CorvaneSDKUtilsMgr::Init() {
    if (initialised) return;
    engine::Log::Info("SDK通用工具开始初始化");
    initialised = true;
    engine::Log::Info("SDK通用工具 初始化成功");
}

engine::platform::PhoneLanguage CorvaneSDKUtilsMgr::GetPhoneLanguage() const {
    return engine::platform::GetPhoneLanguage();
}

void AdSdkInitializer::Initialize() {
    // Failed is final here as well: once a call finds no key, later calls return without a retry.
    if (state != State::NotStarted) return;
    // The simulated SDK needs no network; it starts when a key is configured.
    state = (!SdkParamsLoader::GetParams() || SdkParamsLoader::GetParams()->maxSDKey.empty()) ? State::Failed : State::Ready;
    if (state == State::Failed) engine::Log::Warning("##SDK 广告SDK初始化失败: no key");
}

void ADEventMgr::OnHomePanelUIEnvenClick(ADTriggerEventType type) {
    // The hook may be unset; when set, it runs before the log line.
    if (onOfferOpened) onOfferOpened(type);
    engine::Log::Info("AD_Event_Panel " + std::to_string(static_cast<int>(type)));
}

}  // namespace game
