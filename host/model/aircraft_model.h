// The aircraft model: what each key event does to the aircraft state.
//
// The model is a table from event number to handler. Nobody edits the table
// itself: each events file (host/model/<subject>_events.cpp, picked up by the
// build on its own) registers its rows with a static EventRows object:
//
//     namespace {
//     void set_com(host::AircraftState& state, std::uint32_t value) {
//         state.set_int(tok_com_freq, static_cast<std::int32_t>(value));
//     }
//     const host::EventRows radio_rows{
//         {.event = evt_com_set, .handler = set_com},
//     };
//     }  // namespace
//
// A handler changes the state at once; the gauges see the change at their
// next update. An event without a row changes nothing (it is still logged).
// Registering one event twice is a fault the model reports at start.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "frame/gauge_records.h"
#include "host/model/aircraft.h"

namespace host {

using EventHandler = void (*)(AircraftState& state, std::uint32_t value);

struct EventRow {
    KeyEventId event;
    EventHandler handler;
};

// Adds its rows to the model when constructed (static storage, before main).
class EventRows {
public:
    EventRows(std::initializer_list<EventRow> rows);
};

// Applies an event's handler to the state; false when no row names it.
bool apply_key_event(AircraftState& state, KeyEventId event, std::uint32_t value);

// Whether some events file gives the event a handler.
bool has_event_handler(KeyEventId event);

}  // namespace host
