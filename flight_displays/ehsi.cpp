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
// update and the face is drawn on every third tick count, in the sixteen
// steps of `hsi_redraw`. The canvas shows its artwork until the first
// redraw.
#include "flight_displays/ehsi.h"

#include "flight_displays/ehsi_card.h"
#include "flight_displays/ehsi_palette.h"
#include "flight_displays/ehsi_pointers.h"
#include "frame/element_builders.h"
#include "frame/gauge_library.h"
#include "frame/mouse_areas.h"
#include "frame/numbers.h"
#include "frame/tokens.h"

namespace {

FLOAT64 GAUGE_API ehsi_tick_cb(MODULE_VAR* var);
std::int32_t GAUGE_API ehsi_mode_click(PIXPOINT* point, FLAGS32 mouse_flags);
void GAUGE_API ehsi_install(std::uint32_t p);
void create_resources(DrawSurface& surface);
void delete_resources(DrawSurface& surface);

constexpr PIXPOINT origin = {.x = 0, .y = 0};

constinit ELEMENT_STATIC_IMAGE canvas = static_image(0x2000, origin, IMAGE_USE_BRIGHT, nullptr);

ELEMENT_HEADER* tick_icon_next[] = {&canvas.header, nullptr};

constinit ELEMENT_ICON tick_icon = frame::icon({.resource_id = 0x2003,
                                                .position = origin,
                                                .flags = IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE,
                                                .var = tok_tick_counter,
                                                .var_cb = host_entry<ehsi_tick_cb>,
                                                .pictures = 2},
                                               tick_icon_next);

ELEMENT_HEADER* background_next[] = {&tick_icon.header, nullptr};

constinit ELEMENT_STATIC_IMAGE background = static_image(0x1000, origin, IMAGE_USE_TRANSPARENCY, background_next);

ELEMENT_HEADER* ehsi_root[] = {&background.header, nullptr};

// The click area reaches below the face: only its top two rows are on it.
constexpr Box mode_click_box = {120, 150, 20, 30};

constinit HsiState state = {
    .display_mode = HsiDisplayMode::Arc,
    .vars =
        {
            .heading = token_var(tok_heading),
            .selected_heading = token_var(tok_selected_heading),
            .nav2_radial = token_var(tok_nav2_radial),
            .nav1_obs = token_var(tok_nav1_obs),
            .nav1_cdi = token_var(tok_nav1_cdi),
            .adf_bearing = token_var(tok_adf_bearing),
            .nav1_glideslope = token_var(tok_nav1_glideslope),
            .adf_signal = token_var(tok_adf_signal),
            .nav2_flags = token_var(tok_nav2_flags),
            .nav1_flags = token_var(tok_nav1_flags),
            .nav1_gs_flag = token_var(tok_nav1_gs_flag),
            .dme1_distance = token_var(tok_dme1_distance),
            .dme1_speed = token_var(tok_dme1_speed),
            .nav1_to_from = token_var(tok_nav1_to_from),
            .marker_beacon = token_var(tok_marker_beacon),
        },
    .glass = {},
    .resources = {},
    .text = {},
};

constexpr GlassGauge glass_gauge = {
    .display = state.glass,
    .canvas = &canvas.header,
    .palette = ehsi_palette,
    .canvas_ready = canvas_image_ready,
    .create_surface = surface_create,
    .create_resources = create_resources,
    .delete_resources = delete_resources,
};

// The face in drawing order: the card's steps with the pointers' and
// readouts' between them. The device context carries its selections and
// text settings from each step to the next.
constexpr HsiRedrawStep hsi_redraw[] = {
    hsi_step::read_and_clear,
    hsi_step::draw_heading_readout,
    hsi_step::draw_selected_heading_marker,
    hsi_step::draw_compass_labels,
    hsi_step::draw_ticks,
    hsi_step::draw_adf_pointer,
    hsi_step::draw_nav2_pointer,
    hsi_step::draw_course_pointer,
    hsi_step::draw_glideslope,
    hsi_step::draw_fixed_marks,
    hsi_step::draw_aircraft_symbol,
    hsi_step::draw_course_readout,
    hsi_step::draw_dme_readouts,
    hsi_step::draw_to_from,
    hsi_step::draw_marker_letter,
    hsi_step::hand_over,
};

}  // namespace

GAUGEHDR gauge_header = frame::make_gauge_header("QZV_brimat.ehsi", ehsi_root, 152,
                                                 {.install = host_entry<ehsi_install>,
                                                  .initialize = host_entry<glass_gauge_initialize<glass_gauge>>,
                                                  .kill = host_entry<glass_gauge_kill<glass_gauge>>});

MOUSERECT gauge_mouse_list[] = {
    top_parent(0),
    click_area(mode_click_box, CURSOR_HAND, 0, left_click, host_entry<ehsi_mode_click>),
    end_parent,
    end_of_list,
};

namespace {

void GAUGE_API ehsi_install(std::uint32_t p) {
    HsiVars& v = state.vars;
    frame::register_vars({&v.heading, &v.selected_heading, &v.nav2_radial, &v.nav1_obs, &v.nav1_cdi, &v.adf_bearing,
                          &v.nav1_glideslope, &v.adf_signal, &v.nav2_flags, &v.nav1_flags, &v.nav1_gs_flag,
                          &v.dme1_distance, &v.dme1_speed, &v.nav1_to_from, &v.marker_beacon});
    frame::standard_install(p);
}

void create_resources(DrawSurface& surface) { ehsi_create_resources(state.resources, surface, *canvas.host_image); }

void delete_resources(DrawSurface& surface) { ehsi_delete_resources(state.resources, surface); }

void ehsi_redraw() {
    HsiRedraw redraw = {
        .surface = state.glass.surface,
        .hsi = state.resources,
        .vars = state.vars,
        .text = state.text,
        .mode = state.display_mode,
        .card = card_of(state.display_mode, state.resources),
        .readings = {},
        .nav1_flagged = false,
    };
    for (const HsiRedrawStep step : hsi_redraw) step(redraw);
}

// Redraws on every tick count divisible by 3 and always shows picture 0.
FLOAT64 GAUGE_API ehsi_tick_cb(MODULE_VAR* var) {
    if (truncate_to_int32(var->var_value.n) % 3 == 0 && glass_surface_live(state.glass)) ehsi_redraw();
    return 0.0;
}

std::int32_t GAUGE_API ehsi_mode_click(PIXPOINT*, FLAGS32) {
    state.display_mode =
        state.display_mode == HsiDisplayMode::FullRose ? HsiDisplayMode::Arc : HsiDisplayMode::FullRose;
    return 0;
}

}  // namespace
