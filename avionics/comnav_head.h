// The frame both COM/NAV heads share: the 497 x 165 background with four
// windows across its top (COM active, COM standby, NAV active, NAV standby)
// and, over the NAV half, the ident knob picture and the course-mode marker.
//
// Each head defines the four windows with its own variables and texts
// (comnav_window gives them their common look); the rest of the tree is
// common (comnav_head.cpp).
#pragma once

#include <cstdint>

#include "frame/mouse_areas.h"
#include "avionics/radio_tuning.h"
#include "frame/element_builders.h"
#include "frame/gauge_library.h"
#include "frame/tokens.h"

inline constexpr std::int32_t comnav_width = 497;

inline constexpr PIXPOINT com_active_at{.x = 15, .y = 23};
inline constexpr PIXPOINT com_standby_at{.x = 130, .y = 23};
inline constexpr PIXPOINT nav_active_at{.x = 245, .y = 23};
inline constexpr PIXPOINT nav_standby_at{.x = 356, .y = 23};

// Defined by each head.
extern ELEMENT_STRING com_active_window;
extern ELEMENT_STRING com_standby_window;
extern ELEMENT_STRING nav_active_window;
extern ELEMENT_STRING nav_standby_window;

// Shared by both heads.
extern ELEMENT_STATIC_IMAGE ident_knob_picture;
extern ELEMENT_STATIC_IMAGE course_marker;
extern ELEMENT_HEADER* comnav_root[];
extern FAILURE_RECORD comnav_window_failures[];
// The COM active window's whole megahertz and fraction digits.
extern HIGHLIGHT_RECORD com_active_highlights[];

// A window of six red Quartz characters on near black, centred in its box.
constexpr ELEMENT_STRING comnav_window(PIXPOINT position, GAUGE_TOKEN token, VarCallback var_cb,
                                       StringCallback text_cb, HIGHLIGHT_RECORD* highlights) {
    return frame::quartz_text({.position = position,
                               .token = token,
                               .var_cb = var_cb,
                               .text_cb = text_cb,
                               .box_w = 105,
                               .box_h = 32,
                               .fg_color = 0x0000FF,
                               .max_chars = 6,
                               .failures = comnav_window_failures,
                               .highlights = highlights});
}
