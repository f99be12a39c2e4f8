// Where the flight instruments' values sit on their painted faces: each
// needle's pivot and nonlinearity table, and the attitude indicator's
// horizon geometry.
//
// Every gauge copies its table into its own library's data (the host keeps
// its angles in the rows); the artwork generator paints each face's marks
// and the horizon's pitch lines from the same numbers, so a needle points at
// the value written under it.
#pragma once

#include <array>
#include <cstddef>

#include "frame/gauge_records.h"

namespace instrument_scales {

template <std::size_t Rows>
using Scale = std::array<NONLINEARITY, Rows>;

// Airspeed, knots, on the 302 x 302 dial; clockwise from the top.
inline constexpr PIXPOINT airspeed_pivot = {150, 151};
inline constexpr Scale<6> airspeed = {{
    {.point = {212, 43}, .value = 0},
    {.point = {259, 87}, .value = 40},
    {.point = {275, 151}, .value = 80},
    {.point = {257, 213}, .value = 120},
    {.point = {90, 258}, .value = 240},
    {.point = {25, 151}, .value = 320},
}};

// Vertical speed, feet per minute, on the 311 x 311 dial: level at nine
// o'clock, climbs turn the needle up, descents down.
inline constexpr PIXPOINT vertical_speed_pivot = {155, 155};
inline constexpr Scale<3> vertical_speed = {{
    {.point = {231, 261}, .value = -1500},
    {.point = {27, 156}, .value = 0},
    {.point = {235, 55}, .value = 1500},
}};

// Flap position, 0 (up) .. 16384 (full), a quarter turn on the 311 x 311 dial.
inline constexpr PIXPOINT flaps_pivot = {110, 113};
inline constexpr Scale<4> flaps = {{
    {.point = {246, 118}, .value = 0},
    {.point = {215, 191}, .value = 5461},
    {.point = {159, 244}, .value = 10923},
    {.point = {115, 252}, .value = 16384},
}};

// The attitude indicator: the horizon's centre and the bank pointer's pivot
// on the face, and how far the horizon moves per degree of pitch. The host
// draws the horizon bitmap at the texture scale, so a degree is
// pitch_pixels_per_degree / horizon_texture_scale pixels of the bitmap.
inline constexpr PIXPOINT attitude_pivot = {148, 140};
inline constexpr double pitch_pixels_per_degree = 1.757;
inline constexpr float horizon_texture_scale = 0.67f;

}  // namespace instrument_scales
