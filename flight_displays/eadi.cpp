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
// face into both pictures, in the thirteen steps of `adi_redraw`, so
// whichever the host shows holds the latest.
#include "flight_displays/eadi.h"

#include "flight_displays/eadi_palette.h"
#include "frame/element_builders.h"
#include "frame/gauge_library.h"
#include "frame/mouse_areas.h"
#include "frame/tokens.h"

namespace {

FLOAT64 GAUGE_API eadi_canvas_cb(MODULE_VAR* var);
void GAUGE_API eadi_install(std::uint32_t p);
void create_resources(DrawSurface& surface);
void delete_resources(DrawSurface& surface);

constexpr PIXPOINT origin = {.x = 0, .y = 0};

constinit ELEMENT_ICON adi_canvas = frame::icon({.resource_id = 0x3000,
                                                 .position = origin,
                                                 .flags = IMAGE_USE_BRIGHT,
                                                 .var = tok_tick_counter,
                                                 .var_cb = host_entry<eadi_canvas_cb>,
                                                 .pictures = 2},
                                                nullptr);

ELEMENT_HEADER* background_next[] = {&adi_canvas.header, nullptr};

constinit ELEMENT_STATIC_IMAGE background = static_image(0x1000, origin, IMAGE_USE_TRANSPARENCY, background_next);

ELEMENT_HEADER* eadi_root[] = {&background.header, nullptr};

constinit AdiState state = {
    .vars =
        {
            .heading = token_var(tok_heading),
            .pitch = token_var(tok_pitch),
            .altitude = token_var(tok_indicated_altitude),
            .airspeed = token_var(tok_airspeed),
            .mach = token_var(tok_mach),
            .bank = token_var(tok_bank),
            .altimeter_setting = token_var(tok_altimeter_setting),
            .nav1_cdi = token_var(tok_nav1_cdi),
            .nav1_glideslope = token_var(tok_nav1_glideslope),
            .nav1_obs = token_var(tok_nav1_obs),
            .nav1_to_from = token_var(tok_nav1_to_from),
            .nav1_gs_flag = token_var(tok_nav1_gs_flag),
        },
    .glass = {},
    .resources = {},
    .picture_index = 0,
    .redraw_depth = 0,
    .text = {},
};

constexpr GlassGauge glass_gauge = {
    .display = state.glass,
    .canvas = &adi_canvas.header,
    .palette = eadi_palette,
    .canvas_ready = icon_canvas_image_ready,
    .create_surface = surface_create_from_icon,
    .create_resources = create_resources,
    .delete_resources = delete_resources,
};

// The face in drawing order. From clip_to_frame to clip_to_face the steps
// draw inside the rounded frame, after it over the whole face.
constexpr AdiRedrawStep adi_redraw[] = {
    adi_step::enter_and_read,
    adi_step::draw_background,
    adi_step::clip_to_frame,
    adi_step::draw_sky_and_ground,
    adi_step::draw_ladder,
    adi_step::draw_ladder_labels,
    adi_step::draw_roll_pointer,
    adi_step::draw_flight_director,
    adi_step::clip_to_face,
    adi_step::draw_bank_scale,
    adi_step::draw_data_boxes,
    adi_step::draw_aircraft_symbol,
    adi_step::hand_over,
};

}  // namespace

GAUGEHDR gauge_header = frame::make_gauge_header("QZV_brimat.eadi", eadi_root, 152,
                                                 {.install = host_entry<eadi_install>,
                                                  .initialize = host_entry<glass_gauge_initialize<glass_gauge>>,
                                                  .kill = host_entry<glass_gauge_kill<glass_gauge>>});

MOUSERECT gauge_mouse_list[] = {
    top_parent(0),
    end_parent,
    end_of_list,
};

namespace {

void GAUGE_API eadi_install(std::uint32_t p) {
    AdiVars& v = state.vars;
    frame::register_vars({&v.heading, &v.pitch, &v.altitude, &v.airspeed, &v.mach, &v.bank, &v.altimeter_setting,
                          &v.nav1_cdi, &v.nav1_glideslope, &v.nav1_obs, &v.nav1_to_from, &v.nav1_gs_flag});
    frame::standard_install(p);
}

void create_resources(DrawSurface& surface) {
    eadi_create_resources(state.resources, surface, *adi_canvas.pictures[0].image);
}

void delete_resources(DrawSurface& surface) { eadi_delete_resources(state.resources, surface); }

void eadi_redraw() {
    AdiRedraw redraw = {
        .surface = state.glass.surface,
        .adi = state.resources,
        .vars = state.vars,
        .text = state.text,
        .canvas = adi_canvas,
        .depth = state.redraw_depth,
        .readings = {},
        .attitude = {},
        .frame_region = nullptr,
        .face_region = nullptr,
    };
    for (const AdiRedrawStep step : adi_redraw) step(redraw);
}

// The first answer after load is picture 1, then 0, and so on.
FLOAT64 GAUGE_API eadi_canvas_cb(MODULE_VAR*) {
    state.picture_index = state.picture_index == 0 ? 1 : 0;
    if (state.redraw_depth == 0 && glass_surface_live(state.glass)) eadi_redraw();
    return state.picture_index;
}

}  // namespace
