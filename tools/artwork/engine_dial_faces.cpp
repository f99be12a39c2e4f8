/*
 * Describes the engine dials' scales and ties each dial bitmap's file name to the scales it
 * carries and a caption. Each ScaleFace couples a needle's table from dial_scales with a
 * short-mark step, the values to number, a divisor and two labels. Two-scale dials reuse the same
 * ScaleFace constants as single-scale ones, and engine 1 and engine 2 share one. Lookup is by
 * exact file name.
 */
#include "tools/artwork/engine_dial_faces.h"

#include <stdexcept>
#include <string>

#include "instruments/engine_dial_scales.h"

namespace artwork {
namespace {

using namespace dial_scales;

// Short marks every 50, numerals at 0 to 1200 printed as 0 to 12 because the divisor is 100.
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
// The numerals begin at 500, but short marks still start from the lower of the table's end values.
const ScaleFace piston_rpm_face{piston_rpm, 100, {500, 1000, 1500, 2000, 2500, 2800}, 100, "RPM", "x100"};
const ScaleFace manifold_face{manifold_pressure, 1, {10, 15, 20, 25, 30, 35, 40}, 1, "MAN PRESS", "IN HG"};
// Divisor 1000 turns 7000 into the numeral 7.
const ScaleFace vacuum_face{vacuum, 500, {0, 1000, 2000, 3000, 4000, 5000, 6000, 7000}, 1000, "VACUUM", "x1000"};

// engine_dial_faces yields the entries in this order; the vacuum dial's caption is empty.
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

}  // namespace

// The span views a static array, so it stays valid for the whole run.
std::span<const DialFace> engine_dial_faces() { return faces; }

const DialFace& engine_dial_face(std::string_view file_name) {
    // Linear search on exact text; the first matching name wins.
    for (const DialFace& face : faces)
        if (file_name == face.file_name) return face;
    // An unknown name is an error rather than a default face.
    throw std::out_of_range("no engine dial face for " + std::string(file_name));
}

}  // namespace artwork
