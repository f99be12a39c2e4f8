// The pages the GPS navigator shows, the flight-plan menu's items, and the
// state its controls move between them: the page, the page a menu returns
// to, the item selected, the waypoint it acts on and the waypoint editor.
#pragma once

#include <cstdint>

#include "gps/waypoint_editor.h"

enum class GpsPage : std::int32_t { Position = 1, Nav = 2, Waypoint = 3, FplMenu = 4, WptEdit = 5 };

enum class FplMenuItem : std::int32_t { Add = 1, Modify = 2, Insert = 3, Delete = 4, Reverse = 5, Load = 6, Clear = 7 };

struct GpsControls {
    GpsPage page;
    GpsPage previous_page;  // where CLR and the end of a menu action go
    FplMenuItem menu_item;
    std::int32_t edit_index;  // the slot the menu item acts on
    WaypointEdit edit;
};

inline constexpr GpsControls controls_at_load = {.page = GpsPage::Position,
                                                 .previous_page = GpsPage::Position,
                                                 .menu_item = FplMenuItem::Add,
                                                 .edit_index = 0,
                                                 .edit = {.cursor = 0, .buffer = {}}};
