// The engine dials whose members differ only in their engine, lag, callbacks
// and gauge name: what each such dial's members share, and the member table
// that sets one apart.
//
// A member's file declares its needles' callbacks, names its dial as `dial`
// and fills in `member`, includes the dial's records (one_needle_records.h or
// two_needle_records.h) once, and then defines the callbacks, the lagged one
// over the records' `reading`.
#pragma once

#include <cstddef>
#include <cstdint>

#include "instruments/engine_dial.h"

struct EngineMember {
    const char* gauge_name;
    int lag;             // N of the lagged needle
    GAUGE_TOKEN source;  // what the lagged needle reads
    MODULE_VAR* scaler;  // the piston RPM dials' scaler; nullptr for none
    GAUGE_TOKEN second;  // the second needle's variable on a two-needle dial
    VarCallback lagged_cb;
    VarCallback second_cb;  // the second needle's on a two-needle dial
};

// A dial of one lagged needle over the whole face.
template <std::size_t Rows>
struct OneNeedleDial {
    LaggedConversion convert;
    FLOAT64 lo, hi;
    dial_scales::Scale<Rows> rows;
    std::int32_t help_id;  // of the whole dial
};

// A dial of a lagged needle on the left half and a clamped one on the right.
template <std::size_t LeftRows, std::size_t RightRows>
struct TwoNeedleDial {
    LaggedConversion convert;
    FLOAT64 lo, hi;
    dial_scales::Scale<LeftRows> rows;
    ClampedNeedle second;
    dial_scales::Scale<RightRows> second_rows;
    std::int32_t left_help, right_help;
};

// The member's lagged needle, reading its source through its dial's unit and
// range.
template <int N, class Dial>
constexpr LaggedNeedle<N> lagged_reading(const EngineMember& member, const Dial& dial) {
    return {
        .source = {.id = member.source},
        .scaler = member.scaler,
        .convert = dial.convert,
        .lo = dial.lo,
        .hi = dial.hi,
        .lag = {},
    };
}

namespace dial_pairs {

inline constexpr OneNeedleDial turboprop_temp = {
    .convert = dial_units::turbine_temp_deg_f, .lo = 0.0, .hi = 1200.0,
    .rows = dial_scales::turbine_temp, .help_id = 0xA608};
inline constexpr OneNeedleDial piston_tit = {
    .convert = dial_units::turbine_inlet_temp_deg_f, .lo = 0.0, .hi = 1800.0,
    .rows = dial_scales::turbine_inlet_temp, .help_id = 0};
inline constexpr OneNeedleDial turboprop_fuel_flow = {
    .convert = dial_units::as_read, .lo = 0.0, .hi = 60.0,
    .rows = dial_scales::turboprop_fuel_flow, .help_id = 0xA031};
inline constexpr OneNeedleDial turboprop_fuel_left = {
    .convert = dial_units::as_read, .lo = 0.0, .hi = 170.0,
    .rows = dial_scales::turboprop_fuel_left, .help_id = 0xA608};
inline constexpr OneNeedleDial turboprop_rpm = {
    .convert = dial_units::turboprop_rpm_percent, .lo = 0.0, .hi = 110.0,
    .rows = dial_scales::turboprop_rpm, .help_id = 0xA020};
inline constexpr OneNeedleDial piston_rpm = {
    .convert = dial_units::piston_rpm, .lo = 500.0, .hi = 2800.0,
    .rows = dial_scales::piston_rpm, .help_id = 0xA020};
inline constexpr OneNeedleDial manifold_pressure = {
    .convert = dial_units::manifold_pressure_inhg, .lo = 10.0, .hi = 42.0,
    .rows = dial_scales::manifold_pressure, .help_id = 0xA021};

// Oil temperature (degrees F) and oil pressure (psi).
inline constexpr TwoNeedleDial turboprop_oil = {
    .convert = dial_units::turboprop_oil_temp_deg_f, .lo = 0.0, .hi = 260.0, .rows = dial_scales::oil_temp,
    .second = {.convert = dial_units::turboprop_oil_pressure_psi, .lo = 0.0, .hi = 1200.0},
    .second_rows = dial_scales::oil_pressure, .left_help = 0xA022, .right_help = 0xA023};
inline constexpr TwoNeedleDial piston_oil = {
    .convert = dial_units::piston_oil_temp_deg_f, .lo = 0.0, .hi = 260.0, .rows = dial_scales::oil_temp,
    .second = {.convert = dial_units::piston_oil_pressure_psi, .lo = 0.0, .hi = 1200.0},
    .second_rows = dial_scales::oil_pressure, .left_help = 0xA022, .right_help = 0xA023};
// Fuel flow and cylinder head temperature (degrees F).
inline constexpr TwoNeedleDial piston_fuel_flow_cht = {
    .convert = dial_units::as_read, .lo = 0.0, .hi = 30.0, .rows = dial_scales::piston_fuel_flow,
    .second = {.convert = dial_units::as_read, .lo = 0.0, .hi = 500.0},
    .second_rows = dial_scales::cylinder_head_temp, .left_help = 0xA031, .right_help = 0xA032};

}  // namespace dial_pairs
