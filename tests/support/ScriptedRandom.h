// A random source that gives the values a test lists, and records every draw asked of it.
#pragma once

#include "platform/Random.h"

#include <deque>
#include <stdexcept>
#include <vector>

namespace pivro {

class ScriptedRandom : public RandomSource {
public:
    std::deque<std::int32_t> values;  // consumed in order; each must lie in 0..n-1
    std::vector<std::int32_t> bounds; // the n of every draw, in order

    std::int32_t Draw(std::int32_t n) override {
        bounds.push_back(n);
        if (values.empty()) throw std::logic_error("ScriptedRandom: no value left");
        const std::int32_t v = values.front();
        values.pop_front();
        if (v < 0 || v >= n) throw std::logic_error("ScriptedRandom: value out of range");
        return v;
    }
};

} // namespace pivro
