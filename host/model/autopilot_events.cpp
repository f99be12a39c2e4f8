// The aircraft model's autopilot: engaging it and its heading mode, and the
// selected heading the GPS sets while coupled; the mode panel's toggles and
// the altitude selector's reference steps.
//
// A toggle turns its mode off from exactly 1.0 and on from anything else.
// The altitude reference steps 100 ft within 0 .. 99,900 ft and the
// vertical-speed reference 100 ft/min within -9,900 .. 9,900 ft/min,
// holding at the ends; a reference that is not a finite number steps from 0.
#include <cmath>
#include <cstdint>

#include "frame/events.h"
#include "frame/tokens.h"
#include "host/model/aircraft_model.h"

namespace {

template <GAUGE_TOKEN Mode>
void switch_on(host::AircraftState& state, std::uint32_t) {
    state.set(Mode, 1.0);
}

// The value is whole degrees.
void set_selected_heading(host::AircraftState& state, std::uint32_t value) {
    state.set(tok_selected_heading, static_cast<double>(value));
}

template <GAUGE_TOKEN Mode>
void toggle_mode(host::AircraftState& state, std::uint32_t) {
    state.set(Mode, state.value(Mode) == 1.0 ? 0.0 : 1.0);
}

struct Reference {
    GAUGE_TOKEN token;
    double lo, hi;
};

constexpr double reference_step = 100.0;
constexpr Reference altitude_ref{.token = tok_ap_altitude_ref, .lo = 0.0, .hi = 99900.0};
constexpr Reference vs_ref{.token = tok_ap_vs_ref, .lo = -9900.0, .hi = 9900.0};

template <const Reference& R, int Steps>
void step_reference(host::AircraftState& state, std::uint32_t) {
    const double value = state.value(R.token);
    const double from = std::isfinite(value) ? value : 0.0;
    state.set(R.token, std::fmin(std::fmax(from + Steps * reference_step, R.lo), R.hi));
}

const host::EventRows autopilot_rows{
    {.event = evt_ap_engage, .handler = switch_on<tok_ap_engaged>},
    {.event = evt_ap_heading_mode_on, .handler = switch_on<tok_ap_heading_mode>},
    {.event = evt_selected_heading_set, .handler = set_selected_heading},
};

// The mode panel and the altitude selector.
const host::EventRows mode_panel_rows{
    {.event = evt_ap_engage_toggle, .handler = toggle_mode<tok_ap_engaged>},
    {.event = evt_ap_altitude_mode_toggle, .handler = toggle_mode<tok_ap_altitude_mode>},
    {.event = evt_ap_heading_mode_toggle, .handler = toggle_mode<tok_ap_heading_mode>},
    {.event = evt_ap_nav_mode_toggle, .handler = toggle_mode<tok_ap_nav_mode>},
    {.event = evt_ap_approach_mode_toggle, .handler = toggle_mode<tok_ap_approach_mode>},
    {.event = evt_ap_back_course_mode_toggle, .handler = toggle_mode<tok_ap_back_course_mode>},
    {.event = evt_ap_altitude_ref_inc, .handler = step_reference<altitude_ref, 1>},
    {.event = evt_ap_altitude_ref_dec, .handler = step_reference<altitude_ref, -1>},
    {.event = evt_ap_vs_ref_inc, .handler = step_reference<vs_ref, 1>},
    {.event = evt_ap_vs_ref_dec, .handler = step_reference<vs_ref, -1>},
};

}  // namespace
