// What every avionics gauge that shows host-coded digits shares: the digit
// characters of a BCD nibble and the variable callback of integer-coded
// tokens. The standalone records these gauges read are built with
// frame's token_var.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "frame/gauge_library.h"
#include "frame/gauge_records.h"

namespace avionics {

// wsprintfA never writes more than 1024 bytes, the NUL included: a scratch
// buffer of this size takes any of its texts before the window's cut.
inline constexpr std::size_t wsprintf_limit = 1024;

inline constexpr std::array<char, 10> digit_table = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'};

// A BCD digit above 9 is not a digit. The windows' segment face shows
// it as its middle bar, the same mark an inert window shows.
inline constexpr char not_a_digit = '-';

// The character of a digit value 0..15.
constexpr char digit_character(std::uint32_t digit) {
    return digit < digit_table.size() ? digit_table[digit] : not_a_digit;
}

// The digit of value's four bits starting at shift, as a window shows it.
constexpr char bcd_digit(std::int32_t value, int shift) {
    return digit_character(static_cast<std::uint32_t>(value >> shift) & 0xF);
}

}  // namespace avionics

// The first 4 bytes of var_value as an unsigned 32-bit integer: the variable
// callback of every window whose token is integer-coded.
FLOAT64 GAUGE_API int_var_value_cb(MODULE_VAR* var);
