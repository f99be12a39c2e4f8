// Artwork of the electronic HSI: the 152 x 152 face background, nearly
// black (pure black is the host's transparent colour), the canvas picture
// the HSI draws over (its copy), and the tick icon's two 3 x 3 black
// pictures. All carry the HSI's own colour table, so the canvas's pixel
// values are that table's indexes.
#include "flight_displays/ehsi_palette.h"
#include "tools/artwork/artwork.h"

namespace artwork {
namespace {

constexpr Colour nearly_black{8, 8, 8};  // entry 11 of the table

std::vector<Colour> hsi_table() {
    std::vector<Colour> table;
    for (const PaletteColour& c : ehsi_palette) table.push_back({c.r, c.g, c.b});
    return table;
}

void face(Canvas& canvas) {
    canvas.set_colour(nearly_black);
    cairo_paint(canvas.cairo());
}

void black(Canvas&) {}

}  // namespace

std::vector<Artwork> glass_display_artwork() {
    const std::vector<Colour> table = hsi_table();
    return {
        {"QZV_brimat.ehsi/background.bmp", 152, 152, face, table},
        {"QZV_brimat.ehsi/canvas.bmp", 152, 152, face, table},
        {"QZV_brimat.ehsi/tick.bmp", 3, 3, black, table},
    };
}

}  // namespace artwork
