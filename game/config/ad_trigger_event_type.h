// The advertisement event kinds (ids of the advertisement event rows), shared by the icons, the
// saves and the advertisement events.
#pragma once

#include <cstdint>

namespace game {

enum class ADTriggerEventType : std::int32_t { AirSupply = 1, ProductIncrease = 2, Celebrate = 3, Broadcast = 4 };

}  // namespace game
