// QZV_Brimat.Radios: the first turboprop radio stack, unit 1 the host's COM
// radio, unit 2 the NAV1 receiver, unit 3 the ADF, with the NAV1 and ADF
// ident buttons and lamps.
//
// Reads: tok_com_freq 23 and tok_nav1_freq 24 (BcdFrequency) and
// tok_adf_freq 16 in the active windows, tok_adf_extra_digits 18 from a
// standalone record; tok_nav1_ident 26 and tok_adf_ident 21 (each lamp shows
// while its value is not exactly 0.0).
// Sends: from the active rows' callbacks the host's own steps
// (evt_com_whole_dec/inc, evt_com_fraction_dec/inc, evt_nav1_whole_dec/inc,
// evt_nav1_fraction_dec/inc, evt_adf_100_inc, evt_adf_10_inc,
// evt_adf_1_inc); evt_com_set, evt_nav1_set, evt_adf_set and
// evt_adf_set_extra_digits on exchange; from the ident buttons
// evt_nav1_ident_toggle and evt_adf_ident_toggle.
#include "avionics/radio_stack.h"
#include "frame/events.h"

namespace {

// Library state, from load to unload.
StandbyFrequency com_standby{.mhz = 18, .fraction = 0};
// NAV1's standby, stepped only by the unit 2 standby and knob areas below (nav_mhz_step_down/up,
// fraction_step_down/up) and shown by the unit 2 standby window; it also sits in the nav1 record,
// so exchange reads the same value.
StandbyFrequency nav1_standby{.mhz = 8, .fraction = 0};
// ADF standby, stepped only by the three unit 3 standby areas (hundreds, tens, tenths), shown by
// the unit 3 standby window, and handed to exchange_adf through the adf record.
AdfStandbyFrequency adf_standby{.khz = 618, .tenths = 0};
// Zero at load; kept next to com_standby in the com record, so the unit 1 active formatter and the
// unit 1 exchange work on the same pair.
LastActiveFrequency com_last_active = 0;
LastActiveFrequency nav1_last_active = 0;
// The ADF's last active frequency and its extra digits are kept together in one record, both zero
// at load.
AdfLastActive adf_last_active{.frequency = 0, .extra_digits = 0};
// Each of these three module variables is registered at install through registered_vars; the two
// idents drive the lamps through pictures, and the extra digits reach exchange_adf through the adf
// record.
MODULE_VAR nav1_ident_var = token_var(tok_nav1_ident);
MODULE_VAR adf_ident_var = token_var(tok_adf_ident);
MODULE_VAR adf_extra_digits_var = token_var(tok_adf_extra_digits);

// This record is the template argument of both format_active_frequency for the unit 1 active
// window and click<exchange, com>, which ties the host COM's display and its exchange to one
// standby and one last active value.
constexpr Radio com{.standby = com_standby, .last_active = com_last_active, .set_event = evt_com_set};
constexpr Radio nav1{.standby = nav1_standby, .last_active = nav1_last_active, .set_event = evt_nav1_set};
// Unlike Radio, AdfRadio carries no set event field here; it carries the extra digits variable
// instead.
constexpr AdfRadio adf{.standby = adf_standby, .last_active = adf_last_active, .extra_digits = adf_extra_digits_var};

// Declared ahead because pictures refers to both lamps' headers before the lamps themselves are
// defined further down.
extern ELEMENT_STATIC_IMAGE nav1_lamp;
extern ELEMENT_STATIC_IMAGE adf_lamp;

// Install registers the NAV1 ident, the ADF ident and the ADF extra digits.
constexpr MODULE_VAR* registered_vars[] = {&nav1_ident_var, &adf_ident_var, &adf_extra_digits_var};
// One entry per lamp, each pairing the lamp's header with the variable it follows and the
// predicate that decides whether it is shown.
constexpr RadioPicture pictures[] = {
    {.picture = nav1_lamp.header, .var = nav1_ident_var, .shown = is_not_zero},
    {.picture = adf_lamp.header, .var = adf_ident_var, .shown = is_not_zero},
};
// No course marker on this stack.
constexpr RadioGauge radio_stack1{.registered_vars = registered_vars, .pictures = pictures, .course_marker = nullptr};
// The install and update routines are instantiated on radio_stack1 and wrapped by host_entry; they
// reach the host only through the gauge header at the end.
constexpr ArgRoutine radio_stack1_install = host_entry<radio_gauge_install<radio_stack1>>;
constexpr PlainRoutine radio_stack1_update = host_entry<radio_gauge_update<radio_stack1>>;

// The elements are defined from the chain's end backwards, so each next list names an element
// already declared. The chain runs stack_root, background, nav1_lamp, adf_lamp, then the shared
// windows from stack_windows on.
constinit ELEMENT_STATIC_IMAGE adf_lamp = ident_lamp(unit3_lamp_at, stack_windows);
ELEMENT_HEADER* after_nav1_lamp[] = {&adf_lamp.header, nullptr};
constinit ELEMENT_STATIC_IMAGE nav1_lamp = ident_lamp(unit2_lamp_at, after_nav1_lamp);
ELEMENT_HEADER* after_root[] = {&nav1_lamp.header, nullptr};
constinit ELEMENT_STATIC_IMAGE background = radio_background(after_root);
// The list the gauge header draws from.
ELEMENT_HEADER* stack_root[] = {&background.header, nullptr};

}  // namespace

// These six windows stay outside the anonymous namespace because radio_stack.h declares them
// extern and radio_stack.cpp links them into the chain. Each names itself as the formatter's
// window argument, so the text is written into this element.
constinit ELEMENT_STRING unit2_standby_window = own_value_window(
    unit2_standby_at, host_entry<format_standby_frequency<nav1_standby, unit2_standby_window>>, com_nav_window_failures,
    after_unit2_standby);
// tok_none: the NAV1 active window reads only the one host value.
constinit ELEMENT_STRING unit2_active_window = host_value_window(
    unit2_active_at, tok_nav1_freq, tok_none, host_entry<format_active_frequency<nav1, unit2_active_window>>,
    com_nav_window_failures, nav1_active_highlights, after_unit2_active);
constinit ELEMENT_STRING unit1_standby_window = own_value_window(
    unit1_standby_at, host_entry<format_standby_frequency<com_standby, unit1_standby_window>>, com_nav_window_failures,
    after_unit1_standby);
constinit ELEMENT_STRING unit1_active_window = host_value_window(
    unit1_active_at, tok_com_freq, tok_none, host_entry<format_active_frequency<com, unit1_active_window>>,
    com_nav_window_failures, com_active_highlights, after_unit1_active);
// The ADF windows use their own failure records, not com_nav_window_failures.
constinit ELEMENT_STRING unit3_standby_window = own_value_window(
    unit3_standby_at, host_entry<format_adf_standby<adf_standby, unit3_standby_window>>, adf_window_failures,
    after_unit3_standby);
// The extra digits come in as the window's second variable; the null next list ends the whole
// chain.
constinit ELEMENT_STRING unit3_active_window = host_value_window(
    unit3_active_at, tok_adf_freq, tok_adf_extra_digits, host_entry<format_adf_active<adf, unit3_active_window>>,
    adf_window_failures, adf_active_highlights, nullptr);

// The active areas of units 1 and 2 only send host events, while the standby areas and both knobs
// step the local standby. Unit 3's areas are written out: unit_area would place them at unit 1's
// boxes plus 2 x 133 = 266 pixels, so the exchange at y 35 lands at 301 as given, but the ADF rows
// split into a 22-wide hundreds box and two 11-wide boxes and step only upward. The ident boxes,
// 133 pixels apart, each enclose their 4 x 4 lamp, for example x 14 to 27 around x 19.
MOUSERECT gauge_mouse_list[] = {
    top_parent(0),
    unit_area(1, UnitArea::active_mhz_down,       host_entry<send_fixed_event<evt_com_whole_dec>>),
    unit_area(1, UnitArea::active_mhz_up,         host_entry<send_fixed_event<evt_com_whole_inc>>),
    unit_area(1, UnitArea::active_fraction_down,  host_entry<send_fixed_event<evt_com_fraction_dec>>),
    unit_area(1, UnitArea::active_fraction_up,    host_entry<send_fixed_event<evt_com_fraction_inc>>),
    unit_area(1, UnitArea::standby_mhz_down,      host_entry<click<com_mhz_step_down, com_standby>>),
    unit_area(1, UnitArea::standby_mhz_up,        host_entry<click<com_mhz_step_up, com_standby>>),
    unit_area(1, UnitArea::standby_fraction_down, host_entry<click<fraction_step_down, com_standby>>),
    unit_area(1, UnitArea::standby_fraction_up,   host_entry<click<fraction_step_up, com_standby>>),
    unit_area(1, UnitArea::left_knob_left,        host_entry<click<com_mhz_step_down, com_standby>>),
    unit_area(1, UnitArea::left_knob_right,       host_entry<click<com_mhz_step_up, com_standby>>),
    unit_area(1, UnitArea::right_knob_left,       host_entry<click<fraction_step_down, com_standby>>),
    unit_area(1, UnitArea::right_knob_right,      host_entry<click<fraction_step_up, com_standby>>),
    unit_area(1, UnitArea::exchange,              host_entry<click<exchange, com>>),
    unit_area(2, UnitArea::active_mhz_down,       host_entry<send_fixed_event<evt_nav1_whole_dec>>),
    unit_area(2, UnitArea::active_mhz_up,         host_entry<send_fixed_event<evt_nav1_whole_inc>>),
    unit_area(2, UnitArea::active_fraction_down,  host_entry<send_fixed_event<evt_nav1_fraction_dec>>),
    unit_area(2, UnitArea::active_fraction_up,    host_entry<send_fixed_event<evt_nav1_fraction_inc>>),
    unit_area(2, UnitArea::standby_mhz_down,      host_entry<click<nav_mhz_step_down, nav1_standby>>),
    unit_area(2, UnitArea::standby_mhz_up,        host_entry<click<nav_mhz_step_up, nav1_standby>>),
    unit_area(2, UnitArea::standby_fraction_down, host_entry<click<fraction_step_down, nav1_standby>>),
    unit_area(2, UnitArea::standby_fraction_up,   host_entry<click<fraction_step_up, nav1_standby>>),
    unit_area(2, UnitArea::left_knob_left,        host_entry<click<nav_mhz_step_down, nav1_standby>>),
    unit_area(2, UnitArea::left_knob_right,       host_entry<click<nav_mhz_step_up, nav1_standby>>),
    unit_area(2, UnitArea::right_knob_left,       host_entry<click<fraction_step_down, nav1_standby>>),
    unit_area(2, UnitArea::right_knob_right,      host_entry<click<fraction_step_up, nav1_standby>>),
    unit_area(2, UnitArea::exchange,              host_entry<click<exchange, nav1>>),
    //         box                   cursor          help flags              event or callback
    click_area({44, 279, 22, 18},  CURSOR_UPARROW, 0,   left_click_repeat, host_entry<send_fixed_event<evt_adf_100_inc>>),
    click_area({66, 279, 11, 18},  CURSOR_UPARROW, 0,   left_click_repeat, host_entry<send_fixed_event<evt_adf_10_inc>>),
    click_area({78, 279, 11, 18},  CURSOR_UPARROW, 0,   left_click_repeat, host_entry<send_fixed_event<evt_adf_1_inc>>),
    click_area({44, 299, 22, 18},  CURSOR_UPARROW, 0,   left_click_repeat, host_entry<click<adf_hundreds_step_up, adf_standby>>),
    click_area({66, 299, 11, 18},  CURSOR_UPARROW, 0,   left_click_repeat, host_entry<click<adf_tens_step_up, adf_standby>>),
    click_area({78, 299, 11, 18},  CURSOR_UPARROW, 0,   left_click_repeat, host_entry<click<adf_tenths_step_up, adf_standby>>),
    click_area({128, 301, 16, 16}, CURSOR_HAND,    0,   left_click_repeat, host_entry<click<exchange_adf, adf>>),
    event_area({14, 236, 13, 13},  CURSOR_HAND,    0,   left_click,        evt_nav1_ident_toggle),
    event_area({14, 369, 13, 13},  CURSOR_HAND,    0,   left_click,        evt_adf_ident_toggle),
    end_parent,
    end_of_list,
};

// Only install and update are given; the drawn width is the shared radio_stack_width of 165.
GAUGEHDR gauge_header = frame::make_gauge_header("QZV_Brimat.Radios", stack_root, radio_stack_width,
                                                   {.install = radio_stack1_install, .update = radio_stack1_update});
