// The ADI's redraw: background; inside the rounded frame the sky and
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
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "flight_displays/eadi.h"
#include "flight_displays/glass_colours.h"
#include "flight_displays/glass_gauge.h"
#include "frame/format.h"
#include "frame/gauge_library.h"
#include "frame/maths.h"
#include "frame/numbers.h"

namespace {

constexpr double mach_units = 0.000048828870069428554;  // 3.2 / 65535
constexpr double per_thirty = 0.03333333333333333;
constexpr double per_127 = 0.007874015748031496;
constexpr double held_pitch = 180;

// The bank scale's tick directions: 5, 10, 15, 30, 45 and 60 degrees.
constexpr struct {
    double sine, cosine;
} bank_ticks[] = {
    {0.0871557, 0.9961946}, {0.1736481, 0.9848077}, {0.258819, 0.9659258},
    {0.5, 0.8660254},       {0.7071067, 0.7071067}, {0.8660254, 0.5},
};

struct Vec {
    double x, y;
};

constexpr Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vec operator*(double s, Vec v) { return {s * v.x, s * v.y}; }

POINT pt(Vec v) { return {nearest_int(v.x), nearest_int(v.y)}; }

// The 32-bit float copies of step 1.
struct AdiReadings {
    float heading, pitch, altitude, airspeed, mach, bank, cdi, glideslope, course;
};

// The face's directions at the current bank: along the horizon and toward
// the sky, and the horizon's centre at the current pitch.
struct Attitude {
    Vec along;
    Vec up;
    Vec horizon;
};

char adi_text[20];

HDC dc() { return glass_surface.dc; }
Vec centre() { return {adi.centre_x, adi.centre_y}; }
double k() { return adi.unit; }

void line(Vec from, Vec to) {
    const POINT a = pt(from), b = pt(to);
    MoveToEx(dc(), a.x, a.y, nullptr);
    LineTo(dc(), b.x, b.y);
}

void polygon(std::initializer_list<Vec> corners) {
    POINT points[4];
    int n = 0;
    for (Vec corner : corners) points[n++] = pt(corner);
    Polygon(dc(), points, n);
}

float looked_up_float(MODULE_VAR& var, double factor = 1.0) { return to_float32(frame::looked_up_value(var) * factor); }

// Step 1.
AdiReadings enter_and_read() {
    ++redraw_depth;
    AdiReadings r{};
    r.heading = looked_up_float(adi_heading_var);
    r.pitch = looked_up_float(adi_pitch_var);
    r.altitude = looked_up_float(adi_altitude_var);
    r.airspeed = looked_up_float(adi_airspeed_var);
    r.mach = looked_up_float(adi_mach_var, mach_units);
    r.bank = looked_up_float(adi_bank_var);
    frame::lookup_var(adi_altimeter_setting_var);
    r.cdi = looked_up_float(adi_nav1_cdi_var);
    r.glideslope = looked_up_float(adi_nav1_glideslope_var);
    r.course = looked_up_float(adi_nav1_obs_var);
    return r;
}

// Step 2.
void draw_background() {
    surface_select_brush(glass_surface, adi.black_brush);
    surface_select_pen(glass_surface, adi.black_pen);
    Rectangle(dc(), 0, 0, nearest_int(2.0 * adi.centre_x + 1), nearest_int(2.0 * adi.centre_y + 1));
}

// Step 3: steps 4 to 8 draw inside the rounded frame.
HRGN clip_to_frame() {
    surface_select_pen(glass_surface, adi.white_pen);
    const std::int32_t corner = nearest_int(adi.centre_x / 4.0);
    HRGN frame_region = CreateRoundRectRgn(3, 3, nearest_int(2.0 * adi.centre_x) - 2,
                                           nearest_int(2.0 * adi.centre_y) - 2, corner, corner);
    SelectClipRgn(dc(), frame_region);
    return frame_region;
}

Attitude attitude_of(const AdiReadings& r) {
    const double a = (360 - static_cast<double>(r.bank)) * degrees_to_radians;
    const double sa = static_cast<float>(frame::sin(a));
    const double ca = static_cast<float>(frame::cos(a));
    const double p = clamp_rule(r.pitch, -held_pitch, held_pitch) * per_thirty * k();
    return {.along = {ca, -sa}, .up = {-sa, -ca}, .horizon = {adi.centre_x - p * sa, adi.centre_y - p * ca}};
}

// Step 4: both outlined white, so the horizon is a white line through H.
void draw_sky_and_ground(const Attitude& at) {
    const Vec o = centre();
    const Vec e = 3 * k() * at.along;
    const Vec v = 3 * k() * at.up;
    surface_select_brush(glass_surface, adi.blue_brush);
    polygon({o + e + v, o - e + v, at.horizon - e, at.horizon + e});
    surface_select_brush(glass_surface, adi.orange_brush);
    polygon({o + e - v, o - e - v, at.horizon - e, at.horizon + e});
}

// Rung i's centre above (+1) or below (-1) the horizon: 5 degrees a rung.
Vec rung(const Attitude& at, int i, double side) { return at.horizon + side * i * k() / 6 * at.up; }

// Step 5.
void draw_ladder(const Attitude& at) {
    surface_select_font(glass_surface, adi.label_font);
    SetTextAlign(dc(), TA_BASELINE | TA_CENTER);
    for (int i = 1; i <= 18; ++i) {
        const double half = i % 2 == 0 ? k() / 3 : 0.2 * k();
        const Vec f = half * at.along;
        const Vec above = rung(at, i, +1), below = rung(at, i, -1);
        surface_select_pen(glass_surface, adi.grey_pen);
        line(above + f, above - f);
        surface_select_pen(glass_surface, adi.blue_pen);
        line(below + f, below - f);
    }
}

void draw_text(Vec at, const char* text, int count) {
    const POINT p = pt(at);
    ExtTextOutA(dc(), p.x, p.y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}

// The nine labels 10 to 90 at the long rungs on one side, left and right.
void draw_labels(const Attitude& at, double side) {
    const Vec drop = {0, adi.radius / 16.0};
    const Vec out = 0.4 * k() * at.along;
    for (int i = 2; i <= 18; i += 2) {
        frame::format(adi_text, sizeof adi_text, "%d", 5 * i);
        const Vec u = rung(at, i, side);
        draw_text(u + out + drop, adi_text, 2);
        draw_text(u - out + drop, adi_text, 2);
    }
}

// Step 6: grey above the horizon, blue below.
void draw_ladder_labels(const Attitude& at) {
    SetTextColor(dc(), glass_colour::grey);
    SetBkMode(dc(), TRANSPARENT);
    draw_labels(at, +1);
    SetTextColor(dc(), glass_colour::blue);
    draw_labels(at, -1);
    SetBkMode(dc(), OPAQUE);
}

// Step 7: a triangle pointing up the face toward the bank scale.
void draw_roll_pointer(const Attitude& at) {
    const Vec o = centre();
    surface_select_brush(glass_surface, adi.yellow_brush);
    surface_select_pen(glass_surface, adi.dark_grey_pen);
    const Vec base = o + 0.6 * k() * at.up;
    const Vec half = 0.1 * k() * at.along;
    polygon({o + 0.7 * k() * at.up, base + half, base - half});
}

// Course minus heading, wrapped once into -180 ... 180.
double course_error(const AdiReadings& r) {
    double d = static_cast<double>(r.course) - r.heading;
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// Step 8: shown while the TO/FROM variable, all 8 bytes read as a double,
// is not 0.0 (a denormal counts; -0.0 does not).
void draw_flight_director(const AdiReadings& r) {
    if (frame::looked_up_value(adi_nav1_to_from_var) == 0.0) return;
    double q = 0;
    if (frame::looked_up_value(adi_nav1_gs_flag_var) != 0.0)
        q = -clamp_rule(r.pitch - r.glideslope * 15.0 * per_127, -30, 30);
    const double d = clamp_rule(course_error(r) + r.cdi * 30.0 * per_127, -20, 20);
    const double bank = frame::looked_up_value(adi_bank_var);
    const double roll = clamp_rule(bank + d * 0.05 * 35, -35, 35);
    const double x = adi.centre_x + roll * k() / 35;
    const double y = adi.centre_y + q * k() / 30;
    surface_select_pen(glass_surface, adi.yellow_pen);
    SelectObject(dc(), GetStockObject(BLACK_BRUSH));
    polygon({{x, y}, {x + 0.4 * k(), y + 0.16 * k()}, {x, y + 0.112 * k()}, {x - 0.4 * k(), y + 0.16 * k()}});
}

// Step 9: the frame's region goes, the whole face becomes the clip.
HRGN clip_to_face(HRGN frame_region) {
    DeleteObject(frame_region);
    const HostImage& picture = *adi_canvas.pictures[0].image;
    HRGN face_region = CreateRectRgn(0, 0, picture.width, picture.height);
    SelectClipRgn(dc(), face_region);
    return face_region;
}

// Step 10: the fixed index, twelve ticks and the arc over the top between
// the two 60-degree ticks.
void draw_bank_scale() {
    const Vec o = centre();
    const double r = 0.7 * k();
    surface_select_pen(glass_surface, adi.dark_grey_pen);
    surface_select_brush(glass_surface, adi.white_brush);
    polygon({o + Vec{0, -r}, o + Vec{0.1 * k(), -0.8 * k()}, o + Vec{-0.1 * k(), -0.8 * k()}});
    surface_select_pen(glass_surface, adi.white_pen);
    for (const auto& tick : bank_ticks) {
        for (const double s : {tick.sine, -tick.sine}) {
            const Vec direction = {s, -tick.cosine};
            line(o + r * direction, o + 0.8 * k() * direction);
        }
    }
    const POINT top_left = pt(o - Vec{r, r}), bottom_right = pt(o + Vec{r, r});
    const POINT start = pt(o + Vec{r * 0.8660254, -r * 0.5}), end = pt(o + Vec{-r * 0.8660254, -r * 0.5});
    Arc(dc(), top_left.x, top_left.y, bottom_right.x, bottom_right.y, start.x, start.y, end.x, end.y);
}

// A box text: formatted into the redraw's buffer by a bounded formatter,
// at most `count` characters drawn and never more than it holds.
template <class Value>
void draw_box_text(Vec at, int count, const char* format, Value value) {
    const int length = frame::format(adi_text, sizeof adi_text, format, value);
    const int held = std::clamp(length, 0, static_cast<int>(sizeof adi_text) - 1);
    draw_text(at, adi_text, std::min(count, held));
}

void draw_box(Vec corner, Vec opposite) {
    const POINT a = pt(corner), b = pt(opposite);
    Rectangle(dc(), a.x, a.y, b.x, b.y);
}

// Step 11: airspeed and Mach at the left, altitude and altimeter setting at
// the right.
void draw_data_boxes(const AdiReadings& r) {
    surface_select_pen(glass_surface, adi.white_pen);
    surface_select_brush(glass_surface, adi.dark_grey_brush);
    SetBkMode(dc(), TRANSPARENT);
    surface_select_font(glass_surface, adi.box_font);
    const double u = k();
    draw_box({0.07 * u, 1.3 * u}, {0.65 * u, 1.7 * u});
    SetTextAlign(dc(), TA_BASELINE | TA_LEFT);
    SetTextColor(dc(), glass_colour::yellow);
    draw_box_text({0.12 * u, 1.48 * u}, 4, "%d    ", nearest_int(r.airspeed));
    SetTextColor(dc(), glass_colour::white);
    draw_box_text({0.12 * u, 1.65 * u}, 4, "M.%02d", nearest_int(r.mach * 100.0));
    draw_box({1.92 * u, 1.3 * u}, {1.35 * u, 1.7 * u});
    SetTextAlign(dc(), TA_BASELINE | TA_RIGHT);
    SetTextColor(dc(), glass_colour::yellow);
    draw_box_text({1.88 * u, 1.48 * u}, 5, "%5d", nearest_int(r.altitude));
    SetTextColor(dc(), glass_colour::white);
    draw_box_text({1.88 * u, 1.65 * u}, 5, "%4.2f", adi_altimeter_setting_var.var_value.n);
    SetBkMode(dc(), OPAQUE);
}

void draw_wings() {
    const Vec o = centre();
    for (const double side : {-1.0, 1.0}) {
        const POINT tip = pt(o + Vec{side * 0.5 * k(), 0});
        const POINT root = pt(o + Vec{side * 0.25 * k(), 0});
        const POINT foot = pt(o + Vec{side * 0.25 * k(), k() / 12});
        MoveToEx(dc(), tip.x, tip.y, nullptr);
        LineTo(dc(), root.x, root.y);
        LineTo(dc(), foot.x, foot.y);
    }
}

// Step 12: the wings wide white, then dark grey over them; the green dot.
void draw_aircraft_symbol() {
    surface_select_pen(glass_surface, adi.white_wide_pen);
    draw_wings();
    surface_select_pen(glass_surface, adi.dark_grey_pen);
    draw_wings();
    SelectObject(dc(), GetStockObject(NULL_PEN));
    surface_select_brush(glass_surface, adi.green_brush);
    const std::int32_t x = nearest_int(adi.centre_x), y = nearest_int(adi.centre_y);
    Ellipse(dc(), x - 1, y - 1, x + 3, y + 3);
}

// Step 13.
void hand_over(HRGN face_region) {
    DeleteObject(face_region);
    surface_present_to_icon(glass_surface);
    --redraw_depth;
}

}  // namespace

void eadi_redraw() {
    const AdiReadings readings = enter_and_read();
    draw_background();
    const HRGN frame_region = clip_to_frame();
    const Attitude at = attitude_of(readings);
    const bool bank_finite = std::isfinite(readings.bank);
    if (bank_finite && !std::isnan(readings.pitch)) {
        draw_sky_and_ground(at);
        draw_ladder(at);
        draw_ladder_labels(at);
    }
    if (bank_finite) draw_roll_pointer(at);
    draw_flight_director(readings);
    const HRGN face_region = clip_to_face(frame_region);
    draw_bank_scale();
    draw_data_boxes(readings);
    draw_aircraft_symbol();
    hand_over(face_region);
}
