// The glass displays' drawing surface in both configurations.
//
// The surface never writes or reads through what it did not obtain: no
// information block means no DIB; a DIB whose size the system cannot report,
// or whose size does not fit 32 bits, leaves the surface without pixels, and
// present then copies nothing. Present copies no more than the canvas image,
// picture 0 and the DIB all hold, at the DIB's depth, into pictures whose
// format still matches the surface's.
#include "flight_displays/draw_surface.h"

#include <algorithm>
#include <cstring>

#include "frame/gauge_library.h"

namespace {

// The value `biSize` must hold for a BITMAPINFOHEADER.
constexpr std::int32_t header_size = 40;
constexpr std::int32_t colour_entries = 128;
// 40-byte header plus one 4-byte RGBQUAD. A 16-bit BI_RGB DIB uses no colour table, so that entry
// only stays zeroed.
constexpr std::size_t sixteen_bit_info_size = 44;
// 40-byte header plus 128 RGBQUADs of 4 bytes each (40 + 512), the table an 8-bit surface fills
// from the palette.
constexpr std::size_t eight_bit_info_size = 552;
constexpr std::int32_t pixels_per_metre = 2400;
constexpr std::uint8_t hsi_clear_byte = 0x00;
constexpr std::uint8_t adi_clear_byte = 0x0A;
// ORed into every 16-bit pixel present copies; 8-bit pixels go across unchanged.
constexpr std::uint16_t drawn_bit = 0x8000;
constexpr DWORD variable_pitch_swiss = VARIABLE_PITCH | FF_SWISS;
constexpr DWORD fixed_pitch_swiss = FIXED_PITCH | FF_SWISS;

// Reads the header as an ELEMENT_STATIC_IMAGE, so only a static-image element may be passed here.
HostImage* static_image_of(const ELEMENT_HEADER* canvas) {
    return reinterpret_cast<const ELEMENT_STATIC_IMAGE*>(canvas)->host_image;
}

const ELEMENT_ICON& icon_of(const ELEMENT_HEADER* canvas) { return *reinterpret_cast<const ELEMENT_ICON*>(canvas); }

// Null when the icon has no picture array or `k` is not below `num_icons`, so a one-picture icon
// makes picture 1 null.
HostImage* icon_picture(const ELEMENT_HEADER* canvas, std::int32_t k) {
    const ELEMENT_ICON& icon = icon_of(canvas);
    if (icon.pictures == nullptr || k >= icon.num_icons) return nullptr;
    return icon.pictures[k].image;
}

// The block comes from LocalAlloc and is freed in surface_release; null on allocation failure,
// which leaves the surface with no DIB at all.
BITMAPINFO* make_bitmap_info(const HostImage& image, bool sixteen_bits, const GaugePalette& palette) {
    const std::size_t size = sixteen_bits ? sixteen_bit_info_size : eight_bit_info_size;
    auto* info = static_cast<BITMAPINFO*>(LocalAlloc(LMEM_FIXED, size));
    if (info == nullptr) return nullptr;
    std::memset(info, 0, size);
    const DWORD colours = sixteen_bits ? 0 : colour_entries;
    // The negative height asks for a top-down DIB, so memory row 0 is the top row, the order
    // present_into copies rows in.
    info->bmiHeader = BITMAPINFOHEADER{
        .biSize = header_size,
        .biWidth = image.width,
        .biHeight = -image.height,
        .biPlanes = 1,
        .biBitCount = static_cast<WORD>(sixteen_bits ? 16 : 8),
        .biCompression = BI_RGB,
        .biSizeImage = 0,
        .biXPelsPerMeter = pixels_per_metre,
        .biYPelsPerMeter = pixels_per_metre,
        .biClrUsed = colours,
        .biClrImportant = colours,
    };
    if (!sixteen_bits) {
        for (std::int32_t i = 0; i < colour_entries; ++i) {
            // Only palette entries 0 to 127 reach the table; a drawn colour is matched against
            // these.
            const PaletteColour c = palette[static_cast<std::size_t>(i)];
            info->bmiColors[i] = RGBQUAD{.rgbBlue = c.b, .rgbGreen = c.g, .rgbRed = c.r, .rgbReserved = 0};
        }
    }
    return info;
}

// Builds the surface for `image` and clears it to `clear_byte`.
void create_for(DrawSurface& surface, ELEMENT_HEADER* canvas, const HostImage& image, const GaugePalette& palette,
                std::uint8_t clear_byte) {
    surface.canvas = canvas;
    // Any format other than HOST_IMAGE_8BPP counts as 16-bit, both here and in present_into.
    surface.sixteen_bit_canvas = image.format != HOST_IMAGE_8BPP ? 1 : 0;
    surface.dc = CreateCompatibleDC(nullptr);
    SetTextColor(surface.dc, 0xE7E7E7);
    SetBkColor(surface.dc, 0);
    surface.bitmap_info = make_bitmap_info(image, surface.sixteen_bit_canvas != 0, palette);
    if (surface.bitmap_info != nullptr) {
        void* bits = nullptr;
        surface.dib_section = CreateDIBSection(surface.dc, surface.bitmap_info, DIB_RGB_COLORS, &bits, nullptr, 0);
        surface.dib_pixels = static_cast<std::uint8_t*>(bits);
    }
    // The DIB's real row stride and height are asked of the system rather than derived from the
    // image. For example, a stride of 200 and a height of -150 give 30000 bytes to clear.
    DIBSECTION described{};
    const bool described_ok =
        surface.dib_section != nullptr && GetObjectA(surface.dib_section, sizeof described, &described) != 0;
    if (described_ok && dib_byte_size(described.dsBm.bmWidthBytes, described.dsBm.bmHeight, surface.byte_size)) {
        surface.row_stride = described.dsBm.bmWidthBytes;
        surface.dib_width = described.dsBm.bmWidth;
        surface.dib_height = described.dsBm.bmHeight < 0 ? -described.dsBm.bmHeight : described.dsBm.bmHeight;
    } else {
        surface.dib_pixels = nullptr;
        surface.byte_size = 0;
    }
    // The bitmap this replaces is kept so surface_release can select it back before deleting the
    // DIB.
    if (surface.dib_section != nullptr) surface.previous_bitmap = SelectObject(surface.dc, surface.dib_section);
    // Clears the whole buffer, row padding included, because byte_size is stride times rows.
    if (surface.dib_pixels != nullptr) std::memset(surface.dib_pixels, clear_byte, static_cast<std::size_t>(surface.byte_size));
    SetMapMode(surface.dc, MM_TEXT);
}

// Copies the overlap of `first`'s size, the target's own size and the DIB
// into `target`, unless the target has no pixels or another depth now.
void present_into(const DrawSurface& surface, const HostImage& first, HostImage* target) {
    if (target == nullptr || target->pixels == nullptr) return;
    const bool target_sixteen = target->format != HOST_IMAGE_8BPP;
    // A canvas image whose depth differs from the one the surface was built for gets nothing.
    if (target_sixteen != (surface.sixteen_bit_canvas != 0)) return;
    const std::int32_t bytes_per_pixel = target_sixteen ? 2 : 1;
    // For example, picture 0 at 200x150, a target at 210x150 and a DIB at 200x150 copy 200x150.
    const std::int32_t width = std::min({first.width, target->width, surface.dib_width});
    const std::int32_t height = std::min({first.height, target->height, surface.dib_height});
    // Each copied row must fit inside the target's pitch, or nothing is copied at all.
    if (width <= 0 || height <= 0 || target->row_pitch < width * bytes_per_pixel) return;
    for (std::int32_t y = 0; y < height; ++y) {
        const std::uint8_t* from = surface.dib_pixels + static_cast<std::ptrdiff_t>(y) * surface.row_stride;
        std::uint8_t* to = target->pixels + static_cast<std::ptrdiff_t>(y) * target->row_pitch;
        if (!target_sixteen) {
            std::memcpy(to, from, static_cast<std::size_t>(width));
            continue;
        }
        for (std::int32_t x = 0; x < width; ++x) {
            std::uint16_t pixel;
            // Copying through memcpy needs no 2-byte alignment of either buffer.
            std::memcpy(&pixel, from + 2 * x, 2);
            pixel |= drawn_bit;
            std::memcpy(to + 2 * x, &pixel, 2);
        }
    }
}

HFONT create_font(std::int32_t height, std::int32_t weight, const char* face, DWORD pitch_and_family) {
    return CreateFontA(height, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, PROOF_QUALITY, pitch_and_family, face);
}

// Puts `back` into the device context in place of `object`, or the stock
// object when `back` is the object itself (which then becomes the one
// remembered), and deletes `object`: nothing is deleted while selected.
void delete_selected_safely(DrawSurface& surface, HGDIOBJ object, HGDIOBJ& remembered, int stock) {
    HGDIOBJ back = remembered;
    // If the same object was selected twice, `remembered` is that object itself; the stock object
    // is then put back instead, and later deletes restore it.
    if (back == object) {
        back = GetStockObject(stock);
        remembered = back;
    }
    SelectObject(surface.dc, back);
    // Runs after the select above, so the object is no longer in the device context when deleted.
    DeleteObject(object);
}

}  // namespace

bool canvas_image_ready(const ELEMENT_HEADER* canvas) {
    const HostImage* image = static_image_of(canvas);
    return image != nullptr && image->pixels != nullptr;
}

bool icon_canvas_image_ready(const ELEMENT_HEADER* canvas) { return icon_picture(canvas, 0) != nullptr; }

void surface_create(DrawSurface& surface, ELEMENT_HEADER* canvas, const GaugePalette& palette) {
    // The static image must exist here, because it is dereferenced unchecked; canvas_image_ready
    // reports whether it does.
    create_for(surface, canvas, *static_image_of(canvas), palette, hsi_clear_byte);
}

void surface_create_from_icon(DrawSurface& surface, ELEMENT_HEADER* canvas, const GaugePalette& palette) {
    // Picture 0 alone sizes the DIB; picture 1 only receives copies of it.
    create_for(surface, canvas, *icon_picture(canvas, 0), palette, adi_clear_byte);
}

void surface_present(DrawSurface& surface) {
    // Covers a surface whose DIB failed as well as one already released.
    if (surface.dib_pixels == nullptr || surface.canvas == nullptr) return;
    HostImage* image = static_image_of(surface.canvas);
    if (image == nullptr) return;
    present_into(surface, *image, image);
}

void surface_present_to_icon(DrawSurface& surface) {
    if (surface.dib_pixels == nullptr || surface.canvas == nullptr) return;
    HostImage* first = icon_picture(surface.canvas, 0);
    if (first == nullptr) return;
    present_into(surface, *first, first);
    // Picture 1 gets the same pixels, limited to picture 0's size; with no picture 1 this call
    // does nothing.
    present_into(surface, *first, icon_picture(surface.canvas, 1));
}

HFONT surface_create_font(std::int32_t height, std::int32_t weight, const char* face) {
    return create_font(height, weight, face, variable_pitch_swiss);
}

HFONT surface_create_fixed_font(std::int32_t height, std::int32_t weight, const char* face) {
    return create_font(height, weight, face, fixed_pitch_swiss);
}

HGDIOBJ surface_select_font(DrawSurface& surface, HFONT font) {
    // Each select overwrites the remembered font, so only the object displaced by the latest
    // select is kept for delete.
    surface.previous_font = SelectObject(surface.dc, font);
    return surface.previous_font;
}

void surface_delete_font(DrawSurface& surface, HFONT font) {
    delete_selected_safely(surface, font, surface.previous_font, SYSTEM_FONT);
}

HPEN surface_create_pen(DrawSurface&, COLORREF colour, std::int32_t width) { return CreatePen(PS_SOLID, width, colour); }

HGDIOBJ surface_select_pen(DrawSurface& surface, HPEN pen) {
    surface.previous_pen = SelectObject(surface.dc, pen);
    return surface.previous_pen;
}

void surface_delete_pen(DrawSurface& surface, HPEN pen) {
    delete_selected_safely(surface, pen, surface.previous_pen, NULL_PEN);
}

void surface_delete_pen_to_null(DrawSurface& surface, HPEN pen) {
    // Always ends with the stock null pen selected, whatever was selected before.
    SelectObject(surface.dc, GetStockObject(NULL_PEN));
    DeleteObject(pen);
}

HBRUSH surface_create_brush(DrawSurface&, COLORREF colour) { return CreateSolidBrush(colour); }

HGDIOBJ surface_select_brush(DrawSurface& surface, HBRUSH brush) {
    surface.previous_brush = SelectObject(surface.dc, brush);
    return surface.previous_brush;
}

void surface_delete_brush(DrawSurface& surface, HBRUSH brush) {
    delete_selected_safely(surface, brush, surface.previous_brush, NULL_BRUSH);
}

void surface_delete_brush_to_null(DrawSurface& surface, HBRUSH brush) {
    SelectObject(surface.dc, GetStockObject(NULL_BRUSH));
    DeleteObject(brush);
}

void surface_release(DrawSurface& surface) {
    // The original bitmap goes back in first, so the DIB is not selected when deleted.
    if (surface.previous_bitmap != nullptr) SelectObject(surface.dc, surface.previous_bitmap);
    if (surface.dib_section != nullptr) DeleteObject(surface.dib_section);
    if (surface.dc != nullptr) DeleteDC(surface.dc);
    if (surface.bitmap_info != nullptr) LocalFree(surface.bitmap_info);
    // Every handle is then null, so a second release finds nothing to free.
    surface = DrawSurface{};
}

void surface_path(DrawSurface& surface, std::initializer_list<POINT> points) {
    // An empty list draws nothing; a single point only moves the current position.
    if (points.size() == 0) return;
    const POINT* point = points.begin();
    MoveToEx(surface.dc, point->x, point->y, nullptr);
    for (++point; point != points.end(); ++point) LineTo(surface.dc, point->x, point->y);
}

void surface_line(DrawSurface& surface, POINT from, POINT to) { surface_path(surface, {from, to}); }

// The host's value is looked up again at each call and narrowed to float.
float looked_up_float(MODULE_VAR& var) { return to_float32(frame::looked_up_value(var)); }
