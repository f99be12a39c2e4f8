// The display's element tree, the three lines composed for each page on
// every update, and the string callbacks that copy them into the elements.
//
// Each line is formatted into its 32-byte buffer with a bounded formatter; a
// value too wide for its field widens the line, and the element shows its
// first 17 characters.
#include "gps/display.h"

#include <cstdarg>
#include <iterator>
#include <limits>

#include "frame/element_builders.h"
#include "frame/format.h"
#include "frame/gauge_library.h"
#include "frame/numbers.h"
#include "frame/tokens.h"
#include "gps/controls.h"
#include "gps/navigation.h"
#include "gps/plan_store.h"

namespace {

constexpr std::uint32_t bright_green = 0x00FF00;
constexpr std::uint32_t dim_green = 0x008000;
constexpr FLAGS32 cpl_face_flags = IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE | IMAGE_USE_BRIGHT;

FAILURE_RECORD line_failures[] = {
    {.failure_key = 1, .failure_action = 3, .reserved = 0},
    {.failure_key = 0, .failure_action = 0, .reserved = 0},
};

FLOAT64 GAUGE_API format_gps_line1(FLOAT64 value);
FLOAT64 GAUGE_API format_gps_line2(FLOAT64 value);
FLOAT64 GAUGE_API format_gps_line3(FLOAT64 value);

// A line of 17 dim green Quartz characters; the tick counter refreshes it.
constexpr frame::QuartzStyle line_style{.box_w = 297, .box_h = 28, .fg_color = dim_green, .max_chars = 17};

constexpr ELEMENT_STRING display_line(PIXPOINT position, StringCallback callback) {
    return frame::quartz_text(line_style, {.position = position,
                                           .token = tok_tick_counter,
                                           .var_cb = nullptr,
                                           .text_cb = callback,
                                           .failures = line_failures});
}

constinit ELEMENT_STRING line1 = display_line({.x = 98, .y = 18}, host_entry<format_gps_line1>);
constinit ELEMENT_STRING line2 = display_line({.x = 98, .y = 56}, host_entry<format_gps_line2>);
constinit ELEMENT_STRING line3 = display_line({.x = 98, .y = 95}, host_entry<format_gps_line3>);
ELEMENT_STRING* const lines[display_line_count] = {&line1, &line2, &line3};

ELEMENT_HEADER* bezel_elements[] = {&line1.header, &line2.header, &line3.header, &cpl_face.header, nullptr};

constinit ELEMENT_STATIC_IMAGE bezel = static_image(BITMAP_BACKGROUND, {.x = 0, .y = 0}, background_flags, bezel_elements);

// The editor's cursor shows on two ticks in six.
constexpr std::int32_t cursor_blink_period = 6;
constexpr std::int32_t cursor_shown_ticks = 2;

// The display column of each edit buffer position (1 is never under the
// cursor); positions 0-7 are on line 1, 8-15 on line 2, 16-20 on line 3.
constexpr std::int32_t CURSOR_COLUMNS[edit_buffer_length] = {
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

void show_lines(const char* first, const char* second, const char* third) {
    format_line(display_lines[0], "%s", first);
    format_line(display_lines[1], "%s", second);
    format_line(display_lines[2], "%s", third);
}

// " N  47\xB030.00", from `lead` and a split coordinate.
void format_coordinate(Line& line, const char* lead, const SplitCoordinate& c) {
    format_line(line, "%s%c %3d" "\xB0" "%02d.%02d", lead, c.hemisphere, c.degrees, c.minutes, c.hundredths);
}

void format_bearing_distance(Line& line) {
    format_line(line, " BRG %3d  %3d NM", nearest_int(nav_solution.bearing), nearest_int(nav_solution.distance_nm));
}

const Waypoint& active_waypoint() { return flight_plan.waypoints[flight_plan.active_index]; }

void show_position() {
    format_coordinate(display_lines[0], " ", split_latitude(nav_solution.aircraft_latitude));
    format_coordinate(display_lines[1], " ", split_longitude(nav_solution.aircraft_longitude));
    format_line(display_lines[2], " HDG %3d  GS %3d", nearest_int(nav_solution.heading),
                nearest_int(nav_solution.true_airspeed));
}

void show_waypoint() {
    char number[16];
    frame::format(number, sizeof number, "%02d: ", flight_plan.active_index + 1);
    format_coordinate(display_lines[0], number, split_latitude(active_waypoint().latitude));
    format_coordinate(display_lines[1], "    ", split_longitude(active_waypoint().longitude));
    format_bearing_distance(display_lines[2]);
}

// "h:mm" of the time en route, or dashes when there is none.
void format_ete_line(Line& line) {
    const std::int32_t number = flight_plan.active_index + 1;
    const double ete = nav_solution.ete_hours;
    if (!(ete > 0)) {
        format_line(line, "%02d: %-5s   --:--", number, active_waypoint().ident);
        return;
    }
    const std::int32_t hours = truncate_to_int32(ete);
    format_line(line, "%02d: %-5s   %2d:%02d", number, active_waypoint().ident, hours,
                truncate_to_int32((ete - hours) * 60));
}

// "v" when the waypoint lies behind.
void format_bar(Line& line) {
    double d = nav_solution.bearing - nav_solution.heading;
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    const char arrow = d > 90 || d < -90 ? 'v' : '^';
    const BarColumn* column = std::begin(bar_columns);
    while (column + 1 != std::end(bar_columns) && !(d < column->below)) ++column;
    format_line(line, column->format, arrow);
}

void show_nav() {
    format_ete_line(display_lines[0]);
    format_bar(display_lines[1]);
    format_bearing_distance(display_lines[2]);
}

void show_menu() {
    const MenuLines& item = menu_lines[static_cast<std::int32_t>(controls.menu_item) - 1];
    const std::int32_t m = flight_plan.last_index + 1;
    format_line(display_lines[0], "%s", item.title);
    if (item.of_waypoint)
        format_line(display_lines[1], item.count, controls.edit_index + 1, m);
    else
        format_line(display_lines[1], item.count, m);
    format_line(display_lines[2], "%s", menu_footer);
}

// The mark stands over the character under the cursor: "-" on the
// coordinate lines, "=" on the name line.
void show_editor(std::int32_t tick) {
    const char* b = controls.edit_buffer;
    format_line(display_lines[0], "LAT: %c  %c%c" "\xB0" "%c%c.%c%c", b[0], b[2], b[3], b[4], b[5], b[6], b[7]);
    format_line(display_lines[1], "LON: %c %c%c%c" "\xB0" "%c%c.%c%c", b[8], b[9], b[10], b[11], b[12], b[13], b[14],
                b[15]);
    format_line(display_lines[2], "NAME: [%c%c%c%c%c]", b[16], b[17], b[18], b[19], b[20]);
    if (tick % cursor_blink_period >= cursor_shown_ticks) return;
    const std::int32_t cursor = controls.edit_cursor;
    const std::int32_t line = cursor < longitude_hemisphere_position ? 0 : cursor < first_name_position ? 1 : 2;
    display_lines[line][CURSOR_COLUMNS[cursor]] = line == 2 ? '=' : '-';
}

void show_page(std::int32_t tick) {
    const GpsPage page = controls.page;
    if ((page == GpsPage::Nav || page == GpsPage::Waypoint) && flight_plan.last_index < 0) {
        show_lines("", "NO FLIGHTPLAN", "");
        return;
    }
    switch (page) {
    case GpsPage::Position:
        show_position();
        break;
    case GpsPage::Nav:
        show_nav();
        break;
    case GpsPage::Waypoint:
        show_waypoint();
        break;
    case GpsPage::FplMenu:
        show_menu();
        break;
    case GpsPage::WptEdit:
        show_editor(tick);
        break;
    }
}

FLOAT64 copy_line(int k, FLOAT64 value) {
    frame::write_text(*lines[k], display_lines[k]);
    return value;
}

FLOAT64 GAUGE_API format_gps_line1(FLOAT64 value) { return copy_line(0, value); }
FLOAT64 GAUGE_API format_gps_line2(FLOAT64 value) { return copy_line(1, value); }
FLOAT64 GAUGE_API format_gps_line3(FLOAT64 value) { return copy_line(2, value); }

}  // namespace

// Lit while coupled; the update routine shows and hides it.
constinit ELEMENT_STATIC_IMAGE cpl_face =
    static_image(0x3000, {.x = 358, .y = 137}, cpl_face_flags | IMAGE_HIDDEN, nullptr);

ELEMENT_HEADER* gps_elements_list[] = {&bezel.header, nullptr};

char display_lines[display_line_count][display_line_size] = {};

// A message covers every page, the editor's cursor included, while it
// counts down.
void gps_build_display() {
    const std::int32_t tick = truncate_to_int32(frame::looked_up_value(tick_counter_var));
    if (gps_message.timer > 0) {
        --gps_message.timer;
        show_lines("", gps_message.text, "");
        return;
    }
    show_page(tick);
}

void show_brightness() {
    for (ELEMENT_STRING* line : lines) line->fg_color = brightness == 1 ? bright_green : dim_green;
}
