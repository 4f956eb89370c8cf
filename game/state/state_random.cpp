#include "game/state/state_random.h"

#include <random>

#include "engine/core/random.h"

namespace game {

namespace {
struct State {
    StateRandom::Backend backend;
    std::mt19937 local{1u};
};
State& S() {
    static State s;
    return s;
}
}  // namespace

int StateRandom::Range(int min, int max) {
    if (max <= min) return min;
    auto& s = S();
    if (s.backend.intRange) return s.backend.intRange(min, max);
    return std::uniform_int_distribution<int>(min, max - 1)(s.local);
}

float StateRandom::Range(float min, float max) {
    auto& s = S();
    if (s.backend.floatRange) return s.backend.floatRange(min, max);
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(s.local);
}

void StateRandom::SetBackend(Backend backend) { S().backend = std::move(backend); }
void StateRandom::UseEngineGenerator() {
    SetBackend({[](int min, int max) { return engine::Random::Range(min, max); },
                [](float min, float max) { return engine::Random::Range(min, max); }});
}
void StateRandom::Seed(unsigned seed) { S().local.seed(seed); }

}  // namespace game
