// The HSI's card steps: background, heading readout, selected-heading
// marker, compass labels, five-degree ticks, fixed marks, aircraft symbol,
// course readout and the hand-over to the host.
//
// Points about a centre take truncated sine and cosine offsets, and reach
// GDI through nearest_int; the redraw allocates nothing.
#include "flight_displays/ehsi_card.h"

#include "flight_displays/glass_colours.h"
#include "frame/format.h"
#include "frame/gauge_library.h"
#include "frame/maths.h"
#include "frame/numbers.h"

namespace {

constexpr UINT baseline_centre = TA_BASELINE | TA_CENTER;
constexpr double marker_half_width = 2.5 * degrees_to_radians;
static_assert(marker_half_width == 0.04363325907777778);
constexpr std::int32_t readout_chars = 3;

// The diagonal fixed marks run from 1.08 to 1.2 rose radii, along 45
// degrees: each factor is the radius times the sine of 45 degrees as the
// display has always stored it, to 13 places.
constexpr double sine_45_stored = 0.7071067811865;
constexpr double diagonal_mark_inner = 1.08 * sine_45_stored;
constexpr double diagonal_mark_outer = 1.2 * sine_45_stored;
static_assert(diagonal_mark_inner == 0.7636753236814201);
static_assert(diagonal_mark_outer == 0.8485281374238001);

struct Offset {
    std::int32_t dx;
    std::int32_t dy;
};

Offset offset_at(double radians, double radius) {
    return {truncate_to_int32(radius * frame::sin(radians)), truncate_to_int32(radius * frame::cos(radians))};
}

POINT point_at(const HsiCard& card, Offset o) { return nearest_point(card.x + o.dx, card.y - o.dy); }

void line(HsiRedraw& r, double x0, double y0, double x1, double y1) {
    surface_line(r.surface, nearest_point(x0, y0), nearest_point(x1, y1));
}

// A readout of three characters of "%03d" at a text position.
void draw_readout(HsiRedraw& r, double value, double x, double y) {
    frame::format(r.text, sizeof r.text, "%03d", nearest_int(value));
    ExtTextOutA(r.surface.dc, nearest_int(x), nearest_int(y), 0, nullptr, r.text, readout_chars, nullptr);
}

void draw_label(HsiRedraw& r, int compass_degrees, double x, double y) {
    const int length = frame::format(r.text, sizeof r.text, "%d", compass_degrees / 10);
    ExtTextOutA(r.surface.dc, nearest_int(x), nearest_int(y), 0, nullptr, r.text, static_cast<UINT>(length), nullptr);
}

// The tick at display angle a and its three mirror images, inner to outer.
void draw_tick(HsiRedraw& r, double radians, bool long_tick) {
    const HsiCard& card = r.card;
    const Offset outer = offset_at(radians, card.radius);
    const Offset inner = long_tick ? Offset{9 * outer.dx / 10, 9 * outer.dy / 10}
                                   : Offset{truncate_to_int32(0.98 * outer.dx), truncate_to_int32(0.98 * outer.dy)};
    line(r, card.x + inner.dx, card.y - inner.dy, card.x + outer.dx, card.y - outer.dy);
    line(r, card.x - inner.dx, card.y + inner.dy, card.x - outer.dx, card.y + outer.dy);
    line(r, card.x + inner.dy, card.y + inner.dx, card.x + outer.dy, card.y + outer.dx);
    line(r, card.x - inner.dy, card.y - inner.dx, card.x - outer.dy, card.y - outer.dx);
}

}  // namespace

namespace hsi_step {

// The float copies, then the face cleared to black.
void read_and_clear(HsiRedraw& r) {
    HsiVars& v = r.vars;
    r.readings.heading = looked_up_float(v.heading);
    r.readings.selected_heading = looked_up_float(v.selected_heading);
    r.readings.nav2_radial = looked_up_float(v.nav2_radial);
    r.readings.nav1_obs = looked_up_float(v.nav1_obs);
    r.readings.nav1_cdi = looked_up_float(v.nav1_cdi);
    r.readings.adf_bearing = looked_up_float(v.adf_bearing);
    r.readings.nav1_glideslope = looked_up_float(v.nav1_glideslope);
    surface_select_brush(r.surface, r.hsi.black_brush);
    surface_select_pen(r.surface, r.hsi.black_pen);
    Rectangle(r.surface.dc, 0, 0, nearest_int(2 * r.hsi.centre_x + 1), nearest_int(2 * r.hsi.centre_y + 1));
    SetBkMode(r.surface.dc, TRANSPARENT);
}

void draw_heading_readout(HsiRedraw& r) {
    const HsiResources& hsi = r.hsi;
    surface_select_font(r.surface, hsi.large_font);
    SetTextAlign(r.surface.dc, baseline_centre);
    SetTextColor(r.surface.dc, glass_colour::green);
    draw_readout(r, r.readings.heading, hsi.centre_x - hsi.rose_radius, hsi.centre_y - 0.9 * hsi.rose_radius);
}

// A triangle just outside the card, pointing to its centre.
void draw_selected_heading_marker(HsiRedraw& r) {
    const HsiCard& card = r.card;
    double degrees = static_cast<double>(r.readings.selected_heading) - r.readings.heading;
    if (degrees < 0) degrees += 360;
    const float t = static_cast<float>(degrees * degrees_to_radians);
    const double q = card.radius + 1;
    const POINT points[] = {point_at(card, offset_at(t, q)), point_at(card, offset_at(t + marker_half_width, 1.07 * q)),
                            point_at(card, offset_at(t - marker_half_width, 1.07 * q))};
    surface_select_pen(r.surface, r.hsi.red_pen);
    if (r.mode == HsiDisplayMode::FullRose) {
        surface_select_brush(r.surface, r.hsi.dark_red_brush);
        Polygon(r.surface.dc, points, 3);
        return;
    }
    surface_line(r.surface, points[0], points[1]);
    surface_line(r.surface, points[1], points[2]);
    surface_line(r.surface, points[2], points[0]);
}

// The twelve labels in tens of degrees, four per angle by mirroring.
void draw_compass_labels(HsiRedraw& r) {
    const HsiResources& hsi = r.hsi;
    const HsiCard& card = r.card;
    surface_select_font(r.surface, hsi.small_font);
    SetTextAlign(r.surface.dc, baseline_centre);
    SetTextColor(r.surface.dc, glass_colour::white);
    if (r.mode == HsiDisplayMode::Arc) surface_select_font(r.surface, hsi.large_font);
    const double q = r.mode == HsiDisplayMode::FullRose ? 0.75 * hsi.rose_radius : 0.8 * hsi.arc_radius;
    const double b = truncate_to_int32(0.0625 * card.radius);
    for (int d = 0; d <= 60; d += 30) {
        const Offset o = offset_at((d - static_cast<double>(r.readings.heading)) * degrees_to_radians, q);
        draw_label(r, d, card.x + o.dx, card.y - o.dy + b);
        draw_label(r, d + 90, card.x + o.dy, card.y + o.dx + b);
        draw_label(r, d + 180, card.x - o.dx, card.y + o.dy + b);
        draw_label(r, d + 270, card.x - o.dy, card.y - o.dx + b);
    }
}

// 72 ticks, long and short alternating from the first. For a negative
// heading the first tick's kind still follows this rule, so long ticks may
// fall on odd fives.
void draw_ticks(HsiRedraw& r) {
    const double h = r.readings.heading;
    const float f = static_cast<float>(5 - (h - 5.0 * truncate_to_int32(0.2 * h)));
    bool long_tick = 10 - (h - 10.0 * truncate_to_int32(0.1 * h)) - f < 2;
    surface_select_pen(r.surface, r.hsi.white_pen);
    for (int k = 0; k <= 85; k += 5) {
        draw_tick(r, (k + f) * degrees_to_radians, long_tick);
        long_tick = !long_tick;
    }
}

void draw_fixed_marks(HsiRedraw& r) {
    const HsiResources& hsi = r.hsi;
    surface_select_pen(r.surface, hsi.grey_pen);
    const double cx = hsi.centre_x;
    const double cy = hsi.centre_y;
    const double rr = hsi.rose_radius;
    if (r.mode == HsiDisplayMode::Arc) {
        const double x = hsi.arc_centre_x;
        const double y = hsi.arc_centre_y;
        line(r, x, y - truncate_to_int32(1.08 * hsi.arc_radius), x, y - truncate_to_int32(1.18 * hsi.arc_radius));
        return;
    }
    const double a = truncate_to_int32(1.08 * rr);
    const double b = truncate_to_int32(1.18 * rr);
    line(r, cx, cy - a, cx, cy - b);
    line(r, cx, cy + a, cx, cy + b);
    line(r, cx - a, cy, cx - b, cy);
    line(r, cx + a, cy, cx + b, cy);
    const double u = truncate_to_int32(diagonal_mark_inner * rr);
    const double v = truncate_to_int32(diagonal_mark_outer * rr);
    line(r, cx + u, cy + u, cx + v, cy + v);
    line(r, cx + u, cy - u, cx + v, cy - v);
    line(r, cx - u, cy + u, cx - v, cy + v);
    line(r, cx - u, cy - u, cx - v, cy - v);
}

void draw_aircraft_symbol(HsiRedraw& r) {
    surface_select_pen(r.surface, r.hsi.green_pen);
    const std::int32_t x = truncate_to_int32(r.card.x);
    const std::int32_t y = truncate_to_int32(r.card.y);
    const std::int32_t w = truncate_to_int32(0.1 * r.card.radius);
    surface_line(r.surface, POINT{x - w, y}, POINT{x + w, y});
    surface_line(r.surface, POINT{x, y - w}, POINT{x, y + 2 * w});
}

// The course readout, then the text state the readouts after it draw with.
void draw_course_readout(HsiRedraw& r) {
    const HsiResources& hsi = r.hsi;
    const double course = frame::looked_up_value(r.vars.nav1_obs);
    surface_select_font(r.surface, hsi.large_font);
    SetTextColor(r.surface.dc, glass_colour::yellow);
    draw_readout(r, course, hsi.centre_x + hsi.rose_radius, hsi.centre_y - 0.9 * hsi.rose_radius);
    SetTextColor(r.surface.dc, glass_colour::white);
    SetBkMode(r.surface.dc, OPAQUE);
    SetBkColor(r.surface.dc, 0);
}

void hand_over(HsiRedraw& r) {
    SetBkMode(r.surface.dc, OPAQUE);
    surface_present(r.surface);
    r.surface.canvas->image_flags &= ~IMAGE_ON_SCREEN;
}

}  // namespace hsi_step
