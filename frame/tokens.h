// The host's token variables this system reads, named by role.
//
// A token's value is 8 bytes: a FLOAT64, or for the integer-coded tokens
// (BCD codes, bit flags, enumerations) an int32 in the low half. Engine-2
// tokens are the engine-1 number plus 35.
#pragma once

#include <array>

#include "frame/gauge_records.h"

// Unscoped and based on GAUGE_TOKEN, so each enumerator converts to a GAUGE_TOKEN without a cast,
// as the integer_coded_tokens array and is_integer_coded rely on; the numbers leave gaps, such as
// 3, 4 and 6 to 9, that no enumerator names.
enum Token : GAUGE_TOKEN {
    // tok_none, at 0, lies below tok_first and so outside the range the two bounds below give.
    tok_none = 0,
    tok_tick_counter = 1,
    tok_ground_elevation = 2,
    tok_view_pan_trigger = 5,
    tok_panel_lights = 10,
    tok_strobe_lights = 11,
    tok_pitot_heat = 13,
    tok_landing_lights = 14,
    tok_adf_freq = 16,
    tok_adf_extra_digits = 18,
    tok_adf_signal = 20,
    tok_adf_ident = 21,
    tok_com_freq = 23,
    tok_nav1_freq = 24,
    tok_nav1_radial = 25,
    tok_nav1_ident = 26,
    tok_nav2_freq = 27,
    tok_nav2_radial = 28,
    tok_nav2_ident = 29,
    tok_dme1_distance = 31,
    tok_dme1_speed = 32,
    tok_dme2_distance = 35,
    tok_dme2_speed = 36,
    tok_transponder_code = 38,
    tok_adf_bearing = 39,
    tok_nav1_cdi = 40,
    tok_nav1_glideslope = 41,
    tok_nav1_to_from = 43,
    tok_nav1_gs_flag = 44,
    tok_nav1_obs = 45,
    tok_nav1_flags = 46,
    tok_nav2_obs = 54,
    tok_nav2_flags = 55,
    tok_airspeed = 61,
    tok_mach = 64,
    tok_vertical_speed = 65,
    tok_latitude = 71,
    tok_longitude = 72,
    tok_altitude = 73,
    tok_indicated_altitude = 74,
    tok_altimeter_setting = 76,
    tok_pitch = 78,
    tok_bank = 80,
    tok_heading = 81,
    tok_magnetic_variation = 82,
    tok_rmi_heading = 84,
    tok_ap_engaged = 103,
    tok_ap_nav_mode = 105,
    tok_ap_heading_mode = 106,
    tok_selected_heading = 107,
    tok_ap_altitude_mode = 108,
    tok_ap_altitude_ref = 109,
    tok_ap_glideslope_mode = 111,
    tok_ap_approach_mode = 112,
    tok_ap_back_course_mode = 113,
    tok_yaw_damper = 114,
    tok_ap_vs_ref = 120,
    tok_eng1_throttle = 128,
    tok_eng1_prop = 129,
    tok_eng1_mixture = 130,
    tok_eng1_running = 131,
    tok_eng1_magneto = 132,
    tok_spare_133 = 133,
    tok_spare_134 = 134,
    tok_eng1_rpm = 136,
    tok_eng1_fuel_flow = 137,
    tok_anti_ice = 141,
    tok_eng1_tit = 144,
    tok_eng1_cht = 146,
    tok_eng1_oil_temp = 147,
    tok_eng1_oil_pressure = 148,
    tok_eng1_manifold_pressure = 152,
    tok_eng1_rpm_scaler = 154,
    // Each engine-2 entry from here to 189 sits 35 above the engine-1 entry of the same role,
    // including the spare pairs: tok_eng1_rpm 136 pairs with tok_eng2_rpm 171, and tok_spare_133
    // with tok_spare_168.
    tok_eng2_throttle = 163,
    tok_eng2_prop = 164,
    tok_eng2_mixture = 165,
    tok_eng2_running = 166,
    tok_eng2_magneto = 167,
    tok_spare_168 = 168,
    tok_spare_169 = 169,
    tok_eng2_rpm = 171,
    tok_eng2_fuel_flow = 172,
    tok_eng2_tit = 179,
    tok_eng2_cht = 181,
    tok_eng2_oil_temp = 182,
    tok_eng2_oil_pressure = 183,
    tok_eng2_manifold_pressure = 187,
    tok_eng2_rpm_scaler = 189,
    tok_fuel_right = 303,
    tok_fuel_left = 304,
    tok_crossfeed = 308,
    tok_flaps = 329,
    tok_gear_handle = 331,
    tok_gear_nose = 332,
    tok_gear_left = 333,
    tok_gear_right = 334,
    tok_spare_335 = 335,
    tok_outside_temp = 341,
    tok_spare_349 = 349,
    tok_outside_temp_scaled = 350,
    tok_battery_current = 352,
    tok_marker_beacon = 354,
};

// tok_first and tok_last equal the lowest and highest nonzero enumerators, tok_tick_counter and
// tok_marker_beacon; a walk from one to the other also passes numbers that no enumerator names.
inline constexpr GAUGE_TOKEN tok_first = 1;
inline constexpr GAUGE_TOKEN tok_last = 354;

// The twelve tokens the host keeps as an int32 in the low half.
inline constexpr std::array<GAUGE_TOKEN, 12> integer_coded_tokens = {
    tok_adf_freq,       tok_adf_extra_digits, tok_com_freq,      tok_nav1_freq,
    tok_nav2_freq,      tok_transponder_code, tok_nav1_to_from,  tok_nav1_flags,
    tok_nav2_flags,     tok_eng1_magneto,     tok_eng2_magneto,  tok_crossfeed,
};

// A linear scan of the twelve entries that also works in constant expressions: tok_crossfeed (308)
// gives true, tok_eng1_rpm (136) gives false, and tok_none or any unlisted number gives false.
constexpr bool is_integer_coded(GAUGE_TOKEN token) {
    for (GAUGE_TOKEN t : integer_coded_tokens)
        if (t == token) return true;
    // Reached when no entry matched, as for every engine-2 token except tok_eng2_magneto.
    return false;
}
