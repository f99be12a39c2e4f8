// The aircraft model's autopilot: engaging it and its heading mode, and the
// selected heading the GPS sets while coupled.
#include <cstdint>

#include "frame/events.h"
#include "frame/tokens.h"
#include "host/aircraft_model.h"

namespace {

template <GAUGE_TOKEN Mode>
void switch_on(host::AircraftState& state, std::uint32_t) {
    state.set(Mode, 1.0);
}

// The value is whole degrees.
void set_selected_heading(host::AircraftState& state, std::uint32_t value) {
    state.set(tok_selected_heading, static_cast<double>(value));
}

const host::EventRows autopilot_rows{
    {.event = evt_ap_engage, .handler = switch_on<tok_ap_engaged>},
    {.event = evt_ap_heading_mode_on, .handler = switch_on<tok_ap_heading_mode>},
    {.event = evt_selected_heading_set, .handler = set_selected_heading},
};

}  // namespace
