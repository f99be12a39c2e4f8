// QZV_Varnel.EMON: the piston twin's digital engine, fuel and electrical
// monitor. Six Quartz lines of 9 characters, three left and three right, on a
// 358 x 126 face; a five-position knob picks the page (fuel, engine,
// electric, temperature, power) and a switch flips the temperatures between
// Celsius and Fahrenheit.
//
// One text callback, on left line 1, fills all six lines on every update;
// the other five only show what it wrote. It looks up every variable below
// on every call, whatever the page, each right before it is read.
//
// Reads, all as FLOAT64: tok_fuel_left 304 and tok_fuel_right 303 (gallons),
// tok_eng1_fuel_flow 137 and tok_eng2_fuel_flow 172 (gallons per hour),
// tok_eng1_manifold_pressure 152 and tok_eng2_... 187, tok_eng1_rpm 136 and
// tok_eng2_rpm 171 with their scalers 154 and 189, tok_eng1_tit 144 and
// tok_eng2_tit 179, tok_battery_current 352, tok_outside_temp_scaled 350,
// tok_eng1_throttle 128 and tok_eng2_throttle 163. Sends no key events.
#include <cmath>
#include <cstdarg>

#include "frame/element_builders.h"
#include "frame/format.h"
#include "frame/gauge_library.h"
#include "frame/mouse_areas.h"
#include "frame/numbers.h"
#include "frame/shared_callbacks.h"
#include "frame/tokens.h"
#include "instruments/needle_readings.h"

namespace {

enum MonitorPageNumber : std::int32_t { fuel_page, engine_page, electric_page, temperature_page, power_page };

// --- State, shared by every appearance ----------------------------------------

std::int32_t MonitorPage = engine_page;
std::int32_t UseFahrenheit = 0;
// Both tanks' fuel (gallons) as the initialize routine last found it.
FLOAT64 FuelAtStart = 0.0;

// --- Standalone variables, in the order they are registered ------------------

MODULE_VAR fuel_left = token_var(tok_fuel_left);
MODULE_VAR fuel_right = token_var(tok_fuel_right);
MODULE_VAR eng1_fuel_flow = token_var(tok_eng1_fuel_flow);
MODULE_VAR eng2_fuel_flow = token_var(tok_eng2_fuel_flow);
MODULE_VAR eng1_manifold_pressure = token_var(tok_eng1_manifold_pressure);
MODULE_VAR eng2_manifold_pressure = token_var(tok_eng2_manifold_pressure);
MODULE_VAR eng1_rpm = token_var(tok_eng1_rpm);
MODULE_VAR eng2_rpm = token_var(tok_eng2_rpm);
MODULE_VAR eng1_rpm_scaler = token_var(tok_eng1_rpm_scaler);
MODULE_VAR eng2_rpm_scaler = token_var(tok_eng2_rpm_scaler);
MODULE_VAR eng1_tit = token_var(tok_eng1_tit);
MODULE_VAR eng2_tit = token_var(tok_eng2_tit);
MODULE_VAR battery_current = token_var(tok_battery_current);
MODULE_VAR outside_temp_scaled = token_var(tok_outside_temp_scaled);
MODULE_VAR eng1_throttle = token_var(tok_eng1_throttle);
MODULE_VAR eng2_throttle = token_var(tok_eng2_throttle);

// --- Element tree -------------------------------------------------------------

FLOAT64 GAUGE_API engine_monitor_knob_cb(MODULE_VAR*);
FLOAT64 GAUGE_API format_monitor_lines(FLOAT64 tick);

FAILURE_RECORD line_failures[] = {
    {.failure_key = 1, .failure_action = 3, .reserved = 0},
    {.failure_key = 0, .failure_action = 0, .reserved = 0},
};

constexpr std::int32_t line_chars = 9;

constexpr frame::QuartzStyle line_style{.box_w = 96, .box_h = 24, .fg_color = 0x0000FF, .max_chars = line_chars};

// A line the tick counter refreshes.
constexpr ELEMENT_STRING monitor_line(PIXPOINT position, StringCallback text_cb) {
    return frame::quartz_text(line_style, {.position = position,
                                           .token = tok_tick_counter,
                                           .var_cb = nullptr,
                                           .text_cb = text_cb,
                                           .failures = line_failures});
}

// Left line 1 stands first, so its callback writes every line before any is
// drawn.
ELEMENT_STRING lines[] = {
    monitor_line({.x = 44, .y = 22}, host_entry<format_monitor_lines>),
    monitor_line({.x = 44, .y = 49}, nullptr),
    monitor_line({.x = 44, .y = 79}, nullptr),
    monitor_line({.x = 218, .y = 22}, nullptr),
    monitor_line({.x = 218, .y = 49}, nullptr),
    monitor_line({.x = 218, .y = 79}, nullptr),
};
enum Line { left_1, left_2, left_3, right_1, right_2, right_3 };

// Picture k (bitmap 0x2000 + 3k) while MonitorPage is k.
constinit ELEMENT_ICON page_knob = frame::icon({.resource_id = 0x2000,
                                      .position = {.x = 172, .y = 51},
                                      .flags = IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE,
                                      .var = tok_none,
                                      .var_cb = host_entry<engine_monitor_knob_cb>,
                                      .pictures = 5},
                                     nullptr);

ELEMENT_HEADER* face_overlays[] = {
    &lines[left_1].header,  &lines[left_2].header,  &lines[left_3].header, &lines[right_1].header,
    &lines[right_2].header, &lines[right_3].header, &page_knob.header,     nullptr,
};
ELEMENT_STATIC_IMAGE face = static_image(BITMAP_BACKGROUND, {.x = 0, .y = 0}, IMAGE_USE_TRANSPARENCY, face_overlays);
ELEMENT_HEADER* root_list[] = {&face.header, nullptr};

// --- The knob and the page areas -----------------------------------------------

FLOAT64 GAUGE_API engine_monitor_knob_cb(MODULE_VAR*) { return MonitorPage; }

template <MonitorPageNumber Page>
std::int32_t GAUGE_API show_page(PIXPOINT*, FLAGS32) {
    MonitorPage = Page;
    return 0;
}
constexpr MouseCallback engine_monitor_fuel_page_click = host_entry<show_page<fuel_page>>;
constexpr MouseCallback engine_monitor_engine_page_click = host_entry<show_page<engine_page>>;
constexpr MouseCallback engine_monitor_electric_page_click = host_entry<show_page<electric_page>>;
constexpr MouseCallback engine_monitor_temperature_page_click = host_entry<show_page<temperature_page>>;
constexpr MouseCallback engine_monitor_power_page_click = host_entry<show_page<power_page>>;

// --- Texts ----------------------------------------------------------------------

// Room for any text below with its number spelled in full, except a "%4.1f"
// of a huge value (1e300 prints 300 digits), which snprintf cuts here; the
// line then keeps its first 9 characters either way.
constexpr std::size_t scratch_size = 48;

[[gnu::format(printf, 2, 3)]] void write_line(Line line, const char* format, ...) {
    char scratch[scratch_size];
    std::va_list args;
    va_start(args, format);
    frame::vformat(scratch, sizeof scratch, format, args);
    va_end(args);
    frame::write_text(lines[line], scratch);
}

// "%4.1f" of a value. NaN and the infinities are spelled here, the same in
// both builds (runtimes differ: glibc writes "-nan" for all-ones bytes).
struct Tenths {
    char text[scratch_size];
};
Tenths tenths(double value) {
    Tenths out{};
    if (std::isnan(value))
        frame::format(out.text, sizeof out.text, " nan");
    else if (std::isinf(value))
        frame::format(out.text, sizeof out.text, value > 0 ? " inf" : "-inf");
    else
        frame::format(out.text, sizeof out.text, "%4.1f", value);
    return out;
}

// Every value for a "%d" goes through the one defined truncation.
std::int32_t whole(double value) { return truncate_to_int32(value); }

double in_unit(double celsius) { return UseFahrenheit == 1 ? celsius * 9 / 5 + 32 : celsius; }

struct Readings {
    double fuel, flow, map1, map2, rpm1, rpm2, tit1, tit2, amps, oat, pwr1, pwr2;
};

// Every variable looked up right before it is read, in the order of the
// formulas.
Readings read_monitor_values() {
    using frame::looked_up_value;
    Readings r{};
    const double left = looked_up_value(fuel_left);
    r.fuel = left + looked_up_value(fuel_right);
    const double flow1 = looked_up_value(eng1_fuel_flow);
    r.flow = flow1 + looked_up_value(eng2_fuel_flow);
    r.map1 = dial_units::manifold_pressure_inhg(looked_up_value(eng1_manifold_pressure), 0.0);
    r.map2 = dial_units::manifold_pressure_inhg(looked_up_value(eng2_manifold_pressure), 0.0);
    const double rpm1 = host_quantity(looked_up_value(eng1_rpm));
    r.rpm1 = dial_units::piston_rpm(rpm1, host_quantity(looked_up_value(eng1_rpm_scaler)));
    const double rpm2 = host_quantity(looked_up_value(eng2_rpm));
    r.rpm2 = dial_units::piston_rpm(rpm2, host_quantity(looked_up_value(eng2_rpm_scaler)));
    r.tit1 = in_unit(looked_up_value(eng1_tit) / 16384 * 860);
    r.tit2 = in_unit(looked_up_value(eng2_tit) / 16384 * 860);
    r.amps = looked_up_value(battery_current) / 32767 * 49;
    r.oat = in_unit(looked_up_value(outside_temp_scaled) * 256);
    r.pwr1 = looked_up_value(eng1_throttle) / 16380 * 100;
    r.pwr2 = looked_up_value(eng2_throttle) / 16380 * 100;
    return r;
}

// Hours of fuel left at the present flow. A flow of 0 (or -0) is caught
// before the division: with fuel on board the endurance has no bound, with
// none (or a NaN) it is 0. A NaN quotient, neither below 100 hours nor 100 or
// more, shows 0 hours and 0 minutes as well.
void write_endurance(double fuel, double flow) {
    const bool unbounded = flow == 0.0 ? fuel > 0.0 : fuel / flow >= 100;
    if (unbounded) {
        write_line(right_1, "**:** END");
        return;
    }
    const double hours = flow != 0.0 && fuel / flow < 100 ? fuel / flow : 0.0;
    const std::int32_t whole_hours = whole(hours);
    write_line(right_1, "%2d:%02d END", whole_hours, whole((hours - whole_hours) * 60));
}

void write_fuel_page(const Readings& r) {
    write_line(left_1, "FUEL     ");
    write_endurance(r.fuel, r.flow);
    write_line(left_2, "REMAIN   ");
    write_line(right_2, " %3d  GAL", whole(r.fuel));
    write_line(left_3, "USED     ");
    write_line(right_3, " %3d  GAL", whole(FuelAtStart - r.fuel));
}

void write_engine_page(const Readings& r) {
    write_line(left_1, "%s  MAP", tenths(r.map1).text);
    write_line(right_1, "%s  MAP", tenths(r.map2).text);
    write_line(left_2, "%4d  RPM", whole(r.rpm1));
    write_line(right_2, "%4d  RPM", whole(r.rpm2));
    write_line(left_3, "%4d  TIT", whole(r.tit1));
    write_line(right_3, "%4d  TIT", whole(r.tit2));
}

void write_electric_page(const Readings& r) {
    write_line(left_1, "  28  AMP");
    write_line(right_1, "  28  AMP");
    write_line(left_2, " SYS  VLT");
    write_line(right_2, "28.5  VLT");
    write_line(left_3, " BAT  CHG");
    write_line(right_3, "%4d  AMP", whole(r.amps));
}

// The degree sign is the single byte 0xB0; the unit letter follows it as a
// separate literal, so the escape takes no more hex digits.
void write_temperature_page(const Readings& r) {
    const bool fahrenheit = UseFahrenheit == 1;
    write_line(left_1, "TEMP     ");
    write_line(right_1, "         ");
    write_line(left_2, "CABIN    ");
    write_line(right_2, fahrenheit ? "  73  \xB0" "F " : "  23  \xB0" "C ");
    write_line(left_3, "OUTSIDE  ");
    write_line(right_3, fahrenheit ? "%4d  \xB0" "F " : "%4d  \xB0" "C ", whole(r.oat));
}

void write_power_page(const Readings& r) {
    write_line(left_1, " %3d %%PWR", whole(r.pwr1));
    write_line(right_1, " %3d %%PWR", whole(r.pwr2));
    write_line(left_2, "%4d  RPM", whole(r.rpm1));
    write_line(right_2, "%4d  RPM", whole(r.rpm2));
    write_line(left_3, "%s  MAP", tenths(r.map1).text);
    write_line(right_3, "%s  MAP", tenths(r.map2).text);
}

using PageWriter = void (*)(const Readings&);
constexpr PageWriter page_writers[] = {
    write_fuel_page, write_engine_page, write_electric_page, write_temperature_page, write_power_page,
};

FLOAT64 GAUGE_API format_monitor_lines(FLOAT64 tick) {
    const Readings readings = read_monitor_values();
    page_writers[MonitorPage](readings);
    return tick;
}

// --- Routines -------------------------------------------------------------------

void GAUGE_API engine_monitor_initialize() {
    frame::register_vars({&fuel_left, &fuel_right, &eng1_fuel_flow, &eng2_fuel_flow, &eng1_manifold_pressure,
                          &eng2_manifold_pressure, &eng1_rpm, &eng2_rpm, &eng1_rpm_scaler, &eng2_rpm_scaler,
                          &eng1_tit, &eng2_tit, &battery_current, &outside_temp_scaled, &eng1_throttle,
                          &eng2_throttle});
    frame::standard_initialize();
    const double left = frame::looked_up_value(fuel_left);
    FuelAtStart = left + frame::looked_up_value(fuel_right);
}

}  // namespace

MOUSERECT gauge_mouse_list[] = {
    top_parent(0xA704),
    click_area({.x = 144, .y = 30, .w = 29, .h = 18}, CURSOR_HAND, 0, left_click_repeat, engine_monitor_fuel_page_click),
    click_area({.x = 165, .y = 9, .w = 29, .h = 18}, CURSOR_HAND, 0, left_click_repeat, engine_monitor_engine_page_click),
    click_area({.x = 186, .y = 30, .w = 29, .h = 18}, CURSOR_HAND, 0, left_click_repeat, engine_monitor_electric_page_click),
    click_area({.x = 146, .y = 79, .w = 29, .h = 18}, CURSOR_HAND, 0, left_click_repeat, engine_monitor_temperature_page_click),
    click_area({.x = 160, .y = 101, .w = 40, .h = 27}, CURSOR_HAND, 0, left_click_repeat, engine_monitor_power_page_click),
    click_area({.x = 324, .y = 42, .w = 21, .h = 46}, CURSOR_HAND, 0, left_click_repeat, host_entry<toggle_flag_click<UseFahrenheit>>),
    end_parent,
    end_of_list,
};

GAUGEHDR gauge_header = frame::make_gauge_header("QZV_Varnel.EMON", root_list, 358, {.initialize = host_entry<engine_monitor_initialize>});
