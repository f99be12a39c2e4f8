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

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/artwork/canvas.h"

namespace artwork {

struct Artwork {
    std::string path;  // under resources/, e.g. "engine_dial/needle.bmp"
    int width, height;
    std::function<void(Canvas&)> draw;
    // A fixed colour table written in this order (each pixel takes the
    // lowest entry of its colour); empty: the canvas's own colours.
    std::vector<Colour> palette = {};
};

std::vector<Artwork> engine_dial_artwork();
std::vector<Artwork> radio_head_artwork();
std::vector<Artwork> annunciator_and_gear_artwork();
std::vector<Artwork> quadrants_and_view_artwork();
std::vector<Artwork> glass_display_artwork();
std::vector<Artwork> switch_artwork();
std::vector<Artwork> engine_monitor_and_rmi_artwork();

// Files the generator writes as they are, beside the bitmaps.
struct Recording {
    const char* path;  // under resources/
    std::vector<std::uint8_t> (*bytes)();
};

// The switches' click sound, a RIFF/WAVE file.
std::vector<std::uint8_t> click_wav();
std::vector<Artwork> gps_artwork();
std::vector<Artwork> adf_and_stack_artwork();
std::vector<Artwork> avionics_panel_artwork();
std::vector<Artwork> flight_instrument_artwork();

}  // namespace artwork
