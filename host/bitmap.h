// A gauge's bitmap resource as the host holds it: a HostImage over 8-bit
// top-down rows that the gauge may read (and a canvas gauge write), and the
// palette kept on the host's side for drawing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame/gauge_records.h"
#include "platform/win32_subset.h"

namespace host {

struct Bitmap {
    HostImage image{};
    std::vector<std::uint8_t> pixels;    // row_pitch bytes per row, top row first
    std::vector<std::uint32_t> palette;  // 256 entries, 0x00RRGGBB
    int rows = 0;  // rows the pixels hold: what is drawn, whatever height a test makes the image report

    std::uint32_t colour(int x, int y) const { return palette[pixels[y * image.row_pitch + x]]; }
};

// Decodes bitmap resource `id` of the library `module` (a BITMAPINFOHEADER,
// its palette and bottom-up rows). Throws GaugeError naming the gauge and
// the id when the resource is missing or not an uncompressed 8-bit bitmap.
std::unique_ptr<Bitmap> load_bitmap(HMODULE module, std::int32_t id, const std::string& gauge_name);

}  // namespace host
