// The aircraft model's COM, NAV and ADF radios and transponder: what the
// radio key events do to the host's frequencies, selected courses, ident
// audio and transponder code.
//
// Frequencies are kept as the gauges read them: four BCD digits of the
// frequency without its leading 1 in the low half of an integer-coded token
// (118.95 MHz is 0x1895). The whole-MHz events step the megahertz within the
// radio's band, wrapping at its ends and leaving the fraction alone; the
// fraction events step the fraction by .05 within .00 .. .95, wrapping
// without carrying into the megahertz. The set events replace the frequency
// with their value.
//
// The transponder code is four octal digits, one to a nibble, in the low half
// of tok_transponder_code (7700 is 0x7700). Its set event writes the value
// given; each digit event steps its digit, from 7 (or any value the host was
// given above it) back to 0, without carrying.
//
// The ADF keeps its frequency in two integer-coded tokens: hundreds, tens and
// units digits in tok_adf_freq (bits 11-8, 7-4, 3-0), the thousands and
// tenths digits in tok_adf_extra_digits (bits 11-8 and 3-0). Each set event
// writes its token; each digit event steps its digit of tok_adf_freq, from 9
// (or any value the host was given above it) back to 0, without carrying.
#include <cstdint>

#include "frame/events.h"
#include "frame/tokens.h"
#include "host/model/aircraft_model.h"

namespace {

struct HostRadio {
    GAUGE_TOKEN token;
    std::int32_t lo;  // band of the megahertz above 100
    std::int32_t hi;
};

constexpr HostRadio com{.token = tok_com_freq, .lo = 18, .hi = 36};
constexpr HostRadio nav1{.token = tok_nav1_freq, .lo = 8, .hi = 17};
constexpr HostRadio nav2{.token = tok_nav2_freq, .lo = 8, .hi = 17};

struct Frequency {
    std::int32_t mhz;
    std::int32_t fraction;
};

Frequency decode(std::int32_t bcd) {
    return {.mhz = ((bcd >> 12) & 0xF) * 10 + ((bcd >> 8) & 0xF), .fraction = ((bcd >> 4) & 0xF) * 10 + (bcd & 0xF)};
}

std::int32_t encode(Frequency f) {
    return (f.mhz / 10) << 12 | (f.mhz % 10) << 8 | (f.fraction / 10) << 4 | (f.fraction % 10);
}

// A step that leaves lo..hi wraps to the end it runs into next: lo going
// up, hi going down (so a value outside the band comes back into it).
std::int32_t stepped(std::int32_t value, std::int32_t step, std::int32_t lo, std::int32_t hi) {
    const std::int32_t next = value + step;
    if (next >= lo && next <= hi) return next;
    return step > 0 ? lo : hi;
}

template <const HostRadio& R>
void set_frequency(host::AircraftState& state, std::uint32_t value) {
    state.set_int(R.token, static_cast<std::int32_t>(value));
}

template <const HostRadio& R, int Step>
void step_whole(host::AircraftState& state, std::uint32_t) {
    Frequency f = decode(state.int_value(R.token));
    f.mhz = stepped(f.mhz, Step, R.lo, R.hi);
    state.set_int(R.token, encode(f));
}

template <const HostRadio& R, int Step>
void step_fraction(host::AircraftState& state, std::uint32_t) {
    Frequency f = decode(state.int_value(R.token));
    f.fraction = stepped(f.fraction, 5 * Step, 0, 95);
    state.set_int(R.token, encode(f));
}

// One degree, within 0 .. 359.
template <GAUGE_TOKEN Course, int Step>
void turn_course(host::AircraftState& state, std::uint32_t) {
    double course = state.value(Course) + Step;
    if (course >= 360.0) course -= 360.0;
    if (course < 0.0) course += 360.0;
    state.set(Course, course);
}

template <GAUGE_TOKEN Ident>
void toggle_ident(host::AircraftState& state, std::uint32_t) {
    state.set(Ident, state.value(Ident) == 0.0 ? 1.0 : 0.0);
}

template <GAUGE_TOKEN Token>
void set_int_token(host::AircraftState& state, std::uint32_t value) {
    state.set_int(Token, static_cast<std::int32_t>(value));
}

// One digit of a coded token up, past Top back to 0, its neighbours untouched.
template <GAUGE_TOKEN Token, int Shift, std::uint32_t Top>
void step_digit(host::AircraftState& state, std::uint32_t) {
    const auto code = static_cast<std::uint32_t>(state.int_value(Token));
    std::uint32_t digit = ((code >> Shift) & 0xF) + 1;
    if (digit > Top) digit = 0;
    state.set_int(Token, static_cast<std::int32_t>((code & ~(0xFu << Shift)) | digit << Shift));
}

const host::EventRows radio_rows{
    {.event = evt_com_set, .handler = set_frequency<com>},
    {.event = evt_nav1_set, .handler = set_frequency<nav1>},
    {.event = evt_nav2_set, .handler = set_frequency<nav2>},
    {.event = evt_com_whole_inc, .handler = step_whole<com, 1>},
    {.event = evt_com_whole_dec, .handler = step_whole<com, -1>},
    {.event = evt_com_fraction_inc, .handler = step_fraction<com, 1>},
    {.event = evt_com_fraction_dec, .handler = step_fraction<com, -1>},
    {.event = evt_nav1_whole_inc, .handler = step_whole<nav1, 1>},
    {.event = evt_nav1_whole_dec, .handler = step_whole<nav1, -1>},
    {.event = evt_nav1_fraction_inc, .handler = step_fraction<nav1, 1>},
    {.event = evt_nav1_fraction_dec, .handler = step_fraction<nav1, -1>},
    {.event = evt_nav2_whole_inc, .handler = step_whole<nav2, 1>},
    {.event = evt_nav2_whole_dec, .handler = step_whole<nav2, -1>},
    {.event = evt_nav2_fraction_inc, .handler = step_fraction<nav2, 1>},
    {.event = evt_nav2_fraction_dec, .handler = step_fraction<nav2, -1>},
    {.event = evt_nav1_obs_inc, .handler = turn_course<tok_nav1_obs, 1>},
    {.event = evt_nav1_obs_dec, .handler = turn_course<tok_nav1_obs, -1>},
    {.event = evt_nav2_obs_inc, .handler = turn_course<tok_nav2_obs, 1>},
    {.event = evt_nav2_obs_dec, .handler = turn_course<tok_nav2_obs, -1>},
    {.event = evt_nav1_ident_toggle, .handler = toggle_ident<tok_nav1_ident>},
    {.event = evt_nav2_ident_toggle, .handler = toggle_ident<tok_nav2_ident>},
    {.event = evt_transponder_set, .handler = set_int_token<tok_transponder_code>},
    {.event = evt_transponder_1000_inc, .handler = step_digit<tok_transponder_code, 12, 7>},
    {.event = evt_transponder_100_inc, .handler = step_digit<tok_transponder_code, 8, 7>},
    {.event = evt_transponder_10_inc, .handler = step_digit<tok_transponder_code, 4, 7>},
    {.event = evt_transponder_1_inc, .handler = step_digit<tok_transponder_code, 0, 7>},
};

const host::EventRows adf_rows{
    {.event = evt_adf_set, .handler = set_int_token<tok_adf_freq>},
    {.event = evt_adf_set_extra_digits, .handler = set_int_token<tok_adf_extra_digits>},
    {.event = evt_adf_100_inc, .handler = step_digit<tok_adf_freq, 8, 9>},
    {.event = evt_adf_10_inc, .handler = step_digit<tok_adf_freq, 4, 9>},
    {.event = evt_adf_1_inc, .handler = step_digit<tok_adf_freq, 0, 9>},
    {.event = evt_adf_ident_toggle, .handler = toggle_ident<tok_adf_ident>},
};

}  // namespace
