// QZV_brimat.ehsi: the electronic HSI's records, routines and callbacks.
//
// Reads (every value through lookup_var right before its read): heading
// (81), selected heading (107), NAV2 radial (28), NAV1 OBS (45), NAV1 CDI
// (40), ADF bearing (39), NAV1 glideslope (41), ADF signal (20), NAV2 flags
// (55), NAV1 flags (46), NAV1 glideslope flag (44), DME1 distance (31) and
// speed (32), NAV1 TO/FROM (43), marker beacon (354); the tick counter (1)
// through the tick icon. Sends no key events.
//
// The tick icon carries the redraw: the host calls its callback on every
// update and the face is drawn on every third tick count. The canvas shows
// its artwork until the first redraw.
#include "flight_displays/ehsi.h"

#include "frame/mouse_areas.h"
#include "flight_displays/ehsi_palette.h"
#include "flight_displays/glass_gauge.h"
#include "frame/element_builders.h"
#include "frame/gauge_library.h"
#include "frame/numbers.h"
#include "frame/tokens.h"

namespace {

FLOAT64 GAUGE_API ehsi_tick_cb(MODULE_VAR* var);
std::int32_t GAUGE_API ehsi_mode_click(PIXPOINT* point, FLAGS32 mouse_flags);
void GAUGE_API ehsi_install(std::uint32_t p);

constexpr PIXPOINT origin = {.x = 0, .y = 0};

constinit ELEMENT_STATIC_IMAGE canvas = static_image(0x2000, origin, IMAGE_USE_BRIGHT, nullptr);

ELEMENT_HEADER* tick_icon_next[] = {&canvas.header, nullptr};

constinit ELEMENT_ICON tick_icon = {
    .header = element_header(ELEMENT_TYPE_ICON, 0x2003, origin, IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE, nullptr,
                             tick_icon_next),
    .var = token_var(tok_tick_counter),
    .var_cb = host_entry<ehsi_tick_cb>,
    .reserved_23_27 = {0, 0, 0, 0, 0},
    .num_icons = 2,
    .host_29_30 = {0, 0},
    .pictures = nullptr,
    .host_32_33 = {0, 0},
};

ELEMENT_HEADER* background_next[] = {&tick_icon.header, nullptr};

constinit ELEMENT_STATIC_IMAGE background = static_image(0x1000, origin, IMAGE_USE_TRANSPARENCY, background_next);

ELEMENT_HEADER* ehsi_root[] = {&background.header, nullptr};

// The click area reaches below the face: only its top two rows are on it.
constexpr Box mode_click_box = {120, 150, 20, 30};

}  // namespace

MODULE_VAR heading_var = token_var(tok_heading);
MODULE_VAR selected_heading_var = token_var(tok_selected_heading);
MODULE_VAR nav2_radial_var = token_var(tok_nav2_radial);
MODULE_VAR nav1_obs_var = token_var(tok_nav1_obs);
MODULE_VAR nav1_cdi_var = token_var(tok_nav1_cdi);
MODULE_VAR adf_bearing_var = token_var(tok_adf_bearing);
MODULE_VAR nav1_glideslope_var = token_var(tok_nav1_glideslope);
MODULE_VAR adf_signal_var = token_var(tok_adf_signal);
MODULE_VAR nav2_flags_var = token_var(tok_nav2_flags);
MODULE_VAR nav1_flags_var = token_var(tok_nav1_flags);
MODULE_VAR nav1_gs_flag_var = token_var(tok_nav1_gs_flag);
MODULE_VAR dme1_distance_var = token_var(tok_dme1_distance);
MODULE_VAR dme1_speed_var = token_var(tok_dme1_speed);
MODULE_VAR nav1_to_from_var = token_var(tok_nav1_to_from);
MODULE_VAR marker_beacon_var = token_var(tok_marker_beacon);

HsiDisplayMode hsi_display_mode = HsiDisplayMode::Arc;
char hsi_text[hsi_text_size];

const GaugePalette gauge_palette = ehsi_palette;

GAUGEHDR gauge_header = frame::make_gauge_header("QZV_brimat.ehsi", ehsi_root, 152,
                                                 {.install = host_entry<ehsi_install>,
                                                  .initialize = host_entry<glass_gauge_initialize>,
                                                  .kill = host_entry<glass_gauge_kill>});

MOUSERECT gauge_mouse_list[] = {
    top_parent(0),
    click_area(mode_click_box, CURSOR_HAND, 0, left_click, host_entry<ehsi_mode_click>),
    end_parent,
    end_of_list,
};

const GlassGaugeOperations glass_gauge_operations = {
    .canvas = &canvas.header,
    .canvas_ready = canvas_image_ready,
    .create_resources = ehsi_create_resources,
    .delete_resources = ehsi_delete_resources,
    .create_surface = surface_create,
};

namespace {

void GAUGE_API ehsi_install(std::uint32_t p) {
    frame::register_vars({&heading_var, &selected_heading_var, &nav2_radial_var, &nav1_obs_var, &nav1_cdi_var,
                          &adf_bearing_var, &nav1_glideslope_var, &adf_signal_var, &nav2_flags_var, &nav1_flags_var,
                          &nav1_gs_flag_var, &dme1_distance_var, &dme1_speed_var, &nav1_to_from_var,
                          &marker_beacon_var});
    frame::standard_install(p);
}

// Redraws on every tick count divisible by 3 and always shows picture 0.
FLOAT64 GAUGE_API ehsi_tick_cb(MODULE_VAR* var) {
    if (truncate_to_int32(var->var_value.n) % 3 == 0 && glass_surface_live()) ehsi_redraw();
    return 0.0;
}

std::int32_t GAUGE_API ehsi_mode_click(PIXPOINT*, FLAGS32) {
    hsi_display_mode =
        hsi_display_mode == HsiDisplayMode::FullRose ? HsiDisplayMode::Arc : HsiDisplayMode::FullRose;
    return 0;
}

}  // namespace
