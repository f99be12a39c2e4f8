// The host's service table in one place. HOST_SERVICES holds one row per
// service a gauge may call; the row's one word is the Service value (host.h),
// the name the call log shows (host.cpp), the Services routine that serves
// it (host/services.h) and the table field that holds it, which the native
// fill (services.cpp) and the guest fill (guest_access.cpp) set from the row.
// Every other entry of the table stops the program when called, naming it.
#pragma once

#include <type_traits>
#include <utility>

#include "frame/gauge_records.h"

// clang-format off
#define HOST_SERVICES(row)          \
    row(element_list_query)         \
    row(element_list_install)       \
    row(element_list_initialize)    \
    row(element_list_update)        \
    row(element_list_generate)      \
    row(element_list_plot)          \
    row(element_list_kill)          \
    row(mouse_list_install)         \
    row(mouse_list_register)        \
    row(mouse_list_unregister)      \
    row(trigger_key_event)          \
    row(initialize_var)             \
    row(lookup_var)
// clang-format on

namespace host {

// Says which entry a gauge called that the host does not offer, and stops.
[[noreturn]] void unused_entry_called(int entry);

// Calls fill(slot, entry) on each entry no gauge may call, `entry` its
// number as a std::integral_constant, so that a native fill can give each
// its own routine.
template <class Panels, class Fill>
void fill_unused_entries(Panels& panels, Fill fill) {
    [&]<int... Entry>(std::integer_sequence<int, Entry...>) {
        (fill(panels.unused_0_23[Entry], std::integral_constant<int, Entry>{}), ...);
    }(std::make_integer_sequence<int, 24>{});
    fill(panels.unused_30, std::integral_constant<int, 30>{});
    fill(panels.unused_35, std::integral_constant<int, 35>{});
    fill(panels.unused_37, std::integral_constant<int, 37>{});
    fill(panels.unused_39, std::integral_constant<int, 39>{});
}

}  // namespace host
