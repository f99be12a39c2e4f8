// element_list_plot: paints the element tree into the gauge's own ARGB
// picture with cairo, in pre-order (an element, then its next list over it);
// hidden elements are left out, their next lists are not.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <utility>

#include "host/gauge_runtime.h"
#include "host/guest_access.h"
#include "host/text_faces.h"
#include "platform/font_faces.h"

namespace host {

namespace {

// Compared with the element's background COLORREF; black is zero in either channel order.
constexpr std::uint32_t transparent_colour = 0x000000;  // pure black
// DrawText alignment flags: centre takes precedence over right, and vertical centre over bottom.
constexpr std::int32_t dt_center = 0x1;
constexpr std::int32_t dt_right = 0x2;
constexpr std::int32_t dt_vcenter = 0x4;
constexpr std::int32_t dt_bottom = 0x8;

void set_colour(cairo_t* cr, std::uint32_t colorref) {
    // COLORREF keeps red in the low byte, then green, then blue.
    cairo_set_source_rgb(cr, (colorref & 0xFF) / 255.0, (colorref >> 8 & 0xFF) / 255.0, (colorref >> 16 & 0xFF) / 255.0);
}

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

template <class Access>
using RefsOf = typename Access::Refs;

struct TextRun {
    std::string text;
    std::uint32_t colour;
};

// The text cut where the active highlight record says.
template <class Access>
std::vector<TextRun> runs_of(const ElementStringOf<RefsOf<Access>>& string, const std::string& text,
                             std::int32_t highlight) {
    // A highlight of 0 means none. The list ends at a record with id 0; the first record matching
    // the id is used.
    if (highlight != 0 && string.highlight_list != nullptr) {
        for (std::size_t k = 0;; ++k) {
            const HIGHLIGHT_RECORD* h = Access::at(string.highlight_list, k);
            if (h->id == 0) break;
            if (h->id != highlight) continue;
            // The bounds are clamped: a negative first becomes 0 and last is at least first. With
            // first 2 and last 4 on "ABCDEFG", the runs are "AB", "CDE" (highlighted) and "FG";
            // substr clamps a last that runs past the end.
            const auto first = static_cast<std::size_t>(std::max(0, h->first_char));
            const auto last = static_cast<std::size_t>(std::max(h->first_char, h->last_char)) + 1;
            // A highlight starting past the text's end leaves the whole text in one colour.
            if (first >= text.size()) break;
            return {{text.substr(0, first), string.fg_color},
                    {text.substr(first, last - first), string.highlight_color},
                    {last < text.size() ? text.substr(last) : "", string.fg_color}};
        }
    }
    return {{text, string.fg_color}};
}

template <class Access>
void draw_bitmap(cairo_t* cr, const Bitmap<Access>& bitmap, bool transparency, double x, double y) {
    // Uses the bitmap's cached ARGB surface, rebuilt only when its pixels changed.
    cairo_set_source_surface(cr, bitmap.drawn(transparency), x, y);
    cairo_paint(cr);
}

template <class Access>
void draw_needle(cairo_t* cr, const ElementRuntime<Access>& runtime, const ElementNeedleOf<RefsOf<Access>>& needle,
                 bool transparency) {
    // The origin moves to the pivot and rotates by the state's angle in degrees (clockwise, y
    // being down). The bitmap is drawn at -ofs so its ofs point sits on the pivot.
    cairo_save(cr);
    cairo_translate(cr, needle.header.position.x, needle.header.position.y);
    cairo_rotate(cr, radians(runtime.state.angle));
    draw_bitmap(cr, *runtime.bitmaps[0], transparency, -needle.header.ofs.x, -needle.header.ofs.y);
    cairo_restore(cr);
}

template <class Access>
void draw_moving_image(cairo_t* cr, const ElementRuntime<Access>& runtime,
                       const ElementMovingImageOf<RefsOf<Access>>& image, bool transparency) {
    const auto& picture = runtime.bitmaps[0]->image;
    // The visible window is the picture minus the bounds' span: a 200-wide picture with x bounds 0
    // and 150 shows 50 pixels.
    const double window_w = picture.width - std::fabs(image.x_bounds[1] - image.x_bounds[0]);
    const double window_h = picture.height - std::fabs(image.y_bounds[1] - image.y_bounds[0]);
    const PIXPOINT at = image.header.position;
    cairo_save(cr);
    cairo_rectangle(cr, at.x, at.y, window_w, window_h);
    cairo_clip(cr);
    // The picture slides under the clipped window by the state's x and y.
    draw_bitmap(cr, *runtime.bitmaps[0], transparency, at.x - runtime.state.x, at.y - runtime.state.y);
    cairo_restore(cr);
}

// The sprite covers its scaled picture's rectangle about its centre, turned
// but not shifted; the shift slides the picture within that rectangle, and
// where it slides off, the picture's nearest edge pixels go on (so a
// horizon's sky continues above it and its ground below).
template <class Access>
void draw_sprite(cairo_t* cr, const ElementRuntime<Access>& runtime, const ElementSpriteOf<RefsOf<Access>>& sprite,
                 bool transparency) {
    const auto& picture = runtime.bitmaps[0]->image;
    // A scale of 0 is taken as 1 so the sprite stays visible.
    const double scale_x = sprite.texture_scale_x != 0 ? sprite.texture_scale_x : 1.0;
    const double scale_y = sprite.texture_scale_y != 0 ? sprite.texture_scale_y : 1.0;
    const double w = picture.width * scale_x, h = picture.height * scale_y;
    cairo_save(cr);
    cairo_translate(cr, sprite.header.position.x + sprite.header.ofs.x, sprite.header.position.y + sprite.header.ofs.y);
    cairo_rotate(cr, -radians(runtime.state.angle));  // a sprite turns anticlockwise, y being down
    cairo_rectangle(cr, -w / 2, -h / 2, w, h);
    cairo_clip(cr);
    cairo_translate(cr, runtime.state.x, -runtime.state.y);  // a positive y value moves it up, y being down
    cairo_scale(cr, scale_x, scale_y);
    // Places the picture's centre at the rotated origin.
    cairo_set_source_surface(cr, runtime.bitmaps[0]->drawn(transparency), -picture.width / 2.0,
                             -picture.height / 2.0);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_restore(cr);
}

// A run of the text in one colour and one face.
struct TextPiece {
    cairo_font_face_t* face;
    std::string utf8;
    std::uint32_t colour;
};

template <class Access>
std::vector<TextPiece> pieces_of(const ElementStringOf<RefsOf<Access>>& string, const std::string& text,
                                 std::int32_t highlight) {
    // font_face is a fixed array that may lack a terminator, so its length is bounded by the array
    // size.
    const std::string face(string.font_face, strnlen(string.font_face, sizeof string.font_face));
    std::vector<TextPiece> pieces;
    // Each colour run is split further by face_runs into parts with their own face and UTF-8 text,
    // keeping the run's colour.
    for (const TextRun& run : runs_of<Access>(string, text, highlight))
        for (FaceRun& part : face_runs(face, string.font_weight, run.text))
            pieces.push_back({.face = part.face, .utf8 = std::move(part.utf8), .colour = run.colour});
    return pieces;
}

// The pieces' width at the font size set.
double advance_of(cairo_t* cr, const std::vector<TextPiece>& pieces) {
    // Each piece is measured in its own face, since the pieces can differ in face.
    double advance = 0;
    for (const TextPiece& piece : pieces) {
        cairo_set_font_face(cr, piece.face);
        cairo_text_extents_t extents{};
        cairo_text_extents(cr, piece.utf8.c_str(), &extents);
        advance += extents.x_advance;
    }
    return advance;
}

// Crisp (no antialiasing) so the text shows in exactly the element's
// colours, sized by the element's own face to 90% of the box height and
// narrowed to fit the box width. Gives that face's extents and the text's
// width; false when the face has no height.
template <class String>
bool size_font(cairo_t* cr, const String& string, const std::vector<TextPiece>& pieces,
               cairo_font_extents_t& font, double& advance) {
    const std::string face(string.font_face, strnlen(string.font_face, sizeof string.font_face));
    cairo_set_font_face(cr, platform::font_face_for(face, string.font_weight));
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);

    cairo_set_font_size(cr, string.box_h);
    cairo_font_extents(cr, &font);
    if (font.ascent + font.descent <= 0) return false;
    const double size = string.box_h * 0.9 * string.box_h / (font.ascent + font.descent);
    cairo_set_font_size(cr, size);
    advance = advance_of(cr, pieces);
    // Too wide text shrinks in proportion: an advance of 120 in a 100-wide box scales the size by
    // 100/120, and the width is measured again.
    if (advance > string.box_w) {
        cairo_set_font_size(cr, size * string.box_w / advance);
        advance = advance_of(cr, pieces);
    }
    // advance_of leaves the last piece's face set, so the element's face is restored before
    // reading the extents this function returns.
    cairo_set_font_face(cr, platform::font_face_for(face, string.font_weight));
    cairo_font_extents(cr, &font);
    return true;
}

// Where the text's baseline starts in its box, by the DrawText flags.
template <class String>
std::pair<double, double> text_origin(const String& string, const cairo_font_extents_t& font, double advance) {
    // The spare space can be negative, which moves centred or right-aligned text left of the box.
    const double spare_w = string.box_w - advance;
    const double spare_h = string.box_h - font.ascent - font.descent;
    double x = string.header.position.x;
    double y = string.header.position.y + font.ascent;
    if (string.draw_text_flags & dt_center) x += spare_w / 2;
    else if (string.draw_text_flags & dt_right) x += spare_w;
    if (string.draw_text_flags & dt_vcenter) y += spare_h / 2;
    else if (string.draw_text_flags & dt_bottom) y += spare_h;
    return {x, y};
}

template <class Access>
void draw_string(cairo_t* cr, const ElementStringOf<RefsOf<Access>>& string, bool transparency,
                 std::int32_t highlight) {
    // The box is filled unless transparency is on and the background is black.
    if (!(transparency && string.bg_color == transparent_colour)) {
        set_colour(cr, string.bg_color);
        cairo_rectangle(cr, string.header.position.x, string.header.position.y, string.box_w, string.box_h);
        cairo_fill(cr);
    }
    // Without a buffer or with a zero-height box only the background is drawn.
    if (string.text_buffer == nullptr || string.box_h <= 0) return;
    const char* buffer = Access::at(string.text_buffer);
    // Reads at most max_chars+1 bytes, the room install_string made, so the guard bytes are never
    // taken as text.
    const std::string text(buffer, strnlen(buffer, static_cast<std::size_t>(string.max_chars) + 1));
    const std::vector<TextPiece> pieces = pieces_of<Access>(string, text, highlight);
    cairo_font_extents_t font{};
    double advance = 0;
    if (!size_font(cr, string, pieces, font, advance)) return;
    auto [x, y] = text_origin(string, font, advance);
    // All pieces share one baseline; x advances by each piece's width in its own face.
    for (const TextPiece& piece : pieces) {
        cairo_set_font_face(cr, piece.face);
        set_colour(cr, piece.colour);
        cairo_move_to(cr, x, y);
        cairo_show_text(cr, piece.utf8.c_str());
        cairo_text_extents_t extents{};
        cairo_text_extents(cr, piece.utf8.c_str(), &extents);
        x += extents.x_advance;
    }
}

template <class Access>
void draw_element(cairo_t* cr, const ElementRuntime<Access>& runtime, const ElementHeaderOf<RefsOf<Access>>& element,
                  std::int32_t highlight) {
    using Refs = RefsOf<Access>;
    const bool transparency = (element.image_flags & IMAGE_USE_TRANSPARENCY) != 0;
    const PIXPOINT at = element.position;
    switch (element.element_type) {
    case ELEMENT_TYPE_STATIC_IMAGE:
        draw_bitmap(cr, *runtime.bitmaps[0], transparency, at.x, at.y);
        break;
    case ELEMENT_TYPE_NEEDLE:
        draw_needle(cr, runtime, reinterpret_cast<const ElementNeedleOf<Refs>&>(element), transparency);
        break;
    case ELEMENT_TYPE_STRING:
        draw_string<Access>(cr, reinterpret_cast<const ElementStringOf<Refs>&>(element), transparency, highlight);
        break;
    case ELEMENT_TYPE_SLIDER:
        // A slider's bitmap moves by the state's x and y from the element's position.
        draw_bitmap(cr, *runtime.bitmaps[0], transparency, at.x + runtime.state.x, at.y + runtime.state.y);
        break;
    case ELEMENT_TYPE_ICON:
        // The icon's state picks which of its installed bitmaps is drawn.
        draw_bitmap(cr, *runtime.bitmaps[runtime.state.picture], transparency, at.x, at.y);
        break;
    case ELEMENT_TYPE_MOVING_IMAGE:
        draw_moving_image(cr, runtime, reinterpret_cast<const ElementMovingImageOf<Refs>&>(element), transparency);
        break;
    case ELEMENT_TYPE_SPRITE:
        draw_sprite(cr, runtime, reinterpret_cast<const ElementSpriteOf<Refs>&>(element), transparency);
        break;
    // Types with nothing to draw are passed over.
    default:
        break;
    }
}

}  // namespace

// The root's first bitmap sets the picture's size, and the surface is made again only when that
// size changes. Each plot clears it to transparent, then paints every shown element over it in
// pre-order, so later elements cover earlier ones.
template <class Access>
void plot_elements(GaugeRuntime<Access>& gauge, ElementHeaderOf<RefsOf<Access>>* root, std::int32_t highlight) {
    const auto background = gauge.elements.find(root);
    if (background == gauge.elements.end()) throw GaugeError(gauge.name + ": element_list_plot before install");
    // Its rows, not the reported height, set the surface height.
    const Bitmap<Access>& size = *background->second.bitmaps[0];
    if (gauge.surface == nullptr || cairo_image_surface_get_width(gauge.surface) != size.image.width ||
        cairo_image_surface_get_height(gauge.surface) != size.rows) {
        if (gauge.surface != nullptr) cairo_surface_destroy(gauge.surface);
        gauge.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.image.width, size.rows);
    }
    cairo_t* cr = cairo_create(gauge.surface);
    // CLEAR empties the whole surface; OVER then composites each element on top.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    for (ElementHeaderOf<RefsOf<Access>>* element : preorder<Access>(root, gauge.name)) {
        // Only this element is skipped; its next list is still in the pre-order list and gets
        // drawn.
        if (element->image_flags & IMAGE_HIDDEN) continue;
        const auto found = gauge.elements.find(element);
        // Any element reached without an install entry stops the plot with an error.
        if (found == gauge.elements.end()) throw GaugeError(gauge.name + ": element_list_plot before install");
        draw_element(cr, found->second, *element, highlight);
    }
    cairo_destroy(cr);
    // Flushes so code reading the surface data directly sees the finished picture.
    cairo_surface_flush(gauge.surface);
}

template void plot_elements<NativeAccess>(GaugeRuntime<NativeAccess>&, ELEMENT_HEADER*, std::int32_t);
template void plot_elements<GuestAccess>(GaugeRuntime<GuestAccess>&, ElementHeaderOf<References32>*, std::int32_t);

}  // namespace host
