// The three lines composed for each page on every update.
//
// Each line is formatted into its 32-byte buffer with a bounded formatter; a
// value too wide for its field widens the line, and the element shows its
// first 17 characters.
#include "gps/display.h"

#include <cstdarg>
#include <iterator>
#include <limits>

#include "frame/format.h"
#include "frame/gauge_library.h"
#include "frame/numbers.h"
#include "gps/gps_state.h"
#include "gps/host_variables.h"
#include "gps/navigation.h"
#include "gps/pages.h"
#include "gps/waypoint_editor.h"

namespace {

// The editor's cursor shows on two ticks in six.
constexpr std::int32_t cursor_blink_period = 6;
constexpr std::int32_t cursor_shown_ticks = 2;

// The display column of each edit buffer position (1 is never under the
// cursor); positions 0-7 are on line 1, 8-15 on line 2, 16-20 on line 3.
constexpr std::int32_t cursor_columns[edit_buffer_length] = {
    5, 7, 8, 9, 11, 12, 14, 15,  // latitude
    5, 7, 8, 9, 11, 12, 14, 15,  // longitude
    7, 8, 9, 10, 11,             // name
};

struct MenuLines {
    const char* title;
    const char* count;  // of n and m, or of m alone
    bool of_waypoint;   // the count names waypoint n of m
};

// Indexed by the item selected (ADD first).
constexpr MenuLines menu_lines[] = {
    {"  ADD WAYPOINT:  ", "   #%d  OF %d    ", true},
    {" MODIFY WAYPOINT:", "   #%d  OF %d    ", true},
    {" INSERT WAYPOINT:", "BEFORE #%d  OF %d", true},
    {" DELETE WAYPOINT:", "    #%d  OF %d   ", true},
    {"   REVERSE FPL:  ", "     %d WPTS    ", false},
    {" LOAD FLIGHTPLAN ", "                ", false},
    {"CLEAR FLIGHTPLAN:", "     %d WPTS    ", false},
};
constexpr const char* menu_footer = "ENT=OK CLR=CANCEL";

// The bearing-error bar: thirteen columns of 5 degrees, the mark right of
// centre when the waypoint lies right of the heading.
struct BarColumn {
    double below;  // the first upper bound d is under
    const char* format;
};
constexpr double otherwise = std::numeric_limits<double>::infinity();
constexpr BarColumn bar_columns[] = {
    {-27.5, " %c  |-----.------"},
    {-22.5, " %c  -|----.------"},
    {-17.5, " %c  --|---.------"},
    {-12.5, " %c  ---|--.------"},
    {-7.5, " %c  ----|-.------"},
    {-2.5, " %c  -----|.------"},
    {2.5, " %c  ------|------"},
    {7.5, " %c  ------.|-----"},
    {12.5, " %c  ------.-|----"},
    {17.5, " %c  ------.--|---"},
    {22.5, " %c  ------.---|--"},
    {27.5, " %c  ------.----|-"},
    {otherwise, " %c  ------.-----|"},
};

using Line = char[display_line_size];

[[gnu::format(printf, 2, 3)]] void format_line(Line& line, const char* format, ...) {
    va_list args;
    va_start(args, format);
    frame::vformat(line, sizeof line, format, args);
    va_end(args);
}

void show_lines(DisplayLines& lines, const char* first, const char* second, const char* third) {
    format_line(lines[0], "%s", first);
    format_line(lines[1], "%s", second);
    format_line(lines[2], "%s", third);
}

// " N  47\xB030.00", from `lead` and a split coordinate.
void format_coordinate(Line& line, const char* lead, const SplitCoordinate& c) {
    format_line(line, "%s%c %3d" "\xB0" "%02d.%02d", lead, c.hemisphere, c.degrees, c.minutes, c.hundredths);
}

void format_bearing_distance(Line& line, const NavSolution& nav) {
    format_line(line, " BRG %3d  %3d NM", nearest_int(nav.bearing), nearest_int(nav.distance_nm));
}

const Waypoint& active_waypoint(const FlightPlan& plan) { return plan.waypoints[plan.active_index]; }

void show_position(DisplayLines& lines, const NavSolution& nav) {
    format_coordinate(lines[0], " ", split_latitude(nav.aircraft_latitude));
    format_coordinate(lines[1], " ", split_longitude(nav.aircraft_longitude));
    format_line(lines[2], " HDG %3d  GS %3d", nearest_int(nav.heading), nearest_int(nav.true_airspeed));
}

void show_waypoint(DisplayLines& lines, const FlightPlan& plan, const NavSolution& nav) {
    char number[16];
    frame::format(number, sizeof number, "%02d: ", plan.active_index + 1);
    format_coordinate(lines[0], number, split_latitude(active_waypoint(plan).latitude));
    format_coordinate(lines[1], "    ", split_longitude(active_waypoint(plan).longitude));
    format_bearing_distance(lines[2], nav);
}

// "h:mm" of the time en route, or dashes when there is none.
void format_ete_line(Line& line, const FlightPlan& plan, const NavSolution& nav) {
    const std::int32_t number = plan.active_index + 1;
    const double ete = nav.ete_hours;
    if (!(ete > 0)) {
        format_line(line, "%02d: %-5s   --:--", number, active_waypoint(plan).ident);
        return;
    }
    const std::int32_t hours = truncate_to_int32(ete);
    format_line(line, "%02d: %-5s   %2d:%02d", number, active_waypoint(plan).ident, hours,
                truncate_to_int32((ete - hours) * 60));
}

// "v" when the waypoint lies behind.
void format_bar(Line& line, const NavSolution& nav) {
    double d = nav.bearing - nav.heading;
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    const char arrow = d > 90 || d < -90 ? 'v' : '^';
    const BarColumn* column = std::begin(bar_columns);
    while (column + 1 != std::end(bar_columns) && !(d < column->below)) ++column;
    format_line(line, column->format, arrow);
}

void show_nav(DisplayLines& lines, const FlightPlan& plan, const NavSolution& nav) {
    format_ete_line(lines[0], plan, nav);
    format_bar(lines[1], nav);
    format_bearing_distance(lines[2], nav);
}

void show_menu(DisplayLines& lines, const GpsControls& controls, const FlightPlan& plan) {
    const MenuLines& item = menu_lines[static_cast<std::int32_t>(controls.menu_item) - 1];
    const std::int32_t m = plan.last_index + 1;
    format_line(lines[0], "%s", item.title);
    if (item.of_waypoint)
        format_line(lines[1], item.count, controls.edit_index + 1, m);
    else
        format_line(lines[1], item.count, m);
    format_line(lines[2], "%s", menu_footer);
}

// The mark stands over the character under the cursor: "-" on the
// coordinate lines, "=" on the name line.
void show_editor(DisplayLines& lines, const WaypointEdit& edit, std::int32_t tick) {
    const char* b = edit.buffer;
    format_line(lines[0], "LAT: %c  %c%c" "\xB0" "%c%c.%c%c", b[0], b[2], b[3], b[4], b[5], b[6], b[7]);
    format_line(lines[1], "LON: %c %c%c%c" "\xB0" "%c%c.%c%c", b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    format_line(lines[2], "NAME: [%c%c%c%c%c]", b[16], b[17], b[18], b[19], b[20]);
    if (tick % cursor_blink_period >= cursor_shown_ticks) return;
    const std::int32_t cursor = edit.cursor;
    const std::int32_t line = cursor < longitude_hemisphere_position ? 0 : cursor < first_name_position ? 1 : 2;
    lines[line][cursor_columns[cursor]] = line == 2 ? '=' : '-';
}

void show_page(GpsState& state, std::int32_t tick) {
    DisplayLines& lines = state.display_lines;
    const GpsPage page = state.controls.page;
    if ((page == GpsPage::Nav || page == GpsPage::Waypoint) && state.flight_plan.last_index < 0) {
        show_lines(lines, "", "NO FLIGHTPLAN", "");
        return;
    }
    switch (page) {
    case GpsPage::Position:
        show_position(lines, state.nav_solution);
        break;
    case GpsPage::Nav:
        show_nav(lines, state.flight_plan, state.nav_solution);
        break;
    case GpsPage::Waypoint:
        show_waypoint(lines, state.flight_plan, state.nav_solution);
        break;
    case GpsPage::FplMenu:
        show_menu(lines, state.controls, state.flight_plan);
        break;
    case GpsPage::WptEdit:
        show_editor(lines, state.controls.edit, tick);
        break;
    }
}

}  // namespace

// A message covers every page, the editor's cursor included, while it
// counts down.
void gps_build_display(GpsState& state) {
    const std::int32_t tick = truncate_to_int32(frame::looked_up_value(tick_counter_var));
    if (state.message.timer > 0) {
        --state.message.timer;
        show_lines(state.display_lines, "", state.message.text, "");
        return;
    }
    show_page(state, tick);
}
