/*
 * Shared by avionics windows: BCD digit characters and integer-coded variable reads.
 */
#include "avionics/avionics_common.h"

FLOAT64 GAUGE_API int_var_value_cb(MODULE_VAR* var) { return static_cast<FLOAT64>(var->var_value.u); }
