// qzv_varnel.flapind: the light twin's flap position indicator, 311 x 311:
// one needle over a quarter-turn dial from up to full, turning at most 15
// degrees per update.
//
// Reads, as FLOAT64: tok_flaps 329 (0 .. 16384), through the needle's own
// variable. Registers tok_eng1_throttle 128 and tok_eng1_rpm 136, which it
// never reads. Sends no key events.
#include "frame/element_builders.h"
#include "frame/mouse_areas.h"
#include "frame/shared_callbacks.h"
#include "frame/tokens.h"
#include "instruments/flight_instrument_scales.h"

namespace {

MODULE_VAR eng1_throttle = token_var(tok_eng1_throttle);
MODULE_VAR eng1_rpm = token_var(tok_eng1_rpm);

auto flaps_rows = instrument_scales::flaps;

constinit ELEMENT_NEEDLE flaps_needle = frame::needle(
    {
        .resource_id = 0x2000,
        .pivot = instrument_scales::flaps_pivot,
        .ofs = {.x = 0, .y = 7},
        .var = tok_flaps,
        .var_cb = host_entry<clamp_position_cb>,
        .reference = {.x = 246, .y = 118},
        .rows = flaps_rows,
        .max_degrees_per_tick = 15,
        .failures = no_failures,
    },
    nullptr);
ELEMENT_HEADER* after_dial[] = {&flaps_needle.header, nullptr};

ELEMENT_STATIC_IMAGE dial = static_image(BITMAP_BACKGROUND, {.x = 0, .y = 0}, background_flags, after_dial);
ELEMENT_HEADER* root_list[] = {&dial.header, nullptr};

}  // namespace

void GAUGE_API flap_indicator_initialize() {
    frame::register_vars({&eng1_throttle, &eng1_rpm});
    frame::standard_initialize();
}

MOUSERECT gauge_mouse_list[] = {
    top_parent(0xA015),
    end_parent,
    end_of_list,
};

GAUGEHDR gauge_header = frame::make_gauge_header("qzv_varnel.flapind", root_list, 311,
                                                   {.initialize = host_entry<flap_indicator_initialize>});
