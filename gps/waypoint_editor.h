// The waypoint editor: a waypoint as the 21 characters the pilot steps
// through with the knob, the cursor over them, and the rule each character
// steps by.
#pragma once

#include <cstdint>

#include "gps/plan_slots.h"

inline constexpr std::int32_t edit_buffer_length = 21;
inline constexpr std::int32_t last_edit_position = edit_buffer_length - 1;
// Buffer positions: 0 N/S, 1 always "0" (never shown, read or edited),
// 2-3 latitude degrees, 4-5 minutes, 6-7 hundredths, 8 E/W, 9-11 longitude
// degrees, 12-13 minutes, 14-15 hundredths, 16-20 the name.
inline constexpr std::int32_t first_name_position = 16;
inline constexpr std::int32_t longitude_hemisphere_position = 8;

struct WaypointEdit {
    std::int32_t cursor;  // 0, 2..20
    char buffer[edit_buffer_length + 1];
};

// The buffer a new waypoint starts from; the cursor stays.
void start_new_waypoint(WaypointEdit& edit);
// A waypoint into the buffer, and the buffer back into a waypoint.
void load_edit_buffer(WaypointEdit& edit, const Waypoint& waypoint);
void commit_edit_buffer(const WaypointEdit& edit, Waypoint& waypoint);
// The character under the cursor, one step along its own cycle.
void edit_char_up(WaypointEdit& edit);
void edit_char_down(WaypointEdit& edit);
// The cursor one position on (+1) or back (-1); it visits 0, 2, 3 ... 20 and
// wraps.
void step_edit_cursor(WaypointEdit& edit, std::int32_t step);
