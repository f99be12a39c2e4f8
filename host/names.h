// Token and key event names, as the frame's headers give them, for panel
// scenarios and the event log.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "frame/gauge_records.h"

namespace host {

struct NamedNumber {
    const char* name;
    std::uint32_t number;
};

// Generated from the headers (name_tables.py).
extern const NamedNumber token_names[];
extern const std::size_t token_names_count;
extern const NamedNumber event_names[];
extern const std::size_t event_names_count;

// "tok_eng1_rpm", "eng1_rpm" or a number 1..354; nothing when unknown.
std::optional<GAUGE_TOKEN> token_by_name(std::string_view name);

// "evt_com_set" for 0x100AB; empty when the headers do not name it.
std::string event_name(KeyEventId event);

}  // namespace host
