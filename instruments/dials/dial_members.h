// The engine dials built as a member over a design: the designs (some shared
// by the two engines' members, some by one member alone), the member record
// that sets a member apart by its engine, lag and callbacks, and the class
// templates that build a member's records from the two.
//
// A member's file declares its needles' callbacks, fills in its member record,
// defines its records as a constinit OneNeedleDial or TwoNeedleDial (or their
// clamped kinds) over the member and its design, and then its gauge header, its mouse list and its
// callbacks, the lagged one over the records' reading.
#pragma once

#include <cstddef>
#include <cstdint>

#include "instruments/engine_dial.h"

struct EngineMember {
    int lag;             // N of the lagged needle
    GAUGE_TOKEN source;  // what the lagged needle reads
    MODULE_VAR* scaler;  // the piston RPM dials' scaler; nullptr for none
    GAUGE_TOKEN second;  // the second needle's variable on a two-needle dial
    VarCallback lagged_cb;
    VarCallback second_cb;  // the second needle's on a two-needle dial
};

// A dial of one lagged needle over the whole face.
template <std::size_t Rows>
struct OneNeedleDesign {
    LaggedConversion convert;
    FLOAT64 lo, hi;
    dial_scales::Scale<Rows> rows;
    std::int32_t help_id;  // of the whole dial
};

// A dial of a lagged needle on the left half and a clamped one on the right.
template <std::size_t LeftRows, std::size_t RightRows>
struct TwoNeedleDesign {
    LaggedConversion convert;
    FLOAT64 lo, hi;
    dial_scales::Scale<LeftRows> rows;
    ClampedNeedle second;
    dial_scales::Scale<RightRows> second_rows;
    std::int32_t left_help, right_help;
};

// The member's lagged needle, reading its source through its design's unit
// and range.
template <const EngineMember& Member, const auto& Design>
constexpr LaggedNeedle<Member.lag> lagged_reading() {
    return {
        .source = token_var(Member.source),
        .scaler = Member.scaler,
        .convert = Design.convert,
        .lo = Design.lo,
        .hi = Design.hi,
        .lag = {},
    };
}

// A member's records: the reading its lagged callback advances (static data
// of the library, so zero at load and never reset) and its element tree,
// needle 1 on the tick counter through the member's lagged callback.
template <const EngineMember& Member, const auto& Design>
struct OneNeedleDial {
    LaggedNeedle<Member.lag> reading = lagged_reading<Member, Design>();
    OneNeedleElements<Design.rows.size()> elements{{.var = tok_tick_counter, .var_cb = Member.lagged_cb}, Design.rows};
};

// As OneNeedleDial, with needle 2 on the member's second variable through
// its second callback.
template <const EngineMember& Member, const auto& Design>
struct TwoNeedleDial {
    LaggedNeedle<Member.lag> reading = lagged_reading<Member, Design>();
    TwoNeedleElements<Design.rows.size(), Design.second_rows.size()> elements{
        {.var = tok_tick_counter, .var_cb = Member.lagged_cb}, Design.rows,
        {.var = Member.second, .var_cb = Member.second_cb}, Design.second_rows};
};

// A dial whose needles show their own variables converted and clamped,
// without lag: its design holds each needle's reading and table, its member
// each needle's variable and callback.
template <std::size_t Rows>
struct ClampedOneNeedleDesign {
    ClampedNeedle needle;
    dial_scales::Scale<Rows> rows;
    std::int32_t help_id;
};

template <std::size_t LeftRows, std::size_t RightRows>
struct ClampedTwoNeedleDesign {
    ClampedNeedle left;
    dial_scales::Scale<LeftRows> rows;
    ClampedNeedle right;
    dial_scales::Scale<RightRows> second_rows;
    std::int32_t left_help, right_help;
};

struct ClampedMember {
    DialNeedle first;
    DialNeedle second;  // on a two-needle dial
};

template <const ClampedMember& Member, const auto& Design>
struct ClampedOneNeedleDial {
    OneNeedleElements<Design.rows.size()> elements{Member.first, Design.rows};
};

template <const ClampedMember& Member, const auto& Design>
struct ClampedTwoNeedleDial {
    TwoNeedleElements<Design.rows.size(), Design.second_rows.size()> elements{Member.first, Design.rows, Member.second,
                                                                              Design.second_rows};
};

namespace dial_designs {

inline constexpr OneNeedleDesign turboprop_temp = {
    .convert = dial_units::turbine_temp_deg_f, .lo = 0.0, .hi = 1200.0,
    .rows = dial_scales::turbine_temp, .help_id = 0xA608};
inline constexpr OneNeedleDesign piston_tit = {
    .convert = dial_units::turbine_inlet_temp_deg_f, .lo = 0.0, .hi = 1800.0,
    .rows = dial_scales::turbine_inlet_temp, .help_id = 0};
inline constexpr OneNeedleDesign turboprop_fuel_flow = {
    .convert = dial_units::as_read, .lo = 0.0, .hi = 60.0,
    .rows = dial_scales::turboprop_fuel_flow, .help_id = 0xA031};
inline constexpr OneNeedleDesign turboprop_fuel_left = {
    .convert = dial_units::as_read, .lo = 0.0, .hi = 170.0,
    .rows = dial_scales::turboprop_fuel_left, .help_id = 0xA608};
inline constexpr OneNeedleDesign turboprop_rpm = {
    .convert = dial_units::turboprop_rpm_percent, .lo = 0.0, .hi = 110.0,
    .rows = dial_scales::turboprop_rpm, .help_id = 0xA020};
inline constexpr OneNeedleDesign piston_rpm = {
    .convert = dial_units::piston_rpm, .lo = 500.0, .hi = 2800.0,
    .rows = dial_scales::piston_rpm, .help_id = 0xA020};
inline constexpr OneNeedleDesign manifold_pressure = {
    .convert = dial_units::manifold_pressure_inhg, .lo = 10.0, .hi = 42.0,
    .rows = dial_scales::manifold_pressure, .help_id = 0xA021};

// Oil temperature (degrees F) and oil pressure (psi).
inline constexpr TwoNeedleDesign turboprop_oil = {
    .convert = dial_units::turboprop_oil_temp_deg_f, .lo = 0.0, .hi = 260.0, .rows = dial_scales::oil_temp,
    .second = {.convert = dial_units::turboprop_oil_pressure_psi, .lo = 0.0, .hi = 1200.0},
    .second_rows = dial_scales::oil_pressure, .left_help = 0xA022, .right_help = 0xA023};
inline constexpr TwoNeedleDesign piston_oil = {
    .convert = dial_units::piston_oil_temp_deg_f, .lo = 0.0, .hi = 260.0, .rows = dial_scales::oil_temp,
    .second = {.convert = dial_units::piston_oil_pressure_psi, .lo = 0.0, .hi = 1200.0},
    .second_rows = dial_scales::oil_pressure, .left_help = 0xA022, .right_help = 0xA023};
// Fuel flow and cylinder head temperature (degrees F).
inline constexpr TwoNeedleDesign piston_fuel_flow_cht = {
    .convert = dial_units::as_read, .lo = 0.0, .hi = 30.0, .rows = dial_scales::piston_fuel_flow,
    .second = {.convert = dial_units::as_read, .lo = 0.0, .hi = 500.0},
    .second_rows = dial_scales::cylinder_head_temp, .left_help = 0xA031, .right_help = 0xA032};

// Vacuum, read from an oil pressure.
inline constexpr ClampedOneNeedleDesign piston_vacuum = {
    .needle = {.convert = dial_units::as_read, .lo = 0.0, .hi = 7000.0},
    .rows = dial_scales::vacuum, .help_id = 0};
// Fuel quantity of the left tank (left half) and the right tank (right half).
inline constexpr ClampedTwoNeedleDesign piston_fuel_quantity = {
    .left = {.convert = dial_units::as_read, .lo = 0.0, .hi = 60.0}, .rows = dial_scales::piston_fuel_left,
    .right = {.convert = dial_units::as_read, .lo = 0.0, .hi = 60.0}, .second_rows = dial_scales::piston_fuel_right,
    .left_help = 0xA029, .right_help = 0xA02A};

}  // namespace dial_designs
