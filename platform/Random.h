#pragma once

#include <cstdint>

namespace platform {

// The classic 15-bit linear congruential sequence that the game's random
// formulas were tuned for (results 0 to 32767). Every random decision draws
// from this one sequence, so a seeded run repeats exactly.
class Random {
public:
    static constexpr int maximum = 32767;

    static void seed(std::uint32_t value);
    static int next();
};

}
