// The engine dials' nonlinearity tables: where each value sits on the painted
// face. The host turns a needle toward `point` when its callback returns
// `value`, interpolating between neighbouring rows.
//
// Every member copies its table into its own library's data (the host keeps
// its angles in the rows); the artwork generator paints each face's marks
// from the same tables, so a needle points at the value written under it.
// Right-half tables list falling values: their needles turn counter-clockwise
// as the value rises.
#pragma once

#include <array>
#include <cstddef>

#include "frame/gauge_records.h"

namespace dial_scales {

// The needles' pivot on every face, in background pixels; a row's angle is
// the direction of its point seen from here.
inline constexpr PIXPOINT pivot = {142, 141};

template <std::size_t Rows>
using Scale = std::array<NONLINEARITY, Rows>;

// Turboprop turbine temperature, degrees F.
inline constexpr Scale<5> turbine_temp = {{
    {.point = {204, 58}, .value = 0},
    {.point = {245, 163}, .value = 300},
    {.point = {166, 242}, .value = 600},
    {.point = {51, 193}, .value = 900},
    {.point = {62, 72}, .value = 1200},
}};

// Piston turbine inlet temperature, degrees F.
inline constexpr Scale<6> turbine_inlet_temp = {{
    {.point = {190, 74}, .value = 0},
    {.point = {223, 158}, .value = 600},
    {.point = {161, 226}, .value = 1200},
    {.point = {125, 223}, .value = 1300},
    {.point = {58, 149}, .value = 1600},
    {.point = {79, 85}, .value = 1800},
}};

// Oil temperature, left half, degrees F.
inline constexpr Scale<4> oil_temp = {{
    {.point = {94, 209}, .value = 0},
    {.point = {71, 187}, .value = 100},
    {.point = {60, 127}, .value = 180},
    {.point = {92, 74}, .value = 260},
}};

// Oil pressure, right half, psi.
inline constexpr Scale<3> oil_pressure = {{
    {.point = {192, 75}, .value = 120},
    {.point = {225, 143}, .value = 60},
    {.point = {187, 211}, .value = 0},
}};

// Piston fuel flow, left half, gallons per hour.
inline constexpr Scale<3> piston_fuel_flow = {{
    {.point = {92, 208}, .value = 0},
    {.point = {59, 141}, .value = 15},
    {.point = {95, 72}, .value = 30},
}};

// Cylinder head temperature, right half, degrees F.
inline constexpr Scale<4> cylinder_head_temp = {{
    {.point = {192, 75}, .value = 500},
    {.point = {224, 143}, .value = 300},
    {.point = {214, 181}, .value = 200},
    {.point = {187, 211}, .value = 0},
}};

// Turboprop fuel flow, gallons per hour.
inline constexpr Scale<3> turboprop_fuel_flow = {{
    {.point = {204, 58}, .value = 0},
    {.point = {166, 242}, .value = 30},
    {.point = {62, 72}, .value = 60},
}};

// Turboprop left tank, gallons.
inline constexpr Scale<4> turboprop_fuel_left = {{
    {.point = {80, 207}, .value = 0},
    {.point = {127, 38}, .value = 80},
    {.point = {245, 149}, .value = 140},
    {.point = {201, 228}, .value = 170},
}};

// Piston tanks, gallons: left tank on the left half, right tank on the right.
inline constexpr Scale<3> piston_fuel_left = {{
    {.point = {94, 209}, .value = 0},
    {.point = {58, 143}, .value = 30},
    {.point = {92, 74}, .value = 60},
}};

inline constexpr Scale<3> piston_fuel_right = {{
    {.point = {192, 75}, .value = 60},
    {.point = {225, 143}, .value = 30},
    {.point = {187, 211}, .value = 0},
}};

// Turboprop RPM, percent.
inline constexpr Scale<4> turboprop_rpm = {{
    {.point = {203, 60}, .value = 0},
    {.point = {174, 241}, .value = 50},
    {.point = {43, 122}, .value = 100},
    {.point = {57, 82}, .value = 110},
}};

// Piston RPM.
inline constexpr Scale<5> piston_rpm = {{
    {.point = {192, 75}, .value = 500},
    {.point = {222, 125}, .value = 800},
    {.point = {149, 224}, .value = 1600},
    {.point = {59, 126}, .value = 2600},
    {.point = {73, 94}, .value = 2800},
}};

// Manifold pressure, inches of mercury.
inline constexpr Scale<4> manifold_pressure = {{
    {.point = {223, 120}, .value = 10},
    {.point = {99, 214}, .value = 25},
    {.point = {117, 58}, .value = 40},
    {.point = {148, 56}, .value = 42},
}};

// Vacuum.
inline constexpr Scale<2> vacuum = {{
    {.point = {221, 73}, .value = 0},
    {.point = {43, 129}, .value = 7000},
}};

}  // namespace dial_scales
