// The host's service table: the entries the gauges call, each logged, and
// every other entry below 41 pointing at a routine that says which entry was
// called and stops the program, since no gauge may call it.
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "host/services.h"

namespace host {

template <int Entry>
void GAUGE_API unused_entry() {
    std::fprintf(stderr, "stand-in host: a gauge called service entry %d, which the host does not offer\n", Entry);
    std::abort();
}

template <int First, std::size_t... N>
void fill_unused(void** slots, std::index_sequence<N...>) {
    ((slots[N] = reinterpret_cast<void*>(&unused_entry<First + static_cast<int>(N)>)), ...);
}

// The native table: the services' own addresses.
template <>
PANELS* service_table<NativeAccess>() {
    using S = Services<NativeAccess>;
    static PANELS panels = [] {
        PANELS panels{};
        fill_unused<0>(panels.unused_0_23, std::make_index_sequence<24>());
        panels.element_list_query = S::element_list_query;
        panels.element_list_install = S::element_list_install;
        panels.element_list_initialize = S::element_list_initialize;
        panels.element_list_update = S::element_list_update;
        panels.element_list_generate = S::element_list_generate;
        panels.element_list_plot = S::element_list_plot;
        panels.unused_30 = reinterpret_cast<void*>(&unused_entry<30>);
        panels.element_list_kill = S::element_list_kill;
        panels.mouse_list_install = S::mouse_list_install;
        panels.mouse_list_register = S::mouse_list_register;
        panels.mouse_list_unregister = S::mouse_list_unregister;
        panels.unused_35 = reinterpret_cast<void*>(&unused_entry<35>);
        panels.trigger_key_event = S::trigger_key_event;
        panels.unused_37 = reinterpret_cast<void*>(&unused_entry<37>);
        panels.initialize_var = S::initialize_var;
        panels.unused_39 = reinterpret_cast<void*>(&unused_entry<39>);
        panels.lookup_var = S::lookup_var;
        return panels;
    }();
    return &panels;
}

PANELS* service_table() { return service_table<NativeAccess>(); }

}  // namespace host
