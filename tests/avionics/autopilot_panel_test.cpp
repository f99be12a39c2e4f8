// QZV_Varnel.autopilot and QZV_Varnel.Altsel through the stand-in host:
// their records, button faces and mode lights against every kind of mode
// value, each area's event, and the references' texts stepped through the
// aircraft model.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "frame/events.h"
#include "frame/mouse_areas.h"
#include "frame/tokens.h"
#include "tests/support/record_checks.h"
#include "tests/support/case_printing.h"
#include "tests/support/gauge_fixture.h"

namespace {

using gauge_test::PrintTo;
using levers_test::ElementRow;
using levers_test::MouseRow;

// nan and inf are fed both as mode values, which must leave lights dark, and as reference values
// for the windows' texts.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
// L is a single left click; LR also repeats while the button is held, the flag pair the rocker and
// all selector areas carry.
constexpr FLAGS32 L = MOUSE_LEFTSINGLE;
constexpr FLAGS32 LR = MOUSE_LEFTSINGLE | MOUSE_DOWN_REPEAT;

// Clicks the centre of a box, with integer halving: the Alt box {147, 71, 38, 26} is clicked at
// (166, 84).
host::ClickResult click_middle(host::Gauge& gauge, Box area, FLAGS32 flags) {
    return gauge.click(area.x + area.w / 2, area.y + area.h / 2, flags);
}

// --- Autopilot mode panel ---------------------------------------------------

// Pre-order: root, the six faces, the eight lights.
constexpr std::size_t alt_face = 1, hdg_face = 2, nav_face = 3, apr_face = 4, bc_face = 5, ap_face = 6;
// The lights follow the faces in pre-order, so light i is element yd_light + i, which the Records
// test relies on.
constexpr std::size_t yd_light = 7, alt_light = 8, hdg_light = 9, gs_light = 10, nav_light = 11, apr_light = 12,
                      bc_light = 13, ap_light = 14;
// Index 0 is the root, which can never be a face, so 0 serves as the mark for a light without a
// button.
constexpr std::size_t no_face = 0;
// Picture 0 shows the lit face, picture 1 the blank one.
constexpr int lit_face = 0, blank_face = 1;

// Every test starts with the panel loaded and started; a test that must watch install unloads it
// first.
class Autopilot : public gauge_test::GaugeTest {
protected:
    void SetUp() override { load_and_start("QZV_Varnel.autopilot"); }
    // Defaults to a plain single click; passing MOUSE_DOWN_REPEAT simulates a held button.
    host::ClickResult press(Box area, FLAGS32 flags = L) { return click_middle(*gauge, area, flags); }
    // Returns the picture index the face currently shows, compared against lit_face and
    // blank_face.
    int face(std::size_t element) const { return levers_test::picture(*gauge, element); }
};

// One area of a panel: the expected mouse-list row, and the event a click there must send through
// the host.
struct ButtonArea {
    std::string description;
    Box box;
    Cursor cursor;
    std::int32_t help_id;
    FLAGS32 flags;
    KeyEventId event;
};

// In mouse-list order after the parent row. The rocker's two halves share one help id, and they
// are the only areas here that repeat while held.
const std::vector<ButtonArea> autopilot_areas = {
    {"Alt", {147, 71, 38, 26}, CURSOR_HAND, 0xA405, L, evt_ap_altitude_mode_toggle},
    {"Hdg", {191, 71, 38, 26}, CURSOR_HAND, 0xA404, L, evt_ap_heading_mode_toggle},
    {"Nav", {266, 71, 38, 26}, CURSOR_HAND, 0xA406, L, evt_ap_nav_mode_toggle},
    {"Apr", {309, 71, 38, 26}, CURSOR_HAND, 0xA407, L, evt_ap_approach_mode_toggle},
    {"Bc", {353, 71, 38, 26}, CURSOR_HAND, 0xA408, L, evt_ap_back_course_mode_toggle},
    {"ApEng", {440, 68, 38, 43}, CURSOR_HAND, 0xA403, L, evt_ap_engage_toggle},
    {"RockerDn", {21, 27, 36, 39}, CURSOR_DOWNARROW, 0xA430, LR, evt_ap_altitude_ref_dec},
    {"RockerUp", {21, 68, 36, 39}, CURSOR_UPARROW, 0xA430, LR, evt_ap_altitude_ref_inc},
};

// Builds the full expected mouse list: the parent row with the panel's help id, one child row per
// area with its event and no callback, then the end-of-parent and end-of-list rows.
std::vector<MouseRow> mouse_rows(std::int32_t top_help, const std::vector<ButtonArea>& areas) {
    std::vector<MouseRow> rows = {levers_test::parent_row(top_help)};
    for (const ButtonArea& a : areas)
        rows.push_back({MOUSE_RECT_CHILD, a.box.x, a.box.y, a.box.w, a.box.h, a.cursor, a.help_id, a.flags, a.event, false});
    rows.push_back(levers_test::end_parent_row);
    rows.push_back(levers_test::end_of_list_row);
    return rows;
}

TEST_F(Autopilot, Records) {
    EXPECT_EQ(gauge->name(), "QZV_Varnel.autopilot");
    EXPECT_EQ(gauge->header().size_x_mm, 497);
    EXPECT_EQ(gauge->height(), 124);
    const auto elements = gauge->elements();
    // Fifteen elements: the root, six faces, eight lights.
    ASSERT_EQ(elements.size(), 15u);
    levers_test::expect_element(*elements[0], ElementRow{ELEMENT_TYPE_STATIC_IMAGE, 0x1000, {0, 0}, 0x4001});
    // The root's next list holds every other element, so all faces and lights hang directly under
    // the root.
    EXPECT_EQ(levers_test::next_list(*elements[0]), std::vector<ELEMENT_HEADER*>(elements.begin() + 1, elements.end()));

    struct FaceRow {
        std::int32_t bitmap;
        PIXPOINT position;
        GAUGE_TOKEN var;
        int height;
    };
    // Only the engage face is taller, 35 rows against 22 for the mode buttons.
    const FaceRow faces[] = {
        {0x3000, {149, 76}, tok_ap_altitude_mode, 22},    {0x3018, {192, 76}, tok_ap_heading_mode, 22},
        {0x301E, {267, 76}, tok_ap_nav_mode, 22},         {0x300C, {311, 76}, tok_ap_approach_mode, 22},
        {0x3012, {354, 76}, tok_ap_back_course_mode, 22}, {0x3006, {441, 71}, tok_ap_engaged, 35},
    };
    for (std::size_t i = 0; i < std::size(faces); ++i) {
        SCOPED_TRACE(testing::Message() << "face " << i);
        // Faces are icons, so the element's header is reinterpreted as the whole icon record to
        // reach its variable, callback and picture count.
        const auto& icon = *reinterpret_cast<const ELEMENT_ICON*>(elements[alt_face + i]);
        levers_test::expect_element(icon.header, ElementRow{ELEMENT_TYPE_ICON, faces[i].bitmap, faces[i].position, 0x7});
        EXPECT_TRUE(icon.header.failure_systems == nullptr);
        EXPECT_EQ(icon.var.id, faces[i].var);
        const VarCallback cb = icon.var_cb;
        EXPECT_NE(cb, nullptr);
        EXPECT_EQ(icon.num_icons, 2);
        // Both pictures of a face must share the face's size.
        for (int picture : {0, 1}) {
            EXPECT_EQ(gauge->image(icon.header, picture)->width, 37);
            EXPECT_EQ(gauge->image(icon.header, picture)->height, faces[i].height);
        }
    }
    struct LightRow {
        std::int32_t bitmap;
        PIXPOINT position;
        int width, height;
    };
    const LightRow lights[] = {
        {0x2015, {90, 21}, 22, 16},  {0x2000, {150, 21}, 30, 16}, {0x200F, {191, 21}, 34, 17},
        {0x200C, {234, 21}, 22, 17}, {0x2012, {266, 21}, 32, 16}, {0x2006, {303, 21}, 34, 16},
        {0x2009, {352, 21}, 22, 17}, {0x2003, {450, 21}, 22, 16},
    };
    for (std::size_t i = 0; i < std::size(lights); ++i) {
        SCOPED_TRACE(testing::Message() << "light " << i);
        const ELEMENT_HEADER& light = *elements[yd_light + i];
        levers_test::expect_element(light, ElementRow{ELEMENT_TYPE_STATIC_IMAGE, lights[i].bitmap, lights[i].position, 0x7});
        // Every light carries the same single failure pair.
        EXPECT_EQ(levers_test::failure_pairs(light), (levers_test::FailurePairs{{1, 3}}));
        EXPECT_EQ(gauge->image(light)->width, lights[i].width);
        EXPECT_EQ(gauge->image(light)->height, lights[i].height);
    }
    levers_test::expect_mouse_list(gauge->mouse_list(), mouse_rows(0xA402, autopilot_areas));
}

// Initialize registers the eight light records in the lights' order; update
// looks them up in the same order, then updates the element list.
TEST_F(Autopilot, RegistersTheLightsInOrder) {
    // Ordered as the lights are, not as the faces: yaw damper and glideslope have lights but no
    // buttons.
    const std::vector<GAUGE_TOKEN> order = {tok_yaw_damper,       tok_ap_altitude_mode,  tok_ap_heading_mode,
                                            tok_ap_glideslope_mode, tok_ap_nav_mode,     tok_ap_approach_mode,
                                            tok_ap_back_course_mode, tok_ap_engaged};
    // SetUp already installed the panel, so it is unloaded and loaded again to watch install and
    // initialize from an empty call log.
    host.unload(*gauge);
    load("QZV_Varnel.autopilot");
    host.clear_service_calls();
    gauge->install();
    // Install registers no variables; the light records are registered only at initialize.
    EXPECT_EQ(service_names(),
              (std::vector<std::string>{"element_list_install", "mouse_list_install", "mouse_list_register"}));
    host.clear_service_calls();
    gauge->initialize();
    EXPECT_EQ(host.tokens_of(host::Service::initialize_var), order);
    EXPECT_EQ(service_names().back(), "element_list_initialize");
    // Nine calls: the eight initialize_var calls and the element list initialize, which comes
    // last.
    EXPECT_EQ(service_names().size(), 9u);
    host.clear_service_calls();
    update();
    EXPECT_EQ(host.tokens_of(host::Service::lookup_var), order);
    EXPECT_EQ(service_names().back(), "element_list_update");
}

// One mode: its token, the face showing it (no_face when there is no button) and its light.
struct Mode {
    std::string description;
    GAUGE_TOKEN token;
    std::size_t face;  // no_face: a light without a button
    std::size_t light;
};

const std::vector<Mode> modes = {
    {"YawDamper", tok_yaw_damper, no_face, yd_light},
    {"Altitude", tok_ap_altitude_mode, alt_face, alt_light},
    {"Heading", tok_ap_heading_mode, hdg_face, hdg_light},
    {"Glideslope", tok_ap_glideslope_mode, no_face, gs_light},
    {"Nav", tok_ap_nav_mode, nav_face, nav_light},
    {"Approach", tok_ap_approach_mode, apr_face, apr_light},
    {"BackCourse", tok_ap_back_course_mode, bc_face, bc_light},
    {"Engaged", tok_ap_engaged, ap_face, ap_light},
};

class ModeValue : public Autopilot, public ::testing::WithParamInterface<Mode> {};

// On only at exactly 1.0; every other value leaves face and light dark, and
// one mode lights nothing of another.
TEST_P(ModeValue, LightsFaceAndLightOnlyAtExactlyOne) {
    const Mode& m = GetParam();
    // nextafter(1.0, 0.0), the largest double below 1, must stay dark. The list ends on 1.0 again
    // after NaN and infinity, so a light must come back on after them.
    for (double value : {1.0, 2.0, 0.5, 0.0, -1.0, std::nextafter(1.0, 0.0), nan, inf, 1.0}) {
        SCOPED_TRACE(value);
        set(m.token, value);
        update();
        // Lit only when the value compares equal to exactly 1.0; NaN compares unequal to
        // everything.
        const bool on = value == 1.0;
        EXPECT_EQ(hidden(m.light), !on);
        if (m.face != no_face) {
            EXPECT_EQ(face(m.face), on ? lit_face : blank_face);
        }
        // Other tokens are never set in this test, so every other light and face must stay dark.
        for (const Mode& other : modes) {
            if (other.token == m.token) continue;
            EXPECT_TRUE(hidden(other.light)) << other.description;
            if (other.face != no_face) {
                EXPECT_EQ(face(other.face), blank_face) << other.description;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeValue, ::testing::ValuesIn(modes),
                         [](const auto& info) { return info.param.description; });

// All-ones bytes are no 1.0.
TEST_F(Autopilot, AllOnesBytesAreOff) {
    // Fills both halves of every token with ones; read as a double that bit pattern is a NaN,
    // never 1.0.
    for (const Mode& m : modes) set_int(m.token, -1, 0xFFFFFFFFu);
    update();
    for (const Mode& m : modes) {
        EXPECT_TRUE(hidden(m.light)) << m.description;
        if (m.face != no_face) {
            EXPECT_EQ(face(m.face), blank_face) << m.description;
        }
    }
}

class AutopilotArea : public Autopilot, public ::testing::WithParamInterface<ButtonArea> {};

// The host sends the area's own event; a held mode button does not repeat,
// the rocker does.
TEST_P(AutopilotArea, SendsItsEvent) {
    const ButtonArea& a = GetParam();
    // The host itself sends the area's event, without calling a gauge callback (called stays
    // false).
    const host::ClickResult result = press(a.box);
    EXPECT_TRUE(result.sent_event);
    EXPECT_FALSE(result.called);
    EXPECT_EQ(key_events(), (std::vector<host::SentEvent>{{a.event, 0}}));
    host.clear_key_events();
    // A held press fires again only for LR areas, and then sends exactly one more event.
    const host::ClickResult repeat = press(a.box, MOUSE_DOWN_REPEAT);
    EXPECT_EQ(static_cast<bool>(repeat), a.flags == LR);
    EXPECT_EQ(key_events().size(), a.flags == LR ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Areas, AutopilotArea, ::testing::ValuesIn(autopilot_areas),
                         [](const auto& info) { return info.param.description; });

// A click changes nothing in the gauge until the host's update shows the
// model's change: the face and light light together.
TEST_F(Autopilot, ClickEngagesThroughTheHost) {
    struct Row {
        Box button;
        std::size_t face, light;
    };
    // Checks the Alt and Hdg buttons and the engage button.
    for (const Row& row : {Row{autopilot_areas[0].box, alt_face, alt_light}, Row{autopilot_areas[1].box, hdg_face, hdg_light},
                           Row{autopilot_areas[5].box, ap_face, ap_light}}) {
        update();
        EXPECT_EQ(face(row.face), blank_face);
        // The press alone leaves the face blank and the light dark: the gauge shows the model's
        // change only at the next update.
        press(row.button);
        EXPECT_EQ(face(row.face), blank_face);
        EXPECT_TRUE(hidden(row.light));
        update();
        EXPECT_EQ(face(row.face), lit_face);
        EXPECT_FALSE(hidden(row.light));
        // A second press toggles the mode back off from exactly 1.0.
        press(row.button);
        update();
        EXPECT_EQ(face(row.face), blank_face);
        EXPECT_TRUE(hidden(row.light));
    }
}

// The rocker's up half steps once on the click and once on the held repeat, 5000 to 5200; the down
// half then steps back to 5100. The model is read directly, not a text.
TEST_F(Autopilot, RockerStepsTheAltitudeReference) {
    set(tok_ap_altitude_ref, 5000.0);
    press(autopilot_areas[7].box);
    press(autopilot_areas[7].box, MOUSE_DOWN_REPEAT);
    EXPECT_EQ(host.state().value(tok_ap_altitude_ref), 5200.0);
    press(autopilot_areas[6].box);
    EXPECT_EQ(host.state().value(tok_ap_altitude_ref), 5100.0);
}

// --- Altitude selector ------------------------------------------------------

constexpr std::size_t altitude_text = 0, vs_text = 1;

// The knob's four sides and each window's two halves: left and bottom step down, right and top
// step up. Altitude areas and vertical speed areas carry different help ids, and every area
// repeats while held.
const std::vector<ButtonArea> selector_areas = {
    {"KnobLeft", {177, 36, 35, 34}, CURSOR_DOWNARROW, 0xA430, LR, evt_ap_altitude_ref_dec},
    {"KnobRight", {214, 36, 25, 34}, CURSOR_UPARROW, 0xA430, LR, evt_ap_altitude_ref_inc},
    {"KnobBottom", {195, 74, 35, 27}, CURSOR_DOWNARROW, 0xA441, LR, evt_ap_vs_ref_dec},
    {"KnobTop", {193, 7, 35, 24}, CURSOR_UPARROW, 0xA441, LR, evt_ap_vs_ref_inc},
    {"AltWindowLeft", {51, 14, 59, 34}, CURSOR_DOWNARROW, 0xA430, LR, evt_ap_altitude_ref_dec},
    {"AltWindowRight", {111, 14, 59, 34}, CURSOR_UPARROW, 0xA430, LR, evt_ap_altitude_ref_inc},
    {"VsWindowLeft", {51, 50, 59, 34}, CURSOR_DOWNARROW, 0xA441, LR, evt_ap_vs_ref_dec},
    {"VsWindowRight", {111, 50, 59, 34}, CURSOR_UPARROW, 0xA441, LR, evt_ap_vs_ref_inc},
};

class AltitudeSelector : public gauge_test::GaugeTest {
protected:
    void SetUp() override { load_and_start("QZV_Varnel.Altsel"); }
};

TEST_F(AltitudeSelector, Records) {
    EXPECT_EQ(gauge->name(), "QZV_Varnel.Altsel");
    EXPECT_EQ(gauge->header().size_x_mm, 239);
    EXPECT_EQ(gauge->height(), 111);
    const auto elements = gauge->elements();
    // Three elements: the background and the two string windows.
    ASSERT_EQ(elements.size(), 3u);
    levers_test::expect_element(*elements[0], ElementRow{ELEMENT_TYPE_STATIC_IMAGE, 0x1000, {0, 0}, 0x4001});
    struct WindowRow {
        PIXPOINT position;
        GAUGE_TOKEN token;
    };
    const WindowRow windows[] = {{{55, 23}, tok_ap_altitude_ref}, {{55, 55}, tok_ap_vs_ref}};
    for (std::size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        // string_element(k) counts string elements only, so k matches altitude_text and vs_text.
        const ELEMENT_STRING& w = gauge->string_element(k);
        // A string element has no bitmap, hence -1 for the resource.
        levers_test::expect_element(w.header, ElementRow{ELEMENT_TYPE_STRING, -1, windows[k].position, 0x7});
        EXPECT_EQ((std::vector<std::int32_t>{w.vars[0].id, w.vars[1].id, w.vars[2].id}),
                  (std::vector<std::int32_t>{windows[k].token, 0, 0}));
        const VarCallback cbs[] = {w.var_cbs[0], w.var_cbs[1], w.var_cbs[2]};
        // Neither window has a value callback: each shows its token's value as the host holds it.
        for (VarCallback cb : cbs) EXPECT_EQ(cb, nullptr);
        EXPECT_EQ((std::vector<std::int32_t>{w.box_w, w.box_h, w.max_chars}), (std::vector<std::int32_t>{105, 32, 6}));
        EXPECT_EQ((std::vector<std::uint32_t>{w.fg_color, w.bg_color, w.highlight_color}),
                  (std::vector<std::uint32_t>{0x0000FF, 0x080808, 0x00FFFF}));
        EXPECT_STREQ(w.font_face, "Quartz");
        EXPECT_EQ(w.draw_text_flags, 0x25);
        EXPECT_TRUE(w.highlight_list == nullptr);
        EXPECT_EQ(levers_test::failure_pairs(w.header), (levers_test::FailurePairs{{1, 3}}));
    }
    levers_test::expect_mouse_list(gauge->mouse_list(), mouse_rows(0xA430, selector_areas));
    // The selector registers no variables, unlike the autopilot panel.
    EXPECT_TRUE(host.tokens_of(host::Service::initialize_var).empty());
}

struct ReferenceCase {
    std::string description;
    double value;
    std::string text;
};

// Six right-aligned characters with the fraction truncated toward zero (99.9 gives 99, -99.9 gives
// -99). Anything needing a seventh character, such as -100000 or infinity, shows six dashes, and
// NaN shows as 0.
std::vector<ReferenceCase> reference_cases() {
    return {
        {"Altitude12500", 12500.0, " 12500"},
        {"Descent500", -500.0, "  -500"},
        {"FractionTruncated", 99.9, "    99"},
        {"NegativeFractionTruncated", -99.9, "   -99"},
        {"Zero", 0.0, "     0"},
        {"SixDigits", 999999.9, "999999"},
        {"SixCharactersNegative", -99999.0, "-99999"},
        // Longer than the window: dashes, never the leading digits.
        {"Million", 1e6, "------"},
        {"MinusHundredThousand", -1e5, "------"},
        {"Enormous", 1e300, "------"},
        {"PlusInfinity", inf, "------"},
        {"MinusInfinity", -inf, "------"},
        {"NaN", nan, "     0"},
    };
}

class ReferenceText : public AltitudeSelector, public ::testing::WithParamInterface<ReferenceCase> {};

// Both windows get the same value, so each case checks the altitude and vertical speed texts at
// once.
TEST_P(ReferenceText, BothWindows) {
    const ReferenceCase& c = GetParam();
    set(tok_ap_altitude_ref, c.value);
    set(tok_ap_vs_ref, c.value);
    update();
    EXPECT_EQ(text(altitude_text), c.text);
    EXPECT_EQ(text(vs_text), c.text);
    // The text buffers' guards must survive even the widest texts.
    EXPECT_TRUE(text_guards_intact());
}

INSTANTIATE_TEST_SUITE_P(Values, ReferenceText, ::testing::ValuesIn(reference_cases()),
                         [](const auto& info) { return info.param.description; });

struct StepCase {
    ButtonArea area;
    std::string altitude, vertical_speed;  // after one click from 5000 and 0
};

class SelectorArea : public AltitudeSelector, public ::testing::WithParamInterface<StepCase> {};

TEST_P(SelectorArea, StepsTheTextThroughTheHost) {
    const StepCase& c = GetParam();
    set(tok_ap_altitude_ref, 5000.0);
    set(tok_ap_vs_ref, 0.0);
    update();
    // A plain click is enough to send; the held repeat is checked at the end.
    const host::ClickResult result = click_middle(*gauge, c.area.box, MOUSE_LEFTSINGLE);
    EXPECT_TRUE(result.sent_event);
    EXPECT_EQ(key_events(), (std::vector<host::SentEvent>{{c.area.event, 0}}));
    // Before the update the altitude text still reads 5000: the step exists only in the host's
    // model until update reads it.
    EXPECT_EQ(text(altitude_text), "  5000");
    update();
    EXPECT_EQ(text(altitude_text), c.altitude);
    EXPECT_EQ(text(vs_text), c.vertical_speed);
    // Every selector area must also send on a held repeat.
    EXPECT_TRUE(click_middle(*gauge, c.area.box, MOUSE_DOWN_REPEAT).sent_event);
}

// Each area moves only its own reference by 100: altitude areas leave vertical speed at 0, and
// vertical speed areas leave altitude at 5000.
std::vector<StepCase> step_cases() {
    const std::string down = "  4900", up = "  5100", level = "  5000";
    return {
        {selector_areas[0], down, "     0"},  {selector_areas[1], up, "     0"},
        {selector_areas[2], level, "  -100"}, {selector_areas[3], level, "   100"},
        {selector_areas[4], down, "     0"},  {selector_areas[5], up, "     0"},
        {selector_areas[6], level, "  -100"}, {selector_areas[7], level, "   100"},
    };
}

// Cases are named by their area's description, which must be unique across the list.
INSTANTIATE_TEST_SUITE_P(Areas, SelectorArea, ::testing::ValuesIn(step_cases()),
                         [](const auto& info) { return info.param.area.description; });

}  // namespace
