// QZV_Varnel.GPS's own state, as its routines and callbacks see it: for
// tests that run the navigator's functions beside the gauge's routines.
#pragma once

#include "gps/gps_state.h"

GpsState& gps_state();
