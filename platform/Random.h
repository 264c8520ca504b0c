// The pseudo-random draws of the game: uniform over 0..n-1, seeded by the caller.
#pragma once

#include <cstdint>
#include <random>

namespace pivro {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A value in 0..n-1, each with the same chance; n must be at least 1.
    virtual std::int32_t Draw(std::int32_t n) = 0;
};

// Mersenne twister with an unbiased bounded draw of our own, so that a seed gives the
// same sequence with every standard library.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}
    std::int32_t Draw(std::int32_t n) override;

private:
    std::mt19937_64 engine_;
};

// A seed that differs from one run to the next (clock and address entropy).
std::uint64_t SeedFromClock();

} // namespace pivro
