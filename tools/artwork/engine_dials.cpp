// Artwork of the engine dial family: one 283 x 284 face per member and the
// 79 x 14 needle all members share.
//
// A face is a round dark dial with a bezel; outside the circle it is pure
// black, the host's transparent colour. Its marks and numerals are placed
// from the member's own nonlinearity tables (instruments/engine_dial_scales.h,
// chosen per member in engine_dial_faces.cpp) through dial_geometry, so the
// host's needle points at the painted value.
// A one-needle face carries one scale around the dial; a two-needle face
// carries needle 1's scale on the left half and needle 2's on the right.
#include <span>
#include <string>
#include <vector>

#include "tools/artwork/artwork.h"
#include "tools/artwork/engine_dial_faces.h"

namespace artwork {
namespace {

using namespace dial_paint;

// Name and units inside the scale, centred at x.
void draw_caption(Canvas& canvas, const ScaleFace& scale, double x, double y) {
    canvas.text(scale.name, {x, y}, 13, caption);
    canvas.text(scale.units, {x, y + 16}, 11, caption);
}

void draw_face(Canvas& canvas, const DialFace& dial) {
    const dial_geometry::Dial& geometry = dial_geometry::engine_dial;
    const Point centre{geometry.pivot_x, geometry.pivot_y};
    draw_dial_face(canvas, geometry);
    for (const ScaleFace& scale : dial.scales) draw_scale(canvas, dial_geometry::engine_dial, scale);
    if (dial.scales.size() == 1) {
        draw_caption(canvas, dial.scales[0], centre.x, centre.y - 44);
        canvas.text(dial.engine, {centre.x, centre.y + 44}, 13, caption);
    } else {
        draw_caption(canvas, dial.scales[0], centre.x - 36, centre.y - 8);
        draw_caption(canvas, dial.scales[1], centre.x + 36, centre.y - 8);
        canvas.text(dial.engine, {centre.x, centre.y + 80}, 13, caption);
    }
    canvas.fill_circle(centre, 8, hub);
}

// Pivot at (0, 6), pointing right: a tapered white blade with a grey edge.
void draw_needle(Canvas& canvas) {
    const Point outline[] = {{0, 2}, {60, 4}, {78, 6}, {60, 8}, {0, 10}};
    const Point blade[] = {{0, 3}, {60, 5}, {76, 6}, {60, 7}, {0, 9}};
    canvas.fill_polygon(outline, std::size(outline), needle_edge);
    canvas.fill_polygon(blade, std::size(blade), needle_paint);
}

}  // namespace

std::vector<Artwork> engine_dial_artwork() {
    std::vector<Artwork> out{{"engine_dial/needle.bmp", 79, 14, draw_needle}};
    for (const DialFace& dial : engine_dial_faces())
        out.push_back({std::string(dial.file_name) + "/face.bmp", 283, 284,
                       [&dial](Canvas& canvas) { draw_face(canvas, dial); }});
    return out;
}

}  // namespace artwork
