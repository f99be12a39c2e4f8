// The radio tuning module, built into every radio gauge library: the standby
// frequencies a gauge keeps, their steps, the exchange of standby and active
// by the host's frequency-set event, the window texts, the NAV receivers'
// course mode, and the install and update routines of the radio gauges.
//
// Reads: the host's active frequencies through the active windows' variable
// (tok_com_freq 23, tok_nav1_freq 24, tok_nav2_freq 27: BcdFrequency, with
// int_var_value_cb); in course mode the selected course from a standalone
// record (tok_nav1_obs 45, tok_nav2_obs 54: degrees).
// Sends: the radio's set event (evt_com_set, evt_nav1_set, evt_nav2_set) with
// a BcdFrequency; in course mode the receiver's course events
// (evt_nav1_obs_inc/dec, evt_nav2_obs_inc/dec) with 0.
//
// The ADF part reads the host's active frequency through the active window's
// variable (tok_adf_freq 16, with int_var_value_cb) and a standalone record
// (tok_adf_extra_digits 18), and sends evt_adf_set and
// evt_adf_set_extra_digits on exchange. The transponder part reads
// tok_transponder_code 38 in its active window and sends
// evt_transponder_set. The second COM of a radio stack lives only in the
// gauge and sends nothing.
//
// A gauge binds an operation to one of its radios with data: it declares its
// state and a record naming it (Radio, CourseReceiver, AdfRadio,
// LocalComRadio, Transponder), and takes the template below instantiated on
// that record. Each template is the host's callback; the rules behind them
// are plain functions of the module.
#pragma once

#include <cstdint>
#include <span>

#include "avionics/avionics_common.h"
#include "frame/gauge_library.h"
#include "frame/gauge_records.h"
#include "frame/shared_callbacks.h"

// A COM or NAV standby frequency as the gauge keeps it.
struct StandbyFrequency {
    std::int32_t mhz;       // whole MHz above 100: 18..36 COM, 8..17 NAV
    std::int32_t fraction;  // hundredths of a MHz, 0..95 in steps of 5
};

// The host's form of a COM or NAV frequency: four BCD digits of the
// frequency without its leading 1 in the low 16 bits (118.95 is 0x1895).
using BcdFrequency = std::int32_t;

// The value the radio's active window was last given by the host; written
// by the active window's text, read by the exchange.
using LastActiveFrequency = BcdFrequency;

// A library's NAV receiver: 0 tunes the frequency, anything else the course.
using CourseMode = std::int32_t;

// Limits of mhz; the fraction runs 0..95 in every band.
struct Band {
    std::int32_t lo;
    std::int32_t hi;
};
inline constexpr Band com_band{.lo = 18, .hi = 36};
inline constexpr Band nav_band{.lo = 8, .hi = 17};

// A radio whose active frequency the host keeps.
struct Radio {
    StandbyFrequency& standby;
    LastActiveFrequency& last_active;
    KeyEventId set_event;
};

// A NAV receiver whose standby controls turn the course in course mode.
struct CourseReceiver {
    StandbyFrequency& standby;
    CourseMode& course_mode;
    MODULE_VAR& course;  // standalone record of the receiver's course token
    KeyEventId course_up;
    KeyEventId course_down;
};

// The ADF standby frequency as the gauge keeps it.
struct AdfStandbyFrequency {
    std::int32_t khz;     // whole kilohertz
    std::int32_t tenths;  // the tenths digit, 0..9
};

// The two host words the ADF's active window last showed; written by that
// window's text, read by the exchange.
struct AdfLastActive {
    std::int32_t frequency;     // tok_adf_freq: hundreds, tens and units digits
    std::int32_t extra_digits;  // tok_adf_extra_digits: thousands and tenths digits
};

// An ADF receiver whose active frequency the host keeps.
struct AdfRadio {
    AdfStandbyFrequency& standby;
    AdfLastActive& last_active;
    MODULE_VAR& extra_digits;  // standalone record of tok_adf_extra_digits
};

// A COM radio the host never sees: both its frequencies are the gauge's.
struct LocalComRadio {
    StandbyFrequency& active;
    StandbyFrequency& standby;
};

// A transponder code as the host keeps it: four BCD digits, thousands first,
// in the low 16 bits (1200 is 0x1200).
using TransponderCode = std::int32_t;

// The transponder's standby code, a digit 0..7 each.
struct TransponderStandby {
    std::int32_t d1;  // thousands
    std::int32_t d2;
    std::int32_t d3;
    std::int32_t d4;  // units
};

struct Transponder {
    TransponderStandby& standby;
    TransponderCode& last_active;  // the code the active window last showed
};

// A picture that a radio gauge's update shows or hides by a host variable.
struct RadioPicture {
    ELEMENT_HEADER& picture;
    MODULE_VAR& var;  // standalone record, looked up on every update
    bool (*shown)(double value);
};

// The course-mode marker of a head with course mode.
struct CourseMarker {
    ELEMENT_HEADER& marker;
    const CourseMode& course_mode;
};

// What a radio gauge's install and update routines act on.
struct RadioGauge {
    std::span<MODULE_VAR* const> registered_vars;  // by install, in this order
    std::span<const RadioPicture> pictures;
    const CourseMarker* course_marker;  // nullptr where the gauge has none
};

// Step rules; the value after the change is the one tested.
void mhz_step_up(StandbyFrequency& frequency, Band band);
void mhz_step_down(StandbyFrequency& frequency, Band band);
void fraction_step_up(StandbyFrequency& frequency);
void fraction_step_down(StandbyFrequency& frequency);
void knob_step_up(StandbyFrequency& frequency, Band band);
void knob_step_down(StandbyFrequency& frequency, Band band);

// The steps of one band.
void com_mhz_step_up(StandbyFrequency& frequency);
void com_mhz_step_down(StandbyFrequency& frequency);
void nav_mhz_step_up(StandbyFrequency& frequency);
void nav_mhz_step_down(StandbyFrequency& frequency);
void com_knob_step_up(StandbyFrequency& frequency);
void com_knob_step_down(StandbyFrequency& frequency);

BcdFrequency encode_bcd(const StandbyFrequency& frequency);
StandbyFrequency decode_bcd(BcdFrequency value);

void exchange(const Radio& radio);

// Course-aware steps of a NAV receiver: the frequency in frequency mode, the
// host's course events in course mode.
void nav_mhz_or_course_up(const CourseReceiver& nav);
void nav_mhz_or_course_down(const CourseReceiver& nav);
void nav_knob_or_course_up(const CourseReceiver& nav);
void nav_knob_or_course_down(const CourseReceiver& nav);

void write_active_frequency(const ELEMENT_STRING& window, LastActiveFrequency& last_active, FLOAT64 value);
void write_standby_frequency(const ELEMENT_STRING& window, const StandbyFrequency& frequency);
void write_standby_or_course(const ELEMENT_STRING& window, const CourseReceiver& nav);

// ADF standby steps; there is no step down of the hundreds or tens.
void adf_hundreds_step_up(AdfStandbyFrequency& frequency);
void adf_tens_step_up(AdfStandbyFrequency& frequency);
void adf_tenths_step_up(AdfStandbyFrequency& frequency);
void adf_tenths_step_down(AdfStandbyFrequency& frequency);
void exchange_adf(const AdfRadio& adf);
void exchange_local_com(const LocalComRadio& com);
void write_adf_active(const ELEMENT_STRING& window, const AdfRadio& adf, FLOAT64 value);
void write_adf_standby(const ELEMENT_STRING& window, const AdfStandbyFrequency& frequency);

// One standby digit up; there is no step down.
void transponder_digit_step_up(std::int32_t& digit);
void exchange_transponder(const Transponder& transponder);
void write_transponder_active(const ELEMENT_STRING& window, TransponderCode& last_active, FLOAT64 value);
void write_transponder_standby(const ELEMENT_STRING& window, const TransponderStandby& standby);

// The tests of the pictures' host variables: the heads' ident knob shows at
// exactly 0.0, the ADF's volume knob and the stacks' lamps at anything else.
bool is_exactly_zero(double value);
bool is_not_zero(double value);
void install_radio_gauge(const RadioGauge& gauge, std::uint32_t arg);
void update_radio_gauge(const RadioGauge& gauge);

// A mouse callback that takes one step on its target (a standby frequency,
// a receiver, a radio to exchange, a digit) and the click.
template <auto Step, auto& Target>
std::int32_t GAUGE_API click(PIXPOINT*, FLAGS32) {
    Step(Target);
    return click_taken;
}

// The fraction has no course meaning: in course mode these do nothing.
template <const CourseReceiver& Nav>
std::int32_t GAUGE_API nav_fraction_up(PIXPOINT*, FLAGS32) {
    if (Nav.course_mode == 0) fraction_step_up(Nav.standby);
    return click_taken;
}

template <const CourseReceiver& Nav>
std::int32_t GAUGE_API nav_fraction_down(PIXPOINT*, FLAGS32) {
    if (Nav.course_mode == 0) fraction_step_down(Nav.standby);
    return click_taken;
}

template <CourseMode& Mode>
std::int32_t GAUGE_API toggle_course_mode(PIXPOINT*, FLAGS32) {
    Mode = Mode == 0 ? 1 : 0;
    return click_taken;
}

// Window texts; each returns its argument.
template <const Radio& R, ELEMENT_STRING& Window>
FLOAT64 GAUGE_API format_active_frequency(FLOAT64 value) {
    write_active_frequency(Window, R.last_active, value);
    return value;
}

// The argument (the tick counter) is ignored.
template <StandbyFrequency& Standby, ELEMENT_STRING& Window>
FLOAT64 GAUGE_API format_standby_frequency(FLOAT64 value) {
    write_standby_frequency(Window, Standby);
    return value;
}

template <const CourseReceiver& Nav, ELEMENT_STRING& Window>
FLOAT64 GAUGE_API format_standby_or_course(FLOAT64 value) {
    write_standby_or_course(Window, Nav);
    return value;
}

template <const AdfRadio& Adf, ELEMENT_STRING& Window>
FLOAT64 GAUGE_API format_adf_active(FLOAT64 value) {
    write_adf_active(Window, Adf, value);
    return value;
}

// The argument (the tick counter) is ignored.
template <AdfStandbyFrequency& Standby, ELEMENT_STRING& Window>
FLOAT64 GAUGE_API format_adf_standby(FLOAT64 value) {
    write_adf_standby(Window, Standby);
    return value;
}

template <const Transponder& T, ELEMENT_STRING& Window>
FLOAT64 GAUGE_API format_transponder_active(FLOAT64 value) {
    write_transponder_active(Window, T.last_active, value);
    return value;
}

// The argument (the tick counter) is ignored.
template <TransponderStandby& Standby, ELEMENT_STRING& Window>
FLOAT64 GAUGE_API format_transponder_standby(FLOAT64 value) {
    write_transponder_standby(Window, Standby);
    return value;
}

// Makes the host step its own radio: one fixed event with value 0.
template <KeyEventId Event>
std::int32_t GAUGE_API send_fixed_event(PIXPOINT*, FLAGS32) {
    frame::trigger_key_event(Event, 0);
    return click_taken;
}

// Header routines of the radio gauges.
template <const RadioGauge& G>
void GAUGE_API radio_gauge_install(std::uint32_t arg) {
    install_radio_gauge(G, arg);
}

template <const RadioGauge& G>
void GAUGE_API radio_gauge_update() {
    update_radio_gauge(G);
}
