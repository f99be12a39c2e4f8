// The faces a string element's characters are drawn in. The host decides
// how "Quartz" looks: the fourteen-segment DSEG14 Classic, with a
// character it lacks taken from Liberation Mono (# [ ]), so every
// character the gauges write shows. Any other face draws every character
// itself.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace host {

// Characters drawn in one face, as UTF-8.
struct FaceRun {
    cairo_font_face_t* face;
    std::string utf8;
};

// The text (Windows-1252 bytes, the degree sign 0xB0) cut into runs by the
// face that draws each character.
std::vector<FaceRun> face_runs(const std::string& face_name, int weight, const std::string& text);

}  // namespace host
