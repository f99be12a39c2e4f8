// The services a gauge library calls through its service table, written
// once over the access policy: each logs the call under the calling gauge
// and does the host's part. service_table<Access>() hands them out, as
// function addresses for a native library and as host functions of the
// emulated machine for a 32-bit one.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "host/gauge_runtime.h"
#include "host/model/aircraft_model.h"

namespace host {

template <class Access>
struct Services {
    using Refs = typename Access::Refs;
    using Element = ElementHeaderOf<Refs>;
    using Rect = MouseRectOf<Refs>;
    using Header = GaugeHeaderOf<Refs>;
    using Var = ModuleVarOf<Refs>;

    static GaugeRuntime<Access>& log(Service service, const void* record, GAUGE_TOKEN token = 0, KeyEventId event = 0,
                             std::uint32_t value = 0) {
        Host& host = Host::active();
        if (host.current_ == nullptr) {
            std::fprintf(stderr, "stand-in host: %s called outside every gauge routine\n", service_name(service));
            std::abort();
        }
        auto* calling = dynamic_cast<LoadedGauge<Access>*>(host.current_);
        if (calling == nullptr) {
            std::fprintf(stderr, "stand-in host: %s called by another kind of library than the running one\n",
                         service_name(service));
            std::abort();
        }
        GaugeRuntime<Access>& gauge = *calling->rt_;
        host.calls_.add(ServiceCall{.service = service,
                                    .gauge = gauge.logged_name,
                                    .record = record,
                                    .token = token,
                                    .event = event,
                                    .value = value});
        return gauge;
    }

    static void refresh(Var* var) {
        var->host_var_old = var->var_value;
        var->var_value = Host::active().state().raw(var->id);
    }

    static std::uint32_t GAUGE_API element_list_query(Element* root) {
        log(Service::element_list_query, root);
        return 0;
    }
    // The element runtime is made at the library's first install and kept
    // for later appearances, which plot the same one; freed at the last kill.
    static void GAUGE_API element_list_install(Element* root, std::uint32_t arg) {
        GaugeRuntime<Access>& gauge = log(Service::element_list_install, root, 0, 0, arg);
        if (gauge.element_users++ == 0) install_elements<Access>(gauge, root);
    }
    static void GAUGE_API element_list_initialize(Element* root) { log(Service::element_list_initialize, root); }
    static void GAUGE_API element_list_update(Element* root) {
        update_elements<Access>(log(Service::element_list_update, root), Host::active().state(), root);
    }
    static void GAUGE_API element_list_generate(Element* root, std::uint32_t arg) {
        log(Service::element_list_generate, root, 0, 0, arg);
    }
    static void GAUGE_API element_list_plot(Element* root) {
        plot_elements<Access>(log(Service::element_list_plot, root), root, Host::active().highlight());
    }
    static void GAUGE_API element_list_kill(Element* root) {
        GaugeRuntime<Access>& gauge = log(Service::element_list_kill, root);
        if (gauge.element_users > 0 && --gauge.element_users > 0) return;
        kill_elements<Access>(gauge, root);
    }
    static void GAUGE_API mouse_list_install(Rect* list, Header*, std::int32_t*) {
        log(Service::mouse_list_install, list).mouse_list = list;
    }
    static void GAUGE_API mouse_list_register(Rect* list, Header*) {
        ++log(Service::mouse_list_register, list).mouse_registrations;
    }
    static void GAUGE_API mouse_list_unregister(Rect* list, Header*) {
        int& registrations = log(Service::mouse_list_unregister, list).mouse_registrations;
        if (registrations > 0) --registrations;
    }
    static void GAUGE_API trigger_key_event(KeyEventId event, std::uint32_t value) {
        log(Service::trigger_key_event, nullptr, 0, event, value);
        Host::active().send_key_event(event, value);
    }
    static void GAUGE_API initialize_var(Var* var) {
        log(Service::initialize_var, var, var->id);
        refresh(var);
    }
    static void GAUGE_API lookup_var(Var* var) {
        log(Service::lookup_var, var, var->id);
        refresh(var);
    }

};

}  // namespace host
