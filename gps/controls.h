// The GPS navigator's controls: the page and flight-plan menu state that
// its seven buttons and double knob drive, and the waypoint editor's buffer.
//
// Buttons: POS shows the position; NAV toggles NAV and WAYPOINT; PRG opens
// the flight-plan menu (remembering the page it came from); CLR goes back to
// that page; ENT carries out the menu item or stores the edited waypoint;
// CPL couples and uncouples the autopilot; BRT toggles the brightness.
// The knob: a left click (MOUSE_LEFTSINGLE) turns the inner knob, anything
// else the outer one; its left half steps back, its right half forward.
#pragma once

#include <cstdint>

enum class GpsPage : std::int32_t { Position = 1, Nav = 2, Waypoint = 3, FplMenu = 4, WptEdit = 5 };

enum class FplMenuItem : std::int32_t { Add = 1, Modify = 2, Insert = 3, Delete = 4, Reverse = 5, Load = 6, Clear = 7 };

inline constexpr std::int32_t edit_buffer_length = 21;
inline constexpr std::int32_t last_edit_position = edit_buffer_length - 1;
// Buffer positions: 0 N/S, 1 always "0" (never shown, read or edited),
// 2-3 latitude degrees, 4-5 minutes, 6-7 hundredths, 8 E/W, 9-11 longitude
// degrees, 12-13 minutes, 14-15 hundredths, 16-20 the name.
inline constexpr std::int32_t first_name_position = 16;
inline constexpr std::int32_t longitude_hemisphere_position = 8;

struct GpsControls {
    GpsPage page;
    GpsPage previous_page;  // where CLR and the end of a menu action go
    FplMenuItem menu_item;
    std::int32_t edit_index;   // the slot the menu item acts on
    std::int32_t edit_cursor;  // 0, 2..20
    char edit_buffer[edit_buffer_length + 1];
};

extern GpsControls controls;

// Waypoint edit_index into the buffer, and back.
void load_edit_buffer();
void commit_edit_buffer();
// The character under the cursor, one step along its own cycle.
void edit_char_up();
void edit_char_down();
