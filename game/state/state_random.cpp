/*
 * Draws random integers and floats through two replaceable slots whose built-in answer is a local
 * Mersenne Twister that starts from seed 1. UseEngineGenerator points both slots at the engine's
 * generator; from then on Seed, which reaches only the local one, no longer changes the draws.
 */
#include "game/state/state_random.h"

#include <random>

#include "engine/core/random.h"

namespace game {

namespace {
struct State {
    std::mt19937 local{1u};
};
State& S() {
    static State s;
    return s;
}
}  // namespace

int StateRandom::Range(int min, int max) {
    // Keeps an empty range away from the slot: the local draw uses max - 1 as an inclusive upper
    // bound, so Range(3, 3) would ask for 3 to 2, which the distribution does not allow.
    if (max <= min) return min;
    return intRange()(min, max);
}

float StateRandom::Range(float min, float max) { return floatRange()(min, max); }

FnSeam<int(int min, int max)>& StateRandom::intRange() {
    static FnSeam<int(int min, int max)> slot{"StateRandom::intRange", [](int min, int max) {
        return std::uniform_int_distribution<int>(min, max - 1)(S().local);
    }};
    return slot;
}
FnSeam<float(float min, float max)>& StateRandom::floatRange() {
    static FnSeam<float(float min, float max)> slot{"StateRandom::floatRange", [](float min, float max) {
        if (max <= min) return min;
        return std::uniform_real_distribution<float>(min, max)(S().local);
    }};
    return slot;
}

void StateRandom::UseEngineGenerator() {
    intRange() = [](int min, int max) { return engine::Random::Range(min, max); };
    floatRange() = [](float min, float max) { return engine::Random::Range(min, max); };
}
void StateRandom::Seed(unsigned seed) { S().local.seed(seed); }

// The slots of this file join the registry's list at start-up, not at their first use.
[[maybe_unused]] static const bool kSlotsListed = ((void)StateRandom::intRange(), (void)StateRandom::floatRange(), true);

}  // namespace game
