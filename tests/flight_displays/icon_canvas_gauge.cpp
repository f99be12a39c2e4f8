// A glass gauge in the surface's other configuration, for the tests: its
// canvas is a two-picture icon (0x2000, 0x2003) over the background. Each
// update draws a white box over the left half of the face and an outlined
// ellipse on the right, in a fixed-pitch font's company, and presents to
// both pictures; kill deletes its pen and brush back to the stock null ones.
#include "frame/mouse_areas.h"
#include "flight_displays/ehsi_palette.h"
#include "flight_displays/glass_gauge.h"
#include "frame/element_builders.h"
#include "frame/gauge_library.h"
#include "frame/tokens.h"

namespace {

void GAUGE_API icon_canvas_update();

constinit ELEMENT_ICON canvas = {
    .header = element_header(ELEMENT_TYPE_ICON, 0x2000, {.x = 0, .y = 0}, 0, nullptr, nullptr),
    .var = token_var(tok_none),
    .var_cb = nullptr,
    .reserved_23_27 = {0, 0, 0, 0, 0},
    .num_icons = 2,
    .host_29_30 = {0, 0},
    .pictures = nullptr,
    .host_32_33 = {0, 0},
};

ELEMENT_HEADER* background_next[] = {&canvas.header, nullptr};

constinit ELEMENT_STATIC_IMAGE background = static_image(0x1000, {.x = 0, .y = 0}, 0, background_next);

ELEMENT_HEADER* root[] = {&background.header, nullptr};

GlassDisplay display{};
HFONT font;
HPEN pen;
HBRUSH brush;

void create_resources(DrawSurface& surface) {
    font = surface_create_fixed_font(12, 400, "Arial");
    pen = surface_create_pen(surface, 0xFFFFFF, 1);
    brush = surface_create_brush(surface, 0xFFFFFF);
}

void delete_resources(DrawSurface& surface) {
    surface_delete_font(surface, font);
    surface_delete_pen_to_null(surface, pen);
    surface_delete_brush_to_null(surface, brush);
}

constexpr GlassGauge glass_gauge = {
    .display = display,
    .canvas = &canvas.header,
    .palette = ehsi_palette,
    .canvas_ready = icon_canvas_image_ready,
    .create_surface = surface_create_from_icon,
    .create_resources = create_resources,
    .delete_resources = delete_resources,
};

void GAUGE_API icon_canvas_update() {
    DrawSurface& surface = display.surface;
    if (glass_surface_live(display)) {
        surface_select_font(surface, font);
        surface_select_pen(surface, pen);
        surface_select_brush(surface, brush);
        Rectangle(surface.dc, 0, 0, 76, 152);
        SelectObject(surface.dc, GetStockObject(NULL_BRUSH));
        Ellipse(surface.dc, 90, 60, 140, 100);
        surface_present_to_icon(surface);
    }
    frame::standard_update();
}

}  // namespace

GAUGEHDR gauge_header = frame::make_gauge_header("icon_canvas", root, 152,
                                                 {.initialize = glass_gauge_initialize<glass_gauge>,
                                                  .update = icon_canvas_update,
                                                  .kill = glass_gauge_kill<glass_gauge>});

MOUSERECT gauge_mouse_list[] = {top_parent(0), end_parent, end_of_list};
