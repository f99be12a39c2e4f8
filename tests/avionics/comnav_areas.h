// The click areas of the COM/NAV heads by what they do, and where the tests
// click them: the middle of the box, away from neighbouring boxes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "frame/gauge_records.h"
#include "tests/avionics/radio_record_checks.h"

namespace comnav {

using radio_checks::Box;
using radio_checks::middle_x;
using radio_checks::middle_y;

inline constexpr Box com_active_mhz_down{15, 20, 32, 28};
inline constexpr Box com_active_mhz_up{47, 20, 25, 28};
inline constexpr Box com_active_fraction_down{73, 20, 22, 28};
inline constexpr Box com_active_fraction_up{95, 20, 25, 28};
inline constexpr Box com_standby_mhz_down{130, 20, 32, 28};
inline constexpr Box com_standby_mhz_up{162, 20, 25, 28};
inline constexpr Box com_standby_fraction_down{188, 20, 22, 28};
inline constexpr Box com_standby_fraction_up{225, 20, 25, 28};
inline constexpr Box com_knob_left{174, 82, 42, 68};
inline constexpr Box com_knob_right{216, 82, 42, 68};
inline constexpr Box com_exchange{90, 96, 43, 24};
inline constexpr Box nav_active_mhz_down{250, 20, 32, 28};
inline constexpr Box nav_active_mhz_up{282, 20, 25, 28};
inline constexpr Box nav_active_fraction_down{308, 20, 22, 28};
inline constexpr Box nav_active_fraction_up{330, 20, 25, 28};
inline constexpr Box nav_standby_mhz_down{350, 20, 32, 28};
inline constexpr Box nav_standby_mhz_up{382, 20, 25, 28};
inline constexpr Box nav_standby_fraction_down{408, 20, 22, 28};
inline constexpr Box nav_standby_fraction_up{445, 20, 25, 28};
inline constexpr Box nav_knob_left{432, 82, 42, 68};
inline constexpr Box nav_knob_right{474, 82, 42, 68};
inline constexpr Box nav_exchange{347, 96, 43, 24};
inline constexpr Box mode_button{354, 130, 23, 22};
inline constexpr Box ident_knob{303, 109, 41, 41};

// Every COM area of QZV_Varnel.ComNav, in its list's order.
inline constexpr Box com_half[] = {
    com_active_mhz_down,  com_active_mhz_up,        com_active_fraction_down, com_active_fraction_up,
    com_standby_mhz_down, com_standby_mhz_up,       com_standby_fraction_down, com_standby_fraction_up,
    com_knob_left,        com_knob_right,           com_exchange,
};

// Strings in pre-order: the four windows.
inline constexpr std::size_t com_active = 0;
inline constexpr std::size_t com_standby = 1;
inline constexpr std::size_t nav_active = 2;
inline constexpr std::size_t nav_standby = 3;

// Elements in pre-order: the background, the four windows, then these.
inline constexpr std::size_t ident_picture = 5;
inline constexpr std::size_t course_marker = 6;

}  // namespace comnav
