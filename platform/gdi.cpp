// The GDI calls of the Win32 subset: device contexts, DIB sections, pens,
// brushes, fonts, clip regions and the drawing calls.
//
// Selecting an object or changing a setting turns it into ready-to-draw
// state in the device context (pixel values for the bitmap selected, the
// clip as a rectangle and mask); the drawing calls hand that state to the
// rasterizer and never look at the objects again. A call with a null,
// deleted or wrong-kind handle fails and draws nothing; a deleted or
// wrong-kind one, and deleting an object still selected, are also recorded
// as faults.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <utility>

#include "platform/gdi_objects.h"
#include "platform/gdi.h"

namespace platform::gdi {

namespace {

// DIB sections larger than this are refused as if memory ran out.
constexpr std::int64_t largest_dib_bytes = std::int64_t{1} << 28;
// Font heights Windows' font mapper accepts.
constexpr int largest_font_height = 16384;

struct Colour {
    COLORREF value;
};

struct Quoted {
    const char* text;
    UINT count;
};

struct Points {
    const POINT* points;
    int count;
};

// One call as it is logged: arguments and result appended as they come,
// formatted only while the log is on.
class Call {
public:
    Call(const char* name, const void* caller) : name_(name), caller_(caller), on_(logging()) {
        if (on_) text_ = name;
    }

    template <class... Args>
    void args(const Args&... values) {
        if (on_) (put(values), ...);
    }

    template <class Result>
    Result result(Result value) {
        if (on_) {
            text_ += " ->";
            put(value);
            log_call(caller_, std::move(text_));
        }
        planned().run_inside(std::string_view(name_));
        return value;
    }

    // A handle this call cannot use: recorded, whether logged or not.
    void fault(HGDIOBJ handle, const std::string& what) const {
        record_fault(std::string(name_) + " " + objects().describe(handle) + ": " + what);
    }

private:
    void put(int value) { put(std::to_string(value)); }
    void put(unsigned value) { put(std::to_string(value)); }
    void put(const char* word) { text_.append(" ").append(word); }
    void put(const std::string& word) { text_.append(" ").append(word); }
    void put(const void* handle) { put(objects().describe(const_cast<void*>(handle))); }
    void put(Colour colour) {
        char text[16];
        std::snprintf(text, sizeof text, " 0x%06X", colour.value);
        text_ += text;
    }
    void put(Quoted quoted) {
        if (quoted.text == nullptr) {
            text_ += " null";
            return;
        }
        text_ += " \"";
        for (UINT i = 0; i < quoted.count; ++i) {
            const auto byte = static_cast<unsigned char>(quoted.text[i]);
            if (byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\') {
                text_ += static_cast<char>(byte);
            } else {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
                text_ += escaped;
            }
        }
        text_ += "\"";
    }
    void put(Points points) {
        text_ += " ";
        if (points.points == nullptr) {
            text_ += "null";
            return;
        }
        for (int i = 0; i < points.count; ++i)
            text_ += (i ? ",(" : "(") + std::to_string(points.points[i].x) + "," + std::to_string(points.points[i].y) + ")";
    }

    const char* name_;
    const void* caller_;
    bool on_;
    std::string text_;
};

// Each exported call logs under its name, with the library that called it.
#define GDI_CALL(name) Call call(name, __builtin_return_address(0))

// The live object behind a handle; null and deleted handles give nullptr,
// a deleted one also a fault.
Object* live(const Call& call, HGDIOBJ handle) {
    switch (objects().standing(handle)) {
    case Standing::null: return nullptr;
    case Standing::deleted: call.fault(handle, "deleted"); return nullptr;
    case Standing::unknown: call.fault(handle, "not a GDI object"); return nullptr;
    case Standing::live: break;
    }
    return objects().find(handle);
}

// The same for an object of kind T; another kind is a fault too.
template <class T>
T* use(const Call& call, HGDIOBJ handle) {
    Object* object = live(call, handle);
    if (object == nullptr) return nullptr;
    T* body = std::get_if<T>(&object->body);
    if (body == nullptr) call.fault(handle, "wrong kind of object");
    return body;
}

// ---- colours and the ready-to-draw state ----

// 16 bits: 5-5-5 with bit 15 clear. 8 bits: the nearest colour-table entry,
// the lowest index among equals.
std::uint16_t pixel_for(COLORREF colour, const Dc& dc) {
    const int r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
    if (dc.target.bits == 16) return static_cast<std::uint16_t>((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
    std::uint16_t best = 0;
    int best_distance = INT32_MAX;
    for (std::size_t i = 0; i < dc.colours.size(); ++i) {
        const RGBQUAD& c = dc.colours[i];
        const int dr = c.rgbRed - r, dg = c.rgbGreen - g, db = c.rgbBlue - b;
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < best_distance) {
            best_distance = distance;
            best = static_cast<std::uint16_t>(i);
        }
    }
    return best;
}

// The clip: the bitmap, cut by the region if one is selected; a rounded
// region adds a mask rasterized like any other fill.
void refresh_clip(Dc& dc) {
    dc.clip = {.left = 0, .top = 0, .right = dc.target.width, .bottom = dc.target.height};
    if (!dc.clip_region) return;
    const Region& region = *dc.clip_region;
    dc.clip.left = std::clamp<int>(region.box.left, 0, dc.target.width);
    dc.clip.top = std::clamp<int>(region.box.top, 0, dc.target.height);
    dc.clip.right = std::clamp<int>(region.box.right, dc.clip.left, dc.target.width);
    dc.clip.bottom = std::clamp<int>(region.box.bottom, dc.clip.top, dc.target.height);
    if (region.corner_width == 0 || region.corner_height == 0 || dc.clip.empty()) return;

    const int width = dc.clip.right - dc.clip.left, height = dc.clip.bottom - dc.clip.top;
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(width) * height);
    const Target mask_target{.pixels = mask.data(), .width = width, .height = height, .row_stride = width};
    const Clip whole{.left = 0, .top = 0, .right = width, .bottom = height};
    // The outline in the mask's coordinates: four quarter ellipses, corner
    // boxes of the corner size, from the top right counter-clockwise.
    const double l = static_cast<double>(region.box.left) - dc.clip.left;
    const double t = static_cast<double>(region.box.top) - dc.clip.top;
    const double r = static_cast<double>(region.box.right) - dc.clip.left;
    const double b = static_cast<double>(region.box.bottom) - dc.clip.top;
    const double w = region.corner_width, h = region.corner_height;
    const double quarter = std::numbers::pi / 2;
    const struct {
        double left, top;
    } corners[] = {{r - w, t}, {l, t}, {l, b - h}, {r - w, b - h}};
    std::vector<Point> outline;
    for (int i = 0; i < 4; ++i) {
        const std::vector<Point> arc = ellipse_points(corners[i].left, corners[i].top, corners[i].left + w,
                                                      corners[i].top + h, i * quarter, (i + 1) * quarter, whole);
        outline.insert(outline.end(), arc.begin(), arc.end());
    }
    fill_polygon(mask_target, whole, 1, outline);
    dc.clip.mask = std::move(mask);
}

void refresh_stroke(Dc& dc) { dc.stroke = {.pixel = pixel_for(dc.pen_in_use.colour, dc), .width = dc.pen_in_use.width}; }

// The pixel values of the pen, the brush and the two text colours in the
// bitmap selected. Each is looked up again only when its colour or the
// bitmap changes: the nearest-colour search reads the whole colour table.
void refresh_paint(Dc& dc) {
    refresh_stroke(dc);
    dc.brush_pixel = pixel_for(dc.brush_in_use.colour, dc);
    dc.text_pixel = pixel_for(dc.text_colour, dc);
    dc.background_pixel = pixel_for(dc.background_colour, dc);
}

// Bitmap selected: its pixels, its colour table, the clip and paint over it.
void take_bitmap(Dc& dc, Bitmap& bitmap) {
    dc.target = bitmap.target();
    dc.colours = bitmap.colours;
    refresh_clip(dc);
    refresh_paint(dc);
}

Dc* dc_of(const Call& call, HDC handle) { return use<Dc>(call, handle); }

// ---- shapes ----

Point centre_of(POINT p) { return {static_cast<double>(p.x), static_cast<double>(p.y)}; }

// Curve points through pixel centres, on whole pixels, repeats left out.
std::vector<Point> on_pixels(const std::vector<Point>& points) {
    std::vector<Point> out;
    for (const Point& p : points) {
        const Point rounded{std::round(p.x), std::round(p.y)};
        if (out.empty() || rounded.x != out.back().x || rounded.y != out.back().y) out.push_back(rounded);
    }
    return out;
}

struct Box {
    double left, top, right, bottom;
};

void fill_box(const Target& target, const Clip& clip, std::uint16_t pixel, const Box& box) {
    const Point corners[] = {{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}};
    fill_polygon(target, clip, pixel, corners);
}

// Windows' filled shapes leave out their right and bottom edges; without
// a pen the filled area is one pixel smaller still.
Box normalized(int left, int top, int right, int bottom) {
    return {static_cast<double>(std::min(left, right)), static_cast<double>(std::min(top, bottom)),
            static_cast<double>(std::max(left, right)), static_cast<double>(std::max(top, bottom))};
}

Box fill_area(const Dc& dc, const Box& box) {
    if (!dc.pen_in_use.null) return box;
    return {box.left, box.top, box.right - 1, box.bottom - 1};
}

}  // namespace

}  // namespace platform::gdi

using namespace platform::gdi;

// ---- device contexts and bitmaps ----

HDC WINAPI CreateCompatibleDC(HDC reference) {
    GDI_CALL("CreateCompatibleDC");
    call.args(reference);
    if (reference != nullptr && use<Dc>(call, reference) == nullptr) return call.result<HDC>(nullptr);
    Objects& table = objects();
    Dc dc{.bitmap = table.default_bitmap(),
          .pen = table.stock(BLACK_PEN),
          .brush = table.stock(WHITE_BRUSH),
          .font = table.stock(SYSTEM_FONT)};
    dc.pen_in_use = *table.find<Pen>(dc.pen);
    dc.brush_in_use = *table.find<Brush>(dc.brush);
    dc.font_in_use = *table.find<Font>(dc.font);
    take_bitmap(dc, *table.find<Bitmap>(dc.bitmap));
    return call.result(static_cast<HDC>(table.add(Kind::dc, std::move(dc))));
}

BOOL WINAPI DeleteDC(HDC handle) {
    GDI_CALL("DeleteDC");
    call.args(handle);
    if (dc_of(call, handle) == nullptr) return call.result(FALSE);
    objects().remove(handle);
    return call.result(TRUE);
}

namespace {

// Row bytes rounded up to 4, as Windows lays DIB rows out.
std::int64_t row_bytes(std::int64_t width, int bits) { return (width * bits + 31) / 32 * 4; }

bool valid_dib_request(const BITMAPINFO* info, UINT usage, HANDLE section) {
    if (info == nullptr || usage != DIB_RGB_COLORS || section != nullptr) return false;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    return h.biSize >= sizeof(BITMAPINFOHEADER) && h.biPlanes == 1 && (h.biBitCount == 8 || h.biBitCount == 16) &&
           h.biCompression == BI_RGB && h.biWidth > 0 && h.biHeight != 0 && h.biHeight != INT32_MIN;
}

}  // namespace

HBITMAP WINAPI CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                                DWORD offset) {
    GDI_CALL("CreateDIBSection");
    call.args(dc, info == nullptr ? 0 : info->bmiHeader.biWidth, info == nullptr ? 0 : info->bmiHeader.biHeight,
              info == nullptr ? 0u : unsigned{info->bmiHeader.biBitCount}, usage, section, unsigned{offset});
    if (bits != nullptr) *bits = nullptr;
    if (dc != nullptr && dc_of(call, dc) == nullptr) return call.result<HBITMAP>(nullptr);
    if (!valid_dib_request(info, usage, section)) return call.result<HBITMAP>(nullptr);
    // Counted here, so a test's "next" is the next request that could succeed.
    if (const auto failed = planned().enter(dib_section_call)) return call.result(*failed);

    Bitmap bitmap{.header = info->bmiHeader};
    bitmap.header.biSize = sizeof(BITMAPINFOHEADER);
    bitmap.row_stride = static_cast<int>(std::min<std::int64_t>(row_bytes(bitmap.header.biWidth, bitmap.header.biBitCount), INT32_MAX));
    const std::int64_t size = std::int64_t{bitmap.row_stride} * std::abs(bitmap.header.biHeight);
    if (size > largest_dib_bytes) return call.result<HBITMAP>(nullptr);
    bitmap.header.biSizeImage = static_cast<DWORD>(size);
    if (bitmap.header.biBitCount == 8) {
        const DWORD used = info->bmiHeader.biClrUsed;
        const std::size_t count = used == 0 || used > 256 ? 256 : used;
        bitmap.colours.assign(info->bmiColors, info->bmiColors + count);
    }
    bitmap.pixels = platform::PixelStore(static_cast<std::size_t>(size));
    if (bitmap.pixels.empty()) return call.result<HBITMAP>(nullptr);
    const HGDIOBJ handle = objects().add(Kind::bitmap, std::move(bitmap));
    if (bits != nullptr) *bits = objects().find<Bitmap>(handle)->pixels.data();
    return call.result(static_cast<HBITMAP>(handle));
}

int WINAPI GetObjectA(HANDLE handle, int size, LPVOID buffer) {
    GDI_CALL("GetObjectA");
    call.args(handle, size, buffer == nullptr ? "null" : "buffer");
    Bitmap* bitmap = use<Bitmap>(call, handle);
    if (bitmap == nullptr) return call.result(0);
    const bool dib = !bitmap->pixels.empty();
    constexpr int bitmap_bytes = sizeof(BITMAP);
    const int needed = dib ? static_cast<int>(sizeof(DIBSECTION)) : bitmap_bytes;
    if (buffer == nullptr) return call.result(needed);
    // No more bytes than asked: the whole DIBSECTION, or its BITMAP part.
    const int given = size >= needed ? needed : size >= bitmap_bytes ? bitmap_bytes : 0;
    if (given == 0) return call.result(0);
    DIBSECTION section{};
    section.dsBm = {.bmType = 0,
                    .bmWidth = bitmap->header.biWidth,
                    .bmHeight = std::abs(bitmap->header.biHeight),
                    .bmWidthBytes = dib ? bitmap->row_stride : 2,
                    .bmPlanes = 1,
                    .bmBitsPixel = bitmap->header.biBitCount,
                    .bmBits = dib ? bitmap->pixels.data() : nullptr};
    section.dsBmih = bitmap->header;
    std::memcpy(buffer, &section, static_cast<std::size_t>(given));
    return call.result(given);
}

// ---- objects ----

namespace {

// The live device context a selectable object is selected into, if any.
HGDIOBJ selected_in(HGDIOBJ object) {
    for (const auto& [handle, dc] : objects().dcs())
        if (dc->bitmap == object || dc->pen == object || dc->brush == object || dc->font == object) return handle;
    return nullptr;
}

HGDIOBJ select_bitmap(const Call& call, Dc& dc, HGDIOBJ handle, Bitmap& bitmap) {
    const HGDIOBJ holder = selected_in(handle);
    if (holder != nullptr && holder != handle && objects().find<Dc>(holder) != &dc) {
        call.fault(handle, "selected in " + objects().describe(holder));
        return nullptr;
    }
    const HGDIOBJ previous = std::exchange(dc.bitmap, handle);
    take_bitmap(dc, bitmap);
    return previous;
}

}  // namespace

HGDIOBJ WINAPI SelectObject(HDC dc_handle, HGDIOBJ handle) {
    GDI_CALL("SelectObject");
    call.args(dc_handle, handle);
    Dc* dc = dc_of(call, dc_handle);
    Object* object = dc != nullptr ? live(call, handle) : nullptr;
    if (object == nullptr) return call.result<HGDIOBJ>(nullptr);
    switch (object->kind) {
    case Kind::pen:
        dc->pen_in_use = std::get<Pen>(object->body);
        refresh_stroke(*dc);
        return call.result(std::exchange(dc->pen, handle));
    case Kind::brush:
        dc->brush_in_use = std::get<Brush>(object->body);
        dc->brush_pixel = pixel_for(dc->brush_in_use.colour, *dc);
        return call.result(std::exchange(dc->brush, handle));
    case Kind::font:
        dc->font_in_use = std::get<Font>(object->body);
        return call.result(std::exchange(dc->font, handle));
    case Kind::bitmap:
        return call.result(select_bitmap(call, *dc, handle, std::get<Bitmap>(object->body)));
    case Kind::region:
        dc->clip_region = std::get<Region>(object->body);
        refresh_clip(*dc);
        return call.result(reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(
            dc->clip_region->corner_width != 0 && dc->clip_region->corner_height != 0 ? COMPLEXREGION : SIMPLEREGION)));
    case Kind::dc:
        break;
    }
    call.fault(handle, "not selectable");
    return call.result<HGDIOBJ>(nullptr);
}

BOOL WINAPI DeleteObject(HGDIOBJ handle) {
    GDI_CALL("DeleteObject");
    call.args(handle);
    switch (objects().standing(handle)) {
    case Standing::null: return call.result(FALSE);
    case Standing::deleted: call.fault(handle, "deleted already"); return call.result(FALSE);
    case Standing::unknown: call.fault(handle, "not a GDI object"); return call.result(FALSE);
    case Standing::live: break;
    }
    // Stock objects outlive every attempt to delete them.
    if (Objects::is_stock(handle)) return call.result(TRUE);
    if (Objects::kind_of(handle) == Kind::dc) {
        call.fault(handle, "a device context (DeleteDC deletes those)");
        return call.result(FALSE);
    }
    if (const HGDIOBJ holder = selected_in(handle)) {
        call.fault(handle, "selected in " + objects().describe(holder));
        return call.result(FALSE);
    }
    objects().remove(handle);
    return call.result(TRUE);
}

HGDIOBJ WINAPI GetStockObject(int index) {
    GDI_CALL("GetStockObject");
    call.args(index);
    return call.result(objects().stock(index));
}

HPEN WINAPI CreatePen(int style, int width, COLORREF colour) {
    GDI_CALL("CreatePen");
    call.args(style, width, Colour{colour});
    if (style != PS_SOLID) return call.result<HPEN>(nullptr);
    return call.result(static_cast<HPEN>(objects().add(Kind::pen, Pen{.colour = colour, .width = width, .null = false})));
}

HBRUSH WINAPI CreateSolidBrush(COLORREF colour) {
    GDI_CALL("CreateSolidBrush");
    call.args(Colour{colour});
    return call.result(static_cast<HBRUSH>(objects().add(Kind::brush, Brush{.colour = colour, .null = false})));
}

// Any face at any pitch is the face fontconfig gives for its name; italic,
// underline, strike-out, character set, precision and quality change
// nothing here.
HFONT WINAPI CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                         DWORD underline, DWORD strike_out, DWORD charset, DWORD out_precision, DWORD clip_precision,
                         DWORD quality, DWORD pitch_and_family, LPCSTR face_name) {
    GDI_CALL("CreateFontA");
    call.args(height, width, escapement, orientation, weight, unsigned{italic}, unsigned{underline},
              unsigned{strike_out}, unsigned{charset}, unsigned{out_precision}, unsigned{clip_precision},
              unsigned{quality}, unsigned{pitch_and_family},
              Quoted{face_name, face_name ? static_cast<UINT>(std::strlen(face_name)) : 0});
    if (face_name == nullptr || height < -largest_font_height || height > largest_font_height)
        return call.result<HFONT>(nullptr);
    return call.result(static_cast<HFONT>(objects().add(Kind::font, make_font(face_name, height, weight))));
}

// ---- settings ----

int WINAPI SetMapMode(HDC handle, int mode) {
    GDI_CALL("SetMapMode");
    call.args(handle, mode);
    // Only the mode where one logical unit is one pixel.
    if (dc_of(call, handle) == nullptr || mode != MM_TEXT) return call.result(0);
    return call.result(MM_TEXT);
}

namespace {

// Text and background colours: the previous one back, or CLR_INVALID.
COLORREF set_colour(const Call& call, HDC handle, COLORREF Dc::*setting, std::uint16_t Dc::*pixel, COLORREF colour) {
    Dc* dc = dc_of(call, handle);
    if (dc == nullptr) return CLR_INVALID;
    const COLORREF previous = std::exchange(dc->*setting, colour);
    dc->*pixel = pixel_for(colour, *dc);
    return previous;
}

}  // namespace

COLORREF WINAPI SetTextColor(HDC handle, COLORREF colour) {
    GDI_CALL("SetTextColor");
    call.args(handle, Colour{colour});
    return call.result(Colour{set_colour(call, handle, &Dc::text_colour, &Dc::text_pixel, colour)}).value;
}

COLORREF WINAPI SetBkColor(HDC handle, COLORREF colour) {
    GDI_CALL("SetBkColor");
    call.args(handle, Colour{colour});
    return call.result(Colour{set_colour(call, handle, &Dc::background_colour, &Dc::background_pixel, colour)}).value;
}

int WINAPI SetBkMode(HDC handle, int mode) {
    GDI_CALL("SetBkMode");
    call.args(handle, mode);
    Dc* dc = dc_of(call, handle);
    if (dc == nullptr || (mode != OPAQUE && mode != TRANSPARENT)) return call.result(0);
    return call.result(std::exchange(dc->background_mode, mode));
}

UINT WINAPI SetTextAlign(HDC handle, UINT align) {
    GDI_CALL("SetTextAlign");
    call.args(handle, align);
    Dc* dc = dc_of(call, handle);
    // Horizontal left, right or centre, vertical top, bottom or baseline.
    if (dc == nullptr || (align & ~UINT{TA_CENTER | TA_BASELINE}) != 0) return call.result(UINT{GDI_ERROR});
    return call.result(std::exchange(dc->text_align, align));
}

// ---- drawing ----

namespace {

// The clip cut to a rectangle (ExtTextOutA's ETO_CLIPPED).
Clip clipped_to(const Clip& clip, const RECT& rect) {
    Clip out{.left = std::clamp<int>(rect.left, clip.left, clip.right),
             .top = std::clamp<int>(rect.top, clip.top, clip.bottom),
             .right = std::clamp<int>(rect.right, clip.left, clip.right),
             .bottom = std::clamp<int>(rect.bottom, clip.top, clip.bottom)};
    out.right = std::max(out.right, out.left);
    out.bottom = std::max(out.bottom, out.top);
    if (clip.mask.empty() || out.empty()) return out;
    for (int y = out.top; y < out.bottom; ++y)
        for (int x = out.left; x < out.right; ++x) out.mask.push_back(clip.allows(x, y) ? 1 : 0);
    return out;
}

Box box_of(const RECT& rect) {
    return {static_cast<double>(rect.left), static_cast<double>(rect.top), static_cast<double>(rect.right),
            static_cast<double>(rect.bottom)};
}

}  // namespace

BOOL WINAPI ExtTextOutA(HDC handle, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                        const INT* spacing) {
    GDI_CALL("ExtTextOutA");
    call.args(handle, x, y, options,
              rect == nullptr ? std::string("null")
                              : "(" + std::to_string(rect->left) + "," + std::to_string(rect->top) + "," +
                                    std::to_string(rect->right) + "," + std::to_string(rect->bottom) + ")",
              Quoted{text, text != nullptr ? count : 0}, count, spacing);
    Dc* dc = dc_of(call, handle);
    // Default spacing only; the rectangle only with the two options that use it.
    const bool rect_options = (options & ~UINT{ETO_OPAQUE | ETO_CLIPPED}) == 0 && (options == 0 || rect != nullptr);
    if (dc == nullptr || (text == nullptr && count != 0) || spacing != nullptr || !rect_options)
        return call.result(FALSE);
    if ((options & ETO_OPAQUE) != 0) fill_box(dc->target, dc->clip, dc->background_pixel, box_of(*rect));
    const Clip clip = (options & ETO_CLIPPED) != 0 ? clipped_to(dc->clip, *rect) : dc->clip;
    const TextPlacement placement{.x = x,
                                  .y = y,
                                  .align = dc->text_align,
                                  .opaque_cell = dc->background_mode == OPAQUE,
                                  .cell_pixel = dc->background_pixel};
    draw_text(dc->target, clip, dc->font_in_use.text, dc->text_pixel, placement, std::string_view(text, count));
    return call.result(TRUE);
}

BOOL WINAPI MoveToEx(HDC handle, int x, int y, LPPOINT previous) {
    GDI_CALL("MoveToEx");
    call.args(handle, x, y, previous == nullptr ? "null" : "point");
    Dc* dc = dc_of(call, handle);
    if (dc == nullptr) return call.result(FALSE);
    if (previous != nullptr) *previous = dc->position;
    dc->position = {x, y};
    return call.result(TRUE);
}

BOOL WINAPI LineTo(HDC handle, int x, int y) {
    GDI_CALL("LineTo");
    call.args(handle, x, y);
    Dc* dc = dc_of(call, handle);
    if (dc == nullptr) return call.result(FALSE);
    const Point ends[] = {centre_of(dc->position), {static_cast<double>(x), static_cast<double>(y)}};
    if (!dc->pen_in_use.null) stroke_polyline(dc->target, dc->clip, dc->stroke, ends, false);
    dc->position = {x, y};
    return call.result(TRUE);
}

BOOL WINAPI Rectangle(HDC handle, int left, int top, int right, int bottom) {
    GDI_CALL("Rectangle");
    call.args(handle, left, top, right, bottom);
    Dc* dc = dc_of(call, handle);
    if (dc == nullptr) return call.result(FALSE);
    const Box box = normalized(left, top, right, bottom);
    if (!dc->brush_in_use.null) fill_box(dc->target, dc->clip, dc->brush_pixel, fill_area(*dc, box));
    if (!dc->pen_in_use.null) {
        // The outline runs through the pixels just inside the box.
        const Point outline[] = {{box.left, box.top},
                                 {box.right - 1, box.top},
                                 {box.right - 1, box.bottom - 1},
                                 {box.left, box.bottom - 1}};
        stroke_polyline(dc->target, dc->clip, dc->stroke, outline, true);
    }
    return call.result(TRUE);
}

BOOL WINAPI Ellipse(HDC handle, int left, int top, int right, int bottom) {
    GDI_CALL("Ellipse");
    call.args(handle, left, top, right, bottom);
    Dc* dc = dc_of(call, handle);
    if (dc == nullptr) return call.result(FALSE);
    const Box box = normalized(left, top, right, bottom);
    const double turn = 2 * std::numbers::pi;
    if (!dc->brush_in_use.null) {
        const Box area = fill_area(*dc, box);
        fill_polygon(dc->target, dc->clip, dc->brush_pixel,
                     ellipse_points(area.left, area.top, area.right, area.bottom, 0, turn, dc->clip));
    }
    if (!dc->pen_in_use.null)
        stroke_polyline(dc->target, dc->clip, dc->stroke,
                        on_pixels(ellipse_points(box.left, box.top, box.right - 1, box.bottom - 1, 0, turn, dc->clip)),
                        true);
    return call.result(TRUE);
}

BOOL WINAPI Polygon(HDC handle, const POINT* points, int count) {
    GDI_CALL("Polygon");
    call.args(handle, Points{points, count}, count);
    Dc* dc = dc_of(call, handle);
    if (dc == nullptr || points == nullptr || count < 2) return call.result(FALSE);
    std::vector<Point> vertices;
    for (int i = 0; i < count; ++i) vertices.push_back(centre_of(points[i]));
    // The fill's edges run along the vertices' top-left corners, the
    // outline through their centres, as Windows draws.
    if (!dc->brush_in_use.null) fill_polygon(dc->target, dc->clip, dc->brush_pixel, vertices);
    if (!dc->pen_in_use.null) stroke_polyline(dc->target, dc->clip, dc->stroke, vertices, true);
    return call.result(TRUE);
}

namespace {

// The angle on the ellipse of the ray from its centre through a point,
// counter-clockwise on screen from the right.
double ray_angle(const Box& box, int x, int y) {
    const double cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    const double rx = std::max((box.right - box.left) / 2, 1.0), ry = std::max((box.bottom - box.top) / 2, 1.0);
    return std::atan2(-(y - cy) / ry, (x - cx) / rx);
}

}  // namespace

// Counter-clockwise from the start ray to the end ray, the device context's
// default direction; rays that coincide draw the whole ellipse.
BOOL WINAPI Arc(HDC handle, int left, int top, int right, int bottom, int start_x, int start_y, int end_x, int end_y) {
    GDI_CALL("Arc");
    call.args(handle, left, top, right, bottom, start_x, start_y, end_x, end_y);
    Dc* dc = dc_of(call, handle);
    if (dc == nullptr) return call.result(FALSE);
    const Box box = normalized(left, top, right, bottom);
    const Box centres{box.left, box.top, box.right - 1, box.bottom - 1};
    const double from = ray_angle(centres, start_x, start_y);
    double to = ray_angle(centres, end_x, end_y);
    if (to <= from) to += 2 * std::numbers::pi;
    if (!dc->pen_in_use.null)
        stroke_polyline(dc->target, dc->clip, dc->stroke,
                        on_pixels(ellipse_points(centres.left, centres.top, centres.right, centres.bottom, from, to,
                                                 dc->clip)),
                        false);
    return call.result(TRUE);
}

// ---- regions ----

namespace {

HRGN make_region(Call& call, Region region) {
    RECT& box = region.box;
    if (box.left > box.right) std::swap(box.left, box.right);
    if (box.top > box.bottom) std::swap(box.top, box.bottom);
    // Corners no larger than the box.
    region.corner_width = static_cast<int>(std::min<std::int64_t>(std::abs(std::int64_t{region.corner_width}),
                                                                  std::int64_t{box.right} - box.left));
    region.corner_height = static_cast<int>(std::min<std::int64_t>(std::abs(std::int64_t{region.corner_height}),
                                                                   std::int64_t{box.bottom} - box.top));
    return call.result(static_cast<HRGN>(objects().add(Kind::region, region)));
}

}  // namespace

HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom) {
    GDI_CALL("CreateRectRgn");
    call.args(left, top, right, bottom);
    return make_region(call, Region{.box = {left, top, right, bottom}});
}

HRGN WINAPI CreateRoundRectRgn(int left, int top, int right, int bottom, int corner_width, int corner_height) {
    GDI_CALL("CreateRoundRectRgn");
    call.args(left, top, right, bottom, corner_width, corner_height);
    return make_region(
        call, Region{.box = {left, top, right, bottom}, .corner_width = corner_width, .corner_height = corner_height});
}

// The device context keeps its own copy: the region may be deleted after.
int WINAPI SelectClipRgn(HDC handle, HRGN region_handle) {
    GDI_CALL("SelectClipRgn");
    call.args(handle, region_handle);
    Dc* dc = dc_of(call, handle);
    if (dc == nullptr) return call.result(ERROR);
    if (region_handle == nullptr) {
        dc->clip_region.reset();
    } else {
        const Region* region = use<Region>(call, region_handle);
        if (region == nullptr) return call.result(ERROR);
        dc->clip_region = *region;
    }
    refresh_clip(*dc);
    if (dc->clip.empty()) return call.result(NULLREGION);
    return call.result(dc->clip.mask.empty() ? SIMPLEREGION : COMPLEXREGION);
}
