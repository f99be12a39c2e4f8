// The frame both turboprop radio stacks share: the 165 x 392 background with
// three radio units one above the other, each an active row over a standby
// row, an exchange button right of the standby row and two knobs below, and
// ident buttons with their lamps at the left edge.
//
// The elements form one chain, each drawn over the one before: the root,
// the stack's lamps, then the six windows (unit 2 standby and active, unit 1
// standby and active, unit 3 standby and active). Each stack defines its
// lamps and the six windows (stack_window gives them their common look);
// the windows' chain is common (radio_stack.cpp). Units 1 and 2 share one
// grid of click areas, unit 2 lying 133 pixels below unit 1.
#pragma once

#include <cstdint>

#include "avionics/radio_tuning.h"
#include "avionics/radio_window.h"
#include "frame/gauge_library.h"
#include "frame/mouse_areas.h"
#include "frame/tokens.h"

inline constexpr std::int32_t radio_stack_width = 165;

// Each stack defines these six windows.
extern ELEMENT_STRING unit1_active_window;
extern ELEMENT_STRING unit1_standby_window;
extern ELEMENT_STRING unit2_active_window;
extern ELEMENT_STRING unit2_standby_window;
extern ELEMENT_STRING unit3_active_window;
extern ELEMENT_STRING unit3_standby_window;

// The chain from the first window on, and what follows each window.
extern ELEMENT_HEADER* stack_windows[];
extern ELEMENT_HEADER* after_unit2_standby[];
extern ELEMENT_HEADER* after_unit2_active[];
extern ELEMENT_HEADER* after_unit1_standby[];
extern ELEMENT_HEADER* after_unit1_active[];
extern ELEMENT_HEADER* after_unit3_standby[];

// The windows' places: each unit's active row over its standby row.
inline constexpr PIXPOINT unit1_active_at{.x = 44, .y = 15};
inline constexpr PIXPOINT unit1_standby_at{.x = 44, .y = 35};
inline constexpr PIXPOINT unit2_active_at{.x = 44, .y = 148};
inline constexpr PIXPOINT unit2_standby_at{.x = 44, .y = 168};
inline constexpr PIXPOINT unit3_active_at{.x = 44, .y = 281};
inline constexpr PIXPOINT unit3_standby_at{.x = 44, .y = 301};

// The ident lamps' places beside units 2 and 3.
inline constexpr PIXPOINT unit2_lamp_at{.x = 19, .y = 240};
inline constexpr PIXPOINT unit3_lamp_at{.x = 19, .y = 373};

// The stacks' windows: six red characters in 72 x 18, highlighted in orange.
inline constexpr frame::QuartzStyle stack_window{
    .box_w = 72, .box_h = 18, .fg_color = 0x0000FF, .max_chars = 6, .highlight_color = 0x0080FF};

// A window showing a value the gauge keeps: variable 0 is the tick counter,
// which the text ignores.
constexpr ELEMENT_STRING own_value_window(PIXPOINT position, StringCallback text_cb, FAILURE_RECORD* failures,
                                          ELEMENT_HEADER** next) {
    return frame::quartz_text(stack_window, {.position = position,
                                             .token = tok_tick_counter,
                                             .var_cb = nullptr,
                                             .text_cb = text_cb,
                                             .failures = failures,
                                             .next = next});
}

// A window showing an integer-coded host value.
constexpr ELEMENT_STRING host_value_window(PIXPOINT position, GAUGE_TOKEN token, GAUGE_TOKEN second_token,
                                           StringCallback text_cb, FAILURE_RECORD* failures,
                                           HIGHLIGHT_RECORD* highlights, ELEMENT_HEADER** next) {
    return frame::quartz_text(stack_window, {.position = position,
                                             .token = token,
                                             .var_cb = host_entry<int_var_value_cb>,
                                             .second_token = second_token,
                                             .text_cb = text_cb,
                                             .failures = failures,
                                             .highlights = highlights,
                                             .next = next});
}

// An ident lamp (bitmap 0x3000, 4 x 4), shown while its ident audio is on.
constexpr ELEMENT_STATIC_IMAGE ident_lamp(PIXPOINT position, ELEMENT_HEADER** next) {
    return static_image(0x3000, position, 0x7, next);
}

// The click areas of units 1 and 2, in their lists' order.
enum class UnitArea {
    active_mhz_down,
    active_mhz_up,
    active_fraction_down,
    active_fraction_up,
    standby_mhz_down,
    standby_mhz_up,
    standby_fraction_down,
    standby_fraction_up,
    left_knob_left,
    left_knob_right,
    right_knob_left,
    right_knob_right,
    exchange,
};

struct UnitAreaPlace {
    Box box;  // in unit 1
    Cursor cursor;
};

// Indexed by UnitArea.
inline constexpr UnitAreaPlace unit1_areas[] = {
    //  box                 cursor
    {{29, 13, 22, 18},   CURSOR_DOWNARROW},
    {{51, 13, 22, 18},   CURSOR_UPARROW},
    {{78, 13, 18, 18},   CURSOR_DOWNARROW},
    {{96, 13, 18, 18},   CURSOR_UPARROW},
    {{29, 33, 22, 18},   CURSOR_DOWNARROW},
    {{51, 33, 22, 18},   CURSOR_UPARROW},
    {{78, 33, 18, 18},   CURSOR_DOWNARROW},
    {{96, 33, 18, 18},   CURSOR_UPARROW},
    {{31, 75, 21, 36},   CURSOR_DOWNARROW},
    {{53, 75, 21, 36},   CURSOR_UPARROW},
    {{96, 75, 21, 36},   CURSOR_DOWNARROW},
    {{115, 75, 21, 36},  CURSOR_UPARROW},
    {{128, 35, 16, 16},  CURSOR_HAND},
};

inline constexpr std::int32_t unit_spacing = 133;

// An area of unit 1 or 2 calling the stack's callback; every one repeats
// while held.
constexpr MOUSERECT unit_area(int unit, UnitArea area, MouseCallback callback) {
    const UnitAreaPlace& place = unit1_areas[static_cast<int>(area)];
    const Box box{place.box.x, place.box.y + (unit - 1) * unit_spacing, place.box.w, place.box.h};
    return click_area(box, place.cursor, 0, left_click_repeat, callback);
}
