// The colours both glass displays draw with, as GDI colour values
// (0x00BBGGRR). Each is an entry of the displays' colour tables, so an
// 8-bit surface holds the entry's index.
#pragma once

#include "platform/win32_subset.h"

namespace glass_colour {

inline constexpr COLORREF black = 0x000000;        // entry 0
inline constexpr COLORREF dark_red = 0x000084;     // 132, 0, 0: entry 1
inline constexpr COLORREF light_blue = 0xF7CEAD;   // 173, 206, 247: entry 9
inline constexpr COLORREF red = 0x0000FF;          // 255, 0, 0: entry 106
inline constexpr COLORREF green = 0x42FF42;        // 66, 255, 66: entry 107
inline constexpr COLORREF blue = 0xC60000;         // 0, 0, 198: entry 108
inline constexpr COLORREF orange = 0x0084FF;       // 255, 132, 0: entry 110
inline constexpr COLORREF yellow = 0x00FFFF;       // 255, 255, 0: entry 111
inline constexpr COLORREF dark_grey = 0x525252;    // 82, 82, 82: entry 112
inline constexpr COLORREF grey = 0x949494;         // 148, 148, 148: entry 114
inline constexpr COLORREF white = 0xE7E7E7;        // 231, 231, 231: entry 117

}  // namespace glass_colour
