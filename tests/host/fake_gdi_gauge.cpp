// A fake gauge that draws with GDI, for the scenario's GDI log: its
// initialize makes a memory DC and a pen, every update draws one line,
// its kill deletes both. Its background is the fake bitmap "background".
#include "frame/gauge_library.h"
#include "platform/win32_subset.h"

namespace {

HDC dc = nullptr;
HPEN pen = nullptr;
HGDIOBJ replaced_pen = nullptr;

ELEMENT_STATIC_IMAGE background = {
    .header = {.element_type = ELEMENT_TYPE_STATIC_IMAGE, .resource_id = 0x1000},
};
ELEMENT_HEADER* root_list[] = {&background.header, nullptr};

void GAUGE_API fake_gdi_initialize() {
    frame::standard_initialize();
    dc = CreateCompatibleDC(nullptr);
    pen = CreatePen(PS_SOLID, 1, RGB(231, 231, 231));
    replaced_pen = SelectObject(dc, pen);
}

void GAUGE_API fake_gdi_update() {
    MoveToEx(dc, 0, 0, nullptr);
    LineTo(dc, 4, 4);
    frame::standard_update();
}

void GAUGE_API fake_gdi_kill() {
    SelectObject(dc, replaced_pen);
    DeleteObject(pen);
    DeleteDC(dc);
    frame::standard_kill();
}

}  // namespace

MOUSERECT gauge_mouse_list[] = {
    {.rect_type = MOUSE_RECT_EOL, .cursor = CURSOR_NONE},
};

GAUGEHDR gauge_header = frame::make_gauge_header(
    "fake.gdi", root_list, 64,
    {.initialize = fake_gdi_initialize, .update = fake_gdi_update, .kill = fake_gdi_kill});
