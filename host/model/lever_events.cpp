// The aircraft model's engine levers: each SET event puts its lever where the
// event's value says (0 .. 16383 from the quadrants), as a FLOAT64.
#include <cstdint>

#include "frame/events.h"
#include "frame/tokens.h"
#include "host/model/aircraft_model.h"

namespace {

template <GAUGE_TOKEN Lever>
void set_lever(host::AircraftState& state, std::uint32_t value) {
    state.set(Lever, static_cast<double>(value));
}

const host::EventRows lever_rows{
    {.event = evt_eng1_throttle_set, .handler = set_lever<tok_eng1_throttle>},
    {.event = evt_eng2_throttle_set, .handler = set_lever<tok_eng2_throttle>},
    {.event = evt_eng1_prop_set, .handler = set_lever<tok_eng1_prop>},
    {.event = evt_eng2_prop_set, .handler = set_lever<tok_eng2_prop>},
    {.event = evt_eng1_mixture_set, .handler = set_lever<tok_eng1_mixture>},
    {.event = evt_eng2_mixture_set, .handler = set_lever<tok_eng2_mixture>},
};

}  // namespace
