// QZV_Varnel.Altsel: the autopilot's altitude and vertical-speed references
// in two six-character windows, each stepped by the host from clicks on its
// window halves and on the knob. Keeps no state.
//
// Reads: tok_ap_altitude_ref 109 (feet), tok_ap_vs_ref 120 (feet per
// minute).
// Sends (by the host, from the areas): evt_ap_altitude_ref_dec and _inc,
// evt_ap_vs_ref_dec and _inc.
#include <cstdint>

#include "avionics/avionics_common.h"
#include "avionics/measured_text.h"
#include "frame/element_builders.h"
#include "frame/events.h"
#include "frame/gauge_library.h"
#include "frame/mouse_areas.h"
#include "frame/numbers.h"
#include "frame/tokens.h"
#include "platform/win32_subset.h"

namespace {

// Whole feet (per minute) right-aligned in six characters; a reference too
// long for the window shows dashes, never its leading digits.
template <const ELEMENT_STRING& Window>
FLOAT64 GAUGE_API format_reference(FLOAT64 x) {
    char text[avionics::wsprintf_limit];
    avionics::write_measured(Window, text, wsprintfA(text, "%6d", truncate_to_int32(x)), "------");
    return x;
}

FAILURE_RECORD window_failures[] = {
    {.failure_key = 1, .failure_action = 3, .reserved = 0},
    {.failure_key = 0, .failure_action = 0, .reserved = 0},
};

constexpr frame::QuartzStyle reference_window{.box_w = 105, .box_h = 32, .fg_color = 0x0000FF, .max_chars = 6};

extern ELEMENT_STRING altitude_window;
extern ELEMENT_STRING vertical_speed_window;

constinit ELEMENT_STRING altitude_window =
    frame::quartz_text(reference_window, {.position = {.x = 55, .y = 23},
                                          .token = tok_ap_altitude_ref,
                                          .var_cb = nullptr,
                                          .text_cb = host_entry<format_reference<altitude_window>>,
                                          .failures = window_failures});
constinit ELEMENT_STRING vertical_speed_window =
    frame::quartz_text(reference_window, {.position = {.x = 55, .y = 55},
                                          .token = tok_ap_vs_ref,
                                          .var_cb = nullptr,
                                          .text_cb = host_entry<format_reference<vertical_speed_window>>,
                                          .failures = window_failures});

ELEMENT_HEADER* background_next[] = {&altitude_window.header, &vertical_speed_window.header, nullptr};
constinit ELEMENT_STATIC_IMAGE background = static_image(BITMAP_BACKGROUND, {.x = 0, .y = 0}, background_flags, background_next);
ELEMENT_HEADER* selector_root[] = {&background.header, nullptr};

}  // namespace

MOUSERECT gauge_mouse_list[] = {
    top_parent(0xA430),
    //         box                  cursor            help    flags              event
    event_area({177, 36, 35, 34}, CURSOR_DOWNARROW, 0xA430, left_click_repeat, evt_ap_altitude_ref_dec),
    event_area({214, 36, 25, 34}, CURSOR_UPARROW,   0xA430, left_click_repeat, evt_ap_altitude_ref_inc),
    event_area({195, 74, 35, 27}, CURSOR_DOWNARROW, 0xA441, left_click_repeat, evt_ap_vs_ref_dec),
    event_area({193, 7, 35, 24},  CURSOR_UPARROW,   0xA441, left_click_repeat, evt_ap_vs_ref_inc),
    event_area({51, 14, 59, 34},  CURSOR_DOWNARROW, 0xA430, left_click_repeat, evt_ap_altitude_ref_dec),
    event_area({111, 14, 59, 34}, CURSOR_UPARROW,   0xA430, left_click_repeat, evt_ap_altitude_ref_inc),
    event_area({51, 50, 59, 34},  CURSOR_DOWNARROW, 0xA441, left_click_repeat, evt_ap_vs_ref_dec),
    event_area({111, 50, 59, 34}, CURSOR_UPARROW,   0xA441, left_click_repeat, evt_ap_vs_ref_inc),
    end_parent,
    end_of_list,
};

GAUGEHDR gauge_header = frame::make_gauge_header("QZV_Varnel.Altsel", selector_root, 239);
