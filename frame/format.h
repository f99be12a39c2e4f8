// The gauges' bounded formatter: both builds format texts with this one
// routine, so a number shows the same digits on either.
//
// It takes the printf subset the gauges use: %d and %i, %c, %s, %f and %%,
// with the flags '-' and '0', a width and a precision. %f shows the double's
// exact value rounded to the precision, a tie to the even digit; NaN and the
// infinities show as "nan", "-nan", "inf", "-inf". Like snprintf it writes
// at most size - 1 characters and a NUL, and returns the length the whole
// text has.
#pragma once

#include <cstdarg>
#include <cstddef>

namespace frame {

// The largest %f precision; a larger one is taken as this.
inline constexpr int format_max_precision = 40;

[[gnu::format(printf, 3, 4)]] int format(char* out, std::size_t size, const char* format, ...);
[[gnu::format(printf, 3, 0)]] int vformat(char* out, std::size_t size, const char* format, std::va_list args);

}  // namespace frame
