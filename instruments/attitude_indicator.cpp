// QZV_Varnel.Adi: the light twin's attitude indicator, 293 x 278. A horizon
// moves with pitch and turns against bank, a bank pointer turns with bank, a
// deviation bar moves with the NAV1 course and glideslope deviations while
// NAV1 has a TO/FROM indication, and the DH lamp lights below 220 feet above
// the ground. The face is a bezel with a transparent middle, drawn under
// everything and again on top to frame it.
//
// Reads: tok_pitch 78 and tok_bank 80 (degrees), tok_nav1_cdi 40 and
// tok_nav1_glideslope 41 through the elements' own variables;
// tok_ground_elevation 2 (metres x 256), tok_altitude 73 (metres) and
// tok_nav1_to_from 43 (its whole 8 bytes as a FLOAT64) in the update
// routine. Registers thirteen records at install. Sends no key events.
#include "frame/element_builders.h"
#include "frame/mouse_areas.h"
#include "frame/shared_callbacks.h"
#include "frame/tokens.h"
#include "instruments/flight_instrument_scales.h"
#include "instruments/needle_readings.h"

namespace {

using instrument_scales::attitude_pivot;

// Registered at install, in this order; only three are read.
MODULE_VAR nav1_gs_flag = token_var(tok_nav1_gs_flag);
MODULE_VAR nav1_to_from = token_var(tok_nav1_to_from);
MODULE_VAR ground_elevation = token_var(tok_ground_elevation);
MODULE_VAR nav1_cdi = token_var(tok_nav1_cdi);
MODULE_VAR nav1_obs = token_var(tok_nav1_obs);
MODULE_VAR spare_349 = token_var(tok_spare_349);
MODULE_VAR pitch = token_var(tok_pitch);
MODULE_VAR bank = token_var(tok_bank);
MODULE_VAR altitude = token_var(tok_altitude);
MODULE_VAR ap_altitude_ref = token_var(tok_ap_altitude_ref);
MODULE_VAR ap_engaged = token_var(tok_ap_engaged);
MODULE_VAR tick_counter = token_var(tok_tick_counter);
MODULE_VAR spare_335 = token_var(tok_spare_335);

const ClampedNeedle pitch_reading = {.convert = dial_units::as_read, .lo = -90.0, .hi = 90.0};

// The lamp lights below this height above the ground, in feet.
constexpr FLOAT64 decision_height_ft = 220.0;
constexpr FLOAT64 feet_per_metre = 3.28084;
// Metres taken off the height above the ground before it is turned into feet.
constexpr FLOAT64 altitude_offset_m = 2.0;

FAILURE_RECORD attitude_failures[] = {
    {.failure_key = 8, .failure_action = 1, .reserved = 0},
    {.failure_key = 0, .failure_action = 0, .reserved = 0},
};
FAILURE_RECORD deviation_bar_failures[] = {
    {.failure_key = 14, .failure_action = 1, .reserved = 0},
    {.failure_key = 8, .failure_action = 1, .reserved = 0},
    {.failure_key = 0, .failure_action = 0, .reserved = 0},
};

}  // namespace

FLOAT64 GAUGE_API adi_pitch_cb(MODULE_VAR* var) { return clamped_needle_cb(pitch_reading, var); }

namespace {

ELEMENT_STATIC_IMAGE face_on_top = static_image(BITMAP_BACKGROUND, {.x = 0, .y = 0}, IMAGE_USE_TRANSPARENCY, nullptr);
ELEMENT_HEADER* after_lamp[] = {&face_on_top.header, nullptr};

// Starts hidden; the first update decides.
constexpr FLAGS32 lamp_flags = IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE | IMAGE_USE_BRIGHT;
ELEMENT_STATIC_IMAGE height_lamp = static_image(0x6000, {.x = 20, .y = 55}, IMAGE_HIDDEN | lamp_flags, after_lamp);
ELEMENT_HEADER* after_bank_pointer[] = {&height_lamp.header, nullptr};

constinit ELEMENT_NEEDLE bank_pointer = frame::needle(
    {
        .resource_id = 0x3000,
        .pivot = attitude_pivot,
        .ofs = {.x = 117, .y = 117},
        .var = tok_bank,
        .var_cb = host_entry<var_value_cb>,
        .reference = {.x = 148, .y = 14},
        .rows = {},
        .max_degrees_per_tick = 0,
        .failures = attitude_failures,
    },
    after_bank_pointer);
ELEMENT_HEADER* after_deviation_bar[] = {&bank_pointer.header, nullptr};

ELEMENT_SLIDER deviation_bar = {
    .header = element_header(ELEMENT_TYPE_SLIDER, 0x5000, {.x = 72, .y = 140}, overlay_flags, deviation_bar_failures,
                             after_deviation_bar),
    .x_var = token_var(tok_nav1_cdi),
    .x_var_cb = nullptr,
    .x_scale = 0.234375,
    .host_25 = 0,
    .y_var = token_var(tok_nav1_glideslope),
    .y_var_cb = nullptr,
    .y_scale = 0.275,
    .host_36_41 = {},
};
ELEMENT_HEADER* after_horizon[] = {&deviation_bar.header, nullptr};

constexpr ELEMENT_HEADER horizon_header() {
    ELEMENT_HEADER header = element_header(ELEMENT_TYPE_SPRITE, 0x2000, {.x = 0, .y = 0}, overlay_flags,
                                           attitude_failures, after_horizon);
    header.ofs = attitude_pivot;
    return header;
}

// Raised by pitch (a positive pitch is nose down), turned against bank.
ELEMENT_SPRITE horizon = {
    .header = horizon_header(),
    .x_var = token_var(tok_none),
    .x_var_cb = nullptr,
    .x_scale = 0.0,
    .y_var = token_var(tok_pitch),
    .y_var_cb = host_entry<adi_pitch_cb>,
    .y_scale = instrument_scales::pitch_pixels_per_degree,
    .rot_var = token_var(tok_bank),
    .rot_var_cb = nullptr,
    .rot_scale = -1.0,
    .texture_scale_x = instrument_scales::horizon_texture_scale,
    .texture_scale_y = instrument_scales::horizon_texture_scale,
    .reference = {.x = 148, .y = 14},
    .host_49_79 = {},
};
ELEMENT_HEADER* after_face[] = {&horizon.header, nullptr};

ELEMENT_STATIC_IMAGE face = static_image(BITMAP_BACKGROUND, {.x = 0, .y = 0}, IMAGE_USE_TRANSPARENCY, after_face);
ELEMENT_HEADER* root_list[] = {&face.header, nullptr};

}  // namespace

void GAUGE_API adi_install(std::uint32_t arg) {
    frame::register_vars({&nav1_gs_flag, &nav1_to_from, &ground_elevation, &nav1_cdi, &nav1_obs, &spare_349, &pitch,
                          &bank, &altitude, &ap_altitude_ref, &ap_engaged, &tick_counter, &spare_335});
    frame::standard_install(arg);
}

void GAUGE_API adi_update() {
    const FLOAT64 ground = frame::looked_up_value(ground_elevation);
    const FLOAT64 height_ft = (frame::looked_up_value(altitude) - ground / 256 - altitude_offset_m) * feet_per_metre;
    frame::show_element(height_lamp.header, height_ft < decision_height_ft);
    // Read whole: an integer indication in the low half is a tiny nonzero double.
    frame::show_element(deviation_bar.header, frame::looked_up_value(nav1_to_from) != 0.0);
    frame::standard_update();
}

MOUSERECT gauge_mouse_list[] = {
    top_parent(0xA004),
    end_parent,
    end_of_list,
};

GAUGEHDR gauge_header = frame::make_gauge_header("QZV_Varnel.Adi", root_list, 293,
                                                   {.install = host_entry<adi_install>, .update = host_entry<adi_update>});
