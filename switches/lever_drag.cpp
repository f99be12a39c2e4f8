// The lever values of both quadrant families.
#include "switches/lever_drag.h"

#include "frame/numbers.h"

namespace {

// Above the top of the travel gives 16383, below its foot 0.
std::int32_t held_to_travel(std::int32_t v) {
    if (v > lever_full) v = lever_full;
    if (v < 0) v = 0;
    return v;
}

}  // namespace

std::int32_t quadrant_lever_value(std::int32_t height, double k, std::int32_t y) {
    const double z = height * k;
    const std::int32_t a = truncate_to_int32(z - y);
    const double b = a * static_cast<double>(lever_full);  // |b| < 2^45: exact
    return held_to_travel(truncate_to_int32(b / z));
}

std::int32_t jet_lever_value(std::int32_t height, std::int32_t y) {
    const double h = height;
    const double b = (h - y) * lever_full;  // |h - y| < 2^33, |b| < 2^47: exact
    return held_to_travel(truncate_to_int32(b / h));
}
