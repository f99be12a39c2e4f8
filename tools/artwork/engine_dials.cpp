// Artwork of the engine dial family: one 283 x 284 face per member and the
// 79 x 14 needle all members share.
//
// A face is a round dark dial with a bezel; outside the circle it is pure
// black, the host's transparent colour. Its marks and numerals are placed
// from the member's own nonlinearity tables (instruments/engine_dial_scales.h)
// through dial_geometry, so the host's needle points at the painted value.
// A one-needle face carries one scale around the dial; a two-needle face
// carries needle 1's scale on the left half and needle 2's on the right.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "instruments/engine_dial_scales.h"
#include "tools/artwork/artwork.h"
#include "tools/artwork/dial_geometry.h"

namespace artwork {
namespace {

constexpr Colour bezel{72, 72, 76};
constexpr Colour bezel_rim{120, 120, 126};
constexpr Colour face{16, 16, 16};
constexpr Colour marking{236, 236, 236};
constexpr Colour caption{200, 200, 160};
constexpr Colour hub{96, 96, 100};
constexpr Colour needle_paint{244, 244, 244};
constexpr Colour needle_edge{160, 160, 160};

struct ScaleFace {
    std::span<const NONLINEARITY> rows;
    double short_mark_step;       // a short mark every step from the lowest row value
    std::vector<double> numerals;  // values written out, each with a long mark
    double numeral_divisor;        // the numeral shows value / divisor
    const char* name;
    const char* units;
};

struct DialFace {
    const char* file_name;
    std::vector<ScaleFace> scales;  // one scale, or the left and the right half
    const char* engine;             // engine or tank, "" for none
};

using namespace dial_scales;

const ScaleFace turbine_temp_face{turbine_temp, 50, {0, 300, 600, 900, 1200}, 100, "TURB TEMP", "\u00B0F x100"};
const ScaleFace turbine_inlet_face{turbine_inlet_temp, 100, {0, 600, 1200, 1400, 1600, 1800}, 100, "TIT", "\u00B0F x100"};
const ScaleFace oil_temp_face{oil_temp, 20, {0, 100, 180, 260}, 1, "OIL", "\u00B0F"};
const ScaleFace oil_pressure_face{oil_pressure, 10, {0, 60, 120}, 1, "OIL", "PSI"};
const ScaleFace piston_fuel_flow_face{piston_fuel_flow, 5, {0, 15, 30}, 1, "FLOW", "GPH"};
const ScaleFace cht_face{cylinder_head_temp, 50, {0, 200, 300, 500}, 1, "CHT", "\u00B0F"};
const ScaleFace turboprop_fuel_flow_face{turboprop_fuel_flow, 5, {0, 10, 20, 30, 40, 50, 60}, 1, "FUEL FLOW", "GPH"};
const ScaleFace turboprop_fuel_left_face{turboprop_fuel_left, 10, {0, 40, 80, 110, 140, 170}, 1, "FUEL", "GAL"};
const ScaleFace piston_fuel_left_face{piston_fuel_left, 5, {0, 30, 60}, 1, "LEFT", "GAL"};
const ScaleFace piston_fuel_right_face{piston_fuel_right, 5, {0, 30, 60}, 1, "RIGHT", "GAL"};
const ScaleFace turboprop_rpm_face{turboprop_rpm, 5, {0, 20, 40, 60, 80, 100, 110}, 1, "RPM", "%"};
const ScaleFace piston_rpm_face{piston_rpm, 100, {500, 1000, 1500, 2000, 2500, 2800}, 100, "RPM", "x100"};
const ScaleFace manifold_face{manifold_pressure, 1, {10, 15, 20, 25, 30, 35, 40}, 1, "MAN PRESS", "IN HG"};
const ScaleFace vacuum_face{vacuum, 500, {0, 1000, 2000, 3000, 4000, 5000, 6000, 7000}, 1000, "VACUUM", "x1000"};

const DialFace faces[] = {
    {"QZV_Brimat.temp.1", {turbine_temp_face}, "ENG 1"},
    {"QZV_Brimat.temp.2", {turbine_temp_face}, "ENG 2"},
    {"QZV_Varnel.tit.1", {turbine_inlet_face}, "ENG 1"},
    {"QZV_Varnel.tit.2", {turbine_inlet_face}, "ENG 2"},
    {"QZV_Varnel.ot_op.1", {oil_temp_face, oil_pressure_face}, "ENG 1"},
    {"QZV_Brimat.ot_op.1", {oil_temp_face, oil_pressure_face}, "ENG 1"},
    {"QZV_Brimat.ot_op.2", {oil_temp_face, oil_pressure_face}, "ENG 2"},
    {"QZV_Varnel.ff_cht.1", {piston_fuel_flow_face, cht_face}, "ENG 1"},
    {"QZV_Varnel.ff_cht.2", {piston_fuel_flow_face, cht_face}, "ENG 2"},
    {"QZV_Brimat.ff.1", {turboprop_fuel_flow_face}, "ENG 1"},
    {"QZV_Brimat.ff.2", {turboprop_fuel_flow_face}, "ENG 2"},
    {"QZV_Brimat.fuel.left", {turboprop_fuel_left_face}, "LEFT"},
    {"QZV_Varnel.fuel_qty", {piston_fuel_left_face, piston_fuel_right_face}, "FUEL"},
    {"QZV_Brimat.rpm.1", {turboprop_rpm_face}, "ENG 1"},
    {"QZV_Brimat.rpm.2", {turboprop_rpm_face}, "ENG 2"},
    {"QZV_Varnel.rpm.1", {piston_rpm_face}, "ENG 1"},
    {"QZV_Varnel.rpm.2", {piston_rpm_face}, "ENG 2"},
    {"QZV_Varnel.map.1", {manifold_face}, "ENG 1"},
    {"QZV_Varnel.map.2", {manifold_face}, "ENG 2"},
    {"QZV_Varnel.vac", {vacuum_face}, ""},
};

Point from_pivot(double angle, double radius) {
    return {dial_geometry::pivot_x + radius * std::cos(angle), dial_geometry::pivot_y + radius * std::sin(angle)};
}

std::string numeral(double value, double divisor) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(std::lround(value / divisor)));
    return text;
}

void draw_scale(Canvas& canvas, const ScaleFace& scale) {
    const auto [low, high] = std::minmax(scale.rows.front().value, scale.rows.back().value);
    for (double v = low; v <= high; v += scale.short_mark_step) {
        const double a = dial_geometry::value_angle(scale.rows, v);
        canvas.line(from_pivot(a, dial_geometry::short_mark_inner), from_pivot(a, dial_geometry::mark_outer), 2, marking);
    }
    for (double v : scale.numerals) {
        const double a = dial_geometry::value_angle(scale.rows, v);
        canvas.line(from_pivot(a, dial_geometry::long_mark_inner), from_pivot(a, dial_geometry::mark_outer), 3, marking);
        canvas.text(numeral(v, scale.numeral_divisor), from_pivot(a, dial_geometry::numeral_radius), 15, marking);
    }
}

// Name and units inside the scale, centred at x.
void draw_caption(Canvas& canvas, const ScaleFace& scale, double x, double y) {
    canvas.text(scale.name, {x, y}, 13, caption);
    canvas.text(scale.units, {x, y + 16}, 11, caption);
}

void draw_face(Canvas& canvas, const DialFace& dial) {
    const Point centre{dial_geometry::pivot_x, dial_geometry::pivot_y};
    canvas.fill_circle(centre, dial_geometry::face_radius, bezel_rim);
    canvas.fill_circle(centre, dial_geometry::face_radius - 2, bezel);
    canvas.fill_circle(centre, dial_geometry::face_radius - 9, face);
    for (const ScaleFace& scale : dial.scales) draw_scale(canvas, scale);
    if (dial.scales.size() == 1) {
        draw_caption(canvas, dial.scales[0], centre.x, centre.y - 44);
        canvas.text(dial.engine, {centre.x, centre.y + 44}, 13, caption);
    } else {
        draw_caption(canvas, dial.scales[0], centre.x - 36, centre.y - 8);
        draw_caption(canvas, dial.scales[1], centre.x + 36, centre.y - 8);
        canvas.text(dial.engine, {centre.x, centre.y + 80}, 13, caption);
    }
    canvas.fill_circle(centre, 8, hub);
}

// Pivot at (0, 6), pointing right: a tapered white blade with a grey edge.
void draw_needle(Canvas& canvas) {
    const Point outline[] = {{0, 2}, {60, 4}, {78, 6}, {60, 8}, {0, 10}};
    const Point blade[] = {{0, 3}, {60, 5}, {76, 6}, {60, 7}, {0, 9}};
    canvas.fill_polygon(outline, std::size(outline), needle_edge);
    canvas.fill_polygon(blade, std::size(blade), needle_paint);
}

}  // namespace

std::vector<Artwork> engine_dial_artwork() {
    std::vector<Artwork> out{{"engine_dial/needle.bmp", 79, 14, draw_needle}};
    for (const DialFace& dial : faces)
        out.push_back({std::string(dial.file_name) + "/face.bmp", 283, 284,
                       [&dial](Canvas& canvas) { draw_face(canvas, dial); }});
    return out;
}

}  // namespace artwork
