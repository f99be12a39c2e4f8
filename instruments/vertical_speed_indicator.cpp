// Larkspur.vsi: the light single's vertical speed indicator, 311 x 311: one
// needle over a -1500 .. 1500 feet per minute dial, turning at most 6
// degrees per update.
//
// Reads, as FLOAT64: tok_vertical_speed 65 (metres per second x 256), through
// the needle's own variable. Sends no key events.
#include "frame/element_builders.h"
#include "frame/mouse_areas.h"
#include "frame/tokens.h"
#include "instruments/flight_instrument_scales.h"
#include "instruments/needle_readings.h"

namespace {

const ClampedNeedle vertical_speed_reading = {.convert = dial_units::vertical_speed_fpm, .lo = -1500.0, .hi = 1500.0};

FAILURE_RECORD vertical_speed_failures[] = {
    {.failure_key = 19, .failure_action = 2, .reserved = 0},
    {.failure_key = 0, .failure_action = 0, .reserved = 0},
};

auto vertical_speed_rows = instrument_scales::vertical_speed;

}  // namespace

FLOAT64 GAUGE_API vertical_speed_needle_cb(MODULE_VAR* var) { return clamped_needle_cb(vertical_speed_reading, var); }

namespace {

constinit ELEMENT_NEEDLE vertical_speed_needle = frame::needle(
    {
        .resource_id = 0x2000,
        .pivot = instrument_scales::vertical_speed_pivot,
        .ofs = {.x = 27, .y = 6},
        .var = tok_vertical_speed,
        .var_cb = host_entry<vertical_speed_needle_cb>,
        .reference = {.x = 27, .y = 156},
        .rows = vertical_speed_rows,
        .max_degrees_per_tick = 6,
        .failures = vertical_speed_failures,
    },
    nullptr);
ELEMENT_HEADER* after_dial[] = {&vertical_speed_needle.header, nullptr};

ELEMENT_STATIC_IMAGE dial = static_image(BITMAP_BACKGROUND, {.x = 0, .y = 0}, background_flags, after_dial);
ELEMENT_HEADER* root_list[] = {&dial.header, nullptr};

}  // namespace

MOUSERECT gauge_mouse_list[] = {
    top_parent(0xA01F),
    end_parent,
    end_of_list,
};

GAUGEHDR gauge_header = frame::make_gauge_header("Larkspur.vsi", root_list, 311);
