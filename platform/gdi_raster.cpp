// Rasterizing for the GDI stand-in. cairo, without antialiasing, renders
// each shape into a one-byte mask over the clip rectangle; the covered
// pixels the clip allows then receive the shape's pixel value in the DIB.
#include "platform/gdi_raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

#include "platform/gdi.h"

namespace platform::gdi {

namespace {

// Shapes are cut to the clip rectangle grown by this much, so cut edges
// and caps stay out of sight.
constexpr double cut_margin = 4.0;
// Farthest a flattened curve strays from the true one where it can show.
constexpr double curve_tolerance = 0.1;
constexpr int deepest_subdivision = 48;

struct Box {
    double left, top, right, bottom;
};

// A bound in double as a pixel index within [low, high].
int pixel_bound(double value, int low, int high) {
    return static_cast<int>(std::clamp(value, static_cast<double>(low), static_cast<double>(high)));
}

Box cut_box(const Clip& clip, double margin) {
    return {clip.left - margin, clip.top - margin, clip.right + margin, clip.bottom + margin};
}

// One side of the box as a half-plane: coordinate `axis` (0 x, 1 y) on the
// kept side of `limit`.
struct Side {
    int axis;
    double limit;
    bool keep_above;
    bool keeps(const Point& p) const {
        const double v = axis == 0 ? p.x : p.y;
        return keep_above ? v >= limit : v <= limit;
    }
    Point crossing(const Point& a, const Point& b) const {
        const double va = axis == 0 ? a.x : a.y;
        const double vb = axis == 0 ? b.x : b.y;
        const double t = (limit - va) / (vb - va);
        const Point p{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
        return axis == 0 ? Point{limit, p.y} : Point{p.x, limit};
    }
};

// Sutherland-Hodgman: the polygon cut to the box. Inside the box every
// point keeps its winding number, so the fill there is unchanged.
std::vector<Point> cut_polygon(std::span<const Point> polygon, const Box& box) {
    std::vector<Point> current(polygon.begin(), polygon.end());
    const Side sides[] = {{0, box.left, true}, {0, box.right, false}, {1, box.top, true}, {1, box.bottom, false}};
    for (const Side& side : sides) {
        std::vector<Point> next;
        for (std::size_t i = 0; i < current.size(); ++i) {
            const Point& a = current[i];
            const Point& b = current[(i + 1) % current.size()];
            if (side.keeps(a)) next.push_back(a);
            if (side.keeps(a) != side.keeps(b)) next.push_back(side.crossing(a, b));
        }
        current = std::move(next);
    }
    return current;
}

// Liang-Barsky: the part of segment a-b inside the box, on the same line.
bool cut_segment(Point& a, Point& b, const Box& box) {
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x - box.left, box.right - a.x, a.y - box.top, box.bottom - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
    const Point start = a;
    a = {start.x + t0 * dx, start.y + t0 * dy};
    b = {start.x + t1 * dx, start.y + t1 * dy};
    return true;
}

// A one-byte coverage mask over the clip rectangle, drawn in GDI corner
// coordinates.
class Mask {
public:
    explicit Mask(const Clip& clip) : clip_(clip) {
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_A8, clip.right - clip.left, clip.bottom - clip.top);
        cr_ = cairo_create(surface_);
        cairo_translate(cr_, -clip.left, -clip.top);
        cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
    }
    ~Mask() {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    Mask(const Mask&) = delete;
    Mask& operator=(const Mask&) = delete;

    cairo_t* cr() const { return cr_; }

    void add_polygon(std::span<const Point> polygon) {
        if (polygon.size() < 3) return;
        cairo_move_to(cr_, polygon[0].x, polygon[0].y);
        for (const Point& p : polygon.subspan(1)) cairo_line_to(cr_, p.x, p.y);
        cairo_close_path(cr_);
    }

    // Every covered pixel the clip allows gets the value. Only the pixels
    // within `drawn` (the shape's bounds) can be covered, so only they are
    // looked at: a small shape in a large clip costs little.
    void write(const Target& target, std::uint16_t pixel, const Box& drawn) {
        cairo_surface_flush(surface_);
        const unsigned char* data = cairo_image_surface_get_data(surface_);
        const int stride = cairo_image_surface_get_stride(surface_);
        const int left = pixel_bound(std::floor(drawn.left) - 1, clip_.left, clip_.right);
        const int right = pixel_bound(std::ceil(drawn.right) + 1, clip_.left, clip_.right);
        const int top = pixel_bound(std::floor(drawn.top) - 1, clip_.top, clip_.bottom);
        const int bottom = pixel_bound(std::ceil(drawn.bottom) + 1, clip_.top, clip_.bottom);
        const int clip_width = clip_.right - clip_.left;
        for (int y = top; y < bottom; ++y) {
            const unsigned char* coverage = data + (y - clip_.top) * stride - clip_.left;
            const std::uint8_t* allowed =
                clip_.mask.empty() ? nullptr : clip_.mask.data() + static_cast<std::ptrdiff_t>(y - clip_.top) * clip_width - clip_.left;
            const int row = target.top_down ? y : target.height - 1 - y;
            unsigned char* out = target.pixels + static_cast<std::ptrdiff_t>(row) * target.row_stride;
            for (int x = left; x < right; ++x) {
                if (coverage[x] < 0x80 || (allowed != nullptr && allowed[x] == 0)) continue;
                if (target.bits == 8) out[x] = static_cast<unsigned char>(pixel);
                else std::memcpy(out + 2 * x, &pixel, 2);
            }
        }
    }

    // The bounds of the path as it will be filled.
    Box fill_bounds() const {
        Box box{};
        cairo_fill_extents(cr_, &box.left, &box.top, &box.right, &box.bottom);
        return box;
    }
    Box stroke_bounds() const {
        Box box{};
        cairo_stroke_extents(cr_, &box.left, &box.top, &box.right, &box.bottom);
        return box;
    }

private:
    const Clip& clip_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

bool drawable(const Target& target, const Clip& clip) { return target.pixels != nullptr && !clip.empty(); }

// The pixels of a thin line from a to b (pixel centres, whole numbers),
// one a step along the major axis, the nearest to the true line, end left
// out: a band one pixel across the minor axis, whose major extent starts at
// a's pixel and stops before b's.
std::vector<Point> thin_band(const Point& a, const Point& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const bool x_major = std::fabs(dx) >= std::fabs(dy);
    const double da = x_major ? dx : dy;                    // along the major axis
    const double a0 = x_major ? a.x : a.y, a1 = x_major ? b.x : b.y;
    const double m0 = x_major ? a.y : a.x;                  // minor coordinate at a
    const double slope = (x_major ? dy : dx) / da;
    // Pixel centres sit at +0.5; a band edge on a centre takes the pixel on
    // its low side, so the range is shifted for lines that run backwards.
    const double from = (da > 0 ? a0 : a1 + 1) + 0.5;
    const double to = (da > 0 ? a1 : a0 + 1) + 0.5;
    const auto minor_at = [&](double major) { return m0 + 0.5 + (major - 0.5 - a0) * slope; };
    const Point band[] = {{from, minor_at(from) - 0.5}, {to, minor_at(to) - 0.5},
                          {to, minor_at(to) + 0.5}, {from, minor_at(from) + 0.5}};
    std::vector<Point> corners;
    for (const Point& p : band) corners.push_back(x_major ? p : Point{p.y, p.x});
    return corners;
}

double signed_area(std::span<const Point> polygon) {
    double twice = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Point& p = polygon[i];
        const Point& q = polygon[(i + 1) % polygon.size()];
        twice += p.x * q.y - q.x * p.y;
    }
    return twice / 2;
}

void stroke_thin(const Target& target, const Clip& clip, std::uint16_t pixel, std::span<const Point> centres,
                 bool closed) {
    Mask mask(clip);
    const Box box = cut_box(clip, cut_margin);
    const std::size_t segments = closed ? centres.size() : centres.size() - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const Point& a = centres[i];
        const Point& b = centres[(i + 1) % centres.size()];
        if (a.x == b.x && a.y == b.y) continue;
        std::vector<Point> band = cut_polygon(thin_band(a, b), box);
        // All bands turn the same way, so overlaps add up under the winding rule.
        if (signed_area(band) < 0) std::reverse(band.begin(), band.end());
        mask.add_polygon(band);
    }
    cairo_set_fill_rule(mask.cr(), CAIRO_FILL_RULE_WINDING);
    const Box drawn = mask.fill_bounds();
    cairo_fill(mask.cr());
    mask.write(target, pixel, drawn);
}

// Wide pens: round caps and joins, as a geometric pen of Windows draws.
// Each segment is cut on its own line, so it keeps its direction.
void stroke_wide(const Target& target, const Clip& clip, const Stroke& stroke, std::span<const Point> centres,
                 bool closed) {
    Mask mask(clip);
    const Box box = cut_box(clip, cut_margin + stroke.width);
    const std::size_t segments = closed ? centres.size() : centres.size() - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        Point a = centres[i];
        Point b = centres[(i + 1) % centres.size()];
        if (!cut_segment(a, b, box)) continue;
        cairo_move_to(mask.cr(), a.x + 0.5, a.y + 0.5);
        cairo_line_to(mask.cr(), b.x + 0.5, b.y + 0.5);
    }
    cairo_set_line_width(mask.cr(), stroke.width);
    cairo_set_line_cap(mask.cr(), CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(mask.cr(), CAIRO_LINE_JOIN_ROUND);
    const Box drawn = mask.stroke_bounds();
    cairo_stroke(mask.cr());
    mask.write(target, stroke.pixel, drawn);
}

}  // namespace

bool Clip::allows(int x, int y) const {
    return mask.empty() || mask[static_cast<std::size_t>(y - top) * (right - left) + (x - left)] != 0;
}

void fill_polygon(const Target& target, const Clip& clip, std::uint16_t pixel, std::span<const Point> corners) {
    if (!drawable(target, clip) || corners.size() < 3) return;
    Mask mask(clip);
    mask.add_polygon(cut_polygon(corners, cut_box(clip, cut_margin)));
    cairo_set_fill_rule(mask.cr(), CAIRO_FILL_RULE_EVEN_ODD);
    const Box drawn = mask.fill_bounds();
    cairo_fill(mask.cr());
    mask.write(target, pixel, drawn);
}

void stroke_polyline(const Target& target, const Clip& clip, const Stroke& stroke, std::span<const Point> centres,
                     bool closed) {
    if (!drawable(target, clip) || centres.size() < 2) return;
    if (stroke.width <= 1) stroke_thin(target, clip, stroke.pixel, centres, closed);
    else stroke_wide(target, clip, stroke, centres, closed);
}

namespace {

// An ellipse's points by angle, flattened by halving each piece until it
// lies within the tolerance of its chord or cannot meet the view.
class EllipseFlattener {
public:
    EllipseFlattener(double left, double top, double right, double bottom, const Box& view)
        : cx_((left + right) / 2), cy_((top + bottom) / 2), rx_(std::fabs(right - left) / 2),
          ry_(std::fabs(bottom - top) / 2), view_(view) {}

    Point at(double angle) const { return {cx_ + rx_ * std::cos(angle), cy_ - ry_ * std::sin(angle)}; }

    // Appends the points after `from` up to and including `to`.
    void flatten(double from, double to, std::vector<Point>& out, int depth = 0) const {
        const Point p = at(from), q = at(to);
        // The arc lies within this far of its chord (pieces of at most a
        // quarter turn): the sagitta of the larger radius.
        const double quarter = std::sin((to - from) / 4);
        const double sagitta = std::max(rx_, ry_) * 2 * quarter * quarter;
        const bool visible = std::min(p.x, q.x) - sagitta <= view_.right && std::max(p.x, q.x) + sagitta >= view_.left &&
                             std::min(p.y, q.y) - sagitta <= view_.bottom && std::max(p.y, q.y) + sagitta >= view_.top;
        if (!visible || sagitta <= curve_tolerance || depth >= deepest_subdivision) {
            out.push_back(q);
            return;
        }
        const double middle = (from + to) / 2;
        flatten(from, middle, out, depth + 1);
        flatten(middle, to, out, depth + 1);
    }

private:
    double cx_, cy_, rx_, ry_;
    Box view_;
};

// The Windows bytes of a text as UTF-8 for cairo (Latin-1; NULs dropped).
std::string utf8_of(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0) continue;
        if (byte < 0x80) {
            out += c;
        } else {
            out += static_cast<char>(0xC0 | byte >> 6);
            out += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return out;
}

// Glyphs without antialiasing, advances on whole pixels, as Windows places them.
cairo_scaled_font_t* scaled_font(const TextFace& font) {
    cairo_matrix_t size, identity;
    cairo_matrix_init_scale(&size, font.em, font.em);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_scaled_font_t* scaled = cairo_scaled_font_create(font.face, &size, &identity, options);
    cairo_font_options_destroy(options);
    return scaled;
}

}  // namespace

std::vector<Point> ellipse_points(double left, double top, double right, double bottom, double from, double to,
                                  const Clip& clip) {
    const EllipseFlattener ellipse(left, top, right, bottom, cut_box(clip, cut_margin));
    std::vector<Point> points{ellipse.at(from)};
    const int quarters = std::max(1, static_cast<int>(std::ceil((to - from) / (std::numbers::pi / 2))));
    const double step = (to - from) / quarters;
    for (int i = 0; i < quarters; ++i) ellipse.flatten(from + i * step, i + 1 == quarters ? to : from + (i + 1) * step, points);
    return points;
}

int text_advance(const TextFace& font, std::string_view text) {
    cairo_scaled_font_t* scaled = scaled_font(font);
    cairo_text_extents_t extents;
    cairo_scaled_font_text_extents(scaled, utf8_of(text).c_str(), &extents);
    cairo_scaled_font_destroy(scaled);
    return static_cast<int>(std::lround(extents.x_advance));
}

void draw_text(const Target& target, const Clip& clip, const TextFace& font, std::uint16_t pixel,
               const TextPlacement& placement, std::string_view text) {
    if (!drawable(target, clip) || font.face == nullptr) return;
    const double advance = text_advance(font, text);
    // Placed in double: the reference point may be anywhere an int32 reaches.
    double left = placement.x;
    if ((placement.align & TA_CENTER) == TA_CENTER) left -= std::floor(advance / 2);
    else if (placement.align & TA_RIGHT) left -= advance;
    double baseline = placement.y;
    if ((placement.align & TA_BASELINE) != TA_BASELINE)
        baseline += (placement.align & TA_BOTTOM) ? -font.descent : font.ascent;
    const Point cell[] = {{left, baseline - font.ascent},
                          {left + advance, baseline - font.ascent},
                          {left + advance, baseline + font.descent},
                          {left, baseline + font.descent}};
    // A text whose cell misses the clip by more than an em draws nothing;
    // one that can show lies near the clip, well within cairo's range.
    const Box near = cut_box(clip, font.em + cut_margin);
    if (cell[1].x < near.left || cell[0].x > near.right || cell[2].y < near.top || cell[0].y > near.bottom) return;
    if (placement.opaque_cell) fill_polygon(target, clip, placement.cell_pixel, cell);

    Mask mask(clip);
    cairo_scaled_font_t* scaled = scaled_font(font);
    cairo_set_scaled_font(mask.cr(), scaled);
    cairo_move_to(mask.cr(), left, baseline);
    cairo_show_text(mask.cr(), utf8_of(text).c_str());
    cairo_scaled_font_destroy(scaled);
    // Glyphs may reach past their cell, never by an em.
    const Box drawn{cell[0].x - font.em, cell[0].y - font.em, cell[2].x + font.em, cell[2].y + font.em};
    mask.write(target, pixel, drawn);
}

Clip region_clip(int width, int height, const RegionShape& region) {
    Clip clip{.left = std::clamp(region.left, 0, width), .top = std::clamp(region.top, 0, height)};
    clip.right = std::clamp(region.right, clip.left, width);
    clip.bottom = std::clamp(region.bottom, clip.top, height);
    if (region.corner_width == 0 || region.corner_height == 0 || clip.empty()) return clip;

    const int mask_width = clip.right - clip.left, mask_height = clip.bottom - clip.top;
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(mask_width) * mask_height);
    const Target mask_target{.pixels = mask.data(), .width = mask_width, .height = mask_height, .row_stride = mask_width};
    const Clip whole{.left = 0, .top = 0, .right = mask_width, .bottom = mask_height};
    // The outline in the mask's coordinates: four quarter ellipses, corner
    // boxes of the corner size, from the top right counter-clockwise.
    const double l = static_cast<double>(region.left) - clip.left;
    const double t = static_cast<double>(region.top) - clip.top;
    const double r = static_cast<double>(region.right) - clip.left;
    const double b = static_cast<double>(region.bottom) - clip.top;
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
    clip.mask = std::move(mask);
    return clip;
}

}  // namespace platform::gdi
