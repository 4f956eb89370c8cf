// Rounding helpers the table rules share (halves to even, as the game rounds amounts).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace game {

// Nearest whole number, halves to even (2.5 -> 2, 3.5 -> 4).
inline long long RoundHalfEven(double x) { return static_cast<long long>(std::nearbyint(x)); }

// Index clamped into [0, size - 1]; callers check for empty arrays first.
inline std::size_t ClampIndex(long long i, std::size_t size) {
    if (i < 0) return 0;
    return std::min(static_cast<std::size_t>(i), size - 1);
}

}  // namespace game
