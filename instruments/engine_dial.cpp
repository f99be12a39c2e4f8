// What every engine dial shares: the needles' failure lists, the registered
// engine-1 RPM scaler record and the initialize routine that registers it.
#include "instruments/engine_dial.h"

FAILURE_RECORD engine_needle_failures[] = {
    {.failure_key = 2, .failure_action = 2, .reserved = 0},
    {.failure_key = 0, .failure_action = 0, .reserved = 0},
};

FAILURE_RECORD fuel_needle_failures[] = {
    {.failure_key = 10, .failure_action = 2, .reserved = 0},
    {.failure_key = 0, .failure_action = 0, .reserved = 0},
};

MODULE_VAR eng1_rpm_scaler = {.id = tok_eng1_rpm_scaler};

void GAUGE_API engine_dial_initialize() {
    frame::register_vars({&eng1_rpm_scaler});
    frame::standard_initialize();
}
