// What the round instruments share about reading a host value for a needle
// or a text: the units the host's raw values convert to, and the needle that
// shows its own variable converted and held within its range.
#pragma once

#include "frame/gauge_records.h"
#include "frame/numbers.h"

using Conversion = FLOAT64 (*)(FLOAT64 t);

struct ClampedNeedle {
    Conversion convert;
    FLOAT64 lo, hi;
};

inline FLOAT64 clamped_needle_cb(const ClampedNeedle& needle, const MODULE_VAR* var) {
    return clamp_rule(needle.convert(host_quantity(var->var_value.n)), needle.lo, needle.hi);
}

// --- Unit conversions, evaluated left to right as the dials' units are defined

namespace dial_units {
inline FLOAT64 as_read(FLOAT64 t) { return t; }
inline FLOAT64 as_read(FLOAT64 t, FLOAT64) { return t; }
inline FLOAT64 turbine_temp_deg_f(FLOAT64 t, FLOAT64) { return t / 21000 * 900 * 9 / 5 + 32; }
inline FLOAT64 turbine_inlet_temp_deg_f(FLOAT64 t, FLOAT64) { return t / 16384 * 860 + 1100; }
inline FLOAT64 piston_oil_temp_deg_f(FLOAT64 t, FLOAT64) { return t / 16384 * 140; }
inline FLOAT64 turboprop_oil_temp_deg_f(FLOAT64 t, FLOAT64) { return t / 10000 * 260; }
inline FLOAT64 turboprop_rpm_percent(FLOAT64 t, FLOAT64) { return t / 16384 * 100; }
inline FLOAT64 piston_rpm(FLOAT64 t, FLOAT64 s) { return t / 16384 * s / 4; }
inline FLOAT64 manifold_pressure_inhg(FLOAT64 t, FLOAT64) { return t / 65536 * 64; }
inline FLOAT64 piston_oil_pressure_psi(FLOAT64 t) { return t / 16384 * 55; }
inline FLOAT64 turboprop_oil_pressure_psi(FLOAT64 t) { return t / 13000 * 70; }
// Metres per second x 256 to feet per minute.
inline FLOAT64 vertical_speed_fpm(FLOAT64 t) { return t / 256 * 60 * 3.28084; }
}  // namespace dial_units
