// A gauge library with at most one deliberate fault, for the host's load
// checks. The build makes one library per fault, choosing it with
// BROKEN_FAULT (a Fault name); with `none` the library is well formed.
// LINKAGE_VISIBILITY and IMPORT_VISIBILITY hide a record from the export
// table for the faults that leave it out. The library carries no resources,
// so an install (which only missing_bitmap does) finds no background.
#include "frame/gauge_records.h"

#define EXPORTED __attribute__((visibility("default")))
#define HIDDEN __attribute__((visibility("hidden")))

extern "C" IMPORT_VISIBILITY ImportTableRecord ImportTable;

namespace {

enum class Fault {
    none,
    no_linkage,
    no_import_table,
    wrong_module_id,
    empty_header_list,
    two_headers,
    bad_header_version,
    no_gauge_name,
    no_root_element,
    root_not_static_image,
    missing_routine,
    wrong_import_entry,
    missing_bitmap,
};
constexpr Fault fault = Fault::BROKEN_FAULT;

void GAUGE_API nothing() {}
void GAUGE_API nothing_with(std::uint32_t) {}
std::uint32_t GAUGE_API query() { return 0; }

ELEMENT_STATIC_IMAGE background = {
    .header = {.element_type = fault == Fault::root_not_static_image ? ELEMENT_TYPE_NEEDLE : ELEMENT_TYPE_STATIC_IMAGE,
               .resource_id = 0x1000},
};
ELEMENT_HEADER* root_list[] = {fault == Fault::no_root_element ? nullptr : &background.header, nullptr};

void GAUGE_API install(std::uint32_t arg) {
    if (fault == Fault::missing_bitmap) ImportTable.panels->element_list_install(root_list[0], arg);
}

GAUGEHDR header = {
    .gauge_header_version = fault == Fault::bad_header_version ? 600 : gauge_header_version_610,
    .gauge_name = fault == Fault::no_gauge_name ? nullptr : "fake.broken",
    .elements_list = root_list,
    .query_routine = query,
    .install_routine = install,
    .initialize_routine = nothing,
    .update_routine = fault == Fault::missing_routine ? nullptr : nothing,
    .generate_routine = nothing_with,
    .draw_routine = nothing,
    .kill_routine = nothing,
    .size_x_mm = 64,
};

}  // namespace

extern "C" {
LINKAGE_VISIBILITY LinkageRecord Linkage = {
    .module_id = fault == Fault::wrong_module_id ? 0x12 : linkage_module_id,
    .module_init = nothing,
    .module_deinit = nothing,
    .reserved_3_5 = {0, 0, 0},
    .gauge_headers = {fault == Fault::empty_header_list ? nullptr : &header,
                      fault == Fault::two_headers ? &header : nullptr},
};

IMPORT_VISIBILITY ImportTableRecord ImportTable = {
    .entry_id = fault == Fault::wrong_import_entry ? 0x0E : import_panels_entry_id,
    .panels = nullptr,
    .end_entry = {0, 0},
};
}
