/*
 * Holds the dial geometry and scale for each round gauge face in one fixed table, and looks an
 * entry up by its file name.
 */
#include "tools/artwork/instrument_faces.h"

#include <stdexcept>
#include <string>

#include "instruments/flight_instrument_scales.h"

namespace artwork {
namespace {

using namespace instrument_scales;

// Flap degrees: 16384 is full flap, 30 degrees.
constexpr double flap_units_per_degree = 16384.0 / 30.0;

// On the flap scale, 10 degrees is 10 × 16384 / 30 ≈ 5461.3 units, so the labelled marks 5461 and
// 10923 stand for 10 and 20 degrees, rounded to whole units.
const InstrumentFace faces[] = {
    // The needle reaches 128 pixels (141 less its 13-pixel tail).
    {"harlan.airspeed", 302,
     {.pivot_x = airspeed_pivot.x, .pivot_y = airspeed_pivot.y, .long_mark_inner = 129, .short_mark_inner = 134,
      .mark_outer = 140, .numeral_radius = 112, .face_radius = 150},
     {airspeed, 10, {0, 40, 80, 120, 160, 200, 240, 280, 320}, 1, "AIRSPEED", "KNOTS"}},
    // 121 pixels (148 less 27).
    {"Larkspur.vsi", 311,
     {.pivot_x = vertical_speed_pivot.x, .pivot_y = vertical_speed_pivot.y, .long_mark_inner = 122,
      .short_mark_inner = 129, .mark_outer = 137, .numeral_radius = 104, .face_radius = 154},
     {vertical_speed, 100, {-1500, -1000, -500, 0, 500, 1000, 1500}, 100, "VERTICAL SPEED", "100 FT/MIN"}},
    // 143 pixels, the pivot at the needle's end.
    {"qzv_varnel.flapind", 311,
     {.pivot_x = flaps_pivot.x, .pivot_y = flaps_pivot.y, .long_mark_inner = 144, .short_mark_inner = 150,
      .mark_outer = 158, .numeral_radius = 174, .face_radius = 192},
     {flaps, flap_units_per_degree * 5, {0, 5461, 10923, 16384}, flap_units_per_degree, "FLAPS", "DEG"}},
};

}  // namespace

// The span views the static table, so it stays valid for the whole run.
std::span<const InstrumentFace> instrument_faces() { return faces; }

const InstrumentFace& instrument_face(std::string_view file_name) {
    // Linear scan; the exact, case-sensitive comparison returns the first entry whose name
    // matches.
    for (const InstrumentFace& face : faces)
        if (file_name == face.file_name) return face;
    // Reached only when no entry matches, with the requested name in the message.
    throw std::out_of_range("no instrument face for " + std::string(file_name));
}

}  // namespace artwork
