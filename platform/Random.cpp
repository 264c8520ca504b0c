/*
 * Bounds engine output by rejection and remainder, and mixes clock and device values into seeds.
 */
#include "platform/Random.h"

#include <chrono>

namespace pivro {

std::int32_t SeededRandom::Draw(std::int32_t n) {
    // Leaves the engine unadvanced and keeps a zero divisor out of the remainders below.
    if (n <= 1) return 0;
    const std::uint64_t bound = static_cast<std::uint64_t>(n);
    // Reject the top sliver of the range that would favour small values.
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % bound);
    // For n = 10, UINT64_MAX % 10 is 5, so the top six values are redrawn.
    std::uint64_t value;
    do value = engine_(); while (value >= limit);
    return static_cast<std::int32_t>(value % bound);
}

std::uint64_t SeedFromClock() {
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::uint64_t seed = static_cast<std::uint64_t>(now);
    std::random_device device;
    seed ^= (static_cast<std::uint64_t>(device()) << 32) | device();
    return seed;
}

} // namespace pivro
