// The aircraft state the stand-in host keeps: 8 raw bytes per token 1..354.
//
// A token holds a FLOAT64, or for the integer-coded tokens an int32 in the
// low half; the high half stays settable so a test can make a whole-value
// read see whatever bits it likes. Token 0 (tok_none) and numbers outside
// 1..354 always read as eight zero bytes and cannot be set.
#pragma once

#include <array>
#include <cstdint>

#include "frame/gauge_records.h"
#include "frame/tokens.h"

namespace host {

class AircraftState {
public:
    AircraftState();

    void set(GAUGE_TOKEN token, double value);
    void set_int(GAUGE_TOKEN token, std::int32_t low, std::uint32_t high = 0);

    UNIVERSAL_VAR raw(GAUGE_TOKEN token) const;
    double value(GAUGE_TOKEN token) const { return raw(token).n; }
    std::int32_t int_value(GAUGE_TOKEN token) const { return raw(token).d; }

    // The value a variable part moves its element by when it has no
    // callback: the int32 of an integer-coded token, the FLOAT64 otherwise.
    double element_value(GAUGE_TOKEN token) const;

    // One more host tick: tok_tick_counter (a FLOAT64) goes up by 1.
    void advance_tick();

    static bool settable(GAUGE_TOKEN token) { return token >= tok_first && token <= tok_last; }

private:
    std::array<UNIVERSAL_VAR, tok_last + 1> values_;
};

}  // namespace host
