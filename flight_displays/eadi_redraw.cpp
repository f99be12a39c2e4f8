// The ADI's redraw steps: background; inside the rounded frame the sky and
// ground by pitch and bank, the pitch ladder and its labels, the roll
// pointer and the flight director; over the whole face the bank scale, the
// two data boxes and the aircraft symbol; then both canvas pictures.
//
// Every coordinate is computed in floating point and reaches GDI through
// nearest_int. The attitude angle's sine and cosine are 32-bit floats.
// Beyond what the display always did, attitude values that would leave
// coordinates undefined draw less instead: a pitch that is not a number
// leaves out sky, ground, ladder and labels; a bank that is not finite
// leaves out those and the roll pointer; a pitch beyond +-180 (infinities
// too) is held there, where the face is all sky or all ground anyway.
#include "flight_displays/eadi_redraw.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "flight_displays/glass_colours.h"
#include "frame/format.h"
#include "frame/gauge_library.h"
#include "frame/maths.h"
#include "frame/numbers.h"

namespace {

constexpr double mach_units = 3.2 / 65535;  // Mach x 20480 to Mach
constexpr double per_thirty = 1.0 / 30;
constexpr double per_127 = 1.0 / 127;
constexpr double held_pitch = 180;
static_assert(mach_units == 0.000048828870069428554);
static_assert(per_thirty == 0.03333333333333333 && per_127 == 0.007874015748031496);

// The bank scale's tick directions: 5, 10, 15, 30, 45 and 60 degrees.
constexpr struct {
    double sine, cosine;
} bank_ticks[] = {
    {0.0871557, 0.9961946}, {0.1736481, 0.9848077}, {0.258819, 0.9659258},
    {0.5, 0.8660254},       {0.7071067, 0.7071067}, {0.8660254, 0.5},
};

POINT pt(Vec v) { return nearest_point(v.x, v.y); }

Vec centre(const AdiRedraw& r) { return {r.adi.centre_x, r.adi.centre_y}; }
double k(const AdiRedraw& r) { return r.adi.unit; }

void line(AdiRedraw& r, Vec from, Vec to) { surface_line(r.surface, pt(from), pt(to)); }

void polygon(AdiRedraw& r, std::initializer_list<Vec> corners) {
    POINT points[4];
    int n = 0;
    for (Vec corner : corners) points[n++] = pt(corner);
    Polygon(r.surface.dc, points, n);
}

// Beyond what the display always did: a bank that is not finite leaves out
// the sky, ground, ladder, labels and roll pointer; a pitch that is not a
// number the first four of them.
bool roll_known(const AdiRedraw& r) { return std::isfinite(r.readings.bank); }
bool horizon_known(const AdiRedraw& r) { return roll_known(r) && !std::isnan(r.readings.pitch); }

Attitude attitude_of(const AdiRedraw& r) {
    const double a = (360 - static_cast<double>(r.readings.bank)) * degrees_to_radians;
    const double sa = static_cast<float>(frame::sin(a));
    const double ca = static_cast<float>(frame::cos(a));
    const double p = clamp_rule(r.readings.pitch, -held_pitch, held_pitch) * per_thirty * k(r);
    return {.along = {ca, -sa}, .up = {-sa, -ca}, .horizon = {r.adi.centre_x - p * sa, r.adi.centre_y - p * ca}};
}

// Rung i's centre above (+1) or below (-1) the horizon: 5 degrees a rung.
Vec rung(const AdiRedraw& r, int i, double side) { return r.attitude.horizon + side * i * k(r) / 6 * r.attitude.up; }

void draw_text(AdiRedraw& r, Vec at, int count) {
    const POINT p = pt(at);
    ExtTextOutA(r.surface.dc, p.x, p.y, 0, nullptr, r.text, static_cast<UINT>(count), nullptr);
}

// The nine labels 10 to 90 at the long rungs on one side, left and right.
void draw_labels(AdiRedraw& r, double side) {
    const Vec drop = {0, r.adi.radius / 16.0};
    const Vec out = 0.4 * k(r) * r.attitude.along;
    for (int i = 2; i <= 18; i += 2) {
        frame::format(r.text, sizeof r.text, "%d", 5 * i);
        const Vec u = rung(r, i, side);
        draw_text(r, u + out + drop, 2);
        draw_text(r, u - out + drop, 2);
    }
}

// Course minus heading, wrapped once into -180 ... 180.
double course_error(const AdiReadings& r) {
    double d = static_cast<double>(r.course) - r.heading;
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// A box text: formatted into the redraw's buffer by a bounded formatter,
// at most `count` characters drawn and never more than it holds.
template <class Value>
void draw_box_text(AdiRedraw& r, Vec at, int count, const char* format, Value value) {
    const int length = frame::format(r.text, sizeof r.text, format, value);
    const int held = std::clamp(length, 0, static_cast<int>(sizeof r.text) - 1);
    draw_text(r, at, std::min(count, held));
}

void draw_box(AdiRedraw& r, Vec corner, Vec opposite) {
    const POINT a = pt(corner), b = pt(opposite);
    Rectangle(r.surface.dc, a.x, a.y, b.x, b.y);
}

void draw_wings(AdiRedraw& r) {
    const Vec o = centre(r);
    for (const double side : {-1.0, 1.0}) {
        const POINT tip = pt(o + Vec{side * 0.5 * k(r), 0});
        const POINT root = pt(o + Vec{side * 0.25 * k(r), 0});
        const POINT foot = pt(o + Vec{side * 0.25 * k(r), k(r) / 12});
        surface_path(r.surface, {tip, root, foot});
    }
}

}  // namespace

namespace adi_step {

// The redraw counted in, the float copies and the attitude from them.
void enter_and_read(AdiRedraw& r) {
    ++r.depth;
    AdiVars& v = r.vars;
    r.readings.heading = looked_up_float(v.heading);
    r.readings.pitch = looked_up_float(v.pitch);
    r.readings.altitude = looked_up_float(v.altitude);
    r.readings.airspeed = looked_up_float(v.airspeed);
    r.readings.mach = to_float32(frame::looked_up_value(v.mach) * mach_units);
    r.readings.bank = looked_up_float(v.bank);
    frame::lookup_var(v.altimeter_setting);
    r.readings.cdi = looked_up_float(v.nav1_cdi);
    r.readings.glideslope = looked_up_float(v.nav1_glideslope);
    r.readings.course = looked_up_float(v.nav1_obs);
    r.attitude = attitude_of(r);
}

void draw_background(AdiRedraw& r) {
    surface_select_brush(r.surface, r.adi.black_brush);
    surface_select_pen(r.surface, r.adi.black_pen);
    Rectangle(r.surface.dc, 0, 0, nearest_int(2.0 * r.adi.centre_x + 1), nearest_int(2.0 * r.adi.centre_y + 1));
}

void clip_to_frame(AdiRedraw& r) {
    surface_select_pen(r.surface, r.adi.white_pen);
    const std::int32_t corner = nearest_int(r.adi.centre_x / 4.0);
    r.frame_region = CreateRoundRectRgn(3, 3, nearest_int(2.0 * r.adi.centre_x) - 2,
                                        nearest_int(2.0 * r.adi.centre_y) - 2, corner, corner);
    SelectClipRgn(r.surface.dc, r.frame_region);
}

// Both outlined white, so the horizon is a white line through H.
void draw_sky_and_ground(AdiRedraw& r) {
    if (!horizon_known(r)) return;
    const Attitude& at = r.attitude;
    const Vec o = centre(r);
    const Vec e = 3 * k(r) * at.along;
    const Vec v = 3 * k(r) * at.up;
    surface_select_brush(r.surface, r.adi.blue_brush);
    polygon(r, {o + e + v, o - e + v, at.horizon - e, at.horizon + e});
    surface_select_brush(r.surface, r.adi.orange_brush);
    polygon(r, {o + e - v, o - e - v, at.horizon - e, at.horizon + e});
}

void draw_ladder(AdiRedraw& r) {
    if (!horizon_known(r)) return;
    surface_select_font(r.surface, r.adi.label_font);
    SetTextAlign(r.surface.dc, TA_BASELINE | TA_CENTER);
    for (int i = 1; i <= 18; ++i) {
        const double half = i % 2 == 0 ? k(r) / 3 : 0.2 * k(r);
        const Vec f = half * r.attitude.along;
        const Vec above = rung(r, i, +1), below = rung(r, i, -1);
        surface_select_pen(r.surface, r.adi.grey_pen);
        line(r, above + f, above - f);
        surface_select_pen(r.surface, r.adi.blue_pen);
        line(r, below + f, below - f);
    }
}

// Grey above the horizon, blue below.
void draw_ladder_labels(AdiRedraw& r) {
    if (!horizon_known(r)) return;
    SetTextColor(r.surface.dc, glass_colour::grey);
    SetBkMode(r.surface.dc, TRANSPARENT);
    draw_labels(r, +1);
    SetTextColor(r.surface.dc, glass_colour::blue);
    draw_labels(r, -1);
    SetBkMode(r.surface.dc, OPAQUE);
}

// A triangle pointing up the face toward the bank scale.
void draw_roll_pointer(AdiRedraw& r) {
    if (!roll_known(r)) return;
    const Attitude& at = r.attitude;
    const Vec o = centre(r);
    surface_select_brush(r.surface, r.adi.yellow_brush);
    surface_select_pen(r.surface, r.adi.dark_grey_pen);
    const Vec base = o + 0.6 * k(r) * at.up;
    const Vec half = 0.1 * k(r) * at.along;
    polygon(r, {o + 0.7 * k(r) * at.up, base + half, base - half});
}

// Shown while the TO/FROM variable, all 8 bytes read as a double, is not
// 0.0 (a denormal counts; -0.0 does not).
void draw_flight_director(AdiRedraw& r) {
    const AdiReadings& rd = r.readings;
    if (frame::looked_up_value(r.vars.nav1_to_from) == 0.0) return;
    double q = 0;
    if (frame::looked_up_value(r.vars.nav1_gs_flag) != 0.0)
        q = -clamp_rule(rd.pitch - rd.glideslope * 15.0 * per_127, -30, 30);
    const double d = clamp_rule(course_error(rd) + rd.cdi * 30.0 * per_127, -20, 20);
    const double bank = frame::looked_up_value(r.vars.bank);
    const double roll = clamp_rule(bank + d * 0.05 * 35, -35, 35);
    const double u = k(r);
    const double x = r.adi.centre_x + roll * u / 35;
    const double y = r.adi.centre_y + q * u / 30;
    surface_select_pen(r.surface, r.adi.yellow_pen);
    SelectObject(r.surface.dc, GetStockObject(BLACK_BRUSH));
    polygon(r, {{x, y}, {x + 0.4 * u, y + 0.16 * u}, {x, y + 0.112 * u}, {x - 0.4 * u, y + 0.16 * u}});
}

void clip_to_face(AdiRedraw& r) {
    DeleteObject(r.frame_region);
    const HostImage& picture = *r.canvas.pictures[0].image;
    r.face_region = CreateRectRgn(0, 0, picture.width, picture.height);
    SelectClipRgn(r.surface.dc, r.face_region);
}

// The fixed index, twelve ticks and the arc over the top between the two
// 60-degree ticks.
void draw_bank_scale(AdiRedraw& r) {
    const Vec o = centre(r);
    const double u = k(r);
    const double rr = 0.7 * u;
    surface_select_pen(r.surface, r.adi.dark_grey_pen);
    surface_select_brush(r.surface, r.adi.white_brush);
    polygon(r, {o + Vec{0, -rr}, o + Vec{0.1 * u, -0.8 * u}, o + Vec{-0.1 * u, -0.8 * u}});
    surface_select_pen(r.surface, r.adi.white_pen);
    for (const auto& tick : bank_ticks) {
        for (const double s : {tick.sine, -tick.sine}) {
            const Vec direction = {s, -tick.cosine};
            line(r, o + rr * direction, o + 0.8 * u * direction);
        }
    }
    const POINT top_left = pt(o - Vec{rr, rr}), bottom_right = pt(o + Vec{rr, rr});
    const POINT start = pt(o + Vec{rr * 0.8660254, -rr * 0.5}), end = pt(o + Vec{-rr * 0.8660254, -rr * 0.5});
    Arc(r.surface.dc, top_left.x, top_left.y, bottom_right.x, bottom_right.y, start.x, start.y, end.x, end.y);
}

// Airspeed and Mach at the left, altitude and altimeter setting at the
// right.
void draw_data_boxes(AdiRedraw& r) {
    const AdiReadings& rd = r.readings;
    HDC dc = r.surface.dc;
    surface_select_pen(r.surface, r.adi.white_pen);
    surface_select_brush(r.surface, r.adi.dark_grey_brush);
    SetBkMode(dc, TRANSPARENT);
    surface_select_font(r.surface, r.adi.box_font);
    const double u = k(r);
    draw_box(r, {0.07 * u, 1.3 * u}, {0.65 * u, 1.7 * u});
    SetTextAlign(dc, TA_BASELINE | TA_LEFT);
    SetTextColor(dc, glass_colour::yellow);
    draw_box_text(r, {0.12 * u, 1.48 * u}, 4, "%d    ", nearest_int(rd.airspeed));
    SetTextColor(dc, glass_colour::white);
    draw_box_text(r, {0.12 * u, 1.65 * u}, 4, "M.%02d", nearest_int(rd.mach * 100.0));
    draw_box(r, {1.92 * u, 1.3 * u}, {1.35 * u, 1.7 * u});
    SetTextAlign(dc, TA_BASELINE | TA_RIGHT);
    SetTextColor(dc, glass_colour::yellow);
    draw_box_text(r, {1.88 * u, 1.48 * u}, 5, "%5d", nearest_int(rd.altitude));
    SetTextColor(dc, glass_colour::white);
    draw_box_text(r, {1.88 * u, 1.65 * u}, 5, "%4.2f", r.vars.altimeter_setting.var_value.n);
    SetBkMode(dc, OPAQUE);
}

// The wings wide white, then dark grey over them; the green dot.
void draw_aircraft_symbol(AdiRedraw& r) {
    surface_select_pen(r.surface, r.adi.white_wide_pen);
    draw_wings(r);
    surface_select_pen(r.surface, r.adi.dark_grey_pen);
    draw_wings(r);
    SelectObject(r.surface.dc, GetStockObject(NULL_PEN));
    surface_select_brush(r.surface, r.adi.green_brush);
    const std::int32_t x = nearest_int(r.adi.centre_x), y = nearest_int(r.adi.centre_y);
    Ellipse(r.surface.dc, x - 1, y - 1, x + 3, y + 3);
}

// Both pictures, and the redraw counted out.
void hand_over(AdiRedraw& r) {
    DeleteObject(r.face_region);
    surface_present_to_icon(r.surface);
    --r.depth;
}

}  // namespace adi_step
