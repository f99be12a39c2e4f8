// XJQ_ostrel.wxradar: a weather radar picture, 435 x 453 drawn 225 wide: a
// tall strip of returns scrolled through the frame's window in proportion to
// airspeed, starting over every 1000 pixels. The strip's top 259 rows
// repeat 1000 rows lower, so the start over does not show.
//
// Reads, as FLOAT64: tok_airspeed 61 (knots), looked up on every call of the
// strip's vertical callback (its own variable, the tick counter, is
// ignored). Registers tok_airspeed. Sends no key events.
//
// The library also carries bitmap 0x2003, a range ring picture that no
// record names.
#include <cmath>

#include "frame/element_builders.h"
#include "frame/maths.h"
#include "frame/mouse_areas.h"
#include "frame/numbers.h"
#include "frame/tokens.h"

namespace {

// How far the strip has scrolled: airspeed / 1200 per call, summed over every
// call of every appearance since the library was loaded. Only its remainder
// by 1000 is shown; the sum itself is never reduced.
double RadarScrollAccumulator = 0.0;

MODULE_VAR radar_airspeed = token_var(tok_airspeed);

constexpr FLOAT64 knots_per_pixel_step = 1200.0;
constexpr FLOAT64 strip_period = 1000.0;

}  // namespace

FLOAT64 GAUGE_API radar_strip_x_cb(MODULE_VAR*) { return 0.0; }

// A step that is not finite (a NaN or infinite airspeed), or a sum beyond the
// double range, would leave the accumulator NaN or infinite and the strip
// stuck for good: such a step adds nothing.
FLOAT64 GAUGE_API radar_strip_y_cb(MODULE_VAR*) {
    const FLOAT64 sum =
        as_stored_double(RadarScrollAccumulator + frame::looked_up_value(radar_airspeed) / knots_per_pixel_step);
    if (std::isfinite(sum)) RadarScrollAccumulator = sum;
    return frame::fmod(RadarScrollAccumulator, strip_period);
}

namespace {

ELEMENT_MOVING_IMAGE radar_strip = {
    .header = element_header(ELEMENT_TYPE_MOVING_IMAGE, 0x2000, {.x = 54, .y = 134},
                             IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE | IMAGE_USE_BRIGHT, no_failures, nullptr),
    .x_var = token_var(tok_none),
    .x_var_cb = host_entry<radar_strip_x_cb>,
    .x_bounds = {0.0, 0.0},
    .host_27 = 0,
    .y_var = token_var(tok_tick_counter),
    .y_var_cb = host_entry<radar_strip_y_cb>,
    .y_bounds = {strip_period, 0.0},
    .host_40_61 = {},
};
ELEMENT_HEADER* after_frame[] = {&radar_strip.header, nullptr};

ELEMENT_STATIC_IMAGE radar_frame = static_image(BITMAP_BACKGROUND, {.x = 0, .y = 0}, IMAGE_USE_TRANSPARENCY,
                                                after_frame);
ELEMENT_HEADER* root_list[] = {&radar_frame.header, nullptr};

void GAUGE_API radar_initialize() {
    frame::register_vars({&radar_airspeed});
    frame::standard_initialize();
}

}  // namespace

MOUSERECT gauge_mouse_list[] = {
    top_parent(0),
    end_parent,
    end_of_list,
};

GAUGEHDR gauge_header = frame::make_gauge_header("XJQ_ostrel.wxradar", root_list, 225,
                                                   {.initialize = host_entry<radar_initialize>});
