// Artwork of the engine monitor and the RMI.
//
// Monitor (358 x 126 face, five 28 x 27 knob pictures): six dark windows
// around the text lines' boxes, the page names around the knob each under
// its page area, SEL under the unit switch area, the two printed arrow
// buttons at the left and EXCD at the lower right (no areas); knob picture k
// points at page k's name.
//
// RMI (250 x 250 face): a round bezel about the pivot, ADF printed beside each
// selector knob and VOR1, VOR2 at the bottom; the 192 x 192 card with N up at
// angle 0 and a mark every 10 degrees; pointer 1 a single bar (174 x 19) and
// pointer 2 a double bar (170 x 28), arrowheads to the right, each turning
// about its own pivot; each knob's ADF picture points at its ADF mark and its
// VOR picture at its VOR mark.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "tools/artwork/artwork.h"
#include "tools/artwork/boxes.h"

namespace artwork {
namespace {

constexpr Colour panel{40, 42, 46};
constexpr Colour panel_edge{90, 92, 98};
constexpr Colour window_rim{110, 112, 118};
constexpr Colour window_glass{8, 8, 8};
constexpr Colour legend{228, 228, 220};
constexpr Colour button_face{66, 68, 74};
constexpr Colour button_rim{150, 152, 158};
constexpr Colour knob_ring{110, 112, 118};
constexpr Colour knob_face{26, 26, 28};
constexpr Colour knob_pointer{240, 240, 240};

double degrees_to_radians(double degrees) { return degrees * std::numbers::pi / 180; }

// A line from c, `length` long, toward `toward`.
void pointer_line(Canvas& canvas, Point c, Point toward, double length, double width, Colour colour) {
    const double a = std::atan2(toward.y - c.y, toward.x - c.x);
    canvas.line(c, {c.x + length * std::cos(a), c.y + length * std::sin(a)}, width, colour);
}

void button(Canvas& canvas, Box b) { framed_box(canvas, b, 2, button_rim, button_face); }

// --- Engine monitor -------------------------------------------------------------

constexpr int monitor_width = 358;
constexpr int monitor_height = 126;

// The six lines' text boxes (96 x 24 at their positions).
constexpr Box line_boxes[] = {{44, 22, 96, 24}, {44, 49, 96, 24},  {44, 79, 96, 24},
                              {218, 22, 96, 24}, {218, 49, 96, 24}, {218, 79, 96, 24}};

// The page areas of the mouse list, page 0 to 4, and the name printed under each.
struct PageMark {
    Box area;
    const char* name;
};
constexpr PageMark pages[] = {
    {{144, 30, 29, 18}, "FUEL"}, {{165, 9, 29, 18}, "INST"},   {{186, 30, 29, 18}, "ELEC"},
    {{146, 79, 29, 18}, "TEMP"}, {{160, 101, 40, 27}, "%PWR"},
};
constexpr Box unit_switch{324, 42, 21, 46};

// The knob picture's place on the face and the knob's centre inside it.
constexpr Point knob_at{172, 51};
constexpr Point knob_centre{14, 13.5};
constexpr double knob_radius = 12;

void draw_monitor_face(Canvas& canvas) {
    canvas.fill_rect({0, 0, monitor_width, monitor_height}, panel_edge);
    canvas.fill_rect({2, 2, monitor_width - 4, monitor_height - 4}, panel);
    for (const Box& b : line_boxes) framed_box(canvas, {b.x - 3, b.y - 2, b.w + 6, b.h + 4}, 2, window_rim, window_glass);
    for (const PageMark& page : pages) canvas.text(page.name, centre_of(page.area), 8, legend);

    button(canvas, unit_switch);
    canvas.text("SEL", centre_of(unit_switch), 7, legend);

    // The printed arrow buttons and EXCD answer no click.
    const Box up{12, 28, 24, 20}, down{12, 80, 24, 20};
    button(canvas, up);
    button(canvas, down);
    const Point up_arrow[] = {{18, 43}, {30, 43}, {24, 33}};
    const Point down_arrow[] = {{18, 85}, {30, 85}, {24, 95}};
    canvas.fill_polygon(up_arrow, 3, legend);
    canvas.fill_polygon(down_arrow, 3, legend);
    const Box excd{316, 102, 36, 18};
    button(canvas, excd);
    canvas.text("EXCD", centre_of(excd), 7, legend);

    // The knob's ring, which the knob pictures cover.
    canvas.fill_circle({knob_at.x + knob_centre.x, knob_at.y + knob_centre.y}, knob_radius + 1, knob_ring);
}

// Transparent around the knob; its pointer aims at the page's name.
void draw_monitor_knob(Canvas& canvas, const PageMark& page) {
    const Point on_face{knob_at.x + knob_centre.x, knob_at.y + knob_centre.y};
    const Point name = centre_of(page.area);
    canvas.fill_circle(knob_centre, knob_radius, knob_ring);
    canvas.fill_circle(knob_centre, knob_radius - 3, knob_face);
    pointer_line(canvas, knob_centre, {knob_centre.x + name.x - on_face.x, knob_centre.y + name.y - on_face.y},
                 knob_radius - 1, 3, knob_pointer);
}

// --- RMI --------------------------------------------------------------------------

constexpr int rmi_size = 250;
constexpr Point pivot{125, 124};
constexpr double bezel_radius = 122;
constexpr Colour bezel{70, 72, 78};
constexpr Colour dial{18, 18, 20};
constexpr Colour lubber{255, 170, 0};
constexpr Colour card_face{30, 30, 34};
constexpr Colour card_marks{240, 240, 240};
constexpr Colour pointer1_paint{80, 220, 120};
constexpr Colour pointer2_paint{250, 250, 250};

// A selector knob: its picture's place on the face, the knob's centre inside
// it, and the marks it points at.
struct SelectorKnob {
    Point picture_at;
    Point centre;
    Point adf_mark;  // on the face
    Point vor_mark;
    const char* vor_name;
};
// Each knob sits where its picture and its click area overlap.
constexpr SelectorKnob knob1{{20, 170}, {16.5, 39.5}, {20, 168}, {80, 240}, "VOR1"};
constexpr SelectorKnob knob2{{160, 170}, {53, 41.5}, {230, 168}, {170, 240}, "VOR2"};
constexpr double selector_radius = 13;

void draw_rmi_face(Canvas& canvas) {
    canvas.fill_rect({0, 0, rmi_size, rmi_size}, panel_edge);
    canvas.fill_rect({2, 2, rmi_size - 4.0, rmi_size - 4.0}, panel);
    canvas.fill_circle(pivot, bezel_radius, bezel);
    canvas.fill_circle(pivot, bezel_radius - 6, dial);
    // The lubber line over the card's top, where the heading is read.
    const Point lubber_mark[] = {{pivot.x - 6, pivot.y - 112}, {pivot.x + 6, pivot.y - 112}, {pivot.x, pivot.y - 100}};
    canvas.fill_polygon(lubber_mark, 3, lubber);
    for (const SelectorKnob* k : {&knob1, &knob2}) {
        canvas.text("ADF", k->adf_mark, 9, legend);
        canvas.text(k->vor_name, k->vor_mark, 9, legend);
    }
}

void draw_selector(Canvas& canvas, const SelectorKnob& k, Point mark) {
    const Point on_face{k.picture_at.x + k.centre.x, k.picture_at.y + k.centre.y};
    canvas.fill_circle(k.centre, selector_radius, knob_ring);
    canvas.fill_circle(k.centre, selector_radius - 3, knob_face);
    pointer_line(canvas, k.centre, {k.centre.x + mark.x - on_face.x, k.centre.y + mark.y - on_face.y},
                 selector_radius - 1, 3, knob_pointer);
}

// N up: the card mark for heading h lies h degrees clockwise from the top.
void draw_card(Canvas& canvas) {
    const Point c{96, 96};
    canvas.fill_circle(c, 95, card_face);
    const char* const cardinal[] = {"N", "3", "6", "E", "12", "15", "S", "21", "24", "W", "30", "33"};
    for (int h = 0; h < 360; h += 10) {
        const double a = degrees_to_radians(h - 90);
        const double inner = h % 30 == 0 ? 80 : 86;
        canvas.line({c.x + inner * std::cos(a), c.y + inner * std::sin(a)},
                    {c.x + 94 * std::cos(a), c.y + 94 * std::sin(a)}, h % 30 == 0 ? 3 : 2, card_marks);
        if (h % 30 == 0)
            canvas.text(cardinal[h / 30], {c.x + 68 * std::cos(a), c.y + 68 * std::sin(a)}, 12, card_marks);
    }
}

// Pointer 1: one bar through its pivot (87, 8), arrowhead at the right.
void draw_pointer1(Canvas& canvas) {
    canvas.line({4, 8.5}, {158, 8.5}, 3, pointer1_paint);
    const Point head[] = {{156, 1}, {173, 8.5}, {156, 16}};
    canvas.fill_polygon(head, 3, pointer1_paint);
    canvas.fill_circle({87.5, 8.5}, 5, pointer1_paint);
}

// Pointer 2: two bars about its pivot (83, 13), joined in one arrowhead.
void draw_pointer2(Canvas& canvas) {
    canvas.line({4, 9.5}, {148, 9.5}, 2, pointer2_paint);
    canvas.line({4, 17.5}, {148, 17.5}, 2, pointer2_paint);
    const Point head[] = {{146, 3}, {169, 13.5}, {146, 24}};
    canvas.fill_polygon(head, 3, pointer2_paint);
    canvas.fill_circle({83.5, 13.5}, 6, pointer2_paint);
}

}  // namespace

std::vector<Artwork> engine_monitor_and_rmi_artwork() {
    std::vector<Artwork> out{{"QZV_Varnel.EMON/face.bmp", monitor_width, monitor_height, draw_monitor_face}};
    const char* const knob_files[] = {"knob_fuel", "knob_engine", "knob_electric", "knob_temperature", "knob_power"};
    for (int k = 0; k < 5; ++k)
        out.push_back({std::string("QZV_Varnel.EMON/") + knob_files[k] + ".bmp", 28, 27,
                       [k](Canvas& canvas) { draw_monitor_knob(canvas, pages[k]); }});
    out.push_back({"QZV_Brimat.rmi/face.bmp", rmi_size, rmi_size, draw_rmi_face});
    out.push_back({"QZV_Brimat.rmi/card.bmp", 192, 192, draw_card});
    out.push_back({"QZV_Brimat.rmi/pointer1.bmp", 174, 19, draw_pointer1});
    out.push_back({"QZV_Brimat.rmi/pointer2.bmp", 170, 28, draw_pointer2});
    out.push_back({"QZV_Brimat.rmi/knob1_adf.bmp", 58, 53, [](Canvas& c) { draw_selector(c, knob1, knob1.adf_mark); }});
    out.push_back({"QZV_Brimat.rmi/knob1_vor.bmp", 58, 53, [](Canvas& c) { draw_selector(c, knob1, knob1.vor_mark); }});
    out.push_back({"QZV_Brimat.rmi/knob2_adf.bmp", 68, 57, [](Canvas& c) { draw_selector(c, knob2, knob2.adf_mark); }});
    out.push_back({"QZV_Brimat.rmi/knob2_vor.bmp", 68, 57, [](Canvas& c) { draw_selector(c, knob2, knob2.vor_mark); }});
    return out;
}

}  // namespace artwork
