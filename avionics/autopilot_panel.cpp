// QZV_Varnel.autopilot: six mode buttons whose faces light while their mode
// is engaged, eight mode lights above them and the altitude reference
// rocker. Keeps no state: every click is a host event the mouse list names.
//
// Reads (1.0 = on): tok_ap_engaged 103, tok_ap_nav_mode 105,
// tok_ap_heading_mode 106, tok_ap_altitude_mode 108, tok_ap_glideslope_mode
// 111, tok_ap_approach_mode 112, tok_ap_back_course_mode 113, tok_yaw_damper
// 114.
// Sends (by the host, from the areas): evt_ap_*_toggle of each button,
// evt_ap_altitude_ref_dec and _inc from the rocker.
#include <bit>
#include <cstdint>

#include "frame/element_builders.h"
#include "frame/events.h"
#include "frame/gauge_library.h"
#include "frame/mouse_areas.h"
#include "frame/tokens.h"

namespace {

constexpr FLAGS32 light_flags = IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE | IMAGE_USE_BRIGHT;
constexpr double lit_face = 0.0;
constexpr double blank_face = 1.0;

// The lit face while the mode is exactly 1.0, else the blank picture.
FLOAT64 GAUGE_API autopilot_button_face_cb(MODULE_VAR* var) {
    return var->var_value.n == 1.0 ? lit_face : blank_face;
}

// An icon of two pictures: the lit face, then a blank one.
constexpr ELEMENT_ICON button_face(std::int32_t resource_id, PIXPOINT position, GAUGE_TOKEN mode) {
    return frame::icon({.resource_id = resource_id,
                 .position = position,
                 .flags = light_flags,
                 .var = mode,
                 .var_cb = host_entry<autopilot_button_face_cb>,
                 .pictures = 2,
                 .failures = nullptr},
                nullptr);
}

FAILURE_RECORD light_failures[] = {
    {.failure_key = 1, .failure_action = 3, .reserved = 0},
    {.failure_key = 0, .failure_action = 0, .reserved = 0},
};

constexpr ELEMENT_STATIC_IMAGE mode_light(std::int32_t resource_id, PIXPOINT position) {
    return {
        .header = element_header(ELEMENT_TYPE_STATIC_IMAGE, resource_id, position, light_flags, light_failures,
                                 nullptr),
        .host_image = nullptr,
        .host_16_19 = {},
    };
}

constinit ELEMENT_ICON alt_face = button_face(0x3000, {.x = 149, .y = 76}, tok_ap_altitude_mode);
constinit ELEMENT_ICON hdg_face = button_face(0x3018, {.x = 192, .y = 76}, tok_ap_heading_mode);
constinit ELEMENT_ICON nav_face = button_face(0x301E, {.x = 267, .y = 76}, tok_ap_nav_mode);
constinit ELEMENT_ICON apr_face = button_face(0x300C, {.x = 311, .y = 76}, tok_ap_approach_mode);
constinit ELEMENT_ICON bc_face = button_face(0x3012, {.x = 354, .y = 76}, tok_ap_back_course_mode);
constinit ELEMENT_ICON ap_face = button_face(0x3006, {.x = 441, .y = 71}, tok_ap_engaged);

constinit ELEMENT_STATIC_IMAGE yd_light = mode_light(0x2015, {.x = 90, .y = 21});
constinit ELEMENT_STATIC_IMAGE alt_light = mode_light(0x2000, {.x = 150, .y = 21});
constinit ELEMENT_STATIC_IMAGE hdg_light = mode_light(0x200F, {.x = 191, .y = 21});
constinit ELEMENT_STATIC_IMAGE gs_light = mode_light(0x200C, {.x = 234, .y = 21});
constinit ELEMENT_STATIC_IMAGE nav_light = mode_light(0x2012, {.x = 266, .y = 21});
constinit ELEMENT_STATIC_IMAGE apr_light = mode_light(0x2006, {.x = 303, .y = 21});
constinit ELEMENT_STATIC_IMAGE bc_light = mode_light(0x2009, {.x = 352, .y = 21});
constinit ELEMENT_STATIC_IMAGE ap_light = mode_light(0x2003, {.x = 450, .y = 21});

ELEMENT_HEADER* background_next[] = {
    &alt_face.header,  &hdg_face.header,  &nav_face.header, &apr_face.header,
    &bc_face.header,   &ap_face.header,   &yd_light.header, &alt_light.header,
    &hdg_light.header, &gs_light.header,  &nav_light.header, &apr_light.header,
    &bc_light.header,  &ap_light.header,  nullptr,
};
constinit ELEMENT_STATIC_IMAGE background = static_image(BITMAP_BACKGROUND, {.x = 0, .y = 0}, background_flags, background_next);
ELEMENT_HEADER* autopilot_root[] = {&background.header, nullptr};

// A light and the standalone record of the mode it shows.
struct ModeLight {
    ELEMENT_HEADER& light;
    MODULE_VAR var;
};

// In the order the lights are registered and updated.
ModeLight mode_lights[] = {
    {.light = yd_light.header, .var = token_var(tok_yaw_damper)},
    {.light = alt_light.header, .var = token_var(tok_ap_altitude_mode)},
    {.light = hdg_light.header, .var = token_var(tok_ap_heading_mode)},
    {.light = gs_light.header, .var = token_var(tok_ap_glideslope_mode)},
    {.light = nav_light.header, .var = token_var(tok_ap_nav_mode)},
    {.light = apr_light.header, .var = token_var(tok_ap_approach_mode)},
    {.light = bc_light.header, .var = token_var(tok_ap_back_course_mode)},
    {.light = ap_light.header, .var = token_var(tok_ap_engaged)},
};

// On only for the 8 bytes of the double 1.0.
constexpr std::uint64_t one_bits = std::bit_cast<std::uint64_t>(1.0);

bool is_on(MODULE_VAR& var) {
    frame::lookup_var(var);
    return std::bit_cast<std::uint64_t>(var.var_value.bytes) == one_bits;
}

void GAUGE_API autopilot_initialize() {
    for (ModeLight& l : mode_lights) frame::host().initialize_var(&l.var);
    frame::standard_initialize();
}

void GAUGE_API autopilot_update() {
    for (ModeLight& l : mode_lights) frame::show_element(l.light, is_on(l.var));
    frame::standard_update();
}

}  // namespace

MOUSERECT gauge_mouse_list[] = {
    top_parent(0xA402),
    //         box                   cursor            help    flags              event
    event_area({147, 71, 38, 26},  CURSOR_HAND,      0xA405, left_click,        evt_ap_altitude_mode_toggle),
    event_area({191, 71, 38, 26},  CURSOR_HAND,      0xA404, left_click,        evt_ap_heading_mode_toggle),
    event_area({266, 71, 38, 26},  CURSOR_HAND,      0xA406, left_click,        evt_ap_nav_mode_toggle),
    event_area({309, 71, 38, 26},  CURSOR_HAND,      0xA407, left_click,        evt_ap_approach_mode_toggle),
    event_area({353, 71, 38, 26},  CURSOR_HAND,      0xA408, left_click,        evt_ap_back_course_mode_toggle),
    event_area({440, 68, 38, 43},  CURSOR_HAND,      0xA403, left_click,        evt_ap_engage_toggle),
    event_area({21, 27, 36, 39},   CURSOR_DOWNARROW, 0xA430, left_click_repeat, evt_ap_altitude_ref_dec),
    event_area({21, 68, 36, 39},   CURSOR_UPARROW,   0xA430, left_click_repeat, evt_ap_altitude_ref_inc),
    end_parent,
    end_of_list,
};

GAUGEHDR gauge_header = frame::make_gauge_header("QZV_Varnel.autopilot", autopilot_root, 497,
                                                   {.initialize = host_entry<autopilot_initialize>, .update = host_entry<autopilot_update>});
