// What the round flight instruments' faces show: per gauge, its dial
// geometry (pivot and radii, the long marks beginning where its needle's tip
// ends), its scale (the gauge's own nonlinearity table from
// instruments/flight_instrument_scales.h) and its caption. The generator
// paints from this table; the instrument tests check the host's needles and
// the painted marks against it.
#pragma once

#include <span>
#include <string_view>

#include "tools/artwork/dial_geometry.h"
#include "tools/artwork/dial_scale.h"

namespace artwork {

struct InstrumentFace {
    const char* file_name;
    int size;  // the square dial's side
    dial_geometry::Dial dial;
    ScaleFace scale;
};

std::span<const InstrumentFace> instrument_faces();
// The face of the gauge with this file name; throws when there is none.
const InstrumentFace& instrument_face(std::string_view file_name);

}  // namespace artwork
