// The frame both COM/NAV heads share: the 497 x 165 background with four
// windows across its top (COM active, COM standby, NAV active, NAV standby)
// and, over the NAV half, the ident knob picture and the course-mode marker.
//
// Each head defines the four windows with its own variables and texts
// (head_window is their look, comnav_window their common placement) and
// its tree over them (ComnavTree); the two pictures are common
// (comnav_head.cpp).
#pragma once

#include <cstdint>

#include "avionics/radio_tuning.h"
#include "avionics/radio_window.h"
#include "frame/gauge_library.h"
#include "frame/mouse_areas.h"
#include "frame/tokens.h"

inline constexpr std::int32_t comnav_width = 497;

inline constexpr PIXPOINT com_active_at{.x = 15, .y = 23};
inline constexpr PIXPOINT com_standby_at{.x = 130, .y = 23};
inline constexpr PIXPOINT nav_active_at{.x = 245, .y = 23};
inline constexpr PIXPOINT nav_standby_at{.x = 356, .y = 23};

// Shared by both heads.
extern ELEMENT_STATIC_IMAGE ident_knob_picture;
extern ELEMENT_STATIC_IMAGE course_marker;

// The tree of a head: the background, over it the four windows, the ident
// knob picture and the course marker, drawn in that order. The background
// shows the NAV ident knob turned the other way from the ident knob picture,
// which the update routine shows while the receiver's ident audio is off.
template <ELEMENT_STRING& com_active, ELEMENT_STRING& com_standby, ELEMENT_STRING& nav_active,
          ELEMENT_STRING& nav_standby>
struct ComnavTree {
    ELEMENT_HEADER* elements[7] = {
        &com_active.header,         &com_standby.header,   &nav_active.header, &nav_standby.header,
        &ident_knob_picture.header, &course_marker.header, nullptr,
    };
    ELEMENT_STATIC_IMAGE background = radio_background(elements);
    ELEMENT_HEADER* root[2] = {&background.header, nullptr};
};

// A head's window: variable 1 unused.
constexpr ELEMENT_STRING comnav_window(PIXPOINT position, GAUGE_TOKEN token, VarCallback var_cb,
                                       StringCallback text_cb, HIGHLIGHT_RECORD* highlights) {
    return frame::quartz_text(head_window, {.position = position,
                                            .token = token,
                                            .var_cb = var_cb,
                                            .text_cb = text_cb,
                                            .failures = com_nav_window_failures,
                                            .highlights = highlights});
}
