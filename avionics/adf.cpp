// QZV_Varnel.Adf: the ADF receiver, its active window on the left, the
// standby window beside it, the exchange button below them, the tuning knob
// on the right and the volume knob between, on the radio tuning module.
//
// Reads: tok_adf_freq 16 (hundreds, tens, units) in the active window and
// tok_adf_extra_digits 18 (thousands, tenths) from a standalone record;
// tok_adf_ident 21 (the volume knob picture, turned to ON, shows while it is
// not exactly 0.0).
// Sends: the host's own digit steps from the active window's areas
// (evt_adf_100_inc, evt_adf_10_inc, evt_adf_1_inc); evt_adf_set then
// evt_adf_set_extra_digits on exchange; evt_adf_ident_toggle from the volume
// knob.
#include "avionics/radio_tuning.h"
#include "avionics/radio_window.h"
#include "frame/events.h"
#include "frame/mouse_areas.h"
#include "frame/tokens.h"

namespace {

// Library state, from load to unload.
AdfStandbyFrequency adf_standby{.khz = 618, .tenths = 0};
AdfLastActive adf_last_active{.frequency = 0, .extra_digits = 0};
MODULE_VAR adf_ident_var = token_var(tok_adf_ident);
MODULE_VAR adf_extra_digits_var = token_var(tok_adf_extra_digits);

constexpr AdfRadio adf{.standby = adf_standby, .last_active = adf_last_active, .extra_digits = adf_extra_digits_var};

constexpr std::int32_t help_id = 0xA709;

extern ELEMENT_STRING active_window;
extern ELEMENT_STRING standby_window;
extern ELEMENT_STATIC_IMAGE volume_knob_picture;

// Install registers the ident record, then the extra digits' record.
constexpr MODULE_VAR* registered_vars[] = {&adf_ident_var, &adf_extra_digits_var};
constexpr RadioPicture pictures[] = {
    {.picture = volume_knob_picture.header, .var = adf_ident_var, .shown = is_not_zero},
};
constexpr RadioGauge adf_gauge{.registered_vars = registered_vars, .pictures = pictures, .course_marker = nullptr};
constexpr ArgRoutine adf_install = host_entry<radio_gauge_install<adf_gauge>>;
constexpr PlainRoutine adf_update = host_entry<radio_gauge_update<adf_gauge>>;

constinit ELEMENT_STRING active_window =
    frame::quartz_text(head_window, {.position = {.x = 45, .y = 18},
                                     .token = tok_adf_freq,
                                     .var_cb = host_entry<int_var_value_cb>,
                                     .second_token = tok_adf_extra_digits,
                                     .text_cb = host_entry<format_adf_active<adf, active_window>>,
                                     .failures = adf_window_failures,
                                     .highlights = adf_active_highlights});
constinit ELEMENT_STRING standby_window =
    frame::quartz_text(head_window, {.position = {.x = 206, .y = 18},
                                     .token = tok_tick_counter,
                                     .var_cb = nullptr,
                                     .text_cb = host_entry<format_adf_standby<adf_standby, standby_window>>,
                                     .failures = adf_window_failures});
constinit ELEMENT_STATIC_IMAGE volume_knob_picture = overlay_picture(0x3000, {.x = 367, .y = 67});

ELEMENT_HEADER* adf_elements[] = {
    &active_window.header,
    &standby_window.header,
    &volume_knob_picture.header,
    nullptr,
};

constinit ELEMENT_STATIC_IMAGE background = radio_background(adf_elements);
ELEMENT_HEADER* adf_root[] = {&background.header, nullptr};

}  // namespace

// The tuning knob's right half runs past the background's right edge.
MOUSERECT gauge_mouse_list[] = {
    top_parent(help_id),
    //         box                   cursor            help     flags              event or callback
    event_area({45, 15, 35, 41},   CURSOR_UPARROW,   help_id, left_click_repeat, evt_adf_100_inc),
    event_area({82, 15, 23, 41},   CURSOR_UPARROW,   help_id, left_click_repeat, evt_adf_10_inc),
    event_area({108, 15, 41, 41},  CURSOR_UPARROW,   help_id, left_click_repeat, evt_adf_1_inc),
    click_area({206, 15, 35, 41},  CURSOR_UPARROW,   help_id, left_click_repeat, host_entry<click<adf_hundreds_step_up, adf_standby>>),
    click_area({243, 15, 23, 41},  CURSOR_UPARROW,   help_id, left_click_repeat, host_entry<click<adf_tens_step_up, adf_standby>>),
    click_area({269, 15, 41, 41},  CURSOR_UPARROW,   help_id, left_click_repeat, host_entry<click<adf_tenths_step_up, adf_standby>>),
    click_area({425, 29, 40, 68},  CURSOR_DOWNARROW, help_id, left_click_repeat, host_entry<click<adf_tenths_step_down, adf_standby>>),
    click_area({466, 29, 40, 68},  CURSOR_UPARROW,   help_id, left_click_repeat, host_entry<click<adf_tenths_step_up, adf_standby>>),
    click_area({180, 72, 50, 34},  CURSOR_HAND,      help_id, left_click_repeat, host_entry<click<exchange_adf, adf>>),
    event_area({362, 62, 41, 38},  CURSOR_HAND,      help_id, left_click,        evt_adf_ident_toggle),
    end_parent,
    end_of_list,
};

GAUGEHDR gauge_header =
    frame::make_gauge_header("QZV_Varnel.Adf", adf_root, 495, {.install = adf_install, .update = adf_update});
