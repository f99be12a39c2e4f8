// The rules of the radio tuning module: steps, BCD coding, the exchanges,
// the window texts and the radio gauges' install and update.
//
// Texts are formatted into a scratch buffer (wsprintfA's as large as that
// formatter ever writes, snprintf's bounded), then written within the
// window's max_chars: a text made from out-of-range digits is cut.
#include "avionics/radio_tuning.h"

#include <utility>

#include "avionics/avionics_common.h"
#include "avionics/measured_text.h"
#include "frame/events.h"
#include "frame/format.h"
#include "frame/numbers.h"
#include "platform/win32_subset.h"

void mhz_step_up(StandbyFrequency& frequency, Band band) {
    frequency.mhz += 1;
    if (frequency.mhz > band.hi) frequency.mhz = band.lo;
}

void mhz_step_down(StandbyFrequency& frequency, Band band) {
    frequency.mhz -= 1;
    if (frequency.mhz < band.lo) frequency.mhz = band.hi;
}

void fraction_step_up(StandbyFrequency& frequency) {
    frequency.fraction += 5;
    if (frequency.fraction > 95) frequency.fraction = 0;
}

void fraction_step_down(StandbyFrequency& frequency) {
    frequency.fraction -= 5;
    if (frequency.fraction < 0) frequency.fraction = 95;
}

// The knob carries into the megahertz when the fraction wraps.
void knob_step_up(StandbyFrequency& frequency, Band band) {
    frequency.fraction += 5;
    if (frequency.fraction > 95) {
        mhz_step_up(frequency, band);
        frequency.fraction = 0;
    }
}

void knob_step_down(StandbyFrequency& frequency, Band band) {
    frequency.fraction -= 5;
    if (frequency.fraction < 0) {
        mhz_step_down(frequency, band);
        frequency.fraction = 95;
    }
}

void com_mhz_step_up(StandbyFrequency& frequency) { mhz_step_up(frequency, com_band); }
void com_mhz_step_down(StandbyFrequency& frequency) { mhz_step_down(frequency, com_band); }
void nav_mhz_step_up(StandbyFrequency& frequency) { mhz_step_up(frequency, nav_band); }
void nav_mhz_step_down(StandbyFrequency& frequency) { mhz_step_down(frequency, nav_band); }
void com_knob_step_up(StandbyFrequency& frequency) { knob_step_up(frequency, com_band); }
void com_knob_step_down(StandbyFrequency& frequency) { knob_step_down(frequency, com_band); }

BcdFrequency encode_bcd(const StandbyFrequency& frequency) {
    return (frequency.mhz / 10) << 12 | (frequency.mhz % 10) << 8 | (frequency.fraction / 10) << 4 |
           (frequency.fraction % 10);
}

// Digits above 9 are taken arithmetically: a tens digit of 12 gives 120.
StandbyFrequency decode_bcd(BcdFrequency value) {
    return {
        .mhz = ((value >> 12) & 0xF) * 10 + ((value >> 8) & 0xF),
        .fraction = ((value >> 4) & 0xF) * 10 + (value & 0xF),
    };
}

// The new standby is what the active window showed last, not the host's
// token: the exchange puts the value on screen into standby.
void exchange(const Radio& radio) {
    const LastActiveFrequency last = radio.last_active;
    frame::trigger_key_event(radio.set_event, static_cast<std::uint32_t>(encode_bcd(radio.standby)));
    radio.standby = decode_bcd(last);
}

namespace {

void step_frequency_or_course(const CourseReceiver& nav, void (*frequency_step)(StandbyFrequency&, Band),
                              KeyEventId course_event) {
    if (nav.course_mode == 0)
        frequency_step(nav.standby, nav_band);
    else
        frame::trigger_key_event(course_event, 0);
}

}  // namespace

void nav_mhz_or_course_up(const CourseReceiver& nav) { step_frequency_or_course(nav, mhz_step_up, nav.course_up); }
void nav_mhz_or_course_down(const CourseReceiver& nav) { step_frequency_or_course(nav, mhz_step_down, nav.course_down); }
void nav_knob_or_course_up(const CourseReceiver& nav) { step_frequency_or_course(nav, knob_step_up, nav.course_up); }
void nav_knob_or_course_down(const CourseReceiver& nav) {
    step_frequency_or_course(nav, knob_step_down, nav.course_down);
}

void write_active_frequency(const ELEMENT_STRING& window, LastActiveFrequency& last_active, FLOAT64 value) {
    const BcdFrequency active = truncate_to_int32(value);
    last_active = active;
    char text[avionics::wsprintf_limit];
    wsprintfA(text, "1%c%c.%c%c", avionics::bcd_digit(active, 12), avionics::bcd_digit(active, 8), avionics::bcd_digit(active, 4),
              avionics::bcd_digit(active, 0));
    frame::write_text(window, text);
}

// Characters computed from the values as they are, even outside the band.
void write_standby_frequency(const ELEMENT_STRING& window, const StandbyFrequency& frequency) {
    char text[avionics::wsprintf_limit];
    wsprintfA(text, "1%c%c.%c%c", '0' + frequency.mhz / 10, '0' + frequency.mhz % 10, '0' + frequency.fraction / 10,
              '0' + frequency.fraction % 10);
    frame::write_text(window, text);
}

// A course outside -99..999 is longer than the window: it shows dashes, as
// the autopilot references do, never leading digits that read as another
// course.
void write_standby_or_course(const ELEMENT_STRING& window, const CourseReceiver& nav) {
    if (nav.course_mode == 0) {
        write_standby_frequency(window, nav.standby);
        return;
    }
    char text[avionics::wsprintf_limit];
    const int length = wsprintfA(text, "%03d   ", truncate_to_int32(frame::looked_up_value(nav.course)));
    avionics::write_measured(window, text, length, "------");
}

// Each ADF step keeps its own limits: the hundreds reach 1601..1700, the
// tens and tenths wrap anything above 1600, and the tenths down wrap below
// 200 to exactly 1600.
void adf_hundreds_step_up(AdfStandbyFrequency& frequency) {
    frequency.khz += 100;
    if (frequency.khz > 1700) frequency.khz -= 1500;
}

void adf_tens_step_up(AdfStandbyFrequency& frequency) {
    frequency.khz += 10;
    if (frequency.khz > 1600) frequency.khz -= 1400;
}

void adf_tenths_step_up(AdfStandbyFrequency& frequency) {
    frequency.tenths += 1;
    if (frequency.tenths > 9) {
        frequency.tenths = 0;
        frequency.khz += 1;
        if (frequency.khz > 1600) frequency.khz -= 1400;
    }
}

void adf_tenths_step_down(AdfStandbyFrequency& frequency) {
    frequency.tenths -= 1;
    if (frequency.tenths < 0) {
        frequency.tenths = 9;
        frequency.khz -= 1;
        if (frequency.khz < 200) frequency.khz = 1600;
    }
}

// The host keeps the ADF in two words, so the standby goes out in two events:
// hundreds, tens and units first, then the thousands (not cut to one digit)
// with the tenths. The new standby is what the active window showed last;
// digits above 9 are taken arithmetically.
void exchange_adf(const AdfRadio& adf) {
    const AdfLastActive last = adf.last_active;
    const std::int32_t khz = adf.standby.khz;
    const std::int32_t digits = (khz / 100 % 10) << 8 | (khz / 10 % 10) << 4 | khz % 10;
    frame::trigger_key_event(evt_adf_set, static_cast<std::uint32_t>(digits));
    frame::trigger_key_event(evt_adf_set_extra_digits, static_cast<std::uint32_t>((khz / 1000) << 8 | adf.standby.tenths));
    adf.standby = {
        .khz = ((last.extra_digits >> 8) & 0xF) * 1000 + ((last.frequency >> 8) & 0xF) * 100 +
               ((last.frequency >> 4) & 0xF) * 10 + (last.frequency & 0xF),
        .tenths = last.extra_digits & 0xF,
    };
}

// Thousands, hundreds, tens, units, the point and the tenths.
// The local COM's two frequencies change places; nothing goes to the host.
void exchange_local_com(const LocalComRadio& com) { std::swap(com.active, com.standby); }

void write_adf_active(const ELEMENT_STRING& window, const AdfRadio& adf, FLOAT64 value) {
    frame::lookup_var(adf.extra_digits);
    const AdfLastActive active{.frequency = truncate_to_int32(value), .extra_digits = adf.extra_digits.var_value.d};
    adf.last_active = active;
    char text[avionics::wsprintf_limit];
    wsprintfA(text, "%c%c%c%c.%c", avionics::bcd_digit(active.extra_digits, 8), avionics::bcd_digit(active.frequency, 8),
              avionics::bcd_digit(active.frequency, 4), avionics::bcd_digit(active.frequency, 0),
              avionics::bcd_digit(active.extra_digits, 0));
    frame::write_text(window, text);
}

void write_adf_standby(const ELEMENT_STRING& window, const AdfStandbyFrequency& frequency) {
    char text[32];
    frame::format(text, sizeof text, "%04d.%01d", frequency.khz, frequency.tenths);
    frame::write_text(window, text);
}

// A digit the host gave above 7 steps to 0 as well.
void transponder_digit_step_up(std::int32_t& digit) {
    digit += 1;
    if (digit > 7) digit = 0;
}

void exchange_transponder(const Transponder& transponder) {
    const TransponderCode last = transponder.last_active;
    const TransponderStandby& d = transponder.standby;
    frame::trigger_key_event(evt_transponder_set, static_cast<std::uint32_t>(d.d1 << 12 | d.d2 << 8 | d.d3 << 4 | d.d4));
    transponder.standby = {
        .d1 = (last >> 12) & 0xF,
        .d2 = (last >> 8) & 0xF,
        .d3 = (last >> 4) & 0xF,
        .d4 = last & 0xF,
    };
}

void write_transponder_active(const ELEMENT_STRING& window, TransponderCode& last_active, FLOAT64 value) {
    const TransponderCode active = truncate_to_int32(value);
    last_active = active;
    char text[avionics::wsprintf_limit];
    wsprintfA(text, "%c%c%c%c", avionics::bcd_digit(active, 12), avionics::bcd_digit(active, 8),
              avionics::bcd_digit(active, 4), avionics::bcd_digit(active, 0));
    frame::write_text(window, text);
}

// A digit above 9 (from a host code exchanged in) takes two characters.
void write_transponder_standby(const ELEMENT_STRING& window, const TransponderStandby& standby) {
    char text[64];
    frame::format(text, sizeof text, "%d%d%d%d", standby.d1, standby.d2, standby.d3, standby.d4);
    frame::write_text(window, text);
}

bool is_exactly_zero(double value) { return value == 0.0; }
bool is_not_zero(double value) { return value != 0.0; }

void install_radio_gauge(const RadioGauge& gauge, std::uint32_t arg) {
    for (MODULE_VAR* var : gauge.registered_vars) frame::host().initialize_var(var);
    frame::standard_install(arg);
}

void update_radio_gauge(const RadioGauge& gauge) {
    for (const RadioPicture& picture : gauge.pictures)
        frame::show_element(picture.picture, picture.shown(frame::looked_up_value(picture.var)));
    if (gauge.course_marker != nullptr)
        frame::show_element(gauge.course_marker->marker, gauge.course_marker->course_mode != 0);
    frame::standard_update();
}
