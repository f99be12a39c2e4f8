// The GDI stand-in's handle table, stock objects, fonts, call log and faults.
#include "platform/gdi_objects.h"

#include "platform/caller.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <utility>

#include "platform/font_faces.h"
#include "platform/gdi_testing.h"

namespace platform::gdi {

namespace {

// A handle has its kind in the low three bits, this stock flag in bit 3, and a number from bit 4
// up, so a stock handle can never equal a handle from add.
constexpr std::uintptr_t stock_bit = 8;
// default_bitmap looks up its stock entry under this index, and stock_body builds that bitmap in
// its default case.
constexpr int default_bitmap_index = 21;

// A font of height 0 gets the cell height of the system font.
constexpr int default_cell_height = 16;

struct StockEntry {
    int index;
    const char* name;
    Kind kind;
};

// An index missing from this table makes stock() return null.
constexpr StockEntry stock_table[] = {
    {.index = WHITE_BRUSH, .name = "WHITE_BRUSH", .kind = Kind::brush},
    {.index = BLACK_BRUSH, .name = "BLACK_BRUSH", .kind = Kind::brush},
    {.index = NULL_BRUSH, .name = "NULL_BRUSH", .kind = Kind::brush},
    {.index = BLACK_PEN, .name = "BLACK_PEN", .kind = Kind::pen},
    {.index = NULL_PEN, .name = "NULL_PEN", .kind = Kind::pen},
    {.index = SYSTEM_FONT, .name = "SYSTEM_FONT", .kind = Kind::font},
    {.index = default_bitmap_index, .name = "DEFAULT_BITMAP", .kind = Kind::bitmap},
};

const StockEntry* stock_entry(int index) {
    for (const StockEntry& entry : stock_table)
        if (entry.index == index) return &entry;
    return nullptr;
}

// The default case is reached only for the default bitmap, since stock() first checks the index
// against stock_table, whose other entries all have cases here. That 1×1, 1-bit bitmap has no
// pixels, so its target() is empty.
Body stock_body(int index) {
    switch (index) {
    case WHITE_BRUSH: return Brush{.colour = RGB(255, 255, 255), .null = false};
    case BLACK_BRUSH: return Brush{.colour = RGB(0, 0, 0), .null = false};
    case NULL_BRUSH: return Brush{.colour = 0, .null = true};
    case BLACK_PEN: return Pen{.colour = RGB(0, 0, 0), .width = 1, .null = false};
    case NULL_PEN: return Pen{.colour = 0, .width = 1, .null = true};
    case SYSTEM_FONT: return make_font("Arial", default_cell_height, FW_BOLD);
    default: return Bitmap{.header = {.biSize = 40, .biWidth = 1, .biHeight = 1, .biPlanes = 1, .biBitCount = 1}};
    }
}

// The top byte is masked off, so RGB(255, 0, 128) prints as "0x8000FF" and CLR_INVALID prints as
// "0xFFFFFF".
std::string hex_colour(COLORREF colour) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", colour & 0xFFFFFFu);
    return text;
}

// Texts are built by appending: a literal put before a temporary string
// (`"(" + f()`) makes GCC's optimiser warn of an overlapping copy that
// cannot happen.
std::string in_parentheses(const std::string& inside) { return std::string("(").append(inside).append(")"); }

// A pen or brush gives its colour and a font "(Arial,16)". A bitmap gives width, height and bits,
// such as "(640x480x8)", with the height made positive for top-down rows. DCs and regions give
// nothing.
std::string details(const Object& object) {
    if (const auto* pen = std::get_if<Pen>(&object.body)) return in_parentheses(hex_colour(pen->colour));
    if (const auto* brush = std::get_if<Brush>(&object.body)) return in_parentheses(hex_colour(brush->colour));
    if (const auto* font = std::get_if<Font>(&object.body))
        return in_parentheses(std::string(font->face).append(",").append(std::to_string(font->height)));
    if (const auto* bitmap = std::get_if<Bitmap>(&object.body))
        return in_parentheses(std::to_string(bitmap->header.biWidth)
                                  .append("x")
                                  .append(std::to_string(std::abs(bitmap->header.biHeight)))
                                  .append("x")
                                  .append(std::to_string(bitmap->header.biBitCount)));
    return "";
}

// The faults keep their latest lines only, fewer than the calls.
constexpr std::size_t fault_capacity = 1000;

// The fault log is capped at fault_capacity entries, while the call log keeps CallLog's default
// capacity.
struct Records {
    bool logging = false;
    platform::CallLog<gdi_testing::LoggedCall> calls;
    platform::CallLog<std::string> faults{fault_capacity};
    GdiFaults planned;
};

// A function-local static, built on first use, so any call may log regardless of static
// initialisation order.
Records& records() {
    static Records r;
    return r;
}

// The library a call came from, by file name, ".gau" left out.
std::string caller_name(const void* caller) {
    std::string name = platform::caller_file(caller);
    if (name.ends_with(".gau")) name.resize(name.size() - 4);
    return name;
}

}  // namespace

std::string_view kind_name(Kind kind) {
    switch (kind) {
    case Kind::dc: return "dc";
    case Kind::bitmap: return "bitmap";
    case Kind::pen: return "pen";
    case Kind::brush: return "brush";
    case Kind::font: return "font";
    case Kind::region: return "rgn";
    }
    // Reached only by a value outside the enumerators, such as a kind read from the low bits of an
    // unknown handle.
    return "?";
}

// A bitmap without pixels gives an empty Target. Otherwise the height is made positive and
// top_down is set from its sign, so a biHeight of -480 gives a height of 480 with top_down true.
Target Bitmap::target() {
    if (pixels.empty()) return {};
    return {.pixels = pixels.data(),
            .width = header.biWidth,
            .height = std::abs(header.biHeight),
            .row_stride = row_stride,
            .bits = header.biBitCount,
            .top_down = header.biHeight < 0};
}

Font make_font(std::string face, int height, int weight) {
    Font font{.face = std::move(face), .height = height, .weight = weight};
    font.text.face = font_face_for(font.face, weight);
    // The face's ascent and descent at an em of one pixel, unhinted.
    cairo_matrix_t unit, identity;
    // With both matrices at identity, the em is one pixel, so the extents are fractions of the em.
    cairo_matrix_init_identity(&unit);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_scaled_font_t* scaled = cairo_scaled_font_create(font.text.face, &unit, &identity, options);
    cairo_font_extents_t extents;
    cairo_scaled_font_extents(scaled, &extents);
    // The extents are copied out, so the scaled font and the options can be freed at once.
    cairo_scaled_font_destroy(scaled);
    cairo_font_options_destroy(options);
    // Windows' rule: a positive height is the cell (ascent + descent), a
    // negative one the em (the character height, internal leading out).
    const double cell = height != 0 ? static_cast<double>(height) : default_cell_height;
    // For example, with an ascent of 0.9 and a descent of 0.2: a height of 16 gives an em of
    // 16/1.1 ≈ 14.55, an ascent of 13 and a descent of 3, while a height of -12 gives an em of 12,
    // an ascent of 11 and a descent of 2. After rounding, the ascent plus the descent need not
    // equal the cell.
    font.text.em = cell > 0 ? cell / (extents.ascent + extents.descent) : -cell;
    font.text.ascent = static_cast<int>(std::lround(font.text.em * extents.ascent));
    font.text.descent = static_cast<int>(std::lround(font.text.em * extents.descent));
    return font;
}

HGDIOBJ Objects::add(Kind kind, Body body) {
    // Each kind counts on its own from 1, and numbers are never reused, so a deleted handle stays
    // recognisable. The third pen, for example, is 3 << 4 | the pen kind.
    const std::uintptr_t number = ++issued_[kind];
    const std::uintptr_t handle = number << 4 | static_cast<std::uintptr_t>(kind);
    live_.emplace(handle, Object{.kind = kind, .body = std::move(body)});
    return reinterpret_cast<HGDIOBJ>(handle);
}

// A stock object is created on its first request and then kept, so each later request for the same
// index returns the same handle.
HGDIOBJ Objects::stock(int index) {
    const StockEntry* entry = stock_entry(index);
    if (entry == nullptr) return nullptr;
    const std::uintptr_t handle =
        static_cast<std::uintptr_t>(index) << 4 | stock_bit | static_cast<std::uintptr_t>(entry->kind);
    // BLACK_PEN, for example, becomes 7 << 4 | 8 | the pen kind.
    if (!live_.contains(handle)) live_.emplace(handle, Object{.kind = entry->kind, .body = stock_body(index)});
    return reinterpret_cast<HGDIOBJ>(handle);
}

HGDIOBJ Objects::default_bitmap() { return stock(default_bitmap_index); }

// Live is checked before deleted. A handle counts as deleted only if it is not stock and its
// number falls between 1 and the count issued for its kind: with five brushes issued, a missing
// brush 3 is deleted and brush 9 is unknown.
Standing Objects::standing(HGDIOBJ handle) const {
    if (handle == nullptr) return Standing::null;
    const std::uintptr_t v = value(handle);
    if (live_.contains(v)) return Standing::live;
    const auto kind = static_cast<Kind>(v & 7);
    const auto issued = issued_.find(kind);
    const bool was_issued = (v & stock_bit) == 0 && issued != issued_.end() && (v >> 4) >= 1 && (v >> 4) <= issued->second;
    return was_issued ? Standing::deleted : Standing::unknown;
}

// Returns null for a null, deleted or unknown handle, so callers check the pointer before use.
Object* Objects::find(HGDIOBJ handle) {
    const auto found = live_.find(value(handle));
    return found != live_.end() ? &found->second : nullptr;
}

// Stock objects are never DCs, so only DCs that were created appear here.
std::vector<std::pair<HGDIOBJ, const Dc*>> Objects::dcs() const {
    std::vector<std::pair<HGDIOBJ, const Dc*>> out;
    for (const auto& [handle, object] : live_)
        if (const auto* dc = std::get_if<Dc>(&object.body)) out.emplace_back(reinterpret_cast<HGDIOBJ>(handle), dc);
    return out;
}

// Stock objects are left out, so the list holds only objects that were created and not yet
// deleted.
std::vector<HGDIOBJ> Objects::live_handles() const {
    std::vector<HGDIOBJ> out;
    for (const auto& entry : live_)
        if ((entry.first & stock_bit) == 0) out.push_back(reinterpret_cast<HGDIOBJ>(entry.first));
    return out;
}

// Examples: "null", a hex number for an unknown handle, "brush2(deleted)", "BLACK_PEN" and
// "pen3(0x0000FF)". Standing is decided first, so live_.at below only ever sees a live handle.
std::string Objects::describe(HGDIOBJ handle) const {
    const std::uintptr_t v = value(handle);
    switch (standing(handle)) {
    case Standing::null: return "null";
    case Standing::unknown: {
        char text[32];
        std::snprintf(text, sizeof text, "0x%jx", static_cast<std::uintmax_t>(v));
        return text;
    }
    case Standing::deleted: return std::string(kind_name(kind_of(handle))) + std::to_string(v >> 4) + "(deleted)";
    case Standing::live: break;
    }
    if (is_stock(handle)) return stock_entry(static_cast<int>(v >> 4))->name;
    return std::string(kind_name(kind_of(handle))) + std::to_string(v >> 4) + details(live_.at(v));
}

Objects& objects() {
    static Objects table;
    return table;
}

bool logging() { return records().logging; }

// The caller is turned into a library name when each line is logged.
void log_call(const void* caller, std::string text) { records().calls.add({caller_name(caller), std::move(text)}); }

void record_fault(std::string text) {
    records().faults.add(std::move(text));
}

GdiFaults& planned() { return records().planned; }

}  // namespace platform::gdi

namespace gdi_testing {

using platform::gdi::records;

// Call reads this flag once, when it is constructed, so a call already under way keeps its old
// setting.
void set_logging(bool on) { records().logging = on; }

std::vector<LoggedCall> logged_calls() { return records().calls.entries(); }

std::vector<std::string> calls() {
    std::vector<std::string> out;
    for (const LoggedCall& call : records().calls.entries()) out.push_back(call.call);
    return out;
}

std::size_t dropped_calls() { return records().calls.dropped(); }

void clear_log() { records().calls.clear(); }

std::vector<std::string> faults() { return records().faults.entries(); }

void clear_faults() { records().faults.clear(); }

// Stock objects are left out, so a test can expect an empty list once everything it created has
// been deleted.
std::vector<std::string> live_objects() {
    std::vector<std::string> out;
    for (HGDIOBJ handle : platform::gdi::objects().live_handles())
        out.push_back(platform::gdi::objects().describe(handle));
    return out;
}

void fail_next_dib_section() { records().planned.fail_next(platform::gdi::dib_section_call, nullptr); }

// The hook runs from Call::result, after that call's line has been logged.
void run_inside_next(const std::string& call, std::function<void()> hook) {
    records().planned.run_inside_next(call, std::move(hook));
}

}  // namespace gdi_testing
