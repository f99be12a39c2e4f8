// A glass display's 128-colour table: entry i is colour-table entry i of its
// 8-bit surface, so an 8-bit pixel holds the entry's index. The artwork
// generator paints the glass displays' bitmaps with the same table.
#pragma once

#include <array>
#include <cstdint>

struct PaletteColour {
    std::uint8_t r, g, b;
};

using GaugePalette = std::array<PaletteColour, 128>;
