// The GDI stand-in's objects: what each handle stands for, the handle
// table, the call log and the faults.
//
// A handle encodes its kind and a number counted per kind, so a handle is
// never reused and a deleted one is still known as deleted:
// (number << 4) | kind, with bit 3 set for the stock objects, whose number
// is their stock index.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/call_log.h"
#include "platform/dib_memory.h"
#include "platform/gdi_raster.h"
#include "platform/gdi.h"

namespace platform::gdi {

enum class Kind : unsigned { dc = 1, bitmap, pen, brush, font, region };

struct Pen {
    COLORREF colour;
    int width;
    bool null;
};

struct Brush {
    COLORREF colour;
    bool null;
};

struct Font {
    std::string face;
    int height;  // as asked: > 0 cell height, < 0 character height, 0 default
    int weight;
    TextFace text;
};

struct Region {
    RECT box;
    int corner_width = 0, corner_height = 0;  // both 0: a plain rectangle
};

struct Bitmap {
    BITMAPINFOHEADER header;       // as created, height's sign kept
    std::vector<RGBQUAD> colours;  // 8 bits: the colour table
    PixelStore pixels;
    int row_stride = 0;

    Target target();
};

// A device context: what is selected and set, and the same made ready to
// draw with (pixel values for the selected bitmap, the clip as a mask),
// rebuilt by whatever changes one of them.
struct Dc {
    HGDIOBJ bitmap, pen, brush, font;
    Pen pen_in_use;
    Brush brush_in_use;
    Font font_in_use;
    COLORREF text_colour = RGB(0, 0, 0);
    COLORREF background_colour = RGB(255, 255, 255);
    int background_mode = OPAQUE;
    UINT text_align = TA_LEFT | TA_TOP;
    POINT position{0, 0};
    std::optional<Region> clip_region;

    Target target;
    std::vector<RGBQUAD> colours;
    Clip clip;
    Stroke stroke;
    std::uint16_t brush_pixel = 0;
    std::uint16_t text_pixel = 0;
    std::uint16_t background_pixel = 0;
};

using Body = std::variant<Dc, Bitmap, Pen, Brush, Font, Region>;

struct Object {
    Kind kind;
    Body body;
};

std::string_view kind_name(Kind kind);

// A handle as it was given: a live object, or why there is none.
enum class Standing { live, null, deleted, unknown };

class Objects {
public:
    HGDIOBJ add(Kind kind, Body body);
    HGDIOBJ stock(int index);  // nullptr for an index this subset lacks
    HGDIOBJ default_bitmap();  // the 1x1 monochrome bitmap a new DC holds
    void remove(HGDIOBJ handle) { live_.erase(value(handle)); }

    Standing standing(HGDIOBJ handle) const;
    Object* find(HGDIOBJ handle);
    template <class T>
    T* find(HGDIOBJ handle) {
        Object* object = find(handle);
        return object != nullptr ? std::get_if<T>(&object->body) : nullptr;
    }
    static Kind kind_of(HGDIOBJ handle) { return static_cast<Kind>(value(handle) & 7); }
    static bool is_stock(HGDIOBJ handle) { return (value(handle) & 8) != 0; }

    // The live device contexts, for the objects selected in them.
    std::vector<std::pair<HGDIOBJ, const Dc*>> dcs() const;
    std::vector<HGDIOBJ> live_handles() const;  // stock objects left out

    // The name a log gives a handle: "pen3(0xE7E7E7)", "NULL_PEN", "null".
    std::string describe(HGDIOBJ handle) const;

private:
    static std::uintptr_t value(HGDIOBJ handle) { return reinterpret_cast<std::uintptr_t>(handle); }
    std::map<std::uintptr_t, Object> live_;
    std::map<Kind, std::uintptr_t> issued_;  // numbers given so far, per kind
};

Objects& objects();

// A font as CreateFontA asks for it, made ready to draw.
Font make_font(std::string face, int height, int weight);

// The call log (while switched on) and the faults.
bool logging();
void log_call(const void* caller, std::string text);
void record_fault(std::string text);

// What tests plan for the calls, known by name: the one call that can fail
// on demand is CreateDIBSection, as if memory ran out; any call can run a
// test's action inside it.
using GdiFaults = platform::FaultPlan<std::string, HBITMAP>;
inline constexpr std::string_view dib_section_call = "CreateDIBSection";
GdiFaults& planned();

}  // namespace platform::gdi
