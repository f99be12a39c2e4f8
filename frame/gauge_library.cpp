// The exported records, the library entry point and the standard header
// routines, in the order the host is called.
#include "frame/gauge_library.h"

#if defined(_WIN32)
#define GAUGE_EXPORT
#else
#define GAUGE_EXPORT __attribute__((visibility("default")))
#endif

namespace {
void GAUGE_API module_init() {}
void GAUGE_API module_deinit() {}
}  // namespace

extern "C" {
GAUGE_EXPORT LinkageRecord Linkage = {
    .module_id = linkage_module_id,
    .module_init = host_entry<module_init>,
    .module_deinit = host_entry<module_deinit>,
    .reserved_3_5 = {0, 0, 0},
    .gauge_headers = {&gauge_header, nullptr},
};

GAUGE_EXPORT ImportTableRecord ImportTable = {
    .entry_id = import_panels_entry_id,
    .panels = nullptr,
    .end_entry = {0, 0},
};

#if defined(_WIN32)
// The library's entry routine: the link names it, so no runtime start-up
// runs before it (nothing needs one). It does no gauge work and succeeds
// for every reason.
int GAUGE_API DllMain(void*, unsigned long, void*) { return 1; }
#endif
}

namespace frame {

void register_vars(std::initializer_list<MODULE_VAR*> vars) {
    for (MODULE_VAR* var : vars) host().initialize_var(var);
}

std::uint32_t GAUGE_API standard_query() { return host().element_list_query(root_element()); }

void GAUGE_API standard_install(std::uint32_t arg) {
    host().element_list_install(root_element(), arg);
    // The root's host image exists only once element_list_install has run.
    host().mouse_list_install(gauge_mouse_list, &gauge_header, &root_image().width);
    host().mouse_list_register(gauge_mouse_list, &gauge_header);
}

void GAUGE_API standard_initialize() { host().element_list_initialize(root_element()); }
void GAUGE_API standard_update() { host().element_list_update(root_element()); }
void GAUGE_API standard_generate(std::uint32_t arg) { host().element_list_generate(root_element(), arg); }
void GAUGE_API standard_draw() { host().element_list_plot(root_element()); }

void GAUGE_API standard_kill() {
    host().mouse_list_unregister(gauge_mouse_list, &gauge_header);
    host().element_list_kill(root_element());
}

}  // namespace frame
