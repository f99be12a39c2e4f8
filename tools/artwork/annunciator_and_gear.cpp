// Artwork of the annunciator (411 x 32) and the gear switch (400 x 256).
//
// Annunciator: the background holds the seventeen lamp windows (28 x 9) in
// two rows with their legends dark, and the TEST button; the overlay lights
// every window; the lamp patches are a lit amber or red window and an
// all-black dark one (see-through to what lies below); the legend print is
// black except the legends' text, which the gauge draws over the lamps.
//
// Gear switch: lamp windows with the LEFT, NOSE and RIGHT legends, the
// handle slot and the speed placards on the background; a lit green lamp per
// window; the handle up and down.
#include <string>

#include "tools/artwork/artwork.h"
#include "tools/artwork/boxes.h"

namespace artwork {
namespace {

// --- Annunciator ----------------------------------------------------------------

constexpr Colour strip{30, 30, 34};
constexpr Colour window_rim{86, 86, 92};
constexpr Colour dark_window{52, 50, 46};
constexpr Colour lit_amber{255, 184, 28};
constexpr Colour lit_red{236, 40, 32};
constexpr Colour legend_ink{20, 18, 16};
constexpr Colour button_rim{150, 150, 156};
constexpr Colour button_face{92, 92, 98};
constexpr Colour button_text{236, 236, 236};

constexpr int strip_width = 411;
constexpr int strip_height = 32;
constexpr int lamp_width = 28;
constexpr int lamp_height = 9;

struct Legend {
    const char* text;
    double x, y;  // the lamp window's top left
    Colour lit;
};

// The thirteen lamps' legends at their icons' positions, and the four the
// lamp test alone lights.
constexpr Legend legends[] = {
    {"L OIL P", 4, 5, lit_amber},  {"L ALT", 35, 5, lit_red},    {"L VAC", 66, 5, lit_amber},
    {"START", 97, 5, lit_red},     {"FLAPS", 128, 5, lit_amber}, {"GEAR", 159, 5, lit_red},
    {"OHEAT", 224, 5, lit_red},    {"XFEED", 255, 5, lit_amber}, {"START", 286, 5, lit_red},
    {"R VAC", 317, 5, lit_amber},  {"R ALT", 348, 5, lit_red},   {"R OIL P", 379, 5, lit_amber},
    {"VOLT", 4, 18, lit_amber},    {"DOOR", 35, 18, lit_red},    {"PITOT", 224, 18, lit_amber},
    {"DEICE", 255, 18, lit_red},   {"COND", 286, 18, lit_amber},
};

constexpr Box test_button{191, 6, 27, 25};

Box lamp_window(const Legend& legend) { return {legend.x, legend.y, lamp_width, lamp_height}; }

void draw_legend_text(Canvas& canvas, const Legend& legend) {
    canvas.text(legend.text, centre_of(lamp_window(legend)), 6.5, legend_ink);
}

void draw_annunciator_background(Canvas& canvas) {
    framed_box(canvas, {0, 0, strip_width, strip_height}, 1, window_rim, strip);
    for (const Legend& legend : legends) {
        const Box w = lamp_window(legend);
        framed_box(canvas, {w.x - 1, w.y - 1, w.w + 2, w.h + 2}, 1, window_rim, dark_window);
    }
    framed_box(canvas, test_button, 2, button_rim, button_face);
    canvas.text("TEST", centre_of(test_button), 7, button_text);
}

void draw_lamp_test_overlay(Canvas& canvas) {
    for (const Legend& legend : legends) {
        fill_box(canvas, lamp_window(legend), legend.lit);
        draw_legend_text(canvas, legend);
    }
}

void draw_legend_print(Canvas& canvas) {
    for (const Legend& legend : legends) draw_legend_text(canvas, legend);
}

void draw_lit_lamp(Canvas& canvas, Colour lit) { fill_box(canvas, {0, 0, lamp_width, lamp_height}, lit); }

// --- Gear switch ------------------------------------------------------------------

constexpr Colour gear_panel{46, 48, 52};
constexpr Colour gear_panel_edge{96, 98, 104};
constexpr Colour lamp_glass{22, 34, 24};
constexpr Colour lamp_green{64, 232, 88};
constexpr Colour placard{226, 226, 220};
constexpr Colour slot{12, 12, 12};
constexpr Colour handle_arm{176, 178, 184};
constexpr Colour handle_wheel{232, 232, 232};
constexpr Colour handle_tyre{60, 60, 60};

constexpr int gear_width = 400;
constexpr int gear_height = 256;
constexpr int leg_lamp_width = 50;
constexpr int leg_lamp_height = 146;

struct LegLamp {
    const char* legend;
    double x;  // the window's left; its top is 32
};
constexpr LegLamp leg_lamps[] = {{"LEFT", 13}, {"NOSE", 72}, {"RIGHT", 131}};
constexpr double leg_lamp_top = 32;

// Inside a lamp picture: the round lamp and its legend under it.
constexpr Point lamp_centre{25, 48};
constexpr double lamp_radius = 19;
constexpr Point lamp_legend_at{25, 110};

// The handle slot: the handle turns about the pivot, up or down.
constexpr Box handle_slot{318, 70, 14, 178};

void draw_leg_lamp_window(Canvas& canvas, const LegLamp& lamp) {
    const Box w{lamp.x, leg_lamp_top, leg_lamp_width, leg_lamp_height};
    framed_box(canvas, w, 2, gear_panel_edge, slot);
    canvas.fill_circle({w.x + lamp_centre.x, w.y + lamp_centre.y}, lamp_radius, lamp_glass);
    canvas.text(lamp.legend, {w.x + lamp_legend_at.x, w.y + lamp_legend_at.y}, 10, placard);
}

void draw_gear_background(Canvas& canvas) {
    framed_box(canvas, {0, 0, gear_width, gear_height}, 2, gear_panel_edge, gear_panel);
    for (const LegLamp& lamp : leg_lamps) draw_leg_lamp_window(canvas, lamp);
    canvas.text("GEAR DOWN AND LOCKED", {97, 20}, 9, placard);
    fill_box(canvas, handle_slot, slot);
    canvas.text("UP", {355, 80}, 11, placard);
    canvas.text("DN", {355, 238}, 11, placard);
    canvas.text("GEAR", {240, 160}, 11, placard);
    canvas.text("MAX GEAR EXT 156 KIAS", {97, 196}, 9, placard);
    canvas.text("MAX GEAR RET 128 KIAS", {97, 212}, 9, placard);
    canvas.text("MAX GEAR DOWN 180 KIAS", {97, 228}, 9, placard);
}

void draw_lit_leg_lamp(Canvas& canvas, const char* legend) {
    canvas.fill_circle(lamp_centre, lamp_radius, lamp_green);
    canvas.text(legend, lamp_legend_at, 10, lamp_green);
}

// The handle: an arm from the pivot end to the wheel-shaped knob.
void draw_handle(Canvas& canvas, Point pivot, Point knob) {
    canvas.line(pivot, knob, 10, handle_arm);
    canvas.fill_circle(pivot, 8, handle_arm);
    canvas.fill_circle(knob, 20, handle_tyre);
    canvas.fill_circle(knob, 13, handle_wheel);
    canvas.fill_circle(knob, 4, handle_tyre);
}

}  // namespace

std::vector<Artwork> annunciator_and_gear_artwork() {
    return {
        {"XJQ_Varnel.annunciator/background.bmp", strip_width, strip_height, draw_annunciator_background},
        {"XJQ_Varnel.annunciator/lamp_test.bmp", strip_width, strip_height, draw_lamp_test_overlay},
        {"XJQ_Varnel.annunciator/legend_print.bmp", strip_width, strip_height, draw_legend_print},
        {"XJQ_Varnel.annunciator/amber_lit.bmp", lamp_width, lamp_height,
         [](Canvas& canvas) { draw_lit_lamp(canvas, lit_amber); }},
        {"XJQ_Varnel.annunciator/red_lit.bmp", lamp_width, lamp_height,
         [](Canvas& canvas) { draw_lit_lamp(canvas, lit_red); }},
        // All black: the dark lamp below shows through.
        {"XJQ_Varnel.annunciator/dark.bmp", lamp_width, lamp_height, [](Canvas&) {}},
        {"qzv_Varnel.gear/background.bmp", gear_width, gear_height, draw_gear_background},
        {"qzv_Varnel.gear/left_lamp.bmp", leg_lamp_width, leg_lamp_height,
         [](Canvas& canvas) { draw_lit_leg_lamp(canvas, "LEFT"); }},
        {"qzv_Varnel.gear/nose_lamp.bmp", leg_lamp_width, leg_lamp_height,
         [](Canvas& canvas) { draw_lit_leg_lamp(canvas, "NOSE"); }},
        {"qzv_Varnel.gear/right_lamp.bmp", leg_lamp_width, leg_lamp_height,
         [](Canvas& canvas) { draw_lit_leg_lamp(canvas, "RIGHT"); }},
        // Up: 127 x 95 at (265, 115); down: 127 x 112 at (260, 144). The
        // pivot sits in the slot at (325, 200) on the background either way.
        {"qzv_Varnel.gear/handle_up.bmp", 127, 95,
         [](Canvas& canvas) { draw_handle(canvas, {60, 85}, {60, 24}); }},
        {"qzv_Varnel.gear/handle_down.bmp", 127, 112,
         [](Canvas& canvas) { draw_handle(canvas, {65, 56}, {65, 88}); }},
    };
}

}  // namespace artwork
