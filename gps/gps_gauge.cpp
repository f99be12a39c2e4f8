// QZV_Varnel.GPS: the waypoint GPS navigator of the piston twin. Its state,
// the records the host reads (the bezel's elements, the mouse list over its
// controls, the gauge header), the callbacks those records name and the
// routines. The navigator's parts are in the files beside this one; each
// is handed the state, or the parts of it it needs.
//
// Update, once per host call: the lit CPL face follows the coupling; the
// autopilot is watched (after the coupling grace) and steered while coupled;
// every 18th tick the navigation step and sequencing run; then the lines are
// prepared and the element list is updated.
#include "gps/gps_gauge.h"

#include "frame/element_builders.h"
#include "frame/gauge_library.h"
#include "frame/mouse_areas.h"
#include "frame/shared_callbacks.h"
#include "frame/tokens.h"
#include "gps/controls.h"
#include "gps/display.h"
#include "gps/host_variables.h"
#include "gps/navigation.h"
#include "gps/plan_registry.h"

namespace {

// Shared by every appearance of the gauge.
constinit GpsState state = gps_state_at_load;

// --- The bezel's elements and their string callbacks -------------------------

FAILURE_RECORD line_failures[] = {
    {.failure_key = 1, .failure_action = 3, .reserved = 0},
    {.failure_key = 0, .failure_action = 0, .reserved = 0},
};

FLOAT64 GAUGE_API format_gps_line1(FLOAT64 value);
FLOAT64 GAUGE_API format_gps_line2(FLOAT64 value);
FLOAT64 GAUGE_API format_gps_line3(FLOAT64 value);

// A line of 17 Quartz characters, dim green at load; the tick counter
// refreshes it.
constexpr frame::QuartzStyle line_style{
    .box_w = 297, .box_h = 28, .fg_color = line_colour(gps_state_at_load.brightness), .max_chars = 17};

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

// Lit while coupled; the update routine shows and hides it.
constexpr FLAGS32 cpl_face_flags = IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE | IMAGE_USE_BRIGHT;
constinit ELEMENT_STATIC_IMAGE cpl_face =
    static_image(0x3000, {.x = 358, .y = 137}, cpl_face_flags | IMAGE_HIDDEN, nullptr);

ELEMENT_HEADER* bezel_elements[] = {&line1.header, &line2.header, &line3.header, &cpl_face.header, nullptr};

constinit ELEMENT_STATIC_IMAGE bezel = static_image(BITMAP_BACKGROUND, {.x = 0, .y = 0}, background_flags, bezel_elements);

ELEMENT_HEADER* gps_elements_list[] = {&bezel.header, nullptr};

FLOAT64 copy_line(int k, FLOAT64 value) {
    frame::write_text(*lines[k], state.display_lines[k]);
    return value;
}

FLOAT64 GAUGE_API format_gps_line1(FLOAT64 value) { return copy_line(0, value); }
FLOAT64 GAUGE_API format_gps_line2(FLOAT64 value) { return copy_line(1, value); }
FLOAT64 GAUGE_API format_gps_line3(FLOAT64 value) { return copy_line(2, value); }

// The lines' colour changes only when the brightness does: at the plan's
// load and at each BRT press.
void show_brightness() {
    for (ELEMENT_STRING* line : lines) line->fg_color = line_colour(state.brightness);
}

// --- The controls' mouse callbacks --------------------------------------------

// Either button, held down or not: the flags say which knob.
constexpr FLAGS32 knob_flags = MOUSE_LEFTSINGLE | MOUSE_RIGHTSINGLE | MOUSE_DOWN_REPEAT;

template <void (*press)(GpsState&)>
std::int32_t GAUGE_API button_click(PIXPOINT*, FLAGS32) {
    press(state);
    return click_taken;
}

std::int32_t GAUGE_API brt_click(PIXPOINT*, FLAGS32) {
    press_brt(state);
    show_brightness();
    return click_taken;
}

template <Turn turn>
std::int32_t GAUGE_API knob_click(PIXPOINT*, FLAGS32 flags) {
    turn_knob(state, flags, turn);
    return click_taken;
}

// --- The routines -------------------------------------------------------------

constexpr ArgRoutine gps_install = host_entry<frame::standard_install>;

void GAUGE_API gps_initialize() {
    frame::register_vars({&tick_counter_var, &magnetic_variation_var, &latitude_var, &longitude_var, &ap_engaged_var,
                          &ap_heading_mode_var, &heading_var, &mach_var, &outside_temp_var});
    frame::standard_initialize();
    if (state.plan_loaded) return;
    state.stored_plan = reset_and_load_plan(state.flight_plan, state.brightness);
    show_brightness();
    state.plan_loaded = true;
}

void GAUGE_API gps_update() {
    frame::show_element(cpl_face.header, state.coupling.coupled == 1);
    watch_autopilot(state.coupling);
    steer_autopilot(state.coupling, state.nav_solution);
    navigate_on_period(state.nav_solution, state.flight_plan, state.coupling, state.message);
    gps_build_display(state);
    frame::standard_update();
}

void GAUGE_API gps_kill() {
    if (state.plan_loaded && state.stored_plan == StoredPlan::readable)
        save_plan_to_registry(state.flight_plan, state.brightness);
    frame::standard_kill();
}

}  // namespace

GpsState& gps_state() { return state; }

MOUSERECT gauge_mouse_list[] = {
    top_parent(0),
    //         box                   cursor            help flags             callback        bezel control
    click_area({98, 135, 49, 24},  CURSOR_HAND,      0, left_click,  host_entry<button_click<press_pos>>),    // POS
    click_area({166, 135, 49, 24}, CURSOR_HAND,      0, left_click,  host_entry<button_click<press_nav>>),    // NAV
    click_area({294, 135, 49, 24}, CURSOR_HAND,      0, left_click,  host_entry<button_click<press_prg>>),    // PRG
    click_area({359, 135, 49, 24}, CURSOR_HAND,      0, left_click,  host_entry<button_click<press_cpl>>),    // CPL
    click_area({20, 57, 49, 24},   CURSOR_HAND,      0, left_click,  host_entry<button_click<press_clr>>),    // CLR
    click_area({426, 57, 49, 24},  CURSOR_HAND,      0, left_click,  host_entry<button_click<press_ent>>),    // ENT
    click_area({426, 12, 40, 27},  CURSOR_HAND,      0, left_click,  host_entry<brt_click>),                  // BRT knob
    click_area({420, 85, 42, 74},  CURSOR_DOWNARROW, 0, knob_flags,  host_entry<knob_click<Turn::Back>>),     // knob, left half
    click_area({462, 85, 34, 74},  CURSOR_UPARROW,   0, knob_flags,  host_entry<knob_click<Turn::Forward>>),  // knob, right half
    end_parent,
    end_of_list,
};

GAUGEHDR gauge_header = frame::make_gauge_header(
    "QZV_Varnel.GPS", gps_elements_list, 497,
    {.install = gps_install, .initialize = host_entry<gps_initialize>, .update = host_entry<gps_update>, .kill = host_entry<gps_kill>});
