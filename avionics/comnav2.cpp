// QZV_Varnel.ComNav2: the NAV2 receiver with course mode on the right half;
// the COM half is inert (both windows show dashes, no COM area answers).
//
// Reads: tok_nav2_freq 27 (BcdFrequency) in the NAV active window;
// tok_nav2_obs 54 (degrees) in the NAV standby window while in course mode;
// tok_nav2_ident 29 (the ident knob picture shows at exactly 0.0). The COM
// active window declares tok_com_freq 23 and ignores it.
// Sends: the host's own step events from the NAV active window's areas
// (evt_nav2_whole_dec/inc, evt_nav2_fraction_dec/inc); evt_nav2_set on
// exchange; evt_nav2_obs_inc/dec in course mode; evt_nav2_ident_toggle.
#include "avionics/comnav_head.h"
#include "frame/events.h"
#include "frame/tokens.h"

// The head's four windows, defined below: their texts name them.
extern ELEMENT_STRING com_active_window;
extern ELEMENT_STRING com_standby_window;
extern ELEMENT_STRING nav_active_window;
extern ELEMENT_STRING nav_standby_window;

namespace {

// Library state, from load to unload.
StandbyFrequency nav2_standby{.mhz = 8, .fraction = 0};
LastActiveFrequency nav2_last_active = 0;
CourseMode course_mode = 0;
MODULE_VAR nav2_ident_var = token_var(tok_nav2_ident);
MODULE_VAR nav2_obs_var = token_var(tok_nav2_obs);

constexpr Radio nav2{.standby = nav2_standby, .last_active = nav2_last_active, .set_event = evt_nav2_set};
constexpr CourseReceiver nav2_receiver{
    .standby = nav2_standby,
    .course_mode = course_mode,
    .course = nav2_obs_var,
    .course_up = evt_nav2_obs_inc,
    .course_down = evt_nav2_obs_dec,
};

// The COM windows of this head show dashes whatever the host's COM radio does.
template <ELEMENT_STRING& Window>
FLOAT64 GAUGE_API format_inert_com(FLOAT64 value) {
    frame::write_text(Window, "---.--");
    return value;
}

// The module's operations bound to this head's radio.
constexpr MouseCallback nav2_mhz_or_course_up = host_entry<click<nav_mhz_or_course_up, nav2_receiver>>;
constexpr MouseCallback nav2_mhz_or_course_down = host_entry<click<nav_mhz_or_course_down, nav2_receiver>>;
constexpr MouseCallback nav2_knob_or_course_up = host_entry<click<nav_knob_or_course_up, nav2_receiver>>;
constexpr MouseCallback nav2_knob_or_course_down = host_entry<click<nav_knob_or_course_down, nav2_receiver>>;
constexpr MouseCallback exchange_nav2 = host_entry<click<exchange, nav2>>;
constexpr StringCallback format_nav2_standby_or_course = host_entry<format_standby_or_course<nav2_receiver, nav_standby_window>>;
constexpr StringCallback format_inert_com_active = host_entry<format_inert_com<com_active_window>>;
constexpr StringCallback format_inert_com_standby = host_entry<format_inert_com<com_standby_window>>;

// Install registers the ident record, then the course record.
constexpr MODULE_VAR* registered_vars[] = {&nav2_ident_var, &nav2_obs_var};
constexpr RadioPicture pictures[] = {
    {.picture = ident_knob_picture.header, .var = nav2_ident_var, .shown = is_exactly_zero},
};
constexpr CourseMarker marker{.marker = course_marker.header, .course_mode = course_mode};
constexpr RadioGauge comnav2{.registered_vars = registered_vars, .pictures = pictures, .course_marker = &marker};
constexpr ArgRoutine comnav2_install = host_entry<radio_gauge_install<comnav2>>;
constexpr PlainRoutine comnav2_update = host_entry<radio_gauge_update<comnav2>>;

}  // namespace

constinit ELEMENT_STRING com_active_window =
    comnav_window(com_active_at, tok_com_freq, host_entry<int_var_value_cb>, format_inert_com_active, com_active_highlights);
constinit ELEMENT_STRING com_standby_window =
    comnav_window(com_standby_at, tok_tick_counter, nullptr, format_inert_com_standby, nullptr);
constinit ELEMENT_STRING nav_active_window = comnav_window(
    nav_active_at, tok_nav2_freq, host_entry<int_var_value_cb>, host_entry<format_active_frequency<nav2, nav_active_window>>, nav2_active_highlights);
constinit ELEMENT_STRING nav_standby_window =
    comnav_window(nav_standby_at, tok_tick_counter, nullptr, format_nav2_standby_or_course, nullptr);

constinit ComnavTree<com_active_window, com_standby_window, nav_active_window, nav_standby_window> tree;

// The NAV half only; there are no COM areas.
MOUSERECT gauge_mouse_list[] = {
    top_parent(0xA701),
    //         box                   cursor            help    flags              event or callback
    event_area({250, 20, 32, 28},  CURSOR_DOWNARROW, 0xA702, left_click_repeat, evt_nav2_whole_dec),
    event_area({282, 20, 25, 28},  CURSOR_UPARROW,   0xA702, left_click_repeat, evt_nav2_whole_inc),
    event_area({308, 20, 22, 28},  CURSOR_DOWNARROW, 0xA702, left_click_repeat, evt_nav2_fraction_dec),
    event_area({330, 20, 25, 28},  CURSOR_UPARROW,   0xA702, left_click_repeat, evt_nav2_fraction_inc),
    click_area({350, 20, 32, 28},  CURSOR_DOWNARROW, 0xA702, left_click_repeat, nav2_mhz_or_course_down),
    click_area({382, 20, 25, 28},  CURSOR_UPARROW,   0xA702, left_click_repeat, nav2_mhz_or_course_up),
    click_area({408, 20, 22, 28},  CURSOR_DOWNARROW, 0xA702, left_click_repeat, host_entry<nav_fraction_down<nav2_receiver>>),
    click_area({445, 20, 25, 28},  CURSOR_UPARROW,   0xA702, left_click_repeat, host_entry<nav_fraction_up<nav2_receiver>>),
    click_area({432, 82, 42, 68},  CURSOR_DOWNARROW, 0xA702, left_click_repeat, nav2_knob_or_course_down),
    click_area({474, 82, 42, 68},  CURSOR_UPARROW,   0xA702, left_click_repeat, nav2_knob_or_course_up),
    click_area({347, 96, 43, 24},  CURSOR_HAND,      0xA702, left_click_repeat, exchange_nav2),
    click_area({354, 130, 23, 22}, CURSOR_HAND,      0xA702, left_click_repeat, host_entry<toggle_course_mode<course_mode>>),
    event_area({303, 109, 41, 41}, CURSOR_HAND,      0xA702, left_click,        evt_nav2_ident_toggle),
    end_parent,
    end_of_list,
};

GAUGEHDR gauge_header = frame::make_gauge_header("QZV_Varnel.ComNav2", tree.root, comnav_width,
                                                   {.install = comnav2_install, .update = comnav2_update});
