// Artwork of the flight instruments: the airspeed, vertical speed and flap
// dials with their needles, the attitude indicator's bezel, horizon, bank
// pointer, deviation bar and DH lamp, and the weather radar's frame, strip
// and range rings.
//
// The dials' marks and numerals are placed from each gauge's own
// nonlinearity table (instrument_faces.cpp) through dial_geometry; each
// needle is drawn pointing right from its pivot at the gauge's `ofs`, the
// way the host turns it. Pure black is the host's transparent colour.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "instruments/flight_instrument_scales.h"
#include "tools/artwork/artwork.h"
#include "tools/artwork/instrument_faces.h"

namespace artwork {
namespace {

using namespace dial_paint;
constexpr Colour readout_window{15, 15, 15};
constexpr Colour readout_frame{150, 150, 156};

// --- Round dials ----------------------------------------------------------------

void draw_round_face(Canvas& canvas, const InstrumentFace& f) {
    draw_dial_face(canvas, f.dial);
    draw_scale(canvas, f.dial, f.scale);
}

void draw_airspeed_dial(Canvas& canvas) {
    const InstrumentFace& f = instrument_face("harlan.airspeed");
    draw_round_face(canvas, f);
    canvas.text(f.scale.name, {f.dial.pivot_x, f.dial.pivot_y - 50}, 13, caption);
    canvas.text(f.scale.units, {f.dial.pivot_x, f.dial.pivot_y - 34}, 11, caption);
    // The readout's window, under its 70 x 32 box at 120,167.
    canvas.fill_rect({117, 164, 76, 38}, readout_frame);
    canvas.fill_rect({120, 167, 70, 32}, readout_window);
    canvas.fill_circle({f.dial.pivot_x, f.dial.pivot_y}, 9, hub);
}

void draw_vertical_speed_dial(Canvas& canvas) {
    const InstrumentFace& f = instrument_face("Larkspur.vsi");
    draw_round_face(canvas, f);
    canvas.text("UP", {f.dial.pivot_x - 40, f.dial.pivot_y - 40}, 13, caption);
    canvas.text("DN", {f.dial.pivot_x - 40, f.dial.pivot_y + 40}, 13, caption);
    canvas.text(f.scale.name, {f.dial.pivot_x + 30, f.dial.pivot_y - 14}, 12, caption);
    canvas.text(f.scale.units, {f.dial.pivot_x + 30, f.dial.pivot_y + 6}, 11, caption);
    canvas.fill_circle({f.dial.pivot_x, f.dial.pivot_y}, 9, hub);
}

// A square panel; the scale is a quarter turn from the pivot near its top
// left corner.
void draw_flap_dial(Canvas& canvas) {
    const InstrumentFace& f = instrument_face("qzv_varnel.flapind");
    canvas.fill_rect({0, 0, 311, 311}, bezel_rim);
    canvas.fill_rect({3, 3, 305, 305}, bezel);
    canvas.fill_rect({10, 10, 291, 291}, face);
    draw_scale(canvas, f.dial, f.scale, 17);
    canvas.text("UP", {f.dial.pivot_x + 174, f.dial.pivot_y - 24}, 13, caption);
    canvas.text("FULL", {f.dial.pivot_x - 52, f.dial.pivot_y + 174}, 13, caption);
    canvas.text(f.scale.name, {210, 40}, 16, caption);
    canvas.text(f.scale.units, {210, 62}, 12, caption);
    canvas.fill_circle({f.dial.pivot_x, f.dial.pivot_y}, 11, hub);
}

// A tapered blade pointing right: its tail at x 0, its pivot at `pivot`,
// its tip at the bitmap's right edge.
void draw_needle(Canvas& canvas, Point pivot) {
    const double tip = canvas.width() - 1;
    const double y = pivot.y;
    const double half = std::min(pivot.y, canvas.height() - 1 - pivot.y);
    const double w = std::min(half, 4.0);
    const Point outline[] = {{0, y - w}, {pivot.x, y - w}, {tip - 18, y - w / 2}, {tip, y},
                             {tip - 18, y + w / 2}, {pivot.x, y + w}, {0, y + w}};
    const Point blade[] = {{1, y - w + 1}, {pivot.x, y - w + 1}, {tip - 18, y - w / 2 + 0.5}, {tip - 2, y},
                           {tip - 18, y + w / 2 - 0.5}, {pivot.x, y + w - 1}, {1, y + w - 1}};
    canvas.fill_polygon(outline, std::size(outline), needle_edge);
    canvas.fill_polygon(blade, std::size(blade), needle_paint);
    canvas.fill_circle(pivot, std::min(half, 6.0), hub);
}

// --- Attitude indicator ----------------------------------------------------------

constexpr Colour sky{46, 112, 196};
constexpr Colour ground{128, 82, 40};
constexpr Colour horizon_line{250, 250, 250};
constexpr Colour aircraft_symbol{250, 150, 20};
constexpr Colour deviation_paint{240, 240, 120};
constexpr Colour lamp_lit{255, 176, 32};
constexpr Colour lamp_dark{44, 40, 30};

// The bezel's window, about the pivot: the horizon (256 pixels at 0.67,
// about 171 on the face) fills it when level.
constexpr double window_radius = 84.0;
const Point adi_pivot{instrument_scales::attitude_pivot.x, instrument_scales::attitude_pivot.y};
// The lamp's middle on the face, and the lit part's radius.
constexpr Point height_lamp_centre{30.5, 65.5};
constexpr double height_lamp_radius = 8;

Point around(Point centre, double degrees_from_up, double radius) {
    const double a = (degrees_from_up - 90.0) * std::numbers::pi / 180.0;
    return {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
}

void draw_attitude_face(Canvas& canvas) {
    canvas.fill_rect({0, 0, 293, 278}, bezel_rim);
    canvas.fill_rect({3, 3, 287, 272}, bezel);
    canvas.fill_circle(adi_pivot, window_radius + 16, face);
    canvas.fill_circle(adi_pivot, window_radius, transparent);
    // Bank marks on the window's rim, where the pointer points.
    for (double bank : {-60.0, -45.0, -30.0, -20.0, -10.0, 10.0, 20.0, 30.0, 45.0, 60.0}) {
        const double length = (bank == -30.0 || bank == 30.0 || bank == -60.0 || bank == 60.0) ? 13 : 8;
        canvas.line(around(adi_pivot, bank, window_radius + 1), around(adi_pivot, bank, window_radius + length), 3,
                    dial_marking);
    }
    const Point zero[] = {around(adi_pivot, 0, window_radius + 1), around(adi_pivot, -5, window_radius + 14),
                          around(adi_pivot, 5, window_radius + 14)};
    canvas.fill_polygon(zero, std::size(zero), dial_marking);
    // The miniature aircraft, fixed in the window over the horizon.
    canvas.fill_rect({adi_pivot.x - 60, adi_pivot.y - 2, 38, 5}, aircraft_symbol);
    canvas.fill_rect({adi_pivot.x + 22, adi_pivot.y - 2, 38, 5}, aircraft_symbol);
    canvas.fill_circle(adi_pivot, 4, aircraft_symbol);
    // The lamp (21 x 21 at 20,55) is drawn before the face on top: it shows
    // through a hole in a dark rim, marked DH underneath.
    canvas.fill_circle(height_lamp_centre, height_lamp_radius + 3, lamp_dark);
    canvas.fill_circle(height_lamp_centre, height_lamp_radius, transparent);
    canvas.text("DH", {height_lamp_centre.x, height_lamp_centre.y + 21}, 11, caption);
}

void draw_horizon(Canvas& canvas) {
    const double middle = canvas.height() / 2.0;
    const double per_degree = instrument_scales::pitch_pixels_per_degree / instrument_scales::horizon_texture_scale;
    canvas.fill_rect({0, 0, 256, middle}, sky);
    canvas.fill_rect({0, middle, 256, middle}, ground);
    canvas.fill_rect({0, middle - 1, 256, 3}, horizon_line);
    for (int pitch = -40; pitch <= 40; pitch += 10) {
        if (pitch == 0) continue;
        const double y = middle - pitch * per_degree;
        const double half = pitch % 20 == 0 ? 36 : 22;
        canvas.line({128 - half, y}, {128 + half, y}, 2, horizon_line);
        const std::string label = std::to_string(pitch < 0 ? -pitch : pitch);
        canvas.text(label, {128 - half - 14, y}, 11, horizon_line);
        canvas.text(label, {128 + half + 14, y}, 11, horizon_line);
    }
}

// Points right from the pivot, the way the host turns it; the host turns it
// straight up at bank 0. It sits inside the window, just short of the marks.
void draw_bank_pointer(Canvas& canvas) {
    const Point c{117, 117};
    const Point pointer[] = {{c.x + window_radius - 1, c.y}, {c.x + window_radius - 15, c.y - 7},
                             {c.x + window_radius - 15, c.y + 7}};
    canvas.fill_polygon(pointer, std::size(pointer), aircraft_symbol);
}

// The localiser bar runs down the middle, the glideslope bar across the top
// row, which lies at the pivot's height when the glideslope is centred.
void draw_deviation_bar(Canvas& canvas) {
    canvas.fill_rect({74, 0, 3, 107}, deviation_paint);
    canvas.fill_rect({0, 0, 151, 3}, deviation_paint);
}

void draw_height_lamp(Canvas& canvas) {
    canvas.fill_circle({10.5, 10.5}, height_lamp_radius + 1, lamp_lit);
}

// --- Weather radar -----------------------------------------------------------------

constexpr Colour radar_body{50, 52, 56};
constexpr Colour radar_screen{6, 14, 8};
constexpr Colour radar_label{190, 200, 190};
constexpr Colour return_light{40, 176, 64};
constexpr Colour return_moderate{220, 208, 40};
constexpr Colour return_heavy{216, 40, 32};
constexpr Colour ring_paint{90, 150, 100};

// The strip's window in the frame, and how far it scrolls before it starts
// over.
constexpr Rect radar_window{54, 134, 330, 259};
constexpr int strip_period = 1000;

void draw_radar_frame(Canvas& canvas) {
    canvas.fill_rect({0, 0, 435, 453}, bezel_rim);
    canvas.fill_rect({4, 4, 427, 445}, radar_body);
    canvas.fill_rect({radar_window.x - 4, radar_window.y - 4, radar_window.w + 8, radar_window.h + 8}, bezel_rim);
    canvas.fill_rect(radar_window, radar_screen);
    canvas.text("WEATHER RADAR", {217, 60}, 20, radar_label);
    canvas.text("RANGE 40 NM", {217, 100}, 14, radar_label);
    for (int k = 0; k < 4; ++k) {
        const double x = 90 + k * 85;
        canvas.fill_circle({x, 425}, 14, hub);
        canvas.text(k % 2 == 0 ? "TILT" : "GAIN", {x, 402}, 10, radar_label);
    }
}

// A storm cell: light returns round moderate ones round a heavy core.
struct Cell {
    int x, y, r;
};

// Cells at pseudo-random places down one period of the strip, the same on
// every run.
std::vector<Cell> storm_cells() {
    std::vector<Cell> cells;
    std::uint32_t seed = 20261214;
    auto next = [&seed](int below) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(below));
    };
    for (int k = 0; k < 28; ++k) cells.push_back({next(330), next(strip_period), 10 + next(30)});
    return cells;
}

// Each cell is painted a period above and below as well, so the strip's
// rows repeat every period and its last rows equal its first ones.
void draw_radar_strip(Canvas& canvas) {
    canvas.fill_rect({0, 0, 330, 1259}, radar_screen);
    for (const Cell& cell : storm_cells()) {
        for (int shift : {-strip_period, 0, strip_period}) {
            const Point centre{static_cast<double>(cell.x), static_cast<double>(cell.y + shift)};
            canvas.fill_circle(centre, cell.r, return_light);
            if (cell.r > 18) canvas.fill_circle(centre, cell.r * 0.6, return_moderate);
            if (cell.r > 28) canvas.fill_circle(centre, cell.r * 0.3, return_heavy);
        }
    }
}

void draw_range_rings(Canvas& canvas) {
    const Point origin{161, 258};
    cairo_t* cr = canvas.cairo();
    canvas.set_colour(ring_paint);
    cairo_set_line_width(cr, 1);
    for (int ring = 1; ring <= 4; ++ring) {
        cairo_new_path(cr);
        cairo_arc(cr, origin.x, origin.y, ring * 60.0, std::numbers::pi, 2 * std::numbers::pi);
        cairo_stroke(cr);
        canvas.text(std::to_string(ring * 10), {origin.x + ring * 60.0 - 8, origin.y - 8}, 10, ring_paint);
    }
    canvas.line({origin.x, origin.y}, {origin.x, 0}, 1, ring_paint);
}

}  // namespace

std::vector<Artwork> flight_instrument_artwork() {
    return {
        {"harlan.airspeed/dial.bmp", 302, 302, draw_airspeed_dial},
        {"harlan.airspeed/needle.bmp", 141, 21, [](Canvas& c) { draw_needle(c, {13, 9}); }},
        {"Larkspur.vsi/dial.bmp", 311, 311, draw_vertical_speed_dial},
        {"Larkspur.vsi/needle.bmp", 148, 13, [](Canvas& c) { draw_needle(c, {27, 6}); }},
        {"qzv_varnel.flapind/dial.bmp", 311, 311, draw_flap_dial},
        {"qzv_varnel.flapind/needle.bmp", 143, 15, [](Canvas& c) { draw_needle(c, {0, 7}); }},
        {"QZV_Varnel.Adi/face.bmp", 293, 278, draw_attitude_face},
        {"QZV_Varnel.Adi/horizon.bmp", 256, 256, draw_horizon},
        {"QZV_Varnel.Adi/bank_pointer.bmp", 235, 235, draw_bank_pointer},
        {"QZV_Varnel.Adi/deviation_bar.bmp", 151, 107, draw_deviation_bar},
        {"QZV_Varnel.Adi/height_lamp.bmp", 21, 21, draw_height_lamp},
        {"XJQ_ostrel.wxradar/frame.bmp", 435, 453, draw_radar_frame},
        {"XJQ_ostrel.wxradar/strip.bmp", 330, 1259, draw_radar_strip},
        {"XJQ_ostrel.wxradar/range_rings.bmp", 323, 259, draw_range_rings},
    };
}

}  // namespace artwork
