// gdi32: the GDI calls, translated to the platform's GDI. Handles go
// through the handle table; points, rectangles and texts are read from
// guest memory; a DIB section's pixels are placed in guest memory, so the
// guest reads what GDI drew; GetObjectA answers in the 32-bit layouts.
#include <cstring>
#include <vector>

#include "host/guest/adapter.h"
#include "platform/dib_memory.h"
#include "platform/gdi.h"

namespace guest {

namespace {

// The 32-bit BITMAP and DIBSECTION: bmBits and dshSection are 4 bytes.
constexpr int bitmap_bytes = 24;
// Worked layout: BITMAP is four LONGs (16 bytes), two WORDs (4) and a 4-byte pointer, 24 in all;
// DIBSECTION adds a 40-byte header, three 4-byte bitfields, a 4-byte handle and a 4-byte offset,
// 84 in all.
constexpr int dib_section_bytes = 84;

// Guest handle words map to native handles through the machine's handle table; the type parameter
// only sets the cast.
template <class Handle = HGDIOBJ>
Handle handle_arg(const Call& call, int word) {
    return static_cast<Handle>(handles(call.machine()).to_native(call.arg(word)));
}

// The reverse direction: a native handle becomes the word the guest holds.
std::uint32_t guest_handle(Call& call, const void* native) { return handles(call.machine()).to_guest(native); }

// Reads a word as signed, so 0xFFFFFFFF arrives as -1 for coordinates and sizes.
int int_arg(const Call& call, int word) { return static_cast<int>(call.arg(word)); }

// Widens an int or BOOL result into the guest's result word; a negative value keeps its bits.
void result(Call& call, int value) { call.set_result(static_cast<std::uint32_t>(value)); }

void create_compatible_dc(Call& call) {
    const auto scope = as_caller(call);
    call.set_result(guest_handle(call, CreateCompatibleDC(handle_arg<HDC>(call, 0))));
}

void delete_dc(Call& call) {
    const auto scope = as_caller(call);
    result(call, DeleteDC(handle_arg<HDC>(call, 0)));
}

void create_dib_section(Call& call) {
    Machine& machine = call.machine();
    // The header has no pointer fields, so it is read in place from guest memory.
    const auto* header = pointer_arg<BITMAPINFOHEADER>(call, 1);
    // Colour table bytes read from the guest: an 8-bit header with biClrUsed from 1 to 255 reads
    // that many entries (16 entries give 64 bytes), any other 8-bit header reads 256, and any
    // other depth reads one entry.
    const std::size_t colours = header != nullptr && header->biBitCount == 8 ? 256 : 1;
    const std::size_t colour_bytes = header != nullptr && header->biBitCount == 8 && header->biClrUsed != 0 &&
                                             header->biClrUsed < 256
                                         ? header->biClrUsed * sizeof(RGBQUAD)
                                         : colours * sizeof(RGBQUAD);
    // The colours a short table leaves out are read as zeros, as from the platform's own 44-byte BITMAPINFO.
    std::vector<std::uint8_t> info;
    if (header != nullptr) {
        const auto* bytes = static_cast<const std::uint8_t*>(pointer_arg(call, 1, sizeof *header + colour_bytes));
        info.assign(bytes, bytes + sizeof *header + colour_bytes);
        // Padding to a full 256-entry table always gives the platform that many entries, with the
        // ones the guest did not pass set to zero.
        info.resize(sizeof *header + 256 * sizeof(RGBQUAD));
    }
    void* bits = nullptr;
    // While this scope lives, the platform takes DIB pixel memory from the guest heap, so bits is
    // a host pointer inside guest memory that machine.guest can translate; an exhausted heap gives
    // the platform null.
    const platform::DibMemoryScope memory({
        .allocate = [&machine](std::size_t bytes) -> void* {
            const Address block = machine.allocate(bytes);
            return block == 0 ? nullptr : machine.host(block, bytes);
        },
        .release = [&machine](void* bytes) {
            // The block is freed only while this machine is the active one; otherwise the pointer
            // is left as it is.
            if (Machine::active() == &machine) machine.release(machine.guest(bytes));
        },
    });
    const auto scope = as_caller(call);
    const HBITMAP bitmap = CreateDIBSection(handle_arg<HDC>(call, 0),
                                            header == nullptr ? nullptr : reinterpret_cast<BITMAPINFO*>(info.data()),
                                            call.arg(2), call.arg(3) == 0 ? nullptr : &bits,
                                            handle_arg<HANDLE>(call, 4), call.arg(5));
    // The guest gets the guest address of the pixels, or 0 when none were made.
    if (call.arg(3) != 0) machine.write32(call.arg(3), bits == nullptr ? 0 : machine.guest(bits));
    call.set_result(guest_handle(call, bitmap));
}

void get_object(Call& call) {
    Machine& machine = call.machine();
    const int size = int_arg(call, 1);
    DIBSECTION section{};
    // The native size asked for stands for the same part as the guest's.
    const int native_size = size >= dib_section_bytes ? int{sizeof(DIBSECTION)}
                            : size >= bitmap_bytes  ? int{sizeof(BITMAP)}
                                                    : 0;
    const auto scope = as_caller(call);
    // Guest sizes of 84 or more ask for the full native DIBSECTION, 24 or more for the native
    // BITMAP, and smaller sizes for nothing; with no guest buffer, the platform gets a null one
    // and returns the size it needs.
    const int given = GetObjectA(handle_arg<HANDLE>(call, 0), native_size, call.arg(2) == 0 ? nullptr : &section);
    // The native count is mapped back to the guest layout, so a null-buffer query for a DIB
    // section answers 84 rather than the native size; other counts pass through unchanged.
    const int guest_given = given == int{sizeof(DIBSECTION)} ? dib_section_bytes
                            : given == int{sizeof(BITMAP)}   ? bitmap_bytes
                                                             : given;
    // The 32-bit image is assembled field by field at the guest offsets, and only guest_given
    // bytes of it are written, so a BITMAP answer writes just the first 24.
    if (call.arg(2) != 0 && guest_given > 0) {
        std::uint8_t out[dib_section_bytes] = {};
        const BITMAP& b = section.dsBm;
        // bmBits, a native pointer, is turned back into a guest address; a null pointer stays 0.
        const std::uint32_t bits = b.bmBits == nullptr ? 0 : machine.guest(b.bmBits);
        std::memcpy(out, &b, 16);  // type, width, height, width bytes
        std::memcpy(out + 16, &b.bmPlanes, 2);
        std::memcpy(out + 18, &b.bmBitsPixel, 2);
        std::memcpy(out + 20, &bits, 4);
        std::memcpy(out + 24, &section.dsBmih, sizeof section.dsBmih);
        std::memcpy(out + 64, section.dsBitfields, sizeof section.dsBitfields);
        // The section handle is stored at offset 76 as a guest handle word.
        const std::uint32_t section_handle = handles(machine).to_guest(section.dshSection);
        std::memcpy(out + 76, &section_handle, 4);
        std::memcpy(out + 80, &section.dsOffset, 4);
        std::memcpy(machine.host(call.arg(2), static_cast<std::size_t>(guest_given)), out,
                    static_cast<std::size_t>(guest_given));
    }
    result(call, guest_given);
}

void select_object(Call& call) {
    const auto scope = as_caller(call);
    // The previously selected object comes back to the guest as a guest handle.
    call.set_result(guest_handle(call, SelectObject(handle_arg<HDC>(call, 0), handle_arg(call, 1))));
}

void delete_object(Call& call) {
    const auto scope = as_caller(call);
    result(call, DeleteObject(handle_arg(call, 0)));
}

void get_stock_object(Call& call) {
    const auto scope = as_caller(call);
    call.set_result(guest_handle(call, GetStockObject(int_arg(call, 0))));
}

void create_pen(Call& call) {
    const auto scope = as_caller(call);
    call.set_result(guest_handle(call, CreatePen(int_arg(call, 0), int_arg(call, 1), call.arg(2))));
}

void create_solid_brush(Call& call) {
    const auto scope = as_caller(call);
    call.set_result(guest_handle(call, CreateSolidBrush(call.arg(0))));
}

void create_font(Call& call) {
    // The face name is the fourteenth word; the other thirteen are passed as numbers.
    const StringArg face(call, 13);
    const auto scope = as_caller(call);
    call.set_result(guest_handle(
        call, CreateFontA(int_arg(call, 0), int_arg(call, 1), int_arg(call, 2), int_arg(call, 3), int_arg(call, 4),
                          call.arg(5), call.arg(6), call.arg(7), call.arg(8), call.arg(9), call.arg(10), call.arg(11),
                          call.arg(12), face.get())));
}

void create_rect_rgn(Call& call) {
    const auto scope = as_caller(call);
    call.set_result(
        guest_handle(call, CreateRectRgn(int_arg(call, 0), int_arg(call, 1), int_arg(call, 2), int_arg(call, 3))));
}

void create_round_rect_rgn(Call& call) {
    const auto scope = as_caller(call);
    call.set_result(guest_handle(call, CreateRoundRectRgn(int_arg(call, 0), int_arg(call, 1), int_arg(call, 2),
                                                          int_arg(call, 3), int_arg(call, 4), int_arg(call, 5))));
}

void select_clip_rgn(Call& call) {
    const auto scope = as_caller(call);
    result(call, SelectClipRgn(handle_arg<HDC>(call, 0), handle_arg<HRGN>(call, 1)));
}

// The settings: a device context and one 32-bit value.
template <auto set>
void setting(Call& call) {
    const auto scope = as_caller(call);
    // set is one of the wrappers below, each taking an HDC and a 32-bit value, so this one
    // template serves all five setters; their results go back as raw words.
    call.set_result(static_cast<std::uint32_t>(set(handle_arg<HDC>(call, 0), call.arg(1))));
}

void ext_text_out(Call& call) {
    const std::uint32_t count = call.arg(6);
    const auto* text = static_cast<const char*>(pointer_arg(call, 5, count));
    // The text is checked for count bytes and the spacing array for count 4-byte INTs, both sized
    // from word 6.
    const auto* spacing = static_cast<const INT*>(pointer_arg(call, 7, 4 * std::size_t{count}));
    const auto scope = as_caller(call);
    result(call, ExtTextOutA(handle_arg<HDC>(call, 0), int_arg(call, 1), int_arg(call, 2), call.arg(3),
                             pointer_arg<RECT>(call, 4), text, count, spacing));
}

void move_to(Call& call) {
    const auto scope = as_caller(call);
    result(call, MoveToEx(handle_arg<HDC>(call, 0), int_arg(call, 1), int_arg(call, 2), pointer_arg<POINT>(call, 3)));
}

void line_to(Call& call) {
    const auto scope = as_caller(call);
    result(call, LineTo(handle_arg<HDC>(call, 0), int_arg(call, 1), int_arg(call, 2)));
}

// Rectangle and Ellipse: a device context and a box.
template <auto draw>
void box(Call& call) {
    const auto scope = as_caller(call);
    // Instantiated for Ellipse and Rectangle, each taking a context and four box coordinates.
    result(call,
           draw(handle_arg<HDC>(call, 0), int_arg(call, 1), int_arg(call, 2), int_arg(call, 3), int_arg(call, 4)));
}

void polygon(Call& call) {
    const int count = int_arg(call, 2);
    // A count of zero or less still checks one byte at the points pointer; Polygon gets the count
    // unchanged.
    const auto* points = static_cast<const POINT*>(
        pointer_arg(call, 1, count > 0 ? sizeof(POINT) * static_cast<std::size_t>(count) : 1));
    const auto scope = as_caller(call);
    result(call, Polygon(handle_arg<HDC>(call, 0), points, count));
}

void arc(Call& call) {
    const auto scope = as_caller(call);
    result(call, Arc(handle_arg<HDC>(call, 0), int_arg(call, 1), int_arg(call, 2), int_arg(call, 3), int_arg(call, 4),
                     int_arg(call, 5), int_arg(call, 6), int_arg(call, 7), int_arg(call, 8)));
}

// These wrappers give each platform setter the shape setting<> calls with; mode values are cast to
// int.
COLORREF set_text_colour(HDC dc, std::uint32_t colour) { return SetTextColor(dc, colour); }
COLORREF set_background_colour(HDC dc, std::uint32_t colour) { return SetBkColor(dc, colour); }
int set_background_mode(HDC dc, std::uint32_t mode) { return SetBkMode(dc, static_cast<int>(mode)); }
int set_map_mode(HDC dc, std::uint32_t mode) { return SetMapMode(dc, static_cast<int>(mode)); }
UINT set_text_align(HDC dc, std::uint32_t align) { return SetTextAlign(dc, align); }

// Sorted by name. argument_words is the stdcall stack size in words, e.g. 14 for CreateFontA,
// whose face name is the last word.
constexpr Served table[] = {
    {.dll = "gdi32.dll", .name = "Arc", .argument_words = 9, .body = arc},
    {.dll = "gdi32.dll", .name = "CreateCompatibleDC", .argument_words = 1, .body = create_compatible_dc},
    {.dll = "gdi32.dll", .name = "CreateDIBSection", .argument_words = 6, .body = create_dib_section},
    {.dll = "gdi32.dll", .name = "CreateFontA", .argument_words = 14, .body = create_font},
    {.dll = "gdi32.dll", .name = "CreatePen", .argument_words = 3, .body = create_pen},
    {.dll = "gdi32.dll", .name = "CreateRectRgn", .argument_words = 4, .body = create_rect_rgn},
    {.dll = "gdi32.dll", .name = "CreateRoundRectRgn", .argument_words = 6, .body = create_round_rect_rgn},
    {.dll = "gdi32.dll", .name = "CreateSolidBrush", .argument_words = 1, .body = create_solid_brush},
    {.dll = "gdi32.dll", .name = "DeleteDC", .argument_words = 1, .body = delete_dc},
    {.dll = "gdi32.dll", .name = "DeleteObject", .argument_words = 1, .body = delete_object},
    {.dll = "gdi32.dll", .name = "Ellipse", .argument_words = 5, .body = box<Ellipse>},
    {.dll = "gdi32.dll", .name = "ExtTextOutA", .argument_words = 8, .body = ext_text_out},
    {.dll = "gdi32.dll", .name = "GetObjectA", .argument_words = 3, .body = get_object},
    {.dll = "gdi32.dll", .name = "GetStockObject", .argument_words = 1, .body = get_stock_object},
    {.dll = "gdi32.dll", .name = "LineTo", .argument_words = 3, .body = line_to},
    {.dll = "gdi32.dll", .name = "MoveToEx", .argument_words = 4, .body = move_to},
    {.dll = "gdi32.dll", .name = "Polygon", .argument_words = 3, .body = polygon},
    {.dll = "gdi32.dll", .name = "Rectangle", .argument_words = 5, .body = box<Rectangle>},
    {.dll = "gdi32.dll", .name = "SelectClipRgn", .argument_words = 2, .body = select_clip_rgn},
    {.dll = "gdi32.dll", .name = "SelectObject", .argument_words = 2, .body = select_object},
    {.dll = "gdi32.dll", .name = "SetBkColor", .argument_words = 2, .body = setting<set_background_colour>},
    {.dll = "gdi32.dll", .name = "SetBkMode", .argument_words = 2, .body = setting<set_background_mode>},
    {.dll = "gdi32.dll", .name = "SetMapMode", .argument_words = 2, .body = setting<set_map_mode>},
    {.dll = "gdi32.dll", .name = "SetTextAlign", .argument_words = 2, .body = setting<set_text_align>},
    {.dll = "gdi32.dll", .name = "SetTextColor", .argument_words = 2, .body = setting<set_text_colour>},
};

}  // namespace

std::span<const Served> gdi32_imports() { return table; }

}  // namespace guest
