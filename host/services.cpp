// The host's service table: the entries the gauges call, each logged, and
// every other entry below 41 pointing at a routine that says which entry was
// called and stops the program, since no gauge may call it.
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "host/model/aircraft_model.h"
#include "host/bounded_log.h"
#include "host/gauge_runtime.h"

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

struct Services {
    static GaugeRuntime& log(Service service, const void* record, GAUGE_TOKEN token = 0, KeyEventId event = 0,
                             std::uint32_t value = 0) {
        Host& host = Host::active();
        if (host.current_ == nullptr) {
            std::fprintf(stderr, "stand-in host: %s called outside every gauge routine\n", service_name(service));
            std::abort();
        }
        GaugeRuntime& gauge = *host.current_->rt_;
        append_bounded(host.calls_, ServiceCall{.service = service,
                                                .gauge = gauge.logged_name,
                                                .record = record,
                                                .token = token,
                                                .event = event,
                                                .value = value});
        return gauge;
    }

    static void refresh(MODULE_VAR* var) {
        var->host_var_old = var->var_value;
        var->var_value = Host::active().state().raw(var->id);
    }

    static std::uint32_t GAUGE_API element_list_query(ELEMENT_HEADER* root) {
        log(Service::element_list_query, root);
        return 0;
    }
    // The element runtime is made at the library's first install and kept
    // for later appearances, which plot the same one; freed at the last kill.
    static void GAUGE_API element_list_install(ELEMENT_HEADER* root, std::uint32_t arg) {
        GaugeRuntime& gauge = log(Service::element_list_install, root, 0, 0, arg);
        if (gauge.element_users++ == 0) install_elements(gauge, root);
    }
    static void GAUGE_API element_list_initialize(ELEMENT_HEADER* root) { log(Service::element_list_initialize, root); }
    static void GAUGE_API element_list_update(ELEMENT_HEADER* root) {
        update_elements(log(Service::element_list_update, root), Host::active().state(), root);
    }
    static void GAUGE_API element_list_generate(ELEMENT_HEADER* root, std::uint32_t arg) {
        log(Service::element_list_generate, root, 0, 0, arg);
    }
    static void GAUGE_API element_list_plot(ELEMENT_HEADER* root) {
        plot_elements(log(Service::element_list_plot, root), root, Host::active().highlight());
    }
    static void GAUGE_API element_list_kill(ELEMENT_HEADER* root) {
        GaugeRuntime& gauge = log(Service::element_list_kill, root);
        if (gauge.element_users > 0 && --gauge.element_users > 0) return;
        kill_elements(gauge, root);
    }
    static void GAUGE_API mouse_list_install(MOUSERECT* list, GAUGEHDR*, std::int32_t*) {
        log(Service::mouse_list_install, list).mouse_list = list;
    }
    static void GAUGE_API mouse_list_register(MOUSERECT* list, GAUGEHDR*) {
        ++log(Service::mouse_list_register, list).mouse_registrations;
    }
    static void GAUGE_API mouse_list_unregister(MOUSERECT* list, GAUGEHDR*) {
        int& registrations = log(Service::mouse_list_unregister, list).mouse_registrations;
        if (registrations > 0) --registrations;
    }
    static void GAUGE_API trigger_key_event(KeyEventId event, std::uint32_t value) {
        log(Service::trigger_key_event, nullptr, 0, event, value);
        Host::active().send_key_event(event, value);
    }
    static void GAUGE_API initialize_var(MODULE_VAR* var) {
        log(Service::initialize_var, var, var->id);
        refresh(var);
    }
    static void GAUGE_API lookup_var(MODULE_VAR* var) {
        log(Service::lookup_var, var, var->id);
        refresh(var);
    }

    static PANELS table() {
        PANELS panels{};
        fill_unused<0>(panels.unused_0_23, std::make_index_sequence<24>());
        panels.element_list_query = element_list_query;
        panels.element_list_install = element_list_install;
        panels.element_list_initialize = element_list_initialize;
        panels.element_list_update = element_list_update;
        panels.element_list_generate = element_list_generate;
        panels.element_list_plot = element_list_plot;
        panels.unused_30 = reinterpret_cast<void*>(&unused_entry<30>);
        panels.element_list_kill = element_list_kill;
        panels.mouse_list_install = mouse_list_install;
        panels.mouse_list_register = mouse_list_register;
        panels.mouse_list_unregister = mouse_list_unregister;
        panels.unused_35 = reinterpret_cast<void*>(&unused_entry<35>);
        panels.trigger_key_event = trigger_key_event;
        panels.unused_37 = reinterpret_cast<void*>(&unused_entry<37>);
        panels.initialize_var = initialize_var;
        panels.unused_39 = reinterpret_cast<void*>(&unused_entry<39>);
        panels.lookup_var = lookup_var;
        return panels;
    }
};

PANELS* service_table() {
    static PANELS panels = Services::table();
    return &panels;
}

}  // namespace host
