// The rules of the radio tuning module: steps, BCD coding, the exchange, the
// window texts and the radio gauges' install and update.
//
// Texts are formatted with wsprintfA into a scratch buffer as large as that
// formatter ever writes, then written within the window's max_chars.
#include "avionics/radio_tuning.h"

#include "avionics/avionics_common.h"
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

void step_frequency_or_course(const CourseReceiver& nav, void (*frequency_step)(StandbyFrequency&, Band),
                              KeyEventId course_event) {
    if (nav.course_mode == 0)
        frequency_step(nav.standby, nav_band);
    else
        frame::trigger_key_event(course_event, 0);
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

// A course outside -99..999 is longer than the window; write_text keeps its
// first max_chars characters.
void write_standby_or_course(const ELEMENT_STRING& window, const CourseReceiver& nav) {
    if (nav.course_mode == 0) {
        write_standby_frequency(window, nav.standby);
        return;
    }
    char text[avionics::wsprintf_limit];
    wsprintfA(text, "%03d   ", truncate_to_int32(frame::looked_up_value(nav.course)));
    frame::write_text(window, text);
}

bool is_exactly_zero(double value) { return value == 0.0; }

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
