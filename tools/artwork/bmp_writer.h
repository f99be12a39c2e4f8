// Writes a canvas as the 8-bit bitmap the gauge libraries carry:
// BITMAPFILEHEADER, BITMAPINFOHEADER, a 256-entry palette, bottom-up rows
// padded to 4 bytes.
//
// The palette holds the canvas's own colours: pure black (transparent) at
// index 0, the others in ascending 0xRRGGBB order, unused entries zero. The
// same canvas therefore always gives the same bytes. Given a fixed table,
// the palette is that table in order and each pixel takes the lowest entry
// of its colour.
#pragma once

#include <filesystem>
#include <vector>

#include "tools/artwork/canvas.h"

namespace artwork {

// Throws std::runtime_error when the canvas holds more than 256 colours, a
// colour missing from the fixed table, or the file cannot be written.
void write_bmp8(Canvas& canvas, const std::filesystem::path& path, const std::vector<Colour>& fixed_palette = {});

}  // namespace artwork
