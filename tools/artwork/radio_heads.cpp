// Artwork of the two COM/NAV radio heads: a 497 x 165 background per head,
// and the NAV ident knob picture (46 x 41) and course-mode marker (9 x 39)
// both heads share.
//
// The background places everything by the heads' own records: the four
// window frames around the windows' boxes, the up and down marks under the
// step areas of each window, the exchange buttons, the two tuning knobs
// centred where their left and right halves meet, the MODE button, and the
// NAV ident knob turned to IDENT. The ident knob picture, which the gauge
// shows while the ident audio is off, turns the same knob to OFF.
#include <cmath>
#include <string>

#include "tools/artwork/artwork.h"
#include "tools/artwork/radio_parts.h"

namespace artwork {
namespace {

using namespace radio;

constexpr Colour dim_legend{120, 120, 116};
constexpr Colour marker_amber{255, 176, 0};

constexpr int width = 497;
constexpr int height = 165;

// The windows' boxes (105 x 32 at their positions).
constexpr Rect windows[] = {{15, 23, 105, 32}, {130, 23, 105, 32}, {245, 23, 105, 32}, {356, 23, 105, 32}};

// Each window's step areas, left to right: MHz down, MHz up, fraction down,
// fraction up (the heads' mouse lists; x and width).
struct StepArea {
    double x, w;
    bool up;
};
constexpr StepArea com_active_steps[] = {{15, 32, false}, {47, 25, true}, {73, 22, false}, {95, 25, true}};
constexpr StepArea com_standby_steps[] = {{130, 32, false}, {162, 25, true}, {188, 22, false}, {225, 25, true}};
constexpr StepArea nav_active_steps[] = {{250, 32, false}, {282, 25, true}, {308, 22, false}, {330, 25, true}};
constexpr StepArea nav_standby_steps[] = {{350, 32, false}, {382, 25, true}, {408, 22, false}, {445, 25, true}};

constexpr Rect com_exchange{90, 96, 43, 24};
constexpr Rect nav_exchange{347, 96, 43, 24};
constexpr Rect mode_button{354, 130, 23, 22};
constexpr Point com_knob{216, 116};  // where the knob's two halves meet
constexpr Point nav_knob{474, 116};
constexpr double knob_radius = 22;  // the NAV knob stays inside the right edge

// The ident knob picture's place on the background and the knob inside it.
constexpr Point ident_picture_at{297, 106};
constexpr Point ident_knob_centre{23, 21};
constexpr double ident_knob_radius = 16;
constexpr double ident_on_angle = -45;    // degrees, y down: up and right
constexpr double ident_off_angle = -135;  // up and left

struct HeadLabels {
    const char* nav;
    Colour com;  // dim on a head whose COM half is inert
};

void draw_step_marks(Canvas& canvas, const StepArea (&areas)[4], Colour colour) {
    for (const StepArea& a : areas) draw_step_mark(canvas, {a.x + a.w / 2, 63}, a.up, colour);
}

// Two arrows, one each way: standby and active change places.
void draw_exchange_button(Canvas& canvas, Rect r, Colour colour) {
    draw_button(canvas, r);
    const double cx = r.x + r.w / 2, cy = r.y + r.h / 2;
    canvas.line({cx - 12, cy - 4}, {cx + 8, cy - 4}, 2, colour);
    const Point right[] = {{cx + 8, cy - 8}, {cx + 14, cy - 4}, {cx + 8, cy}};
    canvas.fill_polygon(right, 3, colour);
    canvas.line({cx - 8, cy + 4}, {cx + 12, cy + 4}, 2, colour);
    const Point left[] = {{cx - 8, cy}, {cx - 14, cy + 4}, {cx - 8, cy + 8}};
    canvas.fill_polygon(left, 3, colour);
}

// A ridged tuning knob; its left half steps down, its right half up.
void draw_tuning_knob(Canvas& canvas, Point c, Colour colour) {
    draw_ridged_knob(canvas, c, knob_radius, 4);
    canvas.text("-", {c.x - 12, c.y - knob_radius - 8}, 14, colour);
    canvas.text("+", {c.x + 12, c.y - knob_radius - 8}, 14, colour);
}

void draw_knob_pointer(Canvas& canvas, Point c, double degrees) {
    const double a = degrees * 3.141592653589793 / 180;
    canvas.line(c, {c.x + (ident_knob_radius - 2) * std::cos(a), c.y + (ident_knob_radius - 2) * std::sin(a)}, 3,
                knob_pointer);
}

void draw_ident_knob(Canvas& canvas, Point c, double degrees) {
    canvas.fill_circle(c, ident_knob_radius, knob_ring);
    canvas.fill_circle(c, ident_knob_radius - 3, knob_face);
    draw_knob_pointer(canvas, c, degrees);
}

void draw_background(Canvas& canvas, const HeadLabels& labels) {
    canvas.fill_rect({0, 0, width, height}, panel_edge);
    canvas.fill_rect({2, 2, width - 4, height - 4}, panel);
    for (const Rect& w : windows) draw_window_frame(canvas, w);

    canvas.text("COM", {67, 11}, 10, labels.com);
    canvas.text("STBY", {182, 11}, 10, labels.com);
    canvas.text(labels.nav, {297, 11}, 10, legend);
    canvas.text("STBY", {408, 11}, 10, legend);
    draw_step_marks(canvas, com_active_steps, labels.com);
    draw_step_marks(canvas, com_standby_steps, labels.com);
    draw_step_marks(canvas, nav_active_steps, legend);
    draw_step_marks(canvas, nav_standby_steps, legend);

    draw_exchange_button(canvas, com_exchange, labels.com);
    draw_exchange_button(canvas, nav_exchange, legend);
    draw_tuning_knob(canvas, com_knob, labels.com);
    draw_tuning_knob(canvas, nav_knob, legend);
    canvas.text("TUNE", {com_knob.x, com_knob.y + knob_radius + 10}, 9, labels.com);
    canvas.text("TUNE", {nav_knob.x, nav_knob.y + knob_radius + 10}, 9, legend);

    draw_button(canvas, mode_button);
    canvas.text("MODE", {mode_button.x + mode_button.w / 2, 159}, 8, legend);

    const Point ident{ident_picture_at.x + ident_knob_centre.x, ident_picture_at.y + ident_knob_centre.y};
    draw_ident_knob(canvas, ident, ident_on_angle);
    canvas.text("OFF", {ident.x - 22, 101}, 8, legend);
    canvas.text("ID", {ident.x + 18, 101}, 8, legend);
}

// Transparent around the knob, so only the knob covers the background's.
void draw_ident_picture(Canvas& canvas) { draw_ident_knob(canvas, ident_knob_centre, ident_off_angle); }

// An amber bar beside the NAV standby window: it shows the course.
void draw_course_marker(Canvas& canvas) {
    canvas.fill_rect({2, 2, 5, 35}, marker_amber);
    const Point tip[] = {{2, 16}, {8, 19.5}, {2, 23}};
    canvas.fill_polygon(tip, 3, marker_amber);
}

}  // namespace

std::vector<Artwork> radio_head_artwork() {
    return {
        {"QZV_Varnel.ComNav/background.bmp", width, height,
         [](Canvas& canvas) { draw_background(canvas, {.nav = "NAV 1", .com = legend}); }},
        {"QZV_Varnel.ComNav2/background.bmp", width, height,
         [](Canvas& canvas) { draw_background(canvas, {.nav = "NAV 2", .com = dim_legend}); }},
        {"comnav/ident_knob.bmp", 46, 41, draw_ident_picture},
        {"comnav/course_marker.bmp", 9, 39, draw_course_marker},
    };
}

}  // namespace artwork
