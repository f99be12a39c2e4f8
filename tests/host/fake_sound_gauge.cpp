// A fake gauge that opens DirectSound on the host's main window, as the
// click-sound gauges do, for testing what panel-host shows of it: its
// initialize routine searches the window and opens the device, its kill
// routine releases the device.
#include "frame/gauge_records.h"
#include "platform/win32_subset.h"

namespace {

IDirectSound* device = nullptr;

void GAUGE_API nothing() {}
void GAUGE_API nothing_with(std::uint32_t) {}
std::uint32_t GAUGE_API query() { return 0; }

void GAUGE_API initialize() {
    const HWND window = FindWindowA("FS98MAIN", "Microsoft Flight Simulator 2000");
    IDirectSound* opened = nullptr;
    if (DirectSoundCreate(nullptr, &opened, nullptr) != DS_OK) return;
    device = opened;
    device->SetCooperativeLevel(window, DSSCL_NORMAL);
}

void GAUGE_API kill() {
    if (device != nullptr) device->Release();
    device = nullptr;
}

ELEMENT_STATIC_IMAGE background = {.header = {.element_type = ELEMENT_TYPE_STATIC_IMAGE, .resource_id = 0x1000}};
ELEMENT_HEADER* root_list[] = {&background.header, nullptr};

GAUGEHDR header = {
    .gauge_header_version = gauge_header_version_610,
    .gauge_name = "fake.sound",
    .elements_list = root_list,
    .query_routine = query,
    .install_routine = nothing_with,
    .initialize_routine = initialize,
    .update_routine = nothing,
    .generate_routine = nothing_with,
    .draw_routine = nothing,
    .kill_routine = kill,
    .size_x_mm = 64,
};

}  // namespace

extern "C" {
__attribute__((visibility("default"))) LinkageRecord Linkage = {
    .module_id = linkage_module_id,
    .module_init = nothing,
    .module_deinit = nothing,
    .reserved_3_5 = {0, 0, 0},
    .gauge_headers = {&header, nullptr},
};

__attribute__((visibility("default"))) ImportTableRecord ImportTable = {
    .entry_id = import_panels_entry_id,
    .panels = nullptr,
    .end_entry = {0, 0},
};
}
