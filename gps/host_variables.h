// The host variables the GPS navigator reads: one record each, looked up
// right before each read. The host writes their values into them, so like
// the elements and the mouse list they are records of the library.
//
//   tok_tick_counter 1 (ticks, truncated), tok_latitude 71 (5000875 units per
//   45 degrees), tok_longitude 72 (turn fraction x 1e8 x 2814750),
//   tok_heading 81 (degrees), tok_magnetic_variation 82 (degrees 0..360,
//   above 180 meaning value - 360), tok_mach 64 (Mach x 20480),
//   tok_outside_temp 341 (degrees Celsius), tok_ap_engaged 103 and
//   tok_ap_heading_mode 106 (0.0 when off).
#pragma once

#include "frame/gauge_records.h"

// In the order initialize registers them.
extern MODULE_VAR tick_counter_var;
extern MODULE_VAR magnetic_variation_var;
extern MODULE_VAR latitude_var;
extern MODULE_VAR longitude_var;
extern MODULE_VAR ap_engaged_var;
extern MODULE_VAR ap_heading_mode_var;
extern MODULE_VAR heading_var;
extern MODULE_VAR mach_var;
extern MODULE_VAR outside_temp_var;
