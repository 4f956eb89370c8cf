/*
 * Keeps one process-wide xorshift state and derives the draws below from it. NextUInt is the one
 * step that advances the state; the integer, float, circle and sphere draws are built on it, so
 * the number of calls made between two points decides what comes next. Saving the state and
 * setting it again replays the same draws.
 */
#include "engine/core/random.h"

#include <cmath>

namespace engine {

namespace {
Random::State& S() {
    static Random::State st = [] {
        Random::State s;
        s.s = {1, 1812433254u, 1900727105u, 1289870326u};
        return s;
    }();
    return st;
}
}  // namespace

void Random::InitState(std::uint32_t seed) {
    // Spread the seed over the four words (Mersenne Twister's initialiser).
    auto& s = S().s;
    s[0] = seed;
    for (std::uint32_t i = 1; i < 4; ++i) s[i] = 1812433253u * (s[i - 1] ^ (s[i - 1] >> 30)) + i;
    // An all-zero state would yield zero forever, since shifts and xors of zero stay zero.
    if ((s[0] | s[1] | s[2] | s[3]) == 0) s[0] = 1;
}

Random::State Random::state() { return S(); }
void Random::SetState(const State& st) { S() = st; }

std::uint32_t Random::NextUInt() {
    auto& s = S().s;
    std::uint32_t t = s[0] ^ (s[0] << 11);
    s[0] = s[1];
    s[1] = s[2];
    s[2] = s[3];
    s[3] = s[3] ^ (s[3] >> 19) ^ t ^ (t >> 8);
    return s[3];
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Subtracting in 64 bits keeps wide ranges from overflowing. Range(-5, 5) has span 10, so a
    // raw draw of 27 gives 7 and returns 2.
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(NextUInt() % span));
}

// The low 23 bits reach at most 8388607, so the largest draw divides to exactly 1.
float Random::value() { return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f; }

float Random::Range(float min, float max) {
    // Weighted form: t == 0 gives min and t == 1 gives max exactly.
    float t = value();
    return min * (1.0f - t) + max * t;
}

glm::vec2 Random::insideUnitCircle() {
    float a = value() * 6.28318530718f;
    // The square root spreads points evenly by area: a quarter of them fall within radius 0.5.
    float r = std::sqrt(value());
    return {r * std::cos(a), r * std::sin(a)};
}

glm::vec3 Random::insideUnitSphere() {
    for (;;) {
        // Points outside the sphere are redrawn, so one call uses three draws or a larger multiple
        // of three.
        glm::vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

}  // namespace engine
