// The HSI's geometry, fonts, pens and brushes, made once from the canvas
// image's size and deleted in the order they were made.
#include "flight_displays/ehsi_resources.h"

#include <algorithm>

#include "flight_displays/glass_colours.h"
#include "frame/numbers.h"

namespace {

// The weight passed to both fonts of the HSI.
constexpr std::int32_t normal_weight = 400;
// The large text is two sevenths of the rose radius high.
constexpr double large_font_per_radius = 2.0 / 7;
// Pins the quotient's exact double, so any change to the fraction fails the build.
static_assert(large_font_per_radius == 0.2857142857142857);
using namespace glass_colour;

// The glideslope scale's upright line, then its five ticks top to bottom.
void build_gs_scale(HsiResources& hsi, double cx, double cy, double m) {
    hsi.gs_scale_x = truncate_to_int32(cx + 0.95 * m);
    hsi.gs_tick_x = truncate_to_int32(cx + 0.9 * m);
    // Reads rose_radius, so it must run after that field is set. For a 200 by 200 canvas (radius
    // 80) d is 40 and e is 20, giving ticks at y 60, 80, 100, 120 and 140.
    const std::int32_t d = truncate_to_int32(0.5 * hsi.rose_radius);
    const std::int32_t e = d / 2;
    hsi.gs_half_height = d;
    const std::int32_t ys[] = {truncate_to_int32(cy - d), truncate_to_int32(cy - e), truncate_to_int32(cy),
                               truncate_to_int32(cy + e), truncate_to_int32(cy + d)};
    const std::int32_t xs = hsi.gs_scale_x;
    // One upright line plus five ticks fill all six slots; each tick runs rightward from gs_tick_x
    // to the line.
    hsi.gs_scale_segments.count = 6;
    hsi.gs_scale_segments.segments[0] = {.x0 = xs, .y0 = ys[0], .x1 = xs, .y1 = ys[4]};
    for (int k = 0; k < 5; ++k) hsi.gs_scale_segments.segments[k + 1] = {.x0 = hsi.gs_tick_x, .y0 = ys[k], .x1 = xs, .y1 = ys[k]};
}

}  // namespace

void ehsi_create_resources(HsiResources& hsi, DrawSurface& s, const HostImage& canvas_image) {
    const double cx = canvas_image.width / 2;
    const double cy = canvas_image.height / 2;
    // The smaller half-size, so the rose fits the canvas's shorter side.
    const double m = std::min(cx, cy);
    hsi.centre_x = cx;
    hsi.centre_y = cy;
    hsi.rose_radius = 0.8 * m;
    hsi.arc_centre_x = cx;
    // The arc card is centred below the middle, and its radius, 1.36 m, is 1.7 times the rose
    // radius.
    hsi.arc_centre_y = 1.7 * cy;
    hsi.arc_radius = 1.36 * m;

    // The large height is truncated, the small one rounded.
    hsi.large_font = surface_create_font(truncate_to_int32(hsi.rose_radius * large_font_per_radius), normal_weight, "Arial");
    hsi.small_font = surface_create_font(nearest_int(hsi.rose_radius * 0.2), normal_weight, "Arial");
    // Runs after rose_radius is set, which the scale's height derives from.
    build_gs_scale(hsi, cx, cy, m);

    // Every pen is one pixel wide.
    hsi.white_pen = surface_create_pen(s, white, 1);
    hsi.green_pen = surface_create_pen(s, green, 1);
    hsi.red_pen = surface_create_pen(s, red, 1);
    hsi.grey_pen = surface_create_pen(s, grey, 1);
    hsi.yellow_pen = surface_create_pen(s, yellow, 1);
    hsi.light_blue_pen = surface_create_pen(s, light_blue, 1);
    hsi.black_pen = surface_create_pen(s, black, 1);
    hsi.yellow_brush = surface_create_brush(s, yellow);
    hsi.dark_red_brush = surface_create_brush(s, dark_red);
    hsi.black_brush = surface_create_brush(s, black);
}

void ehsi_delete_resources(HsiResources& hsi, DrawSurface& s) {
    surface_delete_font(s, hsi.large_font);
    surface_delete_font(s, hsi.small_font);
    // Pens and brushes are deleted in the order they were made.
    for (HPEN pen : {hsi.white_pen, hsi.green_pen, hsi.red_pen, hsi.grey_pen, hsi.yellow_pen, hsi.light_blue_pen,
                     hsi.black_pen})
        surface_delete_pen(s, pen);
    for (HBRUSH brush : {hsi.yellow_brush, hsi.dark_red_brush, hsi.black_brush}) surface_delete_brush(s, brush);
    // Value-initialization zeroes every field, so no deleted handle stays in the struct.
    hsi = HsiResources{};
}
