// The artwork generator's outputs.
//
// Each gauge family draws its pictures in one file of its own and lists them
// as Artwork rows: the file's path under resources/, its size, and a function
// that paints a fresh canvas of that size. To add a family:
//   1. write tools/artwork/<family>.cpp with `std::vector<Artwork>
//      <family>_artwork()` returning one row per bitmap;
//   2. declare it below and add it to the families table in main.cpp;
//   3. add the .cpp to tools/artwork/CMakeLists.txt (ARTWORK_FAMILIES), run
//      the generator into resources/ and commit the bitmaps.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/artwork/canvas.h"

namespace artwork {

struct Artwork {
    std::string path;  // under resources/, e.g. "engine_dial/needle.bmp"
    int width, height;
    std::function<void(Canvas&)> draw;
};

std::vector<Artwork> engine_dial_artwork();
std::vector<Artwork> radio_head_artwork();
std::vector<Artwork> gps_artwork();

}  // namespace artwork
