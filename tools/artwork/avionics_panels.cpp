// Artwork of the transponder keypad (490 x 130), the DME indicator
// (495 x 110, with its selector switch in both positions), the audio panel's
// marker lamps (495 x 110, dark on the background, lit as pictures), the
// autopilot mode panel (497 x 124, with lit button faces, blank faces and
// lit mode lights) and the altitude selector (239 x 111).
//
// Everything is placed by the gauges' own records: windows around their text
// boxes, keys and buttons on their click areas, lamps and lights at their
// pictures' places. The controls without areas (the transponder's IDT and
// VFR keys and mode knob, the audio panel's selector buttons, the
// autopilot's FD and TEST buttons) are painted on the backgrounds only.
#include <cmath>
#include <string>

#include "tools/artwork/artwork.h"
#include "tools/artwork/boxes.h"

namespace artwork {
namespace {

// Shared colours: lit_green marks engaged autopilot faces and lit_amber the lit mode-light
// legends; the rest paint panels, windows, keys and knobs.
constexpr Colour panel{44, 46, 50};
constexpr Colour panel_edge{86, 88, 94};
constexpr Colour window_rim{120, 122, 128};
constexpr Colour window_glass{8, 8, 8};
constexpr Colour legend{226, 226, 220};
constexpr Colour key_rim{150, 152, 158};
constexpr Colour key_face{70, 72, 78};
constexpr Colour knob_ring{100, 102, 108};
constexpr Colour knob_face{28, 28, 30};
constexpr Colour knob_pointer{236, 236, 236};
constexpr Colour dark_legend{70, 72, 70};
constexpr Colour lit_green{90, 255, 110};
constexpr Colour lit_amber{255, 190, 40};

// Converts the knob and lever angles, given in degrees, to radians for cos and sin.
constexpr double pi = 3.141592653589793;

// Sizes the frame from the canvas itself, so one call paints a 2-pixel-edged panel on every
// background whatever its size.
void draw_panel(Canvas& canvas) {
    framed_box(canvas, {0, 0, static_cast<double>(canvas.width()), static_cast<double>(canvas.height())}, 2,
               panel_edge, panel);
}

// The glass of a text window, a rim around its box.
void draw_window(Canvas& canvas, Box box) { framed_box(canvas, {box.x - 3, box.y - 3, box.w + 6, box.h + 6}, 3, window_rim, window_glass); }

// The label is centred on the key; its size defaults to 12, with 10 for the IDT and VFR keys and 9
// for the audio buttons.
void draw_key(Canvas& canvas, Box box, const char* label, double size = 12) {
    framed_box(canvas, box, 2, key_rim, key_face);
    canvas.text(label, centre_of(box), size, legend);
}

// Angles run clockwise from the right because y grows downward: -90 points straight up and -45 up
// and right. The pointer stops 6 short of the rim, so the mode knob (radius 24 at 448, 46) at -45
// ends near (460.7, 33.3).
void draw_knob(Canvas& canvas, Point c, double radius, double pointer_degrees) {
    canvas.fill_circle(c, radius, knob_ring);
    canvas.fill_circle(c, radius - 4, knob_face);
    const double a = pointer_degrees * pi / 180;
    canvas.line(c, {c.x + (radius - 6) * std::cos(a), c.y + (radius - 6) * std::sin(a)}, 3, knob_pointer);
}

// A small triangle pointing up or down, centred at c.
void draw_step_mark(Canvas& canvas, Point c, bool up, Colour colour) {
    // d flips the triangle: for up the base lies 2.5 below c and the tip 2.5 above, so at c =
    // (100, 66) the base spans x 96 to 104 at y 68.5 and the tip is (100, 63.5).
    const double d = up ? -1 : 1;
    const Point tip[] = {{c.x - 4, c.y - 2.5 * d}, {c.x + 4, c.y - 2.5 * d}, {c.x, c.y + 2.5 * d}};
    canvas.fill_polygon(tip, 3, colour);
}

// --- Transponder keypad -----------------------------------------------------

constexpr Box code_window{227, 25, 70, 32};
// The four digit areas' x; each steps its digit up.
constexpr double digit_area_x[] = {227, 245, 262, 280};
// Each mark is centred on its area at x + 8, giving 235, 253, 270 and 288, at y 66 below the code
// window's rim.
constexpr double digit_area_w = 16;

struct Key {
    Box box;
    const char* label;
};
// Eight digit keys, 0 to 7, and CLR in one row at y 96, each 40 x 27.
constexpr Key keypad[] = {
    {{10, 96, 40, 27}, "0"},  {{56, 96, 40, 27}, "1"},  {{102, 96, 40, 27}, "2"}, {{149, 96, 40, 27}, "3"},
    {{193, 96, 40, 27}, "4"}, {{240, 96, 40, 27}, "5"}, {{286, 96, 40, 27}, "6"}, {{331, 96, 40, 27}, "7"},
    {{388, 96, 40, 27}, "CLR"},
};
// Painted with size-10 labels in the upper row at y 30, beside the code window.
constexpr Key inert_keys[] = {{{110, 30, 40, 27}, "IDT"}, {{331, 30, 40, 27}, "VFR"}};
constexpr Point mode_knob{448, 46};

void draw_transponder(Canvas& canvas) {
    draw_panel(canvas);
    canvas.text("XPDR", {40, 16}, 11, legend);
    draw_window(canvas, code_window);
    for (double x : digit_area_x) draw_step_mark(canvas, {x + digit_area_w / 2, 66}, true, legend);
    for (const Key& key : keypad) draw_key(canvas, key.box, key.label);
    for (const Key& key : inert_keys) draw_key(canvas, key.box, key.label, 10);
    // The pointer at -45, up and right, faces the ALT legend placed 32 right of and 24 above the
    // centre.
    draw_knob(canvas, mode_knob, 24, -45);
    canvas.text("OFF", {mode_knob.x - 30, mode_knob.y + 22}, 8, legend);
    canvas.text("SBY", {mode_knob.x - 30, mode_knob.y - 24}, 8, legend);
    canvas.text("ON", {mode_knob.x + 2, mode_knob.y - 33}, 8, legend);
    canvas.text("ALT", {mode_knob.x + 32, mode_knob.y - 24}, 8, legend);
}

// --- DME indicator ----------------------------------------------------------

constexpr Box distance_window{41, 19, 70, 32};
constexpr Box speed_window{165, 19, 70, 32};
constexpr Point selector_pivot{30.5, 24};  // inside the 61 x 40 picture

void draw_dme(Canvas& canvas) {
    draw_panel(canvas);
    draw_window(canvas, distance_window);
    draw_window(canvas, speed_window);
    canvas.text("NM", {distance_window.x + distance_window.w / 2, 66}, 11, legend);
    canvas.text("KT", {speed_window.x + speed_window.w / 2, 66}, 11, legend);
    canvas.text("DME", {330, 20}, 12, legend);
    canvas.text("1", {306, 102}, 10, legend);
    canvas.text("2", {355, 102}, 10, legend);
    // A 61 x 40 frame in the selector pictures' own size and style, between the 1 and 2 legends.
    framed_box(canvas, {300, 50, 61, 40}, 2, panel_edge, knob_face);
}

// A lever thrown toward DME1 (left) or DME2 (right).
void draw_selector(Canvas& canvas, double degrees) {
    // The picture repeats that frame, so it covers the background's frame whole.
    framed_box(canvas, {0, 0, 61, 40}, 2, panel_edge, knob_face);
    canvas.fill_circle(selector_pivot, 8, knob_ring);
    const double a = degrees * pi / 180;
    // The lever runs 22 from the pivot: -135 puts the tip near (14.9, 8.4), up and left toward
    // DME1, and -45 near (46.1, 8.4), up and right.
    const Point tip{selector_pivot.x + 22 * std::cos(a), selector_pivot.y + 22 * std::sin(a)};
    canvas.line(selector_pivot, tip, 6, knob_pointer);
    canvas.fill_circle(tip, 5, knob_pointer);
}

// --- Marker lamps -----------------------------------------------------------

struct Lamp {
    // The lamp's place on the audio panel background; dark paints it there and lit paints its
    // picture.
    Box box;
    const char* letter;
    Colour lit, dark;
};
// The outer lamp's box is 31 x 30, so its radius, taken from the height, is 15 rather than 16.
constexpr Lamp marker_lamps[] = {
    {{16, 7, 32, 32}, "I", {250, 250, 240}, {70, 70, 66}},
    {{16, 39, 32, 32}, "M", {255, 176, 0}, {72, 56, 20}},
    {{16, 72, 31, 30}, "O", {60, 140, 255}, {28, 40, 72}},
};
// Seven labels, one for each of the seven buttons draw_audio_panel lays out.
constexpr const char* audio_buttons[] = {"COM1", "COM2", "NAV1", "NAV2", "ADF", "DME", "MKR"};

void draw_lamp(Canvas& canvas, Point centre, double radius, const char* letter, Colour face) {
    canvas.fill_circle(centre, radius, window_rim);
    canvas.fill_circle(centre, radius - 2, face);
    canvas.text(letter, centre, 12, knob_face);
}

Point lamp_centre(Box box) { return centre_of(box); }

void draw_audio_panel(Canvas& canvas) {
    draw_panel(canvas);
    for (const Lamp& lamp : marker_lamps) draw_lamp(canvas, lamp_centre(lamp.box), lamp.box.h / 2, lamp.letter, lamp.dark);
    for (int k = 0; k < 7; ++k) {
        // Buttons start at x 70 and repeat every 52, so the seventh spans 382 to 426, clear of the
        // volume knob whose ring starts at 433.
        const Box button{70.0 + k * 52, 40, 44, 30};
        draw_key(canvas, button, audio_buttons[k], 9);
    }
    canvas.text("AUDIO", {230, 16}, 11, legend);
    draw_knob(canvas, {455, 55}, 22, -60);
    canvas.text("VOL", {455, 92}, 9, legend);
}

// A lit lamp alone on black, so only the lens covers the background's.
void draw_lit_lamp(Canvas& canvas, const Lamp& lamp) {
    // The lamp's own size at the origin centres the lens in a picture of the box's size, e.g.
    // (15.5, 15) with radius 15 for the outer lamp.
    const Box local{0, 0, lamp.box.w, lamp.box.h};
    draw_lamp(canvas, lamp_centre(local), lamp.box.h / 2, lamp.letter, lamp.lit);
}

// --- Autopilot mode panel ---------------------------------------------------

struct Button {
    Box box;
    const char* label;
};
// Faces at the origin in the two button sizes; the tall one fits AP ENG's 37 x 35 box.
constexpr Box short_face{0, 0, 37, 22};
constexpr Box tall_face{0, 0, 37, 35};
// FD and TEST come last and get no lit face in the table below; the first six each do.
constexpr Button ap_buttons[] = {
    {{149, 76, 37, 22}, "ALT"}, {{192, 76, 37, 22}, "HDG"}, {{267, 76, 37, 22}, "NAV"},
    {{311, 76, 37, 22}, "APR"}, {{354, 76, 37, 22}, "BC"},  {{441, 71, 37, 35}, "AP ENG"},
    {{100, 76, 37, 22}, "FD"},  {{397, 76, 37, 22}, "TEST"},
};
// Each light's box sets both where draw_autopilot prints its dark legend and the size of its lit
// picture.
constexpr Button ap_lights[] = {
    {{90, 21, 22, 16}, "YD"},   {{150, 21, 30, 16}, "ALT"}, {{191, 21, 34, 17}, "HDG"}, {{234, 21, 22, 17}, "GS"},
    {{266, 21, 32, 16}, "NAV"}, {{303, 21, 34, 16}, "APR"}, {{352, 21, 22, 17}, "BC"},  {{450, 21, 22, 16}, "AP"},
};
constexpr Box rocker{21, 27, 36, 80};

// bar is a 3-pixel strip inset 6 from each side near the top, knob_face when unlit and lit_green
// when engaged; the label sits 3 below centre to clear it.
void draw_face(Canvas& canvas, Box box, const char* label, Colour bar) {
    framed_box(canvas, box, 2, key_rim, key_face);
    canvas.fill_rect({box.x + 6, box.y + 4, box.w - 12, 3}, bar);
    canvas.text(label, {box.x + box.w / 2, box.y + box.h / 2 + 3}, 8, legend);
}

void draw_autopilot(Canvas& canvas) {
    draw_panel(canvas);
    // One dark glass strip from x 80 to 484 lies behind all eight lights, which span 90 to 472.
    framed_box(canvas, {80, 14, 404, 31}, 2, window_rim, window_glass);
    for (const Button& light : ap_lights) canvas.text(light.label, centre_of(light.box), 10, dark_legend);
    for (const Button& button : ap_buttons) draw_face(canvas, button.box, button.label, knob_face);
    framed_box(canvas, rocker, 2, key_rim, key_face);
    // Divides the rocker at y 67: the upper half carries the down mark and DN, the lower half UP
    // and the up mark.
    canvas.line({rocker.x + 4, rocker.y + 40}, {rocker.x + rocker.w - 4, rocker.y + 40}, 2, knob_face);
    draw_step_mark(canvas, {rocker.x + rocker.w / 2, rocker.y + 12}, false, legend);
    canvas.text("DN", {rocker.x + rocker.w / 2, rocker.y + 27}, 8, legend);
    canvas.text("UP", {rocker.x + rocker.w / 2, rocker.y + 53}, 8, legend);
    draw_step_mark(canvas, {rocker.x + rocker.w / 2, rocker.y + 68}, true, legend);
    canvas.text("ALT", {rocker.x + rocker.w / 2, 116}, 8, legend);
}

// A button face whose mode is engaged, drawn whole over the unlit one.
Artwork lit_face(const char* file, Box size, const char* label) {
    // Captures the box and the label pointer by value, so draw stays usable after this call
    // returns; the box at the origin fills the whole picture.
    return {std::string("QZV_Varnel.autopilot/") + file, static_cast<int>(size.w), static_cast<int>(size.h),
            [size, label](Canvas& canvas) { draw_face(canvas, size, label, lit_green); }};
}

// A mode light's legend lit, on black.
Artwork lit_light(const char* file, const Button& light) {
    // The light's box size, held as doubles, is cut to whole pixels for the picture.
    return {std::string("QZV_Varnel.autopilot/") + file, static_cast<int>(light.box.w), static_cast<int>(light.box.h),
            [light](Canvas& canvas) {
                // Centred in the picture's own coordinates, as draw_autopilot centres the dark
                // legend within the light's box.
                canvas.text(light.label, {light.box.w / 2, light.box.h / 2}, 10, lit_amber);
            }};
}

// --- Altitude selector ------------------------------------------------------

constexpr Box altitude_window{55, 23, 105, 32};
// Starts where the altitude window ends (23 + 32), so the two windows stack into one column.
constexpr Box vertical_speed_window{55, 55, 105, 32};
constexpr Point selector_knob{212, 54};

void draw_altitude_selector(Canvas& canvas) {
    draw_panel(canvas);
    // One glass spans both windows: 64 is their joined height, so the frame runs from y 20 to 90.
    framed_box(canvas, {altitude_window.x - 3, altitude_window.y - 3, altitude_window.w + 6, 64 + 6}, 3, window_rim,
               window_glass);
    canvas.text("ALT", {30, altitude_window.y + 16}, 10, legend);
    canvas.text("VS", {30, vertical_speed_window.y + 16}, 10, legend);
    canvas.text("FT", {altitude_window.x + altitude_window.w / 2, 10}, 8, legend);
    canvas.text("FPM", {vertical_speed_window.x + vertical_speed_window.w / 2, 100}, 8, legend);
    // Pointer straight up, between the up mark at y 12 and the down mark at y 96.
    draw_knob(canvas, selector_knob, 18, -90);
    draw_step_mark(canvas, {selector_knob.x, 12}, true, legend);
    draw_step_mark(canvas, {selector_knob.x, 96}, false, legend);
    canvas.text("-", {184, 54}, 12, legend);
    canvas.text("+", {235, 54}, 12, legend);
}

}  // namespace

// Each row's size matches what its function draws: the lit lamp, face and light pictures take
// their boxes' sizes.
std::vector<Artwork> avionics_panel_artwork() {
    return {
        {"QZV_Varnel.Xpdr/background.bmp", 490, 130, draw_transponder},
        {"QZV_Varnel.Dme/background.bmp", 495, 110, draw_dme},
        {"QZV_Varnel.Dme/selector_dme1.bmp", 61, 40, [](Canvas& canvas) { draw_selector(canvas, -135); }},
        {"QZV_Varnel.Dme/selector_dme2.bmp", 61, 40, [](Canvas& canvas) { draw_selector(canvas, -45); }},
        {"QZV_Varnel.audiopanel/background.bmp", 495, 110, draw_audio_panel},
        {"QZV_Varnel.audiopanel/inner_lit.bmp", 32, 32, [](Canvas& canvas) { draw_lit_lamp(canvas, marker_lamps[0]); }},
        {"QZV_Varnel.audiopanel/middle_lit.bmp", 32, 32, [](Canvas& canvas) { draw_lit_lamp(canvas, marker_lamps[1]); }},
        {"QZV_Varnel.audiopanel/outer_lit.bmp", 31, 30, [](Canvas& canvas) { draw_lit_lamp(canvas, marker_lamps[2]); }},
        {"QZV_Varnel.autopilot/background.bmp", 497, 124, draw_autopilot},
        lit_light("yd_light.bmp", ap_lights[0]),
        lit_light("alt_light.bmp", ap_lights[1]),
        lit_light("hdg_light.bmp", ap_lights[2]),
        lit_light("gs_light.bmp", ap_lights[3]),
        lit_light("nav_light.bmp", ap_lights[4]),
        lit_light("apr_light.bmp", ap_lights[5]),
        lit_light("bc_light.bmp", ap_lights[6]),
        lit_light("ap_light.bmp", ap_lights[7]),
        lit_face("alt_lit.bmp", short_face, "ALT"),
        lit_face("hdg_lit.bmp", short_face, "HDG"),
        lit_face("nav_lit.bmp", short_face, "NAV"),
        lit_face("apr_lit.bmp", short_face, "APR"),
        lit_face("bc_lit.bmp", short_face, "BC"),
        lit_face("ap_eng_lit.bmp", tall_face, "AP ENG"),
        // All black: the host draws nothing of it, the unlit face shows.
        {"QZV_Varnel.autopilot/blank_face.bmp", 37, 22, [](Canvas&) {}},
        {"QZV_Varnel.autopilot/blank_tall_face.bmp", 37, 35, [](Canvas&) {}},
        {"QZV_Varnel.Altsel/background.bmp", 239, 111, draw_altitude_selector},
    };
}

}  // namespace artwork
