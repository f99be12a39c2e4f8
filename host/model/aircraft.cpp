// The aircraft state: 8 raw bytes per token, all zero at start.
#include "host/model/aircraft.h"

#include <cstring>

namespace host {

AircraftState::AircraftState() { std::memset(values_.data(), 0, sizeof values_); }

void AircraftState::set(GAUGE_TOKEN token, double value) {
    // A token that fails `settable` is ignored without error.
    if (settable(token)) values_[token].n = value;
}

void AircraftState::set_int(GAUGE_TOKEN token, std::int32_t low, std::uint32_t high) {
    if (!settable(token)) return;
    // The low word goes in bytes 0–3 and the high word in bytes 4–7. For example, set_int(t, -1,
    // 0) stores FF FF FF FF 00 00 00 00.
    std::memcpy(values_[token].bytes, &low, 4);
    std::memcpy(values_[token].bytes + 4, &high, 4);
}

UNIVERSAL_VAR AircraftState::raw(GAUGE_TOKEN token) const {
    // A token that fails `settable` reads as all-zero bytes instead of indexing the array.
    if (settable(token)) return values_[token];
    UNIVERSAL_VAR zero;
    std::memset(&zero, 0, sizeof zero);
    return zero;
}

double AircraftState::element_value(GAUGE_TOKEN token) const {
    // Integer-coded tokens are read as integers and converted; all others are read as doubles.
    return is_integer_coded(token) ? static_cast<double>(int_value(token)) : value(token);
}

// Each call adds exactly 1.0, and unlike `set`, this does not go through `settable`.
void AircraftState::advance_tick() { values_[tok_tick_counter].n += 1.0; }

}  // namespace host
