// Artwork of the ADF receiver and the two turboprop radio stacks: the ADF's
// 495 x 111 face with its volume knob picture (34 x 32), and the 165 x 392
// background and 4 x 4 ident lamp both stacks share.
//
// Everything is placed by the gauges' own records: window frames around the
// windows' boxes, a mark over each step area, the exchange buttons, the
// knobs centred where their left and right halves meet. The ADF face shows
// the volume knob at OFF; the picture, shown while the ident audio is on,
// turns it to ON.
#include <cmath>

#include "tools/artwork/artwork.h"
#include "tools/artwork/radio_parts.h"

namespace artwork {
namespace {

using namespace radio;

constexpr Colour lamp_dark{40, 60, 40};
constexpr Colour lamp_lit{60, 255, 90};

constexpr double pi = 3.141592653589793;

void draw_face(Canvas& canvas, int width, int height) {
    canvas.fill_rect({0, 0, double(width), double(height)}, panel_edge);
    canvas.fill_rect({2, 2, width - 4.0, height - 4.0}, panel);
}

// Two arrows, one each way: standby and active change places.
void draw_exchange_button(Canvas& canvas, Rect r) {
    draw_button(canvas, r);
    const double cx = r.x + r.w / 2, cy = r.y + r.h / 2;
    const double arm = r.w / 2 - 5;
    const double head = std::fmin(4.0, r.h / 4);
    canvas.line({cx - arm, cy - head}, {cx + arm - head, cy - head}, 1.5, legend);
    const Point right[] = {{cx + arm - head, cy - 2 * head}, {cx + arm, cy - head}, {cx + arm - head, cy}};
    canvas.fill_polygon(right, 3, legend);
    canvas.line({cx - arm + head, cy + head}, {cx + arm, cy + head}, 1.5, legend);
    const Point left[] = {{cx - arm + head, cy}, {cx - arm, cy + head}, {cx - arm + head, cy + 2 * head}};
    canvas.fill_polygon(left, 3, legend);
}

// --- ADF receiver -------------------------------------------------------------

constexpr int adf_width = 495;
constexpr int adf_height = 111;

constexpr Rect adf_active{45, 18, 105, 32};
constexpr Rect adf_standby{206, 18, 105, 32};
constexpr Rect adf_exchange{180, 72, 50, 34};
// The step areas over the windows (x and width); all step up.
constexpr Rect adf_steps[] = {{45, 15, 35, 41}, {82, 15, 23, 41}, {108, 15, 41, 41},
                              {206, 15, 35, 41}, {243, 15, 23, 41}, {269, 15, 41, 41}};
constexpr Point tuning_knob{466, 63};  // where the knob's halves meet
constexpr double tuning_knob_radius = 26;  // inside the right edge

// The volume knob picture's place on the face and the knob inside it.
constexpr Point volume_picture_at{367, 67};
constexpr Point volume_knob_centre{17, 16};
constexpr double volume_knob_radius = 14;
constexpr double volume_off_angle = -135;  // degrees, y down: up and left
constexpr double volume_on_angle = -45;    // up and right

void draw_volume_knob(Canvas& canvas, Point c, double degrees) {
    canvas.fill_circle(c, volume_knob_radius, knob_ring);
    canvas.fill_circle(c, volume_knob_radius - 3, knob_face);
    const double a = degrees * pi / 180;
    canvas.line(c, {c.x + (volume_knob_radius - 2) * std::cos(a), c.y + (volume_knob_radius - 2) * std::sin(a)}, 3,
                knob_pointer);
}

void draw_adf_face(Canvas& canvas) {
    draw_face(canvas, adf_width, adf_height);
    draw_window_frame(canvas, adf_active);
    draw_window_frame(canvas, adf_standby);
    canvas.text("ADF", {97, 8}, 9, legend);
    canvas.text("STBY", {258, 8}, 9, legend);
    for (const Rect& area : adf_steps) draw_step_mark(canvas, {area.x + area.w / 2, 61}, true, legend);

    draw_exchange_button(canvas, adf_exchange);
    canvas.text("FRQ", {adf_exchange.x - 16, adf_exchange.y + adf_exchange.h / 2}, 8, legend);

    draw_ridged_knob(canvas, tuning_knob, tuning_knob_radius, 3);
    canvas.text("-", {tuning_knob.x - 14, 20}, 12, legend);
    canvas.text("+", {tuning_knob.x + 14, 20}, 12, legend);
    canvas.text("TUNE", {tuning_knob.x, 101}, 8, legend);

    const Point volume{volume_picture_at.x + volume_knob_centre.x, volume_picture_at.y + volume_knob_centre.y};
    draw_volume_knob(canvas, volume, volume_off_angle);
    canvas.text("OFF", {volume.x - 22, 62}, 7, legend);
    canvas.text("ID", {volume.x + 20, 62}, 7, legend);
    canvas.text("VOL", {volume.x, 106}, 7, legend);
}

// Transparent around the knob, so only the knob covers the face's.
void draw_volume_picture(Canvas& canvas) { draw_volume_knob(canvas, volume_knob_centre, volume_on_angle); }

// --- Radio stacks ---------------------------------------------------------------

constexpr int stack_width = 165;
constexpr int stack_height = 392;
constexpr double unit_spacing = 133;

// In unit 1; the others lie unit_spacing lower.
constexpr Rect unit_window{44, 15, 72, 38};  // the active row over the standby row
constexpr Rect unit_exchange{128, 35, 16, 16};
constexpr Point left_knob{52.5, 93};
constexpr Point right_knob{116, 93};
constexpr double stack_knob_radius = 16;
constexpr Rect ident_buttons[] = {{14, 236, 13, 13}, {14, 369, 13, 13}};
constexpr Point lamp_centre{2, 2};

constexpr const char* unit_names[] = {"COM", "NAV", "ADF  XPDR"};

void draw_unit(Canvas& canvas, int unit) {
    const double dy = unit * unit_spacing;
    draw_window_frame(canvas, {unit_window.x, unit_window.y + dy, unit_window.w, unit_window.h});
    canvas.text(unit_names[unit], {80, 6 + dy}, 8, legend);
    canvas.text("STBY", {24, 44 + dy}, 6, legend);
    draw_exchange_button(canvas, {unit_exchange.x, unit_exchange.y + dy, unit_exchange.w, unit_exchange.h});
    draw_ridged_knob(canvas, {left_knob.x, left_knob.y + dy}, stack_knob_radius, 3);
    draw_ridged_knob(canvas, {right_knob.x, right_knob.y + dy}, stack_knob_radius, 3);
    canvas.text("MHz", {left_knob.x, 117 + dy}, 6, legend);
    canvas.text("kHz", {right_knob.x, 117 + dy}, 6, legend);
}

void draw_stack_background(Canvas& canvas) {
    draw_face(canvas, stack_width, stack_height);
    for (int unit = 0; unit < 3; ++unit) draw_unit(canvas, unit);
    for (const Rect& button : ident_buttons) {
        draw_button(canvas, button);
        canvas.fill_rect({button.x + 5, button.y + 4, 4, 4}, lamp_dark);
        canvas.text("ID", {button.x + button.w / 2, button.y - 5}, 6, legend);
    }
}

void draw_lamp(Canvas& canvas) { canvas.fill_rect({lamp_centre.x - 2, lamp_centre.y - 2, 4, 4}, lamp_lit); }

}  // namespace

std::vector<Artwork> adf_and_stack_artwork() {
    return {
        {"QZV_Varnel.Adf/background.bmp", adf_width, adf_height, draw_adf_face},
        {"QZV_Varnel.Adf/volume_knob.bmp", 34, 32, draw_volume_picture},
        {"radio_stack/background.bmp", stack_width, stack_height, draw_stack_background},
        {"radio_stack/lamp.bmp", 4, 4, draw_lamp},
    };
}

}  // namespace artwork
