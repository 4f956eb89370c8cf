#include "game/framework/boot/framework_hooks.h"
#include "game/framework/boot/run_settings.h"

namespace game {

FrameworkHooks& FrameworkHooks::Get() {
    static FrameworkHooks hooks;
    return hooks;
}
// Its slots join the registry's list at start-up, not at their first use.
[[maybe_unused]] static const bool kFrameworkHooksListed = ((void)FrameworkHooks::Get(), true);

RunSettings& RunSettings::Current() {
    static RunSettings settings;
    return settings;
}

}  // namespace game
