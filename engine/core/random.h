// The engine's seedable random generator (xorshift128, the same sequence on every machine).
#pragma once

#include <array>
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Random {
public:
    struct State {
        std::array<std::uint32_t, 4> s{};
        friend bool operator==(const State&, const State&) = default;
    };

    static void InitState(std::uint32_t seed);
    static State state();
    static void SetState(const State& st);

    // Integers in [min, max); min when max <= min.
    static int Range(int min, int max);
    // Floats in [min, max], both bounds included.
    static float Range(float min, float max);
    // [0, 1], both bounds included.
    static float value();
    static glm::vec2 insideUnitCircle();
    static glm::vec3 insideUnitSphere();

    // The raw 32-bit draw (for hashing and shuffles).
    static std::uint32_t NextUInt();
};

}  // namespace engine
