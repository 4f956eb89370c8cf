// The random draws of the game state and the shared helpers, behind the engine generator's seam.
#pragma once

#include <functional>

#include "game/config/seam.h"

namespace game {

class StateRandom {
public:
    // Integer in [min, max); max <= min answers min.
    static int Range(int min, int max);
    // Float in [min, max].
    static float Range(float min, float max);

    // The boot installs the engine's seeded generator (UseEngineGenerator), so --seed reaches
    // every draw; tests use the fixed-seed local generator.
    // Their slots ("StateRandom::intRange", "StateRandom::floatRange"; default: the local
    // generator); cleared, both go back to it.
    static FnSeam<int(int min, int max)>& intRange();
    static FnSeam<float(float min, float max)>& floatRange();
    static void UseEngineGenerator();
    static void Seed(unsigned seed);  // reseeds the local generator (tests)
};

}  // namespace game
