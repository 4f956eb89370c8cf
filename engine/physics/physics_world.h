// Internal to engine/physics: the trigger state's links to the collider lifecycle.
#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

namespace engine {
class Collider;
namespace physics_detail {
// A collider being freed: its trigger pairs go without a call.
void Forget(const Collider* c);
// Adds the trigger step to the current engine's frame once (again for a new engine).
void EnsureHooked();
// A layer mask from JSON: a number, or an array of layer names or numbers.
bool ReadMask(const nlohmann::json& j, std::uint32_t& out);
}  // namespace physics_detail
}  // namespace engine
