#pragma once
// Random: the game's one random source, seeded from the command line (--seed) so that
// headless runs repeat exactly.

#include <cstdint>
#include <random>

namespace eng {

class Random {
public:
    static void Seed(uint64_t seed);
    // Uniform in [min, max] for floats, [min, max) for ints (max <= min gives min).
    static float Range(float min, float max);
    static int Range(int min, int max);
    // Uniform in [0, 1].
    static float value();

private:
    static std::mt19937_64& Engine();
};

}  // namespace eng
