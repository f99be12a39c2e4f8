// harlan.airspeed: the turboprop twin's airspeed indicator, 302 x 302: a
// needle over a 0 .. 320 knot dial and a three-digit readout below the
// pivot.
//
// Reads, as FLOAT64: tok_airspeed 61 (knots), for the needle and the readout
// (both through their own variable parts). Sends no key events.

#include "frame/element_builders.h"
#include "frame/format.h"
#include "frame/mouse_areas.h"
#include "frame/numbers.h"
#include "frame/tokens.h"
#include "instruments/flight_instrument_scales.h"
#include "instruments/needle_readings.h"

namespace {

const ClampedNeedle airspeed_reading = {.convert = dial_units::as_read, .lo = 0.0, .hi = 320.0};

FAILURE_RECORD airspeed_failures[] = {
    {.failure_key = 6, .failure_action = 1, .reserved = 0},
    {.failure_key = 3, .failure_action = 2, .reserved = 0},
    {.failure_key = 0, .failure_action = 0, .reserved = 0},
};

auto airspeed_rows = instrument_scales::airspeed;

}  // namespace

FLOAT64 GAUGE_API airspeed_needle_cb(MODULE_VAR* var) { return clamped_needle_cb(airspeed_reading, var); }
FLOAT64 GAUGE_API format_airspeed_readout(FLOAT64 knots);

namespace {

constinit ELEMENT_NEEDLE airspeed_needle = frame::needle(
    {
        .resource_id = 0x2000,
        .pivot = instrument_scales::airspeed_pivot,
        .ofs = {.x = 13, .y = 9},
        .var = tok_airspeed,
        .var_cb = host_entry<airspeed_needle_cb>,
        .reference = {.x = 212, .y = 43},
        .rows = airspeed_rows,
        .max_degrees_per_tick = 0,
        .failures = airspeed_failures,
    },
    nullptr);
ELEMENT_HEADER* after_readout[] = {&airspeed_needle.header, nullptr};

ELEMENT_STRING readout = {
    .header = element_header(ELEMENT_TYPE_STRING, -1, {.x = 120, .y = 167}, overlay_flags, airspeed_failures,
                             after_readout),
    .vars = {token_var(tok_airspeed), token_var(tok_none), token_var(tok_none)},
    .host_36_41 = {},
    .var_cbs = {nullptr, nullptr, nullptr},
    .string_cb = host_entry<format_airspeed_readout>,
    .text_buffer = nullptr,
    .host_47 = 0,
    .box_w = 70,
    .box_h = 32,
    .host_50_51 = {},
    .fg_color = 0xFAFAFA,
    .bg_color = 0x0F0F0F,
    .highlight_color = 0xFAFAFA,
    .host_55_61 = {},
    .font_face = "Courier New",
    .font_weight = FONT_WEIGHT_NORMAL,
    .font_charset = FONT_CHARSET_DEFAULT,
    .draw_text_flags = DT_CENTER_VCENTER_SINGLELINE,
    .max_chars = 3,
    .host_74 = 0,
    .highlight_list = nullptr,
    .host_76_77 = {},
};
ELEMENT_HEADER* after_dial[] = {&readout.header, nullptr};

ELEMENT_STATIC_IMAGE dial = static_image(BITMAP_BACKGROUND, {.x = 0, .y = 0}, background_flags, after_dial);
ELEMENT_HEADER* root_list[] = {&dial.header, nullptr};

}  // namespace

// The knots truncated toward zero, three characters wide; a longer number
// (1000 knots and more, -100 and less) shows its first three characters.
FLOAT64 GAUGE_API format_airspeed_readout(FLOAT64 knots) {
    char text[16];
    frame::format(text, sizeof text, "%3d", static_cast<int>(truncate_to_int32(knots)));
    frame::write_text(readout, text);
    return knots;
}

MOUSERECT gauge_mouse_list[] = {
    top_parent(0xA003),
    end_parent,
    end_of_list,
};

GAUGEHDR gauge_header = frame::make_gauge_header("harlan.airspeed", root_list, 302);
