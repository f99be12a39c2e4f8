// Artwork of the GPS navigator: the 497 x 165 bezel and the lit CPL face
// (47 x 20) laid over its CPL button.
//
// The bezel puts each control where the gauge's mouse list answers: CLR and
// ENT beside the display window, POS, NAV, PRG and CPL below it with the
// direct-to button (an arrow) between NAV and PRG, the BRT knob in the upper
// right corner beside the word GPS, and a double knob in each lower corner,
// the right one centred where its two halves meet. The display window is
// dark grey: pure black would let the panel show through.
#include <cmath>

#include "tools/artwork/artwork.h"

namespace artwork {
namespace {

constexpr Colour bezel_edge{86, 88, 94};
constexpr Colour bezel_face{40, 42, 46};
constexpr Colour window_rim{110, 112, 118};
constexpr Colour display_window{24, 24, 24};
constexpr Colour legend{226, 226, 220};
constexpr Colour button_rim{150, 152, 158};
constexpr Colour button_face{66, 68, 74};
constexpr Colour knob_ring{100, 102, 108};
constexpr Colour knob_face{28, 28, 30};
constexpr Colour lit_face{255, 196, 64};
constexpr Colour lit_legend{48, 24, 0};

constexpr int width = 497;
constexpr int height = 165;

// The three text lines' boxes span x 98..395, y 18..123.
constexpr Rect window{92, 12, 309, 117};

struct Button {
    Rect box;
    const char* label;
};
constexpr Button buttons[] = {
    {{98, 135, 49, 24}, "POS"},  {{166, 135, 49, 24}, "NAV"}, {{294, 135, 49, 24}, "PRG"},
    {{359, 135, 49, 24}, "CPL"}, {{20, 57, 49, 24}, "CLR"},   {{426, 57, 49, 24}, "ENT"},
};
constexpr Rect direct_to{230, 135, 49, 24};

constexpr Point brt_knob{446, 25};
constexpr Point right_knob{462, 122};
constexpr Point left_knob{35, 122};
constexpr double outer_radius = 33;
constexpr double inner_radius = 19;

void draw_button(Canvas& canvas, Rect r) {
    canvas.fill_rect(r, button_rim);
    canvas.fill_rect({r.x + 2, r.y + 2, r.w - 4, r.h - 4}, button_face);
}

Point centre_of(Rect r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

// An arrow pointing right through a D: the direct-to symbol.
void draw_direct_to(Canvas& canvas) {
    draw_button(canvas, direct_to);
    const Point c = centre_of(direct_to);
    canvas.line({c.x - 14, c.y}, {c.x + 8, c.y}, 2, legend);
    const Point head[] = {{c.x + 8, c.y - 5}, {c.x + 15, c.y}, {c.x + 8, c.y + 5}};
    canvas.fill_polygon(head, 3, legend);
    canvas.text("D", {c.x - 4, c.y}, 11, legend);
}

// Ridged outer ring and a smaller inner knob on top.
void draw_double_knob(Canvas& canvas, Point c) {
    canvas.fill_circle(c, outer_radius, knob_ring);
    canvas.fill_circle(c, outer_radius - 4, knob_face);
    for (int k = 0; k < 16; ++k) {
        const double a = k * 3.141592653589793 / 8;
        canvas.line({c.x + (outer_radius - 4) * std::cos(a), c.y + (outer_radius - 4) * std::sin(a)},
                    {c.x + outer_radius * std::cos(a), c.y + outer_radius * std::sin(a)}, 2, knob_face);
    }
    canvas.fill_circle(c, inner_radius, knob_ring);
    canvas.fill_circle(c, inner_radius - 3, knob_face);
}

void draw_bezel(Canvas& canvas) {
    canvas.fill_rect({0, 0, width, height}, bezel_edge);
    canvas.fill_rect({2, 2, width - 4, height - 4}, bezel_face);
    canvas.fill_rect({window.x - 3, window.y - 3, window.w + 6, window.h + 6}, window_rim);
    canvas.fill_rect(window, display_window);
    for (const Button& b : buttons) {
        draw_button(canvas, b.box);
        canvas.text(b.label, centre_of(b.box), 10, legend);
    }
    draw_direct_to(canvas);
    canvas.fill_circle(brt_knob, 12, knob_ring);
    canvas.fill_circle(brt_knob, 9, knob_face);
    canvas.text("BRT", {brt_knob.x, 46}, 8, legend);
    canvas.text("GPS", {479, brt_knob.y}, 11, legend);
    draw_double_knob(canvas, left_knob);
    draw_double_knob(canvas, right_knob);
}

void draw_lit_cpl(Canvas& canvas) {
    canvas.fill_rect({0, 0, 47, 20}, button_rim);
    canvas.fill_rect({2, 2, 43, 16}, lit_face);
    canvas.text("CPL", {23.5, 10}, 10, lit_legend);
}

}  // namespace

std::vector<Artwork> gps_artwork() {
    return {
        {"QZV_Varnel.GPS/bezel.bmp", width, height, draw_bezel},
        {"QZV_Varnel.GPS/cpl_lit.bmp", 47, 20, draw_lit_cpl},
    };
}

}  // namespace artwork
