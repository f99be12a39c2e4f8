// The aircraft state's raw bytes and the aircraft model's event table.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>

#include "host/model/aircraft_model.h"
#include "host/host.h"

namespace {

// Reads a raw value's eight bytes as one 64-bit integer. Going through memcpy rather than a
// pointer cast keeps the read well defined for any alignment of raw.bytes, so the tests can
// compare exact bit patterns.
std::uint64_t bits_of(const UNIVERSAL_VAR& raw) {
    std::uint64_t bits;
    std::memcpy(&bits, raw.bytes, 8);
    return bits;
}

// Negative zero compares equal to 0.0, so only its bit pattern (the sign bit alone set) shows that
// set stored it unchanged. NaN never equals itself, so isnan is the check here.
TEST(AircraftState, KeepsDoublesBitForBit) {
    host::AircraftState state;
    state.set(tok_eng1_rpm, -0.0);
    EXPECT_EQ(bits_of(state.raw(tok_eng1_rpm)), 0x8000000000000000u);
    state.set(tok_airspeed, NAN);
    EXPECT_TRUE(std::isnan(state.value(tok_airspeed)));
}

// set_int with one argument fills the low 32 bits and leaves the high half zero, so int_value and
// element_value both read back 0x2345.
TEST(AircraftState, IntegerTokensHoldLowAndHighHalves) {
    host::AircraftState state;
    state.set_int(tok_com_freq, 0x2345);
    EXPECT_EQ(bits_of(state.raw(tok_com_freq)), 0x0000000000002345u);
    EXPECT_EQ(state.int_value(tok_com_freq), 0x2345);
    EXPECT_EQ(state.element_value(tok_com_freq), 0x2345);

    // A flag word with a high half: the whole value reads as a tiny double.
    state.set_int(tok_nav1_to_from, 1, 0x3FF00000);
    // A low half of 1 and a high half of 0x3FF00000 give the pattern 0x3FF0000000000001, and value
    // reads those same eight bytes as a double rather than converting an integer.
    EXPECT_EQ(bits_of(state.raw(tok_nav1_to_from)), 0x3FF0000000000001u);
    EXPECT_EQ(state.value(tok_nav1_to_from), std::bit_cast<double>(0x3FF0000000000001u));
}

// Tokens 0, -1, 355 and 1000 fall outside the range: writes to them are dropped and raw reads back
// zero. tok_last, the top of the range, still stores and reads 5.0.
TEST(AircraftState, TokensOutsideOneTo354ReadZeroAndIgnoreWrites) {
    host::AircraftState state;
    for (GAUGE_TOKEN token : {0, -1, 355, 1000}) {
        state.set(token, 5.0);
        EXPECT_EQ(bits_of(state.raw(token)), 0u) << token;
    }
    state.set(tok_last, 5.0);
    EXPECT_EQ(state.value(tok_last), 5.0);
}

// A fresh state starts the tick counter at zero, so two advance_tick calls read back as 2.0.
TEST(AircraftState, TickCounterCountsUp) {
    host::AircraftState state;
    state.advance_tick();
    state.advance_tick();
    EXPECT_EQ(state.value(tok_tick_counter), 2.0);
}

// A row for an event number outside the host's range, so it never meets a
// real events file's row.
constexpr KeyEventId test_event = 0x1FFFE;
// Handler for the test row: it stores the event's argument in tok_spare_133, which no other test
// here writes, so that token's value shows whether the row ran.
void put_value_in_spare(host::AircraftState& state, std::uint32_t value) { state.set(tok_spare_133, value); }
const host::EventRows test_rows{{.event = test_event, .handler = put_value_in_spare}};

// Sending argument 42 runs the handler, which sets tok_spare_133 to 42.0, and key_events records
// the event once with its argument.
TEST(AircraftModel, RegisteredRowChangesTheStateAndIsLogged) {
    host::Host host;
    host.send_key_event(test_event, 42);
    EXPECT_EQ(host.state().value(tok_spare_133), 42.0);
    EXPECT_EQ(host.key_events(), (std::vector<host::SentEvent>{{test_event, 42}}));
}

// 0x1FFFF, one above test_event, has no row, so the send is logged but the state keeps its zero.
TEST(AircraftModel, EventWithoutRowIsLoggedAndChangesNothing) {
    host::Host host;
    EXPECT_FALSE(host::has_event_handler(0x1FFFF));
    host.send_key_event(0x1FFFF, 7);
    EXPECT_EQ(host.key_events(), (std::vector<host::SentEvent>{{0x1FFFF, 7}}));
    EXPECT_EQ(host.state().value(tok_spare_133), 0.0);
}

}  // namespace
