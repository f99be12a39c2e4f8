// What every engine dial shares: the background with the member's needles
// over it, the needles' failure lists, the registered engine-1 RPM scaler
// record and the initialize routine that registers it.
#include "instruments/engine_dial.h"

#include "frame/element_builders.h"

FAILURE_RECORD engine_needle_failures[] = {
    {.failure_key = 2, .failure_action = 2, .reserved = 0},
    {.failure_key = 0, .failure_action = 0, .reserved = 0},
};

FAILURE_RECORD fuel_needle_failures[] = {
    {.failure_key = 10, .failure_action = 2, .reserved = 0},
    {.failure_key = 0, .failure_action = 0, .reserved = 0},
};

namespace {
constinit ELEMENT_STATIC_IMAGE background = static_image(BITMAP_BACKGROUND, {.x = 0, .y = 0}, background_flags, dial_needles);
}  // namespace

ELEMENT_HEADER* dial_root_list[] = {&background.header, nullptr};

MODULE_VAR eng1_rpm_scaler = {.id = tok_eng1_rpm_scaler};

void GAUGE_API engine_dial_initialize() {
    frame::register_vars({&eng1_rpm_scaler});
    frame::standard_initialize();
}
