// Artwork of the glass displays. The electronic HSI: the 152 x 152 face
// background, nearly black (pure black is the host's transparent colour),
// the canvas picture the HSI draws over (its copy), and the tick icon's two
// 3 x 3 black pictures. The electronic ADI: its background and its canvas
// icon's two pictures, the same nearly black face. Each display's pictures
// carry its own colour table, so the canvas's pixel values are that
// table's indexes.
#include "flight_displays/eadi_palette.h"
#include "flight_displays/ehsi_palette.h"
#include "tools/artwork/artwork.h"

namespace artwork {
namespace {

constexpr Colour nearly_black{8, 8, 8};  // entry 11 of the table

std::vector<Colour> table_of(const GaugePalette& palette) {
    std::vector<Colour> table;
    for (const PaletteColour& c : palette) table.push_back({c.r, c.g, c.b});
    return table;
}

void face(Canvas& canvas) {
    canvas.set_colour(nearly_black);
    cairo_paint(canvas.cairo());
}

void black(Canvas&) {}

}  // namespace

std::vector<Artwork> glass_display_artwork() {
    const std::vector<Colour> hsi = table_of(ehsi_palette);
    const std::vector<Colour> adi = table_of(eadi_palette);
    return {
        {"QZV_brimat.ehsi/background.bmp", 152, 152, face, hsi},
        {"QZV_brimat.ehsi/canvas.bmp", 152, 152, face, hsi},
        {"QZV_brimat.ehsi/tick.bmp", 3, 3, black, hsi},
        {"QZV_brimat.eadi/background.bmp", 152, 152, face, adi},
        {"QZV_brimat.eadi/canvas.bmp", 152, 152, face, adi},
    };
}

}  // namespace artwork
