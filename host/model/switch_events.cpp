// The aircraft model's switches: the toggle events flip their system's
// switch (exactly 1.0 becomes 0.0, anything else 1.0, as the switch
// gauges read it), and the magneto events set the engine's magneto
// position, an int32 in the low half: 0 off, 1 right, 2 left, 3 both,
// 4 start.
#include <cstdint>

#include "frame/events.h"
#include "frame/tokens.h"
#include "host/model/aircraft_model.h"

namespace {

template <GAUGE_TOKEN Switch>
void flip_switch(host::AircraftState& state, std::uint32_t) {
    state.set(Switch, state.value(Switch) == 1.0 ? 0.0 : 1.0);
}

enum MagnetoPosition : std::int32_t { magneto_off, magneto_right, magneto_left, magneto_both, magneto_start };

template <GAUGE_TOKEN Magneto, MagnetoPosition Position>
void set_magneto(host::AircraftState& state, std::uint32_t) {
    state.set_int(Magneto, Position);
}

const host::EventRows switch_rows{
    {.event = evt_panel_lights_toggle, .handler = flip_switch<tok_panel_lights>},
    {.event = evt_landing_lights_toggle, .handler = flip_switch<tok_landing_lights>},
    {.event = evt_anti_ice_toggle, .handler = flip_switch<tok_anti_ice>},
    {.event = evt_pitot_heat_toggle, .handler = flip_switch<tok_pitot_heat>},
    {.event = evt_strobe_lights_toggle, .handler = flip_switch<tok_strobe_lights>},
    {.event = evt_eng1_magneto_off, .handler = set_magneto<tok_eng1_magneto, magneto_off>},
    {.event = evt_eng1_magneto_right, .handler = set_magneto<tok_eng1_magneto, magneto_right>},
    {.event = evt_eng1_magneto_left, .handler = set_magneto<tok_eng1_magneto, magneto_left>},
    {.event = evt_eng1_magneto_both, .handler = set_magneto<tok_eng1_magneto, magneto_both>},
    {.event = evt_eng1_magneto_start, .handler = set_magneto<tok_eng1_magneto, magneto_start>},
    {.event = evt_eng2_magneto_off, .handler = set_magneto<tok_eng2_magneto, magneto_off>},
    {.event = evt_eng2_magneto_right, .handler = set_magneto<tok_eng2_magneto, magneto_right>},
    {.event = evt_eng2_magneto_left, .handler = set_magneto<tok_eng2_magneto, magneto_left>},
    {.event = evt_eng2_magneto_both, .handler = set_magneto<tok_eng2_magneto, magneto_both>},
    {.event = evt_eng2_magneto_start, .handler = set_magneto<tok_eng2_magneto, magneto_start>},
};

}  // namespace
