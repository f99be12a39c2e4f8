// Writes a canvas as the 8-bit bitmap the gauge libraries carry:
// BITMAPFILEHEADER, BITMAPINFOHEADER, a 256-entry palette, bottom-up rows
// padded to 4 bytes.
//
// The palette holds the canvas's own colours: pure black (transparent) at
// index 0, the others in ascending 0xRRGGBB order, unused entries zero. The
// same canvas therefore always gives the same bytes.
#pragma once

#include <filesystem>

#include "tools/artwork/canvas.h"

namespace artwork {

// Throws std::runtime_error when the canvas holds more than 256 colours or
// the file cannot be written.
void write_bmp8(Canvas& canvas, const std::filesystem::path& path);

}  // namespace artwork
