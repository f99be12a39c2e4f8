// The GPS navigator's display: the three 17-character text lines prepared
// for each update from the page, the plan and the navigation (into the
// state's display_lines), and the text colour that follows the brightness.
#pragma once

#include <cstdint>

inline constexpr std::uint32_t bright_green = 0x00FF00;
inline constexpr std::uint32_t dim_green = 0x008000;

// The three lines' text colour for a brightness of 1 (bright) or 0 (dim).
constexpr std::uint32_t line_colour(std::int32_t brightness) { return brightness == 1 ? bright_green : dim_green; }

struct GpsState;

// Lines 1-3 for this update; looks up the tick counter for the editor's
// cursor blink, and counts the message down.
void gps_build_display(GpsState& state);
