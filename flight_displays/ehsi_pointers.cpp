// The HSI's pointers and readouts over the card: ADF and NAV2 pointers,
// course pointer with its deviation bar and dots, glideslope pointer and
// scale, DME readouts, TO/FROM triangle and marker letter.
//
// Reads, at the step that uses it: ADF signal (20), NAV2 flags (55), NAV1
// flags (46), NAV1 glideslope flag (44), DME1 distance (31) and speed (32),
// NAV1 TO/FROM (43), marker beacon (354); the bearings, course, deviation
// and glideslope come from the redraw's float copies.
//
// The pointers are drawn about the card of the current mode; a point k/n
// along a pointer and s side steps across it takes the two truncated
// components of the pointer's length and integer arithmetic only, so a
// bearing that is not a number (or infinite) collapses its pointer onto the
// card centre instead of reaching GDI undefined. Deviation and glideslope
// that are not numbers draw no bar and no glideslope pointer; beyond 1024
// they are held there, off the face in both modes, which keeps every
// coordinate within what the 16-bit GDI of Windows 9x takes.
#include "flight_displays/ehsi_pointers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>

#include "flight_displays/glass_colours.h"
#include "frame/format.h"
#include "frame/gauge_library.h"
#include "frame/maths.h"
#include "frame/numbers.h"

namespace {

constexpr double radial_to_degrees = 1 / 182.042;
constexpr double deviation_per_unit = 1.0 / 256;   // of the pointer
constexpr double glideslope_per_unit = 1.0 / 120;  // of the half scale
constexpr double held_deviation = 1024;
// The DME texts stand 1.2 rose radii either side of the centre, taken as
// twelve tenths: the product rounds one step above the double nearest 1.2.
constexpr double dme_side = 12 * 0.1;
// The TO/FROM triangle: a twelfth of the rose radius per half width, a
// seventh of it high.
constexpr double to_from_width = 1.0 / 12;
constexpr double to_from_height = 1.0 / 7;
constexpr std::int32_t nav_flagged_bit = 8;
static_assert(radial_to_degrees == 0.005493237824238362 && glideslope_per_unit == 0.008333333333333333);
static_assert(dme_side == 1.2000000000000002 && dme_side != 1.2);
static_assert(to_from_width == 0.08333333333333333 && to_from_height == 0.14285714285714285);

// k/n of the pointer's length (negative: behind the centre), s side steps
// (-1 left, +1 right, looking toward the tip).
struct Along {
    std::int32_t k, n, s;
};

struct Segment {
    Along from, to;
};

// A pointer: its card, its two truncated components and the shift of the
// deviation bar (zero for the pointer itself).
struct Pointer {
    HsiCard card;
    std::int32_t dx, dy;
    std::int32_t shift_x = 0, shift_y = 0;
};

// The ADF pointer: an open arrowhead with a shaft to seven tenths, and a
// tail stub from the full length to nine tenths behind the centre.
constexpr Segment adf_lines[] = {
    {{1, 1, 0}, {9, 10, -1}},
    {{1, 1, 0}, {9, 10, +1}},
    {{1, 1, 0}, {7, 10, 0}},
    {{-1, 1, 0}, {-9, 10, 0}},
};

// The NAV2 pointer: an arrowhead whose barbs end on two bars from seven to
// nine tenths, and two tail bars from the full length to seven tenths.
constexpr Segment nav2_lines[] = {
    {{1, 1, 0}, {9, 10, -1}},
    {{1, 1, 0}, {9, 10, +1}},
    {{7, 10, -1}, {9, 10, -1}},
    {{7, 10, +1}, {9, 10, +1}},
    {{-1, 1, +1}, {-7, 10, +1}},
    {{-1, 1, -1}, {-7, 10, -1}},
};

// The course pointer: head shaft and tail shaft, the arrowhead from six to
// four tenths and the tail box from six to four tenths behind the centre.
constexpr Segment course_lines[] = {
    {{6, 10, 0}, {1, 1, 0}},
    {{-6, 10, 0}, {-1, 1, 0}},
    {{6, 10, 0}, {4, 10, -1}},
    {{6, 10, 0}, {4, 10, +1}},
    {{4, 10, -1}, {4, 10, +1}},
    {{-6, 10, +1}, {-4, 10, +1}},
    {{-6, 10, -1}, {-4, 10, -1}},
    {{-6, 10, +1}, {-6, 10, -1}},
    {{-4, 10, +1}, {-4, 10, -1}},
};

// The deviation bar: seven tenths long, one tenth wide, closed.
constexpr Segment bar_lines[] = {
    {{7, 20, +1}, {-7, 20, +1}},
    {{7, 20, -1}, {-7, 20, -1}},
    {{7, 20, +1}, {7, 20, -1}},
    {{-7, 20, +1}, {-7, 20, -1}},
};

// The four dots at a half and a quarter of the length on either side.
constexpr struct {
    std::int32_t q, s;
} dot_places[] = {{2, -1}, {2, +1}, {4, -1}, {4, +1}};

// The pointer at `degrees` clockwise from the top, of length r - 1.
Pointer pointer_at(const HsiCard& card, double degrees) {
    const double g = card.radius - 1;
    const double t = degrees * degrees_to_radians;
    return {.card = card, .dx = truncate_to_int32(g * frame::sin(t)), .dy = truncate_to_int32(g * frame::cos(t))};
}

POINT point_on(const Pointer& p, Along a) {
    const std::int32_t across_x = a.s * (p.dy / 20) + p.shift_x;
    const std::int32_t across_y = a.s * (p.dx / 20) + p.shift_y;
    return {nearest_int(p.card.x + (a.k * p.dx) / a.n + across_x), nearest_int(p.card.y - (a.k * p.dy) / a.n + across_y)};
}

void draw_segments(DrawSurface& surface, const Pointer& p, std::span<const Segment> segments) {
    for (const Segment& segment : segments) surface_line(surface, point_on(p, segment.from), point_on(p, segment.to));
}

// A deviation held within +-1024; false when it is not a number.
bool held(float value, double& out) {
    if (std::isnan(value)) return false;
    out = clamp_rule(value, -held_deviation, held_deviation);
    return true;
}

bool flagged(MODULE_VAR& flags) {
    frame::lookup_var(flags);
    return (flags.var_value.d & nav_flagged_bit) != 0;
}

void draw_deviation_bar(HsiRedraw& r, Pointer p) {
    double v = 0;
    if (!held(r.readings.nav1_cdi, v)) return;
    p.shift_x = truncate_to_int32(p.dy * v * deviation_per_unit);
    p.shift_y = truncate_to_int32(p.dx * v * deviation_per_unit);
    surface_select_pen(r.surface, r.hsi.yellow_pen);
    draw_segments(r.surface, p, bar_lines);
}

// The dots take the rose radius in both modes; they do not move.
void draw_dots(HsiRedraw& r, const Pointer& p) {
    const std::int32_t d = truncate_to_int32(0.05 * r.hsi.rose_radius);
    surface_select_pen(r.surface, r.hsi.grey_pen);
    surface_select_brush(r.surface, r.hsi.black_brush);
    for (const auto& place : dot_places) {
        const std::int32_t x = nearest_int(p.card.x + place.s * (p.dy / place.q));
        const std::int32_t y = nearest_int(p.card.y + place.s * (p.dx / place.q));
        Ellipse(r.surface.dc, x - d, y - d, x + d, y + d);
    }
}

// The redraw's text, whole.
void draw_text(HsiRedraw& r, std::int32_t x, std::int32_t y) {
    ExtTextOutA(r.surface.dc, x, y, 0, nullptr, r.text, static_cast<UINT>(std::strlen(r.text)), nullptr);
}

// "%4.1f NM" for a distance from 0.0 whose text fits the buffer; "NO DME"
// for a negative one, one that is not a number, an infinite one, and one
// too long for the buffer (from about 10^14 NM).
void format_distance(HsiRedraw& r, double nm) {
    if (nm >= 0.0 && !std::isinf(nm)) {
        const int length = frame::format(r.text, sizeof r.text, "%4.1f NM", nm);
        if (length > 0 && length < hsi_text_size) return;
    }
    frame::format(r.text, sizeof r.text, "NO DME");
}

// The marker letters by the beacon's whole value.
constexpr struct {
    std::int32_t beacon;
    COLORREF colour;
    const char* letter;
} marker_letters[] = {
    {.beacon = 1, .colour = glass_colour::light_blue, .letter = "O"},
    {.beacon = 2, .colour = glass_colour::orange, .letter = "M"},
    {.beacon = 3, .colour = glass_colour::yellow, .letter = "I"},
};

}  // namespace

namespace hsi_step {

// The bearing is relative to the nose, so no heading term.
void draw_adf_pointer(HsiRedraw& r) {
    if (!(frame::looked_up_value(r.vars.adf_signal) > 2.0)) return;
    const Pointer p = pointer_at(r.card, r.readings.adf_bearing);
    surface_select_pen(r.surface, r.hsi.red_pen);
    draw_segments(r.surface, p, adf_lines);
}

// The radial turned into the bearing to the station, relative to the
// heading; its sine is kept as a 32-bit float.
void draw_nav2_pointer(HsiRedraw& r) {
    if (flagged(r.vars.nav2_flags)) return;
    const double t = (r.readings.nav2_radial * radial_to_degrees - r.readings.heading - 180) * degrees_to_radians;
    const double g = r.card.radius - 1;
    const Pointer p = {.card = r.card,
                       .dx = truncate_to_int32(g * to_float32(frame::sin(t))),
                       .dy = truncate_to_int32(g * frame::cos(t))};
    surface_select_pen(r.surface, r.hsi.green_pen);
    draw_segments(r.surface, p, nav2_lines);
}

// The pointer, then, unless NAV1 is flagged, its deviation bar and dots.
void draw_course_pointer(HsiRedraw& r) {
    const Pointer p = pointer_at(r.card, static_cast<double>(r.readings.nav1_obs) - r.readings.heading);
    surface_select_pen(r.surface, r.hsi.yellow_pen);
    draw_segments(r.surface, p, course_lines);
    r.nav1_flagged = flagged(r.vars.nav1_flags);
    if (r.nav1_flagged) return;
    draw_deviation_bar(r, p);
    draw_dots(r, p);
}

// Placed about the face's centre in both modes, G / 120 of the scale's half
// height below it.
void draw_glideslope(HsiRedraw& r) {
    const HsiResources& hsi = r.hsi;
    const double flag = frame::looked_up_value(r.vars.nav1_gs_flag);
    if (flag == 0.0 || std::isnan(flag)) return;
    const double cx = hsi.centre_x;
    const double cy = hsi.centre_y;
    const double d = hsi.gs_half_height;
    const double m = std::min(cx, cy);
    const std::int32_t xp = truncate_to_int32(cx + 0.92 * m);
    const std::int32_t xb = truncate_to_int32(cx + 0.87 * m);
    const bool arc = r.mode == HsiDisplayMode::Arc;
    if (arc) {
        surface_select_pen(r.surface, hsi.black_pen);
        surface_select_brush(r.surface, hsi.black_brush);
        Rectangle(r.surface.dc, xb - 3, nearest_int(cy - d) - 3, xp + 6, nearest_int(cy + d) + 3);
    }
    double g = 0;
    if (held(r.readings.nav1_glideslope, g)) {
        const std::int32_t hh = truncate_to_int32(0.125 * d);
        const std::int32_t yg = truncate_to_int32(cy + g * d * glideslope_per_unit);
        const POINT triangle[] = {{xp, yg}, {xb, yg - hh}, {xb, yg + hh}};
        surface_select_pen(r.surface, hsi.yellow_pen);
        surface_select_brush(r.surface, hsi.yellow_brush);
        Polygon(r.surface.dc, triangle, 3);
    }
    surface_select_pen(r.surface, arc ? hsi.light_blue_pen : hsi.white_pen);
    const GsScaleSegments& scale = hsi.gs_scale_segments;
    for (std::int32_t i = 0; i < scale.count; ++i) {
        const GsScaleSegment& s = scale.segments[i];
        surface_line(r.surface, POINT{s.x0, s.y0}, POINT{s.x1, s.y1});
    }
}

// White on black boxes along the bottom edge, the distance left-aligned,
// the speed right-aligned; none while NAV1 is flagged.
void draw_dme_readouts(HsiRedraw& r) {
    if (r.nav1_flagged) return;
    const HsiResources& hsi = r.hsi;
    const double distance = frame::looked_up_value(r.vars.dme1_distance);
    const double speed = frame::looked_up_value(r.vars.dme1_speed);
    const double y = hsi.centre_y + 1.15 * hsi.rose_radius;
    format_distance(r, distance);
    SetTextAlign(r.surface.dc, TA_BASELINE | TA_LEFT);
    draw_text(r, nearest_int(hsi.centre_x - dme_side * hsi.rose_radius), nearest_int(y));
    if (!(speed >= 0.0)) return;
    frame::format(r.text, sizeof r.text, "%d KT", nearest_int(speed));
    SetTextAlign(r.surface.dc, TA_BASELINE | TA_RIGHT);
    draw_text(r, nearest_int(hsi.centre_x + dme_side * hsi.rose_radius), nearest_int(y));
}

// Up for TO, down for FROM, whatever the NAV1 flags say.
void draw_to_from(HsiRedraw& r) {
    frame::lookup_var(r.vars.nav1_to_from);
    const std::int32_t v = r.vars.nav1_to_from.var_value.d;
    if (v != 1 && v != 2) return;
    const HsiResources& hsi = r.hsi;
    const double rr = hsi.rose_radius;
    const std::int32_t x0 = truncate_to_int32(hsi.centre_x - 1.1875 * rr);
    const std::int32_t w = truncate_to_int32(rr * to_from_width);
    const std::int32_t h = truncate_to_int32(rr * to_from_height);
    const std::int32_t o = h / 2;
    const std::int32_t y1 = truncate_to_int32(hsi.centre_y + 0.9 * rr) - h;
    const POINT from[] = {{x0, y1 - o}, {x0 + w, y1}, {x0 + 2 * w, y1 - o}};
    const POINT to[] = {{x0, y1}, {x0 + w, y1 - o}, {x0 + 2 * w, y1}};
    surface_select_pen(r.surface, hsi.yellow_pen);
    surface_select_brush(r.surface, hsi.yellow_brush);
    Polygon(r.surface.dc, v == 1 ? to : from, 3);
}

// The letter of the beacon's whole value, in its colour.
void draw_marker_letter(HsiRedraw& r) {
    const HsiResources& hsi = r.hsi;
    const std::int32_t k = truncate_to_int32(frame::looked_up_value(r.vars.marker_beacon));
    surface_select_font(r.surface, hsi.large_font);
    SetTextAlign(r.surface.dc, TA_BASELINE | TA_LEFT);
    const std::int32_t x = truncate_to_int32(hsi.centre_x - 1.1875 * hsi.rose_radius);
    const std::int32_t y = truncate_to_int32(hsi.centre_y);
    for (const auto& marker : marker_letters) {
        if (marker.beacon != k) continue;
        SetTextColor(r.surface.dc, marker.colour);
        frame::format(r.text, sizeof r.text, "%s", marker.letter);
        draw_text(r, x, y);
    }
}

}  // namespace hsi_step
