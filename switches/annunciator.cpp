// XJQ_Varnel.annunciator: a 411 x 32 strip of warning lamps in two rows with
// a TEST button in the middle. Thirteen lamps are two-picture icons (picture
// 0 the lit patch, picture 1 an all-black patch the transparency leaves
// see-through); a click on TEST shows the overlay with every legend lit for
// 40 updates.
//
// Reads: tok_eng1_oil_pressure 148 and tok_eng2_oil_pressure 183 (lit below
// 5957.0); tok_eng1_magneto 132 and tok_eng2_magneto 167 (int32: START is 4);
// tok_flaps 329 (lit while it moves); tok_airspeed 61 with tok_gear_left 333
// (gear warning); tok_crossfeed 308 (int32, lit when not 0); tok_outside_temp
// 341 with tok_pitot_heat 13 (pitot cold and unheated); tok_anti_ice 141
// (lit when not exactly 0.0). The ALT and VAC lamps are the host's failure
// pictures on tok_tick_counter 1.
// Sends nothing.
#include "frame/element_builders.h"
#include "frame/gauge_library.h"
#include "frame/mouse_areas.h"
#include "frame/numbers.h"
#include "frame/tokens.h"

namespace {

// --- State, library-wide -----------------------------------------------------

struct LampTest {
    std::int32_t running;  // 1 while the overlay shows
    std::int32_t counter;  // updates left
};
LampTest lamp_test = {.running = 0, .counter = 0};
constexpr std::int32_t lamp_test_updates = 40;

// The flap value, truncated, at the FLAPS lamp's previous call.
std::int32_t remembered_flap_position = 0;

// Registered in initialize, in this order; read only by the lamp callbacks.
MODULE_VAR gear_left_var = {.id = tok_gear_left};
MODULE_VAR pitot_heat_var = {.id = tok_pitot_heat};

// --- Lamp callbacks: picture 0 lit, 1 dark -----------------------------------

constexpr FLOAT64 lamp(bool lit) { return lit ? 0.0 : 1.0; }

FLOAT64 GAUGE_API oil_pressure_lamp_cb(MODULE_VAR* var) { return lamp(var->var_value.n < 5957.0); }

// The magnetos at START.
FLOAT64 GAUGE_API starter_lamp_cb(MODULE_VAR* var) { return lamp(var->var_value.d == 4); }

FLOAT64 GAUGE_API flaps_moving_lamp_cb(MODULE_VAR* var) {
    return lamp(whole_number_changed(remembered_flap_position, var->var_value.n));
}

// Too slow for the gear still up.
FLOAT64 GAUGE_API gear_warning_lamp_cb(MODULE_VAR* var) {
    const FLOAT64 gear_left = frame::looked_up_value(gear_left_var);
    return lamp(gear_left > 10.0 && var->var_value.n > 128.0);
}

FLOAT64 GAUGE_API xfeed_lamp_cb(MODULE_VAR* var) { return lamp(var->var_value.d != 0); }

// Only an unheated pitot tube can ice.
FLOAT64 GAUGE_API pitot_lamp_cb(MODULE_VAR* var) {
    if (frame::looked_up_value(pitot_heat_var) != 0.0) return lamp(false);
    return lamp(var->var_value.n < 3.0);
}

FLOAT64 GAUGE_API deice_lamp_cb(MODULE_VAR* var) { return lamp(var->var_value.n != 0.0); }

// --- Element tree --------------------------------------------------------------

FAILURE_RECORD alternator_failures[] = {
    {.failure_key = 1, .failure_action = 2, .reserved = 0},
    {.failure_key = 0, .failure_action = 0, .reserved = 0},
};
FAILURE_RECORD vacuum_failures[] = {
    {.failure_key = 4, .failure_action = 2, .reserved = 0},
    {.failure_key = 0, .failure_action = 0, .reserved = 0},
};
FAILURE_RECORD pitot_failures[] = {
    {.failure_key = 3, .failure_action = 2, .reserved = 0},
    {.failure_key = 0, .failure_action = 0, .reserved = 0},
};

constexpr std::int32_t amber = 0x2000;  // lit patch; 0x2003 its dark one
constexpr std::int32_t red = 0x3000;    // lit patch; 0x3003 its dark one
constexpr std::int32_t legend_print_bitmap = 0x2006;
constexpr std::int32_t lamp_test_bitmap = 0x2009;
constexpr FLAGS32 lamp_flags = IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE | IMAGE_USE_BRIGHT;

constexpr frame::Icon lamp_row(std::int32_t colour, PIXPOINT position, GAUGE_TOKEN var, VarCallback callback,
                           FAILURE_RECORD* failures) {
    return {.resource_id = colour, .position = position, .flags = lamp_flags, .var = var, .var_cb = callback,
            .pictures = 2, .failures = failures};
}

// The chain below the root draws in this order, each element the only entry
// of the next list of the one before.
extern ELEMENT_STATIC_IMAGE lamp_test_overlay;
extern ELEMENT_ICON lamps[13];
extern ELEMENT_STATIC_IMAGE legend_print;

ELEMENT_HEADER* after_root[] = {&lamp_test_overlay.header, nullptr};
ELEMENT_HEADER* after_overlay[] = {&lamps[0].header, nullptr};
ELEMENT_HEADER* after_lamp[13][2] = {
    {&lamps[1].header, nullptr},  {&lamps[2].header, nullptr},  {&lamps[3].header, nullptr},
    {&lamps[4].header, nullptr},  {&lamps[5].header, nullptr},  {&lamps[6].header, nullptr},
    {&lamps[7].header, nullptr},  {&lamps[8].header, nullptr},  {&lamps[9].header, nullptr},
    {&lamps[10].header, nullptr}, {&lamps[11].header, nullptr}, {&lamps[12].header, nullptr},
    {&legend_print.header, nullptr},
};

ELEMENT_STATIC_IMAGE background = static_image(BITMAP_BACKGROUND, {.x = 0, .y = 0}, IMAGE_USE_TRANSPARENCY, after_root);
ELEMENT_STATIC_IMAGE lamp_test_overlay = static_image(lamp_test_bitmap, {.x = 0, .y = 0}, lamp_flags, after_overlay);

constinit ELEMENT_ICON lamps[13] = {
    //            colour  position        variable               callback              failures
    frame::icon(lamp_row(amber, {.x = 4, .y = 5},   tok_eng1_oil_pressure, host_entry<oil_pressure_lamp_cb>, no_failures),         after_lamp[0]),   // L OIL P
    frame::icon(lamp_row(red,   {.x = 35, .y = 5},  tok_tick_counter,      nullptr,              alternator_failures), after_lamp[1]),   // L ALT
    frame::icon(lamp_row(amber, {.x = 66, .y = 5},  tok_tick_counter,      nullptr,              vacuum_failures),     after_lamp[2]),   // L VAC
    frame::icon(lamp_row(red,   {.x = 97, .y = 5},  tok_eng1_magneto,      host_entry<starter_lamp_cb>,      no_failures),         after_lamp[3]),   // START left
    frame::icon(lamp_row(amber, {.x = 128, .y = 5}, tok_flaps,             host_entry<flaps_moving_lamp_cb>, no_failures),         after_lamp[4]),   // FLAPS
    frame::icon(lamp_row(red,   {.x = 159, .y = 5}, tok_airspeed,          host_entry<gear_warning_lamp_cb>, no_failures),         after_lamp[5]),   // GEAR
    frame::icon(lamp_row(amber, {.x = 255, .y = 5}, tok_crossfeed,         host_entry<xfeed_lamp_cb>,        no_failures),         after_lamp[6]),   // XFEED
    frame::icon(lamp_row(red,   {.x = 286, .y = 5}, tok_eng2_magneto,      host_entry<starter_lamp_cb>,      no_failures),         after_lamp[7]),   // START right
    frame::icon(lamp_row(amber, {.x = 317, .y = 5}, tok_tick_counter,      nullptr,              vacuum_failures),     after_lamp[8]),   // R VAC
    frame::icon(lamp_row(red,   {.x = 348, .y = 5}, tok_tick_counter,      nullptr,              alternator_failures), after_lamp[9]),   // R ALT
    frame::icon(lamp_row(amber, {.x = 379, .y = 5}, tok_eng2_oil_pressure, host_entry<oil_pressure_lamp_cb>, no_failures),         after_lamp[10]),  // R OIL P
    frame::icon(lamp_row(amber, {.x = 224, .y = 18}, tok_outside_temp,     host_entry<pitot_lamp_cb>,        pitot_failures),      after_lamp[11]),  // PITOT
    frame::icon(lamp_row(red,   {.x = 255, .y = 18}, tok_anti_ice,         host_entry<deice_lamp_cb>,        no_failures),         after_lamp[12]),  // DEICE
};

ELEMENT_STATIC_IMAGE legend_print =
    static_image(legend_print_bitmap, {.x = 0, .y = 0}, IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE, nullptr);

ELEMENT_HEADER* root_list[] = {&background.header, nullptr};

// --- Lamp test and routines ---------------------------------------------------

// A click during a running test starts the 40 updates again.
std::int32_t GAUGE_API lamp_test_click(PIXPOINT*, FLAGS32) {
    lamp_test = {.running = 1, .counter = lamp_test_updates};
    return 1;
}

void GAUGE_API annunciator_initialize() {
    frame::register_vars({&gear_left_var, &pitot_heat_var});
    frame::standard_initialize();
}

// Hiding the overlay leaves the lamps chained behind it drawn.
void GAUGE_API annunciator_update() {
    if (lamp_test.running == 1) {
        frame::show_element(lamp_test_overlay.header, true);
        if (--lamp_test.counter <= 0) lamp_test.running = 0;
    } else {
        frame::show_element(lamp_test_overlay.header, false);
    }
    frame::standard_update();
}

}  // namespace

MOUSERECT gauge_mouse_list[] = {
    top_parent(0xA1E2),
    click_area({191, 6, 27, 25}, CURSOR_HAND, 0xA1E3, left_click, host_entry<lamp_test_click>),  // TEST
    end_parent,
    end_of_list,
};

GAUGEHDR gauge_header = frame::make_gauge_header("XJQ_Varnel.annunciator", root_list, 411,
                                                   {.initialize = host_entry<annunciator_initialize>, .update = host_entry<annunciator_update>});
