// Artwork of the switch gauges: the toggle switches (100 x 100 each: an OFF
// picture and an ON picture per system, both carrying the system's legend,
// and the lamp all members share) and the engine switch panel (its 1002 x 96
// face with every control off and labelled, and one on picture per control at
// the size and place of the panel's records).
//
// A toggle's ON picture is drawn whole, legend included, because the gauge
// hides the OFF picture beneath it; the lamp is transparent but for the lit
// lens over the OFF and ON pictures' dark one.
#include <string>

#include "tools/artwork/artwork.h"

namespace artwork {
namespace {

constexpr Colour plate{58, 60, 64};
constexpr Colour plate_edge{96, 98, 104};
constexpr Colour legend{232, 232, 224};
constexpr Colour collar{150, 152, 158};
constexpr Colour collar_shadow{36, 36, 40};
constexpr Colour bat{210, 212, 216};
constexpr Colour bat_tip{246, 246, 246};
constexpr Colour lens_dark{40, 52, 40};
constexpr Colour lens_lit{96, 255, 96};
constexpr Colour lens_glow{40, 170, 40};
constexpr Colour button_rim{120, 122, 128};
constexpr Colour button_red{150, 30, 26};
constexpr Colour button_pressed{236, 64, 48};

struct Rect {
    double x, y, w, h;
};

void fill_rect(Canvas& canvas, Rect r, Colour c) {
    const Point corners[] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    canvas.fill_polygon(corners, 4, c);
}

void draw_plate(Canvas& canvas, Rect r) {
    fill_rect(canvas, r, plate_edge);
    fill_rect(canvas, {r.x + 2, r.y + 2, r.w - 4, r.h - 4}, plate);
}

// A toggle lever seen from the front: a round collar, the bat thrown up
// (on) or down (off).
void draw_toggle(Canvas& canvas, Point c, double reach, bool up) {
    const double d = up ? -1 : 1;
    canvas.fill_circle({c.x + 1, c.y + 1}, 11, collar_shadow);
    canvas.fill_circle(c, 11, collar);
    const Point lever[] = {{c.x - 4, c.y}, {c.x + 4, c.y}, {c.x + 6, c.y + d * reach}, {c.x - 6, c.y + d * reach}};
    canvas.fill_polygon(lever, 4, bat);
    canvas.fill_circle({c.x, c.y + d * reach}, 7, bat_tip);
}

// --- Toggle switches --------------------------------------------------------

constexpr int toggle_size = 100;
constexpr Point toggle_pivot{50, 58};
constexpr Point lamp_at{84, 16};

struct ToggleSystem {
    const char* name;  // file names under switches/toggle/
    const char* legend;
};

constexpr ToggleSystem toggle_systems[] = {
    {"panel_lights", "PANEL LTS"}, {"landing_lights", "LDG LTS"}, {"anti_ice", "ANTI ICE"},
    {"pitot_heat", "PITOT HEAT"},  {"strobe_lights", "STROBE"},
};

void draw_toggle_face(Canvas& canvas, const ToggleSystem& system, bool on) {
    draw_plate(canvas, {0, 0, toggle_size, toggle_size});
    canvas.text(system.legend, {44, 14}, 10, legend);
    canvas.text("ON", {22, 36}, 9, legend);
    canvas.text("OFF", {22, 84}, 9, legend);
    canvas.fill_circle(lamp_at, 7, lens_dark);
    draw_toggle(canvas, toggle_pivot, 26, on);
}

void draw_lamp(Canvas& canvas) {
    canvas.fill_circle(lamp_at, 7, lens_glow);
    canvas.fill_circle(lamp_at, 5, lens_lit);
}

// --- Engine switch panel ----------------------------------------------------

constexpr int panel_width = 1002;
constexpr int panel_height = 96;

enum class Control { start, toggle };

// Each control's on picture: its place and size on the face (the panel's
// element records), its kind and its label.
struct PanelControl {
    const char* file;
    Rect at;
    Control kind;
    const char* label;
};

constexpr PanelControl panel_controls[] = {
    {"engine1_start.bmp", {30, 0, 62, 94}, Control::start, "START"},
    {"engine1_left_magneto.bmp", {131, 0, 62, 95}, Control::toggle, "L MAG"},
    {"engine1_right_magneto.bmp", {198, 0, 61, 94}, Control::toggle, "R MAG"},
    {"engine1_fuel.bmp", {295, 0, 62, 95}, Control::toggle, "FUEL"},
    {"engine1_alternator.bmp", {408, 0, 64, 96}, Control::toggle, "ALT"},
    {"battery.bmp", {473, 0, 66, 95}, Control::toggle, "BATT"},
    {"engine2_alternator.bmp", {541, 0, 69, 96}, Control::toggle, "ALT"},
    {"engine2_fuel.bmp", {651, 0, 71, 96}, Control::toggle, "FUEL"},
    {"engine2_left_magneto.bmp", {748, 0, 69, 95}, Control::toggle, "L MAG"},
    {"engine2_right_magneto.bmp", {817, 0, 67, 95}, Control::toggle, "R MAG"},
    {"engine2_start.bmp", {914, 0, 74, 94}, Control::start, "START"},
};

// The control drawn inside its own box, whose origin is `origin` on the canvas.
void draw_control(Canvas& canvas, const PanelControl& control, Point origin, bool on) {
    const double cx = origin.x + control.at.w / 2;
    fill_rect(canvas, {origin.x, origin.y + 14, control.at.w, 76}, plate);
    canvas.text(control.label, {cx, origin.y + 82}, 10, legend);
    if (control.kind == Control::start) {
        canvas.fill_circle({cx, origin.y + 46}, 20, button_rim);
        canvas.fill_circle({cx, origin.y + 46}, on ? 15 : 17, on ? button_pressed : button_red);
    } else {
        draw_toggle(canvas, {cx, origin.y + 48}, 22, on);
    }
}

void draw_panel_face(Canvas& canvas) {
    draw_plate(canvas, {0, 0, panel_width, panel_height});
    canvas.text("ENG 1", {230, 8}, 9, legend);
    canvas.text("ENG 2", {770, 8}, 9, legend);
    for (const PanelControl& control : panel_controls)
        draw_control(canvas, control, {control.at.x, control.at.y}, false);
}

}  // namespace

std::vector<Artwork> switch_artwork() {
    std::vector<Artwork> rows;
    for (const ToggleSystem& system : toggle_systems) {
        const std::string base = std::string("switches/toggle/") + system.name;
        rows.push_back({base + "_off.bmp", toggle_size, toggle_size,
                        [&system](Canvas& canvas) { draw_toggle_face(canvas, system, false); }});
        rows.push_back({base + "_on.bmp", toggle_size, toggle_size,
                        [&system](Canvas& canvas) { draw_toggle_face(canvas, system, true); }});
    }
    rows.push_back({"switches/toggle/lamp.bmp", toggle_size, toggle_size, draw_lamp});
    rows.push_back({"switches/overhead/face.bmp", panel_width, panel_height, draw_panel_face});
    for (const PanelControl& control : panel_controls) {
        rows.push_back({std::string("switches/overhead/") + control.file, static_cast<int>(control.at.w),
                        static_cast<int>(control.at.h),
                        [&control](Canvas& canvas) { draw_control(canvas, control, {0, 0}, true); }});
    }
    return rows;
}

}  // namespace artwork
