// The system's float-to-integer conversions and its clamp rule.
//
// Every float-to-integer conversion truncates toward zero, through
// truncate_to_int32, except the displayed numbers that round with
// nearest_int. A host value can be anything a double holds, so the
// truncation is defined for all of them: NaN gives 0, and values beyond the
// int32 range saturate to INT32_MIN or INT32_MAX.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

constexpr std::int32_t truncate_to_int32(double x) {
    if (x != x) return 0;
    if (x >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (x <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(x);
}

// Rounds to the nearest integer, halves away from zero: 2.5 gives 3,
// -2.5 gives -3, 2.49 gives 2.
constexpr std::int32_t nearest_int(double x) {
    const std::int32_t s = x < 0 ? -1 : 1;
    const double a = x < 0 ? -x : x;
    const std::int32_t n = truncate_to_int32(a);
    if (n == std::numeric_limits<std::int32_t>::max()) return s * n;
    return a - n >= 0.5 ? s * (n + 1) : s * n;
}

// Above hi gives hi; below lo, or not a number, gives lo; a bound keeps itself.
constexpr double clamp_rule(double value, double lo, double hi) {
    if (value > hi) return hi;
    if (value < lo || value != value) return lo;
    return value;
}

// Change detection of a host value against the whole number kept from the
// call before: the kept number, as a double, is compared with the value,
// then the value truncated toward zero is kept. A value with a fraction, a
// NaN or one beyond the int32 range therefore counts as changed on every
// call.
constexpr bool whole_number_changed(std::int32_t& kept, double value) {
    const bool changed = static_cast<double>(kept) != value;
    kept = truncate_to_int32(value);
    return changed;
}

// A host value kept as a 32-bit float: one beyond the float range becomes
// an infinity of its sign (as IEEE rounding gives it, spelled out because
// C++ leaves the narrowing undefined there); NaN stays NaN.
constexpr float to_float32(double x) {
    constexpr double overflow = 0x1.ffffffp127;  // halfway past the largest float
    if (x >= overflow) return std::numeric_limits<float>::infinity();
    if (x <= -overflow) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(x);
}

// A double as memory holds it. The Windows files compute in x87 registers,
// whose exponent reaches far beyond the double range: a sum that overflows
// stays finite there until it is stored, where the native build already has
// the infinity. A value tested for its range, or scaled back into it, goes
// through here first so both builds see the infinity.
inline double as_stored_double(double x) {
    volatile double held = x;
    return held;
}

// A host quantity as the arithmetic that scales it takes it: one so small
// that a few products or quotients could take it below the double's normal
// range counts as zero of its sign. Down there SSE2 rounds each result to
// the subnormal's fewer bits while the x87 keeps all 53 until a store, so
// the builds would part; no gauge shows a quantity that small.
constexpr double negligible_quantity = 1e-200;
constexpr double host_quantity(double x) { return x > -negligible_quantity && x < negligible_quantity ? x * 0.0 : x; }
