// The host's service table for a native library: each service's own
// address from the one list of services, and every other entry a routine of
// its own that names its entry and stops the program, since no gauge may
// call it.
#include <cstdio>
#include <cstdlib>

#include "host/service_table.h"
#include "host/services.h"

namespace host {

void unused_entry_called(int entry) {
    std::fprintf(stderr, "stand-in host: a gauge called service entry %d, which the host does not offer\n", entry);
    std::abort();
}

template <int Entry>
void GAUGE_API unused_entry() {
    unused_entry_called(Entry);
}

template <>
PANELS* service_table<NativeAccess>() {
    using S = Services<NativeAccess>;
    static PANELS panels = [] {
        PANELS panels{};
        fill_unused_entries(panels, [](auto& slot, auto entry) {
            slot = reinterpret_cast<void*>(&unused_entry<decltype(entry)::value>);
        });
#define HOST_SERVICE_FILL(service) panels.service = S::service;
        HOST_SERVICES(HOST_SERVICE_FILL)
#undef HOST_SERVICE_FILL
        return panels;
    }();
    return &panels;
}

PANELS* service_table() { return service_table<NativeAccess>(); }

}  // namespace host
