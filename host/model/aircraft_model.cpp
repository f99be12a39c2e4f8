// The aircraft model's event table. Rows come from the events files
// (host/model/*_events.cpp), each registering its own through EventRows; this file
// holds none of its own.
#include "host/model/aircraft_model.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace host {

namespace {

std::map<KeyEventId, EventHandler>& event_table() {
    static std::map<KeyEventId, EventHandler> table;
    return table;
}

}  // namespace

EventRows::EventRows(std::initializer_list<EventRow> rows) {
    for (const EventRow& row : rows) {
        if (!event_table().emplace(row.event, row.handler).second) {
            std::fprintf(stderr, "aircraft model: event 0x%X has two handlers\n", static_cast<unsigned>(row.event));
            std::abort();
        }
    }
}

bool apply_key_event(AircraftState& state, KeyEventId event, std::uint32_t value) {
    const auto row = event_table().find(event);
    if (row == event_table().end()) return false;
    row->second(state, value);
    return true;
}

bool has_event_handler(KeyEventId event) { return event_table().contains(event); }

}  // namespace host
