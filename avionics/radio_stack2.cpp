// QZV_Brimat.Radios2: the second turboprop radio stack, unit 1 a COM radio
// that exists only in the gauge, unit 2 the NAV2 receiver, unit 3 the
// transponder, with the NAV2 ident button and lamp.
//
// Reads: tok_nav2_freq 27 (BcdFrequency) and tok_transponder_code 38 in the
// active windows; tok_nav2_ident 29 (the lamp shows while it is not exactly
// 0.0). The transponder active window also declares tok_adf_extra_digits 18
// as its second variable, unread.
// Sends: from the NAV2 active row's callbacks the host's own steps
// (evt_nav2_whole_dec/inc, evt_nav2_fraction_dec/inc); from the transponder
// active row's areas the host's digit steps (evt_transponder_1000_inc,
// evt_transponder_100_inc, evt_transponder_10_inc, evt_transponder_1_inc);
// evt_nav2_set and evt_transponder_set on exchange; evt_nav2_ident_toggle
// from the ident button. The local COM sends nothing.
#include "avionics/radio_stack.h"
#include "frame/events.h"

namespace {

// Library state, from load to unload.
StandbyFrequency com2_active{.mhz = 19, .fraction = 0};
// Both local COM frequencies are StandbyFrequency values, so one set of steppers and one formatter
// serve its active and standby rows alike.
StandbyFrequency com2_standby{.mhz = 18, .fraction = 0};
// NAV2's standby, stepped only by the unit 2 standby and knob areas and also held in the nav2
// record for exchange.
StandbyFrequency nav2_standby{.mhz = 9, .fraction = 0};
// Zero at load; kept with nav2_standby in the nav2 record, read by the unit 2 active formatter and
// by the unit 2 exchange.
LastActiveFrequency nav2_last_active = 0;
// Four separate digits, each stepped on its own by one of the transponder_digitN_up callbacks.
TransponderStandby transponder_standby{.d1 = 2, .d2 = 4, .d3 = 3, .d4 = 6};
// Zero at load; held with the standby digits in the transponder record for the active formatter
// and exchange_transponder.
TransponderCode transponder_last_active = 0;
// The only module variable of this stack, registered at install and followed by the NAV2 lamp.
MODULE_VAR nav2_ident_var = token_var(tok_nav2_ident);

// The local COM's record holds just its two frequencies; it carries no last active value and no
// set event, so exchange_local_com has no host event to send from it.
constexpr LocalComRadio com2{.active = com2_active, .standby = com2_standby};
constexpr Radio nav2{.standby = nav2_standby, .last_active = nav2_last_active, .set_event = evt_nav2_set};
// Like LocalComRadio, this record carries no set event field.
constexpr Transponder transponder{.standby = transponder_standby, .last_active = transponder_last_active};

// Each callback binds one digit field of transponder_standby as its template argument, so a click
// on a digit's area changes that digit only.
constexpr MouseCallback transponder_digit1_up = host_entry<click<transponder_digit_step_up, transponder_standby.d1>>;
constexpr MouseCallback transponder_digit2_up = host_entry<click<transponder_digit_step_up, transponder_standby.d2>>;
constexpr MouseCallback transponder_digit3_up = host_entry<click<transponder_digit_step_up, transponder_standby.d3>>;
constexpr MouseCallback transponder_digit4_up = host_entry<click<transponder_digit_step_up, transponder_standby.d4>>;

// Declared ahead because pictures refers to the lamp's header before the lamp is defined.
extern ELEMENT_STATIC_IMAGE nav2_lamp;

// Install registers the NAV2 ident.
constexpr MODULE_VAR* registered_vars[] = {&nav2_ident_var};
// One entry: the NAV2 lamp, its ident variable and the predicate that decides whether it shows.
constexpr RadioPicture pictures[] = {
    {.picture = nav2_lamp.header, .var = nav2_ident_var, .shown = is_not_zero},
};
// No course marker on this stack either.
constexpr RadioGauge radio_stack2{.registered_vars = registered_vars, .pictures = pictures, .course_marker = nullptr};
// Instantiated on radio_stack2 and reaching the host only through the gauge header.
constexpr ArgRoutine radio_stack2_install = host_entry<radio_gauge_install<radio_stack2>>;
constexpr PlainRoutine radio_stack2_update = host_entry<radio_gauge_update<radio_stack2>>;

// The lamp leads straight to the shared windows: with no lamp beside unit 3, the chain is
// stack_root, background, nav2_lamp, then the six windows.
constinit ELEMENT_STATIC_IMAGE nav2_lamp = ident_lamp(unit2_lamp_at, stack_windows);
ELEMENT_HEADER* after_root[] = {&nav2_lamp.header, nullptr};
constinit ELEMENT_STATIC_IMAGE background = radio_background(after_root);
// The list the gauge header draws from.
ELEMENT_HEADER* stack_root[] = {&background.header, nullptr};

// One highlight per digit of the code.
HIGHLIGHT_RECORD transponder_highlights[] = {
    {.id = 10, .first_char = 0, .last_char = 0},
    {.id = 11, .first_char = 1, .last_char = 1},
    {.id = 12, .first_char = 2, .last_char = 2},
    {.id = 13, .first_char = 3, .last_char = 3},
    {.id = 0, .first_char = 0, .last_char = 0},
};

}  // namespace

// These windows stay outside the anonymous namespace because radio_stack.h declares them extern
// and radio_stack.cpp chains them. Each names itself as its formatter's window, so the text lands
// in this element.
constinit ELEMENT_STRING unit2_standby_window = own_value_window(
    unit2_standby_at, host_entry<format_standby_frequency<nav2_standby, unit2_standby_window>>, com_nav_window_failures,
    after_unit2_standby);
// tok_none: the NAV2 active window reads only the one host value.
constinit ELEMENT_STRING unit2_active_window = host_value_window(
    unit2_active_at, tok_nav2_freq, tok_none, host_entry<format_active_frequency<nav2, unit2_active_window>>,
    com_nav_window_failures, nav2_active_highlights, after_unit2_active);
// The local COM's standby uses the same formatter and failures as the host radios' standby
// windows.
constinit ELEMENT_STRING unit1_standby_window = own_value_window(
    unit1_standby_at, host_entry<format_standby_frequency<com2_standby, unit1_standby_window>>, com_nav_window_failures,
    after_unit1_standby);
// The local COM's active frequency is the gauge's own: no host token.
constinit ELEMENT_STRING unit1_active_window = own_value_window(
    unit1_active_at, host_entry<format_standby_frequency<com2_active, unit1_active_window>>, com_nav_window_failures,
    after_unit1_active);
// The transponder windows use their own failure records; this one's text comes from the four local
// digits.
constinit ELEMENT_STRING unit3_standby_window = own_value_window(
    unit3_standby_at, host_entry<format_transponder_standby<transponder_standby, unit3_standby_window>>,
    transponder_window_failures, after_unit3_standby);
// The second variable is declared as the ADF's extra digits, and not read.
constinit ELEMENT_STRING unit3_active_window = host_value_window(
    unit3_active_at, tok_transponder_code, tok_adf_extra_digits,
    host_entry<format_transponder_active<transponder, unit3_active_window>>, transponder_window_failures,
    transponder_highlights, nullptr);

// Unit 1's twelve stepping areas all change local state: the active row's areas step com2_active,
// the standby row's areas and the knobs step com2_standby. Unit 2 matches the first stack's
// layout. Unit 3's rows have four narrow digit boxes each, the active row sending the host's digit
// events and the standby row stepping the local digits; its exchange at y 301 is unit 1's exchange
// at y 35 plus 2 x 133.
MOUSERECT gauge_mouse_list[] = {
    top_parent(0),
    unit_area(1, UnitArea::active_mhz_down,       host_entry<click<com_mhz_step_down, com2_active>>),
    unit_area(1, UnitArea::active_mhz_up,         host_entry<click<com_mhz_step_up, com2_active>>),
    unit_area(1, UnitArea::active_fraction_down,  host_entry<click<fraction_step_down, com2_active>>),
    unit_area(1, UnitArea::active_fraction_up,    host_entry<click<fraction_step_up, com2_active>>),
    unit_area(1, UnitArea::standby_mhz_down,      host_entry<click<com_mhz_step_down, com2_standby>>),
    unit_area(1, UnitArea::standby_mhz_up,        host_entry<click<com_mhz_step_up, com2_standby>>),
    unit_area(1, UnitArea::standby_fraction_down, host_entry<click<fraction_step_down, com2_standby>>),
    unit_area(1, UnitArea::standby_fraction_up,   host_entry<click<fraction_step_up, com2_standby>>),
    unit_area(1, UnitArea::left_knob_left,        host_entry<click<com_mhz_step_down, com2_standby>>),
    unit_area(1, UnitArea::left_knob_right,       host_entry<click<com_mhz_step_up, com2_standby>>),
    unit_area(1, UnitArea::right_knob_left,       host_entry<click<fraction_step_down, com2_standby>>),
    unit_area(1, UnitArea::right_knob_right,      host_entry<click<fraction_step_up, com2_standby>>),
    unit_area(1, UnitArea::exchange,              host_entry<click<exchange_local_com, com2>>),
    unit_area(2, UnitArea::active_mhz_down,       host_entry<send_fixed_event<evt_nav2_whole_dec>>),
    unit_area(2, UnitArea::active_mhz_up,         host_entry<send_fixed_event<evt_nav2_whole_inc>>),
    unit_area(2, UnitArea::active_fraction_down,  host_entry<send_fixed_event<evt_nav2_fraction_dec>>),
    unit_area(2, UnitArea::active_fraction_up,    host_entry<send_fixed_event<evt_nav2_fraction_inc>>),
    unit_area(2, UnitArea::standby_mhz_down,      host_entry<click<nav_mhz_step_down, nav2_standby>>),
    unit_area(2, UnitArea::standby_mhz_up,        host_entry<click<nav_mhz_step_up, nav2_standby>>),
    unit_area(2, UnitArea::standby_fraction_down, host_entry<click<fraction_step_down, nav2_standby>>),
    unit_area(2, UnitArea::standby_fraction_up,   host_entry<click<fraction_step_up, nav2_standby>>),
    unit_area(2, UnitArea::left_knob_left,        host_entry<click<nav_mhz_step_down, nav2_standby>>),
    unit_area(2, UnitArea::left_knob_right,       host_entry<click<nav_mhz_step_up, nav2_standby>>),
    unit_area(2, UnitArea::right_knob_left,       host_entry<click<fraction_step_down, nav2_standby>>),
    unit_area(2, UnitArea::right_knob_right,      host_entry<click<fraction_step_up, nav2_standby>>),
    unit_area(2, UnitArea::exchange,              host_entry<click<exchange, nav2>>),
    //         box                   cursor          help flags              event or callback
    event_area({44, 279, 11, 18},  CURSOR_UPARROW, 0,   left_click_repeat, evt_transponder_1000_inc),
    event_area({55, 279, 11, 18},  CURSOR_UPARROW, 0,   left_click_repeat, evt_transponder_100_inc),
    event_area({67, 279, 11, 18},  CURSOR_UPARROW, 0,   left_click_repeat, evt_transponder_10_inc),
    event_area({77, 279, 11, 18},  CURSOR_UPARROW, 0,   left_click_repeat, evt_transponder_1_inc),
    click_area({44, 299, 11, 18},  CURSOR_UPARROW, 0,   left_click_repeat, transponder_digit1_up),
    click_area({55, 299, 11, 18},  CURSOR_UPARROW, 0,   left_click_repeat, transponder_digit2_up),
    click_area({67, 299, 11, 18},  CURSOR_UPARROW, 0,   left_click_repeat, transponder_digit3_up),
    click_area({77, 299, 11, 18},  CURSOR_UPARROW, 0,   left_click_repeat, transponder_digit4_up),
    click_area({128, 301, 16, 16}, CURSOR_HAND,    0,   left_click_repeat, host_entry<click<exchange_transponder, transponder>>),
    event_area({14, 236, 13, 13},  CURSOR_HAND,    0,   left_click,        evt_nav2_ident_toggle),
    end_parent,
    end_of_list,
};

// Install and update only, at the shared width of 165.
GAUGEHDR gauge_header = frame::make_gauge_header("QZV_Brimat.Radios2", stack_root, radio_stack_width,
                                                   {.install = radio_stack2_install, .update = radio_stack2_update});
