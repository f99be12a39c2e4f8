// QZV_Varnel.ComNav: the COM radio on the left half and the NAV1 receiver
// with course mode on the right, on the radio tuning module.
//
// Reads: tok_com_freq 23 and tok_nav1_freq 24 (BcdFrequency) in the active
// windows; tok_nav1_obs 45 (degrees) in the NAV standby window while in
// course mode; tok_nav1_ident 26 (the ident knob picture shows at exactly
// 0.0).
// Sends: the host's own step events from the active windows' areas
// (evt_com_whole_dec/inc, evt_com_fraction_dec/inc, evt_nav1_whole_dec/inc,
// evt_nav1_fraction_dec/inc); evt_com_set, evt_nav1_set on exchange;
// evt_nav1_obs_inc/dec in course mode; evt_nav1_ident_toggle.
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
StandbyFrequency com_standby{.mhz = 18, .fraction = 0};
// The standby frequencies live only in this library, not in host tokens, and each radio keeps its
// own. The standby windows format straight from these records, and only the click callbacks change
// them.
StandbyFrequency nav1_standby{.mhz = 8, .fraction = 0};
// Each last-active record is reached through its Radio below, so both the active window's
// formatter and that radio's exchange callback work on the same record.
LastActiveFrequency com_last_active = 0;
LastActiveFrequency nav1_last_active = 0;
// Course mode starts off. The toggle area, nav1_receiver's formatter and knob callbacks, and the
// course marker all share this one flag, so they always agree on whether the NAV standby window
// shows the standby frequency or the course.
CourseMode course_mode = 0;
// Install registers these two records, ident first and then course, as registered_vars lists them.
// Update and the course formatter then read their values.
MODULE_VAR nav1_ident_var = token_var(tok_nav1_ident);
MODULE_VAR nav1_obs_var = token_var(tok_nav1_obs);

// Each Radio bundles a standby record, a last-active record and the event its exchange sends. A
// radio's exchange, active formatter and standby state must therefore all name the same Radio.
constexpr Radio com{.standby = com_standby, .last_active = com_last_active, .set_event = evt_com_set};
constexpr Radio nav1{.standby = nav1_standby, .last_active = nav1_last_active, .set_event = evt_nav1_set};
// This adds course mode and the OBS record to nav1's standby state, plus the events the course
// callbacks send in place of standby steps.
constexpr CourseReceiver nav1_receiver{
    .standby = nav1_standby,
    .course_mode = course_mode,
    .course = nav1_obs_var,
    .course_up = evt_nav1_obs_inc,
    .course_down = evt_nav1_obs_dec,
};

// The module's operations bound to this head's radios.
constexpr MouseCallback nav1_mhz_or_course_up = host_entry<click<nav_mhz_or_course_up, nav1_receiver>>;
// These pass nav1_receiver, not nav1_standby. That lets one area either step the standby frequency
// or send course_up/course_down, depending on course_mode at the moment of the click.
constexpr MouseCallback nav1_mhz_or_course_down = host_entry<click<nav_mhz_or_course_down, nav1_receiver>>;
constexpr MouseCallback nav1_knob_or_course_up = host_entry<click<nav_knob_or_course_up, nav1_receiver>>;
constexpr MouseCallback nav1_knob_or_course_down = host_entry<click<nav_knob_or_course_down, nav1_receiver>>;
constexpr MouseCallback exchange_com = host_entry<click<exchange, com>>;
constexpr MouseCallback exchange_nav1 = host_entry<click<exchange, nav1>>;
constexpr StringCallback format_nav1_standby_or_course = host_entry<format_standby_or_course<nav1_receiver, nav_standby_window>>;

// Install registers the ident record, then the course record.
constexpr MODULE_VAR* registered_vars[] = {&nav1_ident_var, &nav1_obs_var};
// The ident knob picture shows only while nav1_ident_var is exactly 0.0, unlike the ADF volume
// knob, which shows while its value is not zero.
constexpr RadioPicture pictures[] = {
    {.picture = ident_knob_picture.header, .var = nav1_ident_var, .shown = is_exactly_zero},
};
// Update shows or hides the marker from the same course_mode the toggle area flips.
constexpr CourseMarker marker{.marker = course_marker.header, .course_mode = course_mode};
// A non-null course_marker makes the shared update routine handle the marker as well. The ADF
// gauge passes nullptr here.
constexpr RadioGauge comnav1{.registered_vars = registered_vars, .pictures = pictures, .course_marker = &marker};
constexpr ArgRoutine comnav1_install = host_entry<radio_gauge_install<comnav1>>;
constexpr PlainRoutine comnav1_update = host_entry<radio_gauge_update<comnav1>>;

}  // namespace

// The active windows read the host's BCD frequency through int_var_value_cb, which takes
// var_value's first 4 bytes as an unsigned integer.
constinit ELEMENT_STRING com_active_window = comnav_window(
    com_active_at, tok_com_freq, host_entry<int_var_value_cb>, host_entry<format_active_frequency<com, com_active_window>>, com_active_highlights);
// The standby windows name the tick counter with no variable callback. Their text comes from the
// standby records on each redraw, not from the token's value.
constinit ELEMENT_STRING com_standby_window = comnav_window(
    com_standby_at, tok_tick_counter, nullptr, host_entry<format_standby_frequency<com_standby, com_standby_window>>, nullptr);
constinit ELEMENT_STRING nav_active_window = comnav_window(
    nav_active_at, tok_nav1_freq, host_entry<int_var_value_cb>, host_entry<format_active_frequency<nav1, nav_active_window>>, nav1_active_highlights);
constinit ELEMENT_STRING nav_standby_window =
    comnav_window(nav_standby_at, tok_tick_counter, nullptr, format_nav1_standby_or_course, nullptr);

// The template arguments must follow the order of ComnavTree's elements, because that order is
// also the drawing order.
constinit ComnavTree<com_active_window, com_standby_window, nav_active_window, nav_standby_window> tree;

// Active-window areas send the host's own step events directly. Standby, knob, exchange and course
// areas run library callbacks that change the state above. Only the NAV host-event areas and the
// ident knob carry help 0xA700.
MOUSERECT gauge_mouse_list[] = {
    top_parent(0xA701),
    //         box                   cursor            help    flags              event or callback
    event_area({15, 20, 32, 28},   CURSOR_DOWNARROW, 0xA701, left_click_repeat, evt_com_whole_dec),
    event_area({47, 20, 25, 28},   CURSOR_UPARROW,   0xA701, left_click_repeat, evt_com_whole_inc),
    event_area({73, 20, 22, 28},   CURSOR_DOWNARROW, 0xA701, left_click_repeat, evt_com_fraction_dec),
    event_area({95, 20, 25, 28},   CURSOR_UPARROW,   0xA701, left_click_repeat, evt_com_fraction_inc),
    click_area({130, 20, 32, 28},  CURSOR_DOWNARROW, 0xA701, left_click_repeat, host_entry<click<com_mhz_step_down, com_standby>>),
    click_area({162, 20, 25, 28},  CURSOR_UPARROW,   0xA701, left_click_repeat, host_entry<click<com_mhz_step_up, com_standby>>),
    click_area({188, 20, 22, 28},  CURSOR_DOWNARROW, 0xA701, left_click_repeat, host_entry<click<fraction_step_down, com_standby>>),
    click_area({225, 20, 25, 28},  CURSOR_UPARROW,   0xA701, left_click_repeat, host_entry<click<fraction_step_up, com_standby>>),
    click_area({174, 82, 42, 68},  CURSOR_DOWNARROW, 0xA701, left_click_repeat, host_entry<click<com_knob_step_down, com_standby>>),
    click_area({216, 82, 42, 68},  CURSOR_UPARROW,   0xA701, left_click_repeat, host_entry<click<com_knob_step_up, com_standby>>),
    click_area({90, 96, 43, 24},   CURSOR_HAND,      0xA701, left_click_repeat, exchange_com),
    event_area({250, 20, 32, 28},  CURSOR_DOWNARROW, 0xA700, left_click_repeat, evt_nav1_whole_dec),
    event_area({282, 20, 25, 28},  CURSOR_UPARROW,   0xA700, left_click_repeat, evt_nav1_whole_inc),
    event_area({308, 20, 22, 28},  CURSOR_DOWNARROW, 0xA700, left_click_repeat, evt_nav1_fraction_dec),
    event_area({330, 20, 25, 28},  CURSOR_UPARROW,   0xA700, left_click_repeat, evt_nav1_fraction_inc),
    click_area({350, 20, 32, 28},  CURSOR_DOWNARROW, 0xA701, left_click_repeat, nav1_mhz_or_course_down),
    click_area({382, 20, 25, 28},  CURSOR_UPARROW,   0xA701, left_click_repeat, nav1_mhz_or_course_up),
    click_area({408, 20, 22, 28},  CURSOR_DOWNARROW, 0xA701, left_click_repeat, host_entry<nav_fraction_down<nav1_receiver>>),
    click_area({445, 20, 25, 28},  CURSOR_UPARROW,   0xA701, left_click_repeat, host_entry<nav_fraction_up<nav1_receiver>>),
    click_area({432, 82, 42, 68},  CURSOR_DOWNARROW, 0xA701, left_click_repeat, nav1_knob_or_course_down),
    click_area({474, 82, 42, 68},  CURSOR_UPARROW,   0xA701, left_click_repeat, nav1_knob_or_course_up),
    click_area({347, 96, 43, 24},  CURSOR_HAND,      0xA701, left_click_repeat, exchange_nav1),
    click_area({354, 130, 23, 22}, CURSOR_HAND,      0xA701, left_click_repeat, host_entry<toggle_course_mode<course_mode>>),
    event_area({303, 109, 41, 41}, CURSOR_HAND,      0xA700, left_click,        evt_nav1_ident_toggle),
    end_parent,
    end_of_list,
};

// The tree's root, with the background over its seven children, and the shared 497-pixel width
// define this gauge.
GAUGEHDR gauge_header = frame::make_gauge_header("QZV_Varnel.ComNav", tree.root, comnav_width,
                                                   {.install = comnav1_install, .update = comnav1_update});
