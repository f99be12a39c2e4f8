// A fake gauge that opens DirectSound on the host's main window, as the
// click-sound gauges do, for testing what panel-host shows of it: its
// initialize routine searches the window and opens the device, its kill
// routine releases the device. One grey background, no click areas.
#include "frame/mouse_areas.h"
#include "frame/gauge_library.h"
#include "platform/win32_subset.h"

namespace {

IDirectSound* device = nullptr;

void GAUGE_API open_sound() {
    const HWND window = FindWindowA("FS98MAIN", "Microsoft Flight Simulator 2000");
    IDirectSound* opened = nullptr;
    if (DirectSoundCreate(nullptr, &opened, nullptr) == DS_OK) {
        device = opened;
        device->SetCooperativeLevel(window, DSSCL_NORMAL);
    }
    frame::standard_initialize();
}

void GAUGE_API close_sound() {
    if (device != nullptr) device->Release();
    device = nullptr;
    frame::standard_kill();
}

ELEMENT_STATIC_IMAGE background = {
    .header = {.element_type = ELEMENT_TYPE_STATIC_IMAGE, .resource_id = 0x1000, .gauge_header = &gauge_header}};
ELEMENT_HEADER* root_list[] = {&background.header, nullptr};

}  // namespace

MOUSERECT gauge_mouse_list[] = {top_parent(0), end_parent, end_of_list};

GAUGEHDR gauge_header =
    frame::make_gauge_header("fake.sound", root_list, 64, {.initialize = open_sound, .kill = close_sound});
