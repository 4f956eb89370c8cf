#include "game/services/ad_sdk_initializer.h"

#include "engine/core/log.h"
#include "game/framework/assets/sdk_params_loader.h"

namespace game {

void AdSdkInitializer::Initialize() {
    if (state != State::NotStarted) return;
    // The simulated SDK needs no network; it starts when a key is configured.
    state = (!SdkParamsLoader::GetParams() || SdkParamsLoader::GetParams()->maxSDKey.empty()) ? State::Failed : State::Ready;
    if (state == State::Failed) engine::Log::Warning("##SDK 广告SDK初始化失败: no key");
}

}  // namespace game
