// Artwork of the two throttle quadrants and the view adjuster.
//
// A lever picture is its knob at the top and its shaft down to the
// picture's foot, centred across the picture; around them it is black, so
// the quadrant shows through. The quadrant's slots follow each shaft's foot
// from where the slider draws it at 0 to where it draws it at 16383 (the
// sliders' positions and scales in switches/), so a lever sits in its slot
// at every value. The view adjuster's pictures are 8 x 9 and all black.
#include <string>

#include "tools/artwork/artwork.h"
#include "tools/artwork/boxes.h"

namespace artwork {
namespace {

constexpr Colour quadrant{50, 52, 56};
constexpr Colour quadrant_edge{100, 102, 108};
constexpr Colour slot{10, 10, 10};
constexpr Colour legend{226, 226, 220};
constexpr Colour shaft{170, 172, 178};
constexpr Colour throttle_knob{60, 60, 64};
constexpr Colour prop_knob{40, 90, 210};
constexpr Colour mixture_knob{214, 40, 36};
constexpr Colour knob_edge{220, 220, 224};

struct LeverPicture {
    int width, height;
    double knob_w, knob_h;
    Colour knob;
};

constexpr LeverPicture tq_throttle1{111, 81, 46, 22, throttle_knob};
constexpr LeverPicture tq_throttle2{82, 82, 40, 22, throttle_knob};
constexpr LeverPicture tq_prop{45, 76, 26, 18, prop_knob};
constexpr LeverPicture tq_mixture{60, 71, 26, 18, mixture_knob};
constexpr LeverPicture jet_throttle1{53, 53, 36, 18, throttle_knob};
constexpr LeverPicture jet_throttle2{65, 59, 36, 18, throttle_knob};

void draw_lever(Canvas& canvas, const LeverPicture& p) {
    const double cx = p.width / 2.0;
    canvas.line({cx, p.knob_h}, {cx, static_cast<double>(p.height)}, 6, shaft);
    const Box knob{cx - p.knob_w / 2, 1, p.knob_w, p.knob_h};
    framed_box(canvas, knob, 2, knob_edge, p.knob);
}

// A lever slider as placed on its quadrant: its picture, position and the
// pixels it moves at 16383.
struct PlacedLever {
    const LeverPicture& picture;
    double x, y;
    double dx, dy;
};

// The slot the shaft's foot runs in.
void draw_slot(Canvas& canvas, const PlacedLever& lever) {
    const double foot_x = lever.x + lever.picture.width / 2.0;
    const double foot_y = lever.y + lever.picture.height - 3;
    canvas.line({foot_x, foot_y}, {foot_x + lever.dx, foot_y + lever.dy}, 8, slot);
}

void draw_quadrant_panel(Canvas& canvas, int width, int height) {
    framed_box(canvas, {0, 0, static_cast<double>(width), static_cast<double>(height)}, 2, quadrant_edge, quadrant);
}

// --- QZV_Varnel.tq ----------------------------------------------------------------

constexpr int tq_width = 370;
constexpr int tq_height = 266;

constexpr PlacedLever tq_levers[] = {
    {tq_mixture, 294, 164, -12, -114},   {tq_mixture, 259, 164, -12, -114}, {tq_prop, 191, 169, -12, -112},
    {tq_prop, 156, 169, -12, -112},      {tq_throttle2, 93, 161, -13, -151}, {tq_throttle1, 5, 161, -13, -151},
};

void draw_tq_background(Canvas& canvas) {
    draw_quadrant_panel(canvas, tq_width, tq_height);
    for (const PlacedLever& lever : tq_levers) draw_slot(canvas, lever);
    // The lever names on the bottom row, the mixtures' cut-off end just
    // above it, below the feet of the levers pulled fully back (y 236).
    canvas.text("THROTTLE", {80, 256}, 10, legend);
    canvas.text("PROP", {196, 256}, 10, legend);
    canvas.text("MIXTURE", {298, 256}, 10, legend);
    canvas.text("HIGH RPM", {190, 40}, 8, legend);
    canvas.text("RICH", {298, 40}, 8, legend);
    canvas.text("IDLE CUT OFF", {298, 244}, 8, legend);
}

// --- XJQ_throttle.twin_jet ----------------------------------------------------------

constexpr int jet_width = 162;
constexpr int jet_height = 140;

constexpr PlacedLever jet_levers[] = {
    {jet_throttle1, 27, 84, 0, -78},
    {jet_throttle2, 83, 78, 0, -78},
};

void draw_jet_background(Canvas& canvas) {
    draw_quadrant_panel(canvas, jet_width, jet_height);
    for (const PlacedLever& lever : jet_levers) draw_slot(canvas, lever);
    canvas.text("1", {20, 128}, 10, legend);
    canvas.text("2", {142, 128}, 10, legend);
}

}  // namespace

std::vector<Artwork> quadrants_and_view_artwork() {
    const auto lever = [](const LeverPicture& p) { return [&p](Canvas& canvas) { draw_lever(canvas, p); }; };
    return {
        {"QZV_Varnel.tq/background.bmp", tq_width, tq_height, draw_tq_background},
        {"QZV_Varnel.tq/throttle1.bmp", tq_throttle1.width, tq_throttle1.height, lever(tq_throttle1)},
        {"QZV_Varnel.tq/throttle2.bmp", tq_throttle2.width, tq_throttle2.height, lever(tq_throttle2)},
        {"QZV_Varnel.tq/prop.bmp", tq_prop.width, tq_prop.height, lever(tq_prop)},
        {"QZV_Varnel.tq/mixture.bmp", tq_mixture.width, tq_mixture.height, lever(tq_mixture)},
        {"XJQ_throttle.twin_jet/background.bmp", jet_width, jet_height, draw_jet_background},
        {"XJQ_throttle.twin_jet/throttle1.bmp", jet_throttle1.width, jet_throttle1.height, lever(jet_throttle1)},
        {"XJQ_throttle.twin_jet/throttle2.bmp", jet_throttle2.width, jet_throttle2.height, lever(jet_throttle2)},
        {"XJQ_viewpan.2down/blank.bmp", 8, 9, [](Canvas&) {}},
    };
}

}  // namespace artwork
