// What each engine dial's face shows: per member, its scale or scales (the
// member's own nonlinearity tables from instruments/engine_dial_scales.h),
// the values marked and written out, the captions and the engine or tank.
// The generator paints from this table; the dial tests check the host's
// needles and the painted marks against it.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "frame/gauge_records.h"
#include "tools/artwork/dial_scale.h"

namespace artwork {

struct DialFace {
    const char* file_name;
    std::vector<ScaleFace> scales;  // needle 1's scale, then needle 2's (right half)
    const char* engine;             // engine or tank, "" for none
};

std::span<const DialFace> engine_dial_faces();
// The face of the member with this file name; throws when there is none.
const DialFace& engine_dial_face(std::string_view file_name);

}  // namespace artwork
