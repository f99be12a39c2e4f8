// The GPS navigator's host variable records.
#include "gps/host_variables.h"

#include "frame/gauge_library.h"
#include "frame/tokens.h"

// One record per host token, each built by token_var from its tok_ constant; gps_initialize
// registers all nine through frame::register_vars, and the display reads the tick counter through
// frame::looked_up_value.
MODULE_VAR tick_counter_var = token_var(tok_tick_counter);
MODULE_VAR magnetic_variation_var = token_var(tok_magnetic_variation);
MODULE_VAR latitude_var = token_var(tok_latitude);
MODULE_VAR longitude_var = token_var(tok_longitude);
MODULE_VAR ap_engaged_var = token_var(tok_ap_engaged);
MODULE_VAR ap_heading_mode_var = token_var(tok_ap_heading_mode);
MODULE_VAR heading_var = token_var(tok_heading);
MODULE_VAR mach_var = token_var(tok_mach);
MODULE_VAR outside_temp_var = token_var(tok_outside_temp);
