// The random draws of the game state and the shared helpers, behind the engine generator's seam.
#pragma once

#include <functional>

namespace game {

class StateRandom {
public:
    // Integer in [min, max); max <= min answers min.
    static int Range(int min, int max);
    // Float in [min, max].
    static float Range(float min, float max);

    // The boot installs the engine's seeded generator (UseEngineGenerator), so --seed reaches
    // every draw; tests use the fixed-seed local generator.
    struct Backend {
        std::function<int(int, int)> intRange;
        std::function<float(float, float)> floatRange;
    };
    static void SetBackend(Backend backend);
    static void UseEngineGenerator();
    static void Seed(unsigned seed);  // reseeds the local generator (tests)
};

}  // namespace game
