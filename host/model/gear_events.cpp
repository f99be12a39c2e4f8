// The aircraft model's landing gear: the toggle moves the handle between up
// (0.0) and down (16384.0), and the three legs follow it at once (this model
// has no gear in transit; a scenario sets the legs to show one).
#include <cstdint>

#include "frame/events.h"
#include "frame/tokens.h"
#include "host/model/aircraft_model.h"

namespace {

constexpr double gear_up = 0.0;
constexpr double gear_down = 16384.0;

// A handle anywhere but up goes up.
void toggle_gear(host::AircraftState& state, std::uint32_t) {
    const double handle = state.value(tok_gear_handle) == gear_up ? gear_down : gear_up;
    for (GAUGE_TOKEN token : {tok_gear_handle, tok_gear_nose, tok_gear_left, tok_gear_right}) state.set(token, handle);
}

const host::EventRows gear_rows{
    {.event = evt_gear_toggle, .handler = toggle_gear},
};

}  // namespace
