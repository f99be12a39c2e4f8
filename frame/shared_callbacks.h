// One-line callbacks that gauges of several kinds carry, each library its own
// copy.
#pragma once

#include <cstdint>

#include "frame/gauge_records.h"
#include "frame/numbers.h"

// What a mouse callback returns when it took the click.
inline constexpr std::int32_t click_taken = 1;

// A lever or flap position held to 0 .. 16384.
inline FLOAT64 GAUGE_API clamp_position_cb(MODULE_VAR* var) { return clamp_rule(var->var_value.n, 0.0, 16384.0); }

// The variable's value, bit for bit.
inline FLOAT64 GAUGE_API var_value_cb(MODULE_VAR* var) { return var->var_value.n; }

// Flips the library's one flag: 0 becomes 1, anything else 0. Sends nothing;
// the host gets 0.
template <std::int32_t& Flag>
std::int32_t GAUGE_API toggle_flag_click(PIXPOINT*, FLAGS32) {
    Flag = Flag == 0 ? 1 : 0;
    return 0;
}
