// The records every radio gauge builds its tree from: the background, the
// pictures laid over it, and the frequency windows of six red Quartz
// characters on near black. The lists the radios share (the windows'
// failures and the active windows' highlights) are here too, one copy per
// library.
#pragma once

#include <cstdint>

#include "frame/element_builders.h"
#include "frame/gauge_library.h"

// The background at (0, 0), drawn with transparency.
constexpr ELEMENT_STATIC_IMAGE radio_background(ELEMENT_HEADER** next) {
    return static_image(BITMAP_BACKGROUND, {.x = 0, .y = 0}, background_flags, next);
}

// A picture over the background that the update routine shows or hides.
constexpr ELEMENT_STATIC_IMAGE overlay_picture(std::int32_t resource_id, PIXPOINT position) {
    return static_image(resource_id, position, overlay_flags, nullptr);
}

// The windows of the radio heads and the ADF receiver: six red characters
// in 105 x 32, highlighted in cyan.
inline constexpr frame::QuartzStyle head_window{.box_w = 105, .box_h = 32, .fg_color = 0x0000FF, .max_chars = 6};

// Failure lists of the windows, by the radio they show.
inline FAILURE_RECORD com_nav_window_failures[] = {
    {.failure_key = 1, .failure_action = 3, .reserved = 0},
    {.failure_key = 9, .failure_action = 0, .reserved = 0},
    {.failure_key = 0, .failure_action = 0, .reserved = 0},
};
inline FAILURE_RECORD adf_window_failures[] = {
    {.failure_key = 1, .failure_action = 3, .reserved = 0},
    {.failure_key = 5, .failure_action = 0, .reserved = 0},
    {.failure_key = 0, .failure_action = 0, .reserved = 0},
};
inline FAILURE_RECORD transponder_window_failures[] = {
    {.failure_key = 1, .failure_action = 3, .reserved = 0},
    {.failure_key = 17, .failure_action = 0, .reserved = 0},
    {.failure_key = 0, .failure_action = 0, .reserved = 0},
};

// The active windows' highlights: a COM or NAV window's whole megahertz
// (characters 0-2) and the digits after the point (4-5).
inline HIGHLIGHT_RECORD com_active_highlights[] = {
    {.id = 4, .first_char = 0, .last_char = 2},
    {.id = 5, .first_char = 4, .last_char = 5},
    {.id = 0, .first_char = 0, .last_char = 0},
};
inline HIGHLIGHT_RECORD nav1_active_highlights[] = {
    {.id = 6, .first_char = 0, .last_char = 2},
    {.id = 7, .first_char = 4, .last_char = 5},
    {.id = 0, .first_char = 0, .last_char = 0},
};
inline HIGHLIGHT_RECORD nav2_active_highlights[] = {
    {.id = 8, .first_char = 0, .last_char = 2},
    {.id = 9, .first_char = 4, .last_char = 5},
    {.id = 0, .first_char = 0, .last_char = 0},
};
// The ADF's thousands and hundreds, its tens, then its units with the point
// and the tenths.
inline HIGHLIGHT_RECORD adf_active_highlights[] = {
    {.id = 19, .first_char = 0, .last_char = 1},
    {.id = 20, .first_char = 2, .last_char = 2},
    {.id = 21, .first_char = 3, .last_char = 5},
    {.id = 0, .first_char = 0, .last_char = 0},
};
