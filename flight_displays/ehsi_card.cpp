// The HSI's redraw: background, heading readout, selected-heading marker,
// compass labels, five-degree ticks, fixed marks, aircraft symbol, course
// readout and the hand-over to the host, with the pointer and readout steps
// between them.
//
// Points about a centre take truncated sine and cosine offsets, and reach
// GDI through nearest_int; the redraw allocates nothing.

#include "flight_displays/ehsi.h"
#include "flight_displays/glass_colours.h"
#include "flight_displays/glass_gauge.h"
#include "frame/format.h"
#include "frame/gauge_library.h"
#include "frame/maths.h"
#include "frame/numbers.h"

namespace {

constexpr UINT baseline_centre = TA_BASELINE | TA_CENTER;
constexpr double marker_half_width = 0.04363325907777778;  // 2.5 degrees
constexpr std::int32_t readout_chars = 3;

struct Offset {
    std::int32_t dx;
    std::int32_t dy;
};

HDC dc() { return glass_surface.dc; }

Offset offset_at(double radians, double radius) {
    return {truncate_to_int32(radius * frame::sin(radians)), truncate_to_int32(radius * frame::cos(radians))};
}

POINT point_at(const HsiCard& card, Offset o) { return {nearest_int(card.x + o.dx), nearest_int(card.y - o.dy)}; }

void line(double x0, double y0, double x1, double y1) {
    hsi_line(POINT{nearest_int(x0), nearest_int(y0)}, POINT{nearest_int(x1), nearest_int(y1)});
}

HsiCard current_card() {
    if (hsi_display_mode == HsiDisplayMode::FullRose) return {hsi.centre_x, hsi.centre_y, hsi.rose_radius};
    return {hsi.arc_centre_x, hsi.arc_centre_y, hsi.arc_radius};
}

float looked_up_float(MODULE_VAR& var) { return to_float32(frame::looked_up_value(var)); }

// A readout of three characters of "%03d" at a text position.
void draw_readout(double value, double x, double y) {
    frame::format(hsi_text, sizeof hsi_text, "%03d", nearest_int(value));
    ExtTextOutA(dc(), nearest_int(x), nearest_int(y), 0, nullptr, hsi_text, readout_chars, nullptr);
}

// Step 1.
HsiReadings read_and_clear() {
    HsiReadings r{};
    r.heading = looked_up_float(heading_var);
    r.selected_heading = looked_up_float(selected_heading_var);
    r.nav2_radial = looked_up_float(nav2_radial_var);
    r.nav1_obs = looked_up_float(nav1_obs_var);
    r.nav1_cdi = looked_up_float(nav1_cdi_var);
    r.adf_bearing = looked_up_float(adf_bearing_var);
    r.nav1_glideslope = looked_up_float(nav1_glideslope_var);
    surface_select_brush(glass_surface, hsi.black_brush);
    surface_select_pen(glass_surface, hsi.black_pen);
    Rectangle(dc(), 0, 0, nearest_int(2 * hsi.centre_x + 1), nearest_int(2 * hsi.centre_y + 1));
    SetBkMode(dc(), TRANSPARENT);
    return r;
}

// Step 2.
void draw_heading_readout(const HsiReadings& r) {
    surface_select_font(glass_surface, hsi.large_font);
    SetTextAlign(dc(), baseline_centre);
    SetTextColor(dc(), glass_colour::green);
    draw_readout(r.heading, hsi.centre_x - hsi.rose_radius, hsi.centre_y - 0.9 * hsi.rose_radius);
}

// Step 3: a triangle just outside the card, pointing to its centre.
void draw_selected_heading_marker(const HsiReadings& r, const HsiCard& card) {
    double degrees = static_cast<double>(r.selected_heading) - r.heading;
    if (degrees < 0) degrees += 360;
    const float t = static_cast<float>(degrees * degrees_to_radians);
    const double q = card.radius + 1;
    const POINT points[] = {point_at(card, offset_at(t, q)), point_at(card, offset_at(t + marker_half_width, 1.07 * q)),
                            point_at(card, offset_at(t - marker_half_width, 1.07 * q))};
    surface_select_pen(glass_surface, hsi.red_pen);
    if (hsi_display_mode == HsiDisplayMode::FullRose) {
        surface_select_brush(glass_surface, hsi.dark_red_brush);
        Polygon(dc(), points, 3);
        return;
    }
    hsi_line(points[0], points[1]);
    hsi_line(points[1], points[2]);
    hsi_line(points[2], points[0]);
}

void draw_label(int compass_degrees, double x, double y) {
    const int length = frame::format(hsi_text, sizeof hsi_text, "%d", compass_degrees / 10);
    ExtTextOutA(dc(), nearest_int(x), nearest_int(y), 0, nullptr, hsi_text, static_cast<UINT>(length), nullptr);
}

// Step 4: the twelve labels in tens of degrees, four per angle by mirroring.
void draw_compass_labels(const HsiReadings& r, const HsiCard& card) {
    surface_select_font(glass_surface, hsi.small_font);
    SetTextAlign(dc(), baseline_centre);
    SetTextColor(dc(), glass_colour::white);
    if (hsi_display_mode == HsiDisplayMode::Arc) surface_select_font(glass_surface, hsi.large_font);
    const double q = hsi_display_mode == HsiDisplayMode::FullRose ? 0.75 * hsi.rose_radius : 0.8 * hsi.arc_radius;
    const double b = truncate_to_int32(0.0625 * card.radius);
    for (int d = 0; d <= 60; d += 30) {
        const Offset o = offset_at((d - static_cast<double>(r.heading)) * degrees_to_radians, q);
        draw_label(d, card.x + o.dx, card.y - o.dy + b);
        draw_label(d + 90, card.x + o.dy, card.y + o.dx + b);
        draw_label(d + 180, card.x - o.dx, card.y + o.dy + b);
        draw_label(d + 270, card.x - o.dy, card.y - o.dx + b);
    }
}

// The tick at display angle a and its three mirror images, inner to outer.
void draw_tick(const HsiCard& card, double radians, bool long_tick) {
    const Offset outer = offset_at(radians, card.radius);
    const Offset inner = long_tick ? Offset{9 * outer.dx / 10, 9 * outer.dy / 10}
                                   : Offset{truncate_to_int32(0.98 * outer.dx), truncate_to_int32(0.98 * outer.dy)};
    line(card.x + inner.dx, card.y - inner.dy, card.x + outer.dx, card.y - outer.dy);
    line(card.x - inner.dx, card.y + inner.dy, card.x - outer.dx, card.y + outer.dy);
    line(card.x + inner.dy, card.y + inner.dx, card.x + outer.dy, card.y + outer.dx);
    line(card.x - inner.dy, card.y - inner.dx, card.x - outer.dy, card.y - outer.dx);
}

// Step 5: 72 ticks, long and short alternating from the first. For a
// negative heading the first tick's kind still follows this rule, so long
// ticks may fall on odd fives.
void draw_ticks(const HsiReadings& r, const HsiCard& card) {
    const double h = r.heading;
    const float f = static_cast<float>(5 - (h - 5.0 * truncate_to_int32(0.2 * h)));
    bool long_tick = 10 - (h - 10.0 * truncate_to_int32(0.1 * h)) - f < 2;
    surface_select_pen(glass_surface, hsi.white_pen);
    for (int k = 0; k <= 85; k += 5) {
        draw_tick(card, (k + f) * degrees_to_radians, long_tick);
        long_tick = !long_tick;
    }
}

// Step 10.
void draw_fixed_marks() {
    surface_select_pen(glass_surface, hsi.grey_pen);
    const double cx = hsi.centre_x;
    const double cy = hsi.centre_y;
    const double rr = hsi.rose_radius;
    if (hsi_display_mode == HsiDisplayMode::Arc) {
        const double x = hsi.arc_centre_x;
        const double y = hsi.arc_centre_y;
        line(x, y - truncate_to_int32(1.08 * hsi.arc_radius), x, y - truncate_to_int32(1.18 * hsi.arc_radius));
        return;
    }
    const double a = truncate_to_int32(1.08 * rr);
    const double b = truncate_to_int32(1.18 * rr);
    line(cx, cy - a, cx, cy - b);
    line(cx, cy + a, cx, cy + b);
    line(cx - a, cy, cx - b, cy);
    line(cx + a, cy, cx + b, cy);
    const double u = truncate_to_int32(0.7636753236814201 * rr);
    const double v = truncate_to_int32(0.8485281374238001 * rr);
    line(cx + u, cy + u, cx + v, cy + v);
    line(cx + u, cy - u, cx + v, cy - v);
    line(cx - u, cy + u, cx - v, cy + v);
    line(cx - u, cy - u, cx - v, cy - v);
}

// Step 11.
void draw_aircraft_symbol(const HsiCard& card) {
    surface_select_pen(glass_surface, hsi.green_pen);
    const std::int32_t x = truncate_to_int32(card.x);
    const std::int32_t y = truncate_to_int32(card.y);
    const std::int32_t w = truncate_to_int32(0.1 * card.radius);
    hsi_line(POINT{x - w, y}, POINT{x + w, y});
    hsi_line(POINT{x, y - w}, POINT{x, y + 2 * w});
}

// Step 12, then the text state the readouts after it draw with.
void draw_course_readout() {
    const double course = frame::looked_up_value(nav1_obs_var);
    surface_select_font(glass_surface, hsi.large_font);
    SetTextColor(dc(), glass_colour::yellow);
    draw_readout(course, hsi.centre_x + hsi.rose_radius, hsi.centre_y - 0.9 * hsi.rose_radius);
    SetTextColor(dc(), glass_colour::white);
    SetBkMode(dc(), OPAQUE);
    SetBkColor(dc(), 0);
}

// Step 16.
void hand_over() {
    SetBkMode(dc(), OPAQUE);
    surface_present(glass_surface);
    glass_surface.canvas->image_flags &= ~IMAGE_ON_SCREEN;
}

}  // namespace

void hsi_line(POINT from, POINT to) {
    MoveToEx(dc(), from.x, from.y, nullptr);
    LineTo(dc(), to.x, to.y);
}

void ehsi_redraw() {
    const HsiReadings readings = read_and_clear();
    const HsiCard card = current_card();
    draw_heading_readout(readings);
    draw_selected_heading_marker(readings, card);
    draw_compass_labels(readings, card);
    draw_ticks(readings, card);
    draw_adf_pointer(readings, card);
    draw_nav2_pointer(readings, card);
    const bool nav1_flagged = draw_course_pointer(readings, card);
    draw_glideslope(readings);
    draw_fixed_marks();
    draw_aircraft_symbol(card);
    draw_course_readout();
    draw_dme_readouts(nav1_flagged);
    draw_to_from();
    draw_marker_letter();
    hand_over();
}
