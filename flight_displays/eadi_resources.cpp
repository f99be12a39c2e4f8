// The ADI's geometry, fonts, pens and brushes, made once from the canvas
// picture's size. Deletion goes by the order the display has always used
// (pens white, dark grey, grey, yellow, blue, wide white, black), each
// pen and brush after the stock null one is put in its place.
#include "flight_displays/eadi_resources.h"

#include <algorithm>

#include "flight_displays/glass_colours.h"
#include "frame/numbers.h"

namespace {

constexpr std::int32_t normal_weight = 400;
// The box texts are five eighteenths of the radius high, the ladder's ten
// forty-sevenths.
constexpr double box_font_per_radius = 5.0 / 18;
constexpr double label_font_per_radius = 10.0 / 47;
static_assert(box_font_per_radius == 0.2777777777777778 && label_font_per_radius == 0.2127659574468085);
using namespace glass_colour;

}  // namespace

void eadi_create_resources(AdiResources& adi, DrawSurface& s, const HostImage& canvas_picture) {
    adi.centre_x = static_cast<float>(canvas_picture.width / 2);
    adi.centre_y = static_cast<float>(canvas_picture.height / 2);
    adi.radius = static_cast<float>(0.8 * std::min(adi.centre_x, adi.centre_y));
    adi.unit = adi.centre_x;

    adi.box_font = surface_create_fixed_font(nearest_int(adi.radius * box_font_per_radius), normal_weight, "Arial");
    adi.label_font = surface_create_fixed_font(nearest_int(adi.radius * label_font_per_radius), normal_weight, "Arial");

    adi.white_pen = surface_create_pen(s, white, 1);
    adi.white_wide_pen = surface_create_pen(s, white, 3);
    adi.dark_grey_pen = surface_create_pen(s, dark_grey, 1);
    adi.grey_pen = surface_create_pen(s, grey, 1);
    adi.yellow_pen = surface_create_pen(s, yellow, 1);
    adi.blue_pen = surface_create_pen(s, blue, 1);
    adi.black_pen = surface_create_pen(s, black, 1);
    adi.dark_grey_brush = surface_create_brush(s, dark_grey);
    adi.yellow_brush = surface_create_brush(s, yellow);
    adi.orange_brush = surface_create_brush(s, orange);
    adi.blue_brush = surface_create_brush(s, blue);
    adi.white_brush = surface_create_brush(s, white);
    adi.green_brush = surface_create_brush(s, green);
    adi.black_brush = surface_create_brush(s, black);
}

void eadi_delete_resources(AdiResources& adi, DrawSurface& s) {
    surface_delete_font(s, adi.box_font);
    surface_delete_font(s, adi.label_font);
    for (HPEN pen : {adi.white_pen, adi.dark_grey_pen, adi.grey_pen, adi.yellow_pen, adi.blue_pen, adi.white_wide_pen,
                     adi.black_pen})
        surface_delete_pen_to_null(s, pen);
    for (HBRUSH brush : {adi.dark_grey_brush, adi.yellow_brush, adi.orange_brush, adi.blue_brush, adi.white_brush,
                         adi.green_brush, adi.black_brush})
        surface_delete_brush_to_null(s, brush);
    adi = AdiResources{};
}
