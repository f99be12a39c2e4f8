// QZV_brimat.eadi: the electronic ADI's records, routines and callbacks.
//
// Reads (every value through lookup_var right before its read): heading
// (81), pitch (78), indicated altitude (74), airspeed (61), Mach (64, Mach
// x 20480), bank (80), altimeter setting (76), NAV1 CDI (40), glideslope
// (41), OBS (45), TO/FROM (43, all 8 bytes as a double) and glideslope flag
// (44); the tick counter (1) through the canvas icon, unused. Sends no key
// events; no click area.
//
// The canvas icon carries the redraw: the host calls its callback on every
// update, the callback flips the picture it answers and redraws the whole
// face into both pictures, so whichever the host shows holds the latest.
#include "flight_displays/eadi.h"

#include "flight_displays/eadi_palette.h"
#include "flight_displays/glass_gauge.h"
#include "frame/element_builders.h"
#include "frame/gauge_library.h"
#include "frame/mouse_areas.h"
#include "frame/tokens.h"

namespace {

FLOAT64 GAUGE_API eadi_canvas_cb(MODULE_VAR* var);
void GAUGE_API eadi_install(std::uint32_t p);

constexpr PIXPOINT origin = {.x = 0, .y = 0};

// The picture the canvas callback answered last.
std::int32_t picture_index = 0;

}  // namespace

constinit ELEMENT_ICON adi_canvas = {
    .header = element_header(ELEMENT_TYPE_ICON, 0x3000, origin, IMAGE_USE_BRIGHT, nullptr, nullptr),
    .var = token_var(tok_tick_counter),
    .var_cb = host_entry<eadi_canvas_cb>,
    .reserved_23_27 = {0, 0, 0, 0, 0},
    .num_icons = 2,
    .host_29_30 = {0, 0},
    .pictures = nullptr,
    .host_32_33 = {0, 0},
};

namespace {

ELEMENT_HEADER* background_next[] = {&adi_canvas.header, nullptr};

constinit ELEMENT_STATIC_IMAGE background = static_image(0x1000, origin, IMAGE_USE_TRANSPARENCY, background_next);

ELEMENT_HEADER* eadi_root[] = {&background.header, nullptr};

}  // namespace

MODULE_VAR adi_heading_var = token_var(tok_heading);
MODULE_VAR adi_pitch_var = token_var(tok_pitch);
MODULE_VAR adi_altitude_var = token_var(tok_indicated_altitude);
MODULE_VAR adi_airspeed_var = token_var(tok_airspeed);
MODULE_VAR adi_mach_var = token_var(tok_mach);
MODULE_VAR adi_bank_var = token_var(tok_bank);
MODULE_VAR adi_altimeter_setting_var = token_var(tok_altimeter_setting);
MODULE_VAR adi_nav1_cdi_var = token_var(tok_nav1_cdi);
MODULE_VAR adi_nav1_glideslope_var = token_var(tok_nav1_glideslope);
MODULE_VAR adi_nav1_obs_var = token_var(tok_nav1_obs);
MODULE_VAR adi_nav1_to_from_var = token_var(tok_nav1_to_from);
MODULE_VAR adi_nav1_gs_flag_var = token_var(tok_nav1_gs_flag);

std::int32_t redraw_depth = 0;

const GaugePalette gauge_palette = eadi_palette;

GAUGEHDR gauge_header = frame::make_gauge_header("QZV_brimat.eadi", eadi_root, 152,
                                                 {.install = host_entry<eadi_install>,
                                                  .initialize = host_entry<glass_gauge_initialize>,
                                                  .kill = host_entry<glass_gauge_kill>});

MOUSERECT gauge_mouse_list[] = {
    top_parent(0),
    end_parent,
    end_of_list,
};

const GlassGaugeOperations glass_gauge_operations = {
    .canvas = &adi_canvas.header,
    .canvas_ready = icon_canvas_image_ready,
    .create_resources = eadi_create_resources,
    .delete_resources = eadi_delete_resources,
    .create_surface = surface_create_from_icon,
};

namespace {

void GAUGE_API eadi_install(std::uint32_t p) {
    frame::register_vars({&adi_heading_var, &adi_pitch_var, &adi_altitude_var, &adi_airspeed_var, &adi_mach_var,
                          &adi_bank_var, &adi_altimeter_setting_var, &adi_nav1_cdi_var, &adi_nav1_glideslope_var,
                          &adi_nav1_obs_var, &adi_nav1_to_from_var, &adi_nav1_gs_flag_var});
    frame::standard_install(p);
}

// The first answer after load is picture 1, then 0, and so on.
FLOAT64 GAUGE_API eadi_canvas_cb(MODULE_VAR*) {
    picture_index = picture_index == 0 ? 1 : 0;
    if (redraw_depth == 0 && glass_surface_live()) eadi_redraw();
    return picture_index;
}

}  // namespace
