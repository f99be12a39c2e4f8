// QZV_Varnel.GPS as the host sees it: its header, element tree and mouse
// list, and the calls its install, initialize, update and kill routines
// make, driven through the stand-in host.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "frame/events.h"
#include "frame/tokens.h"
#include "tests/gps/registry_text.h"
#include "tests/support/gauge_fixture.h"

namespace {

using gauge_test::GaugeTest;
using host::Service;

// Library name every test here loads; HeaderAndBezel also expects the gauge to report it back
// unchanged.
constexpr const char* gps = "QZV_Varnel.GPS";

// Pre-order: bezel, line 1, line 2, line 3, CPL face.
constexpr std::size_t cpl_face = 4;

// Adds nothing to GaugeTest, so each test starts from that fixture's setup as it stands.
class GpsGauge : public GaugeTest {};

TEST_F(GpsGauge, HeaderAndBezel) {
    load_and_start(gps);
    EXPECT_EQ(gauge->name(), "QZV_Varnel.GPS");
    EXPECT_EQ(gauge->header().size_x_mm, 497);
    EXPECT_EQ(gauge->width(), 497);
    EXPECT_EQ(gauge->height(), 165);
    const ELEMENT_HEADER& root = gauge->root();
    EXPECT_EQ(root.resource_id, 0x1000);
    EXPECT_EQ(root.image_flags, 0x4001u);
    EXPECT_TRUE(root.failure_systems == nullptr);
    // next_element is a null-terminated array of child pointers, read here as exactly five
    // entries: four children and then the terminator.
    ELEMENT_HEADER** const next = root.next_element;
    ASSERT_NE(next, nullptr);
    // The copy takes the terminator along, so an extra child in slot five or a missing null both
    // fail the comparison.
    const std::vector<ELEMENT_HEADER*> children(next, next + 5);
    const std::vector<ELEMENT_HEADER*> expected = {&gauge->element(1), &gauge->element(2), &gauge->element(3),
                                                   &gauge->element(4), nullptr};
    EXPECT_EQ(children, expected) << "three lines, then the CPL face";
    // Five elements are the root plus its four children, matching the pre-order indices 0 to 4
    // that element() and cpl_face use.
    EXPECT_EQ(gauge->elements().size(), 5u);
}

TEST_F(GpsGauge, ThreeLines) {
    load_and_start(gps);
    // Only the positions differ between the lines: x stays at 98 and y steps 18, 56, 95.
    const PIXPOINT positions[] = {{98, 18}, {98, 56}, {98, 95}};
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const ELEMENT_STRING& line = gauge->string_element(k);
        EXPECT_EQ(line.header.position.x, positions[k].x);
        EXPECT_EQ(line.header.position.y, positions[k].y);
        EXPECT_EQ(line.header.image_flags, 0x7u);
        EXPECT_TRUE(line.header.next_element == nullptr);
        // Only the first variable slot is used, for the tick; with no per-variable callbacks,
        // string_cb alone produces each line's text.
        EXPECT_EQ(line.vars[0].id, tok_tick_counter);
        EXPECT_EQ(line.vars[1].id, tok_none);
        EXPECT_EQ(line.vars[2].id, tok_none);
        for (std::size_t v = 0; v < 3; ++v) EXPECT_TRUE(line.var_cbs[v] == nullptr) << v;
        EXPECT_TRUE(line.string_cb != nullptr);
        EXPECT_EQ(line.box_w, 297);
        EXPECT_EQ(line.box_h, 28);
        EXPECT_EQ(line.max_chars, 17);
        EXPECT_EQ(line.fg_color, 0x008000u);
        EXPECT_EQ(line.bg_color, 0x080808u);
        EXPECT_EQ(line.highlight_color, 0x00FFFFu);
        EXPECT_TRUE(line.highlight_list == nullptr);
        EXPECT_STREQ(line.font_face, "Quartz");
        EXPECT_EQ(line.font_weight, 400);
        EXPECT_EQ(line.font_charset, 1);
        EXPECT_EQ(line.draw_text_flags, 0x25);
        // The failure list must hold one record with key 1 and action 3, followed by a record
        // whose key is 0.
        const FAILURE_RECORD* f = line.header.failure_systems;
        ASSERT_NE(f, nullptr);
        EXPECT_EQ((std::vector<std::int32_t>{f[0].failure_key, f[0].failure_action, f[1].failure_key}),
                  (std::vector<std::int32_t>{1, 3, 0}));
    }
}

TEST_F(GpsGauge, CplFaceStartsHidden) {
    load_and_start(gps);
    const ELEMENT_HEADER& face = gauge->element(cpl_face);
    EXPECT_EQ(face.element_type, ELEMENT_TYPE_STATIC_IMAGE);
    EXPECT_EQ(face.resource_id, 0x3000);
    EXPECT_EQ(face.position.x, 358);
    EXPECT_EQ(face.position.y, 137);
    // The face carries the same 0x7 flags as the text lines, plus IMAGE_HIDDEN, so it is hidden
    // from the moment it is loaded.
    EXPECT_EQ(face.image_flags, 0x7u | IMAGE_HIDDEN);
    // The host's image for the face must exist and measure 47 by 20, which covers the CPL button's
    // 49 by 24 area only in part.
    const HostImage* image = gauge->image(face);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 47);
    EXPECT_EQ(image->height, 20);
    // After three updates with the autopilot never engaged, the face must still be hidden.
    update(3);
    EXPECT_TRUE(hidden(cpl_face)) << "uncoupled";
}

// Expected values for one child rectangle of the mouse list, with its control's name used as the
// trace label.
struct AreaRow {
    const char* control;
    std::int32_t x, y, w, h;
    std::int32_t cursor;
    FLAGS32 flags;
};

TEST_F(GpsGauge, MouseListInOrder) {
    load_and_start(gps);
    const AreaRow rows[] = {
        {"POS", 98, 135, 49, 24, CURSOR_HAND, MOUSE_LEFTSINGLE},
        {"NAV", 166, 135, 49, 24, CURSOR_HAND, MOUSE_LEFTSINGLE},
        {"PRG", 294, 135, 49, 24, CURSOR_HAND, MOUSE_LEFTSINGLE},
        {"CPL", 359, 135, 49, 24, CURSOR_HAND, MOUSE_LEFTSINGLE},
        {"CLR", 20, 57, 49, 24, CURSOR_HAND, MOUSE_LEFTSINGLE},
        {"ENT", 426, 57, 49, 24, CURSOR_HAND, MOUSE_LEFTSINGLE},
        {"BRT", 426, 12, 40, 27, CURSOR_HAND, MOUSE_LEFTSINGLE},
        {"knob left half", 420, 85, 42, 74, CURSOR_DOWNARROW, 0xA0200000},
        {"knob right half", 462, 85, 34, 74, CURSOR_UPARROW, 0xA0200000},
    };
    // The list is a parent entry, nine children in the rows' order, the end of the parent, and
    // then the end-of-list marker: twelve entries in all.
    const MOUSERECT* list = gauge->mouse_list();
    EXPECT_EQ(list[0].rect_type, MOUSE_RECT_PARENT);
    EXPECT_EQ(list[0].w, 0);
    EXPECT_EQ(list[0].cursor, CURSOR_NONE);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const AreaRow& row = rows[i];
        // The offset of one skips the parent entry at index 0, so rows[0] is checked against
        // list[1] and rows[8] against list[9].
        const MOUSERECT& r = list[i + 1];
        SCOPED_TRACE(row.control);
        EXPECT_EQ(r.rect_type, MOUSE_RECT_CHILD);
        EXPECT_EQ((std::vector<std::int32_t>{r.x, r.y, r.w, r.h}), (std::vector<std::int32_t>{row.x, row.y, row.w, row.h}));
        EXPECT_EQ(r.cursor, row.cursor);
        EXPECT_EQ(r.help_id, 0);
        EXPECT_EQ(r.mouse_flags, row.flags);
        EXPECT_EQ(r.event_id, 0u);
        EXPECT_TRUE(r.mouse_function != nullptr);
    }
    EXPECT_EQ(list[10].rect_type, MOUSE_RECT_END_PARENT);
    EXPECT_EQ(list[11].rect_type, MOUSE_RECT_EOL);
}

// Each point lies inside one row's rectangle; for example, POS at 120,145 falls within x 98 to 146
// and y 135 to 158.
TEST_F(GpsGauge, EveryControlTakesItsClick) {
    load_and_start(gps);
    // The knob halves meet at x 462 (420 + 42), so 430 hits the left half and 480 the right; each
    // half is clicked with the left button and with the right button.
    const std::vector<std::pair<PIXPOINT, FLAGS32>> clicks = {
        {{120, 145}, MOUSE_LEFTSINGLE}, {{190, 145}, MOUSE_LEFTSINGLE}, {{320, 145}, MOUSE_LEFTSINGLE},
        {{380, 145}, MOUSE_LEFTSINGLE}, {{40, 70}, MOUSE_LEFTSINGLE},   {{450, 70}, MOUSE_LEFTSINGLE},
        {{440, 20}, MOUSE_LEFTSINGLE},  {{430, 120}, MOUSE_LEFTSINGLE}, {{430, 120}, MOUSE_RIGHTSINGLE},
        {{480, 120}, MOUSE_LEFTSINGLE}, {{480, 120}, MOUSE_RIGHTSINGLE},
    };
    for (const auto& [point, flags] : clicks) {
        const host::ClickResult result = click(point.x, point.y, flags);
        EXPECT_TRUE(result.called) << point.x << "," << point.y;
        EXPECT_EQ(result.callback_result, 1);
    }
    // None of the eleven clicks may send a key event to the host.
    EXPECT_TRUE(key_events().empty());
}

// Install registers nothing of its own; initialize registers the nine
// records in their order before the element list.
TEST_F(GpsGauge, InstallThenInitialize) {
    // Loaded but not started, so install's service calls can be seen alone.
    load(gps);
    gauge->install();
    EXPECT_EQ(service_names(),
              (std::vector<std::string>{"element_list_install", "mouse_list_install", "mouse_list_register"}));
    // Cleared here so that only the calls made by initialize are counted.
    host.clear_service_calls();
    gauge->initialize();
    std::vector<std::string> names(9, "initialize_var");
    names.push_back("element_list_initialize");
    EXPECT_EQ(service_names(), names);
    // The tokens must come in this exact order, one for each of the nine initialize_var calls.
    EXPECT_EQ(host.tokens_of(Service::initialize_var),
              (std::vector<GAUGE_TOKEN>{tok_tick_counter, tok_magnetic_variation, tok_latitude, tok_longitude,
                                        tok_ap_engaged, tok_ap_heading_mode, tok_heading, tok_mach,
                                        tok_outside_temp}));
}

// Uncoupled, both autopilot variables are still looked up, then the tick;
// on a multiple of 18 the step reads position, heading and speed (an empty
// plan reads no variation); the display reads the tick again. The element
// list update comes last.
TEST_F(GpsGauge, UpdateLooksUpRightBeforeEachRead) {
    // Starting from 16 puts the next two updates on either side of a multiple of 18.
    load_and_start(gps);
    set(tok_tick_counter, 16);
    host.clear_service_calls();
    // 17 % 18 is 17, so no step runs: only the two autopilot lookups and the two tick lookups
    // appear.
    update();  // tick 17
    EXPECT_EQ(host.tokens_of(Service::lookup_var),
              (std::vector<GAUGE_TOKEN>{tok_ap_engaged, tok_ap_heading_mode, tok_tick_counter, tok_tick_counter}));
    EXPECT_EQ(service_calls().back().service, Service::element_list_update);
    host.clear_service_calls();
    // 18 % 18 is 0, so the step's five reads fall between the first tick lookup and the display's
    // tick lookup.
    update();  // tick 18
    EXPECT_EQ(host.tokens_of(Service::lookup_var),
              (std::vector<GAUGE_TOKEN>{tok_ap_engaged, tok_ap_heading_mode, tok_tick_counter, tok_latitude,
                                        tok_longitude, tok_heading, tok_mach, tok_outside_temp, tok_tick_counter}));
    EXPECT_EQ(service_calls().back().service, Service::element_list_update);
}

TEST_F(GpsGauge, StartsOnThePositionPageWithinItsBounds) {
    load_and_start(gps);
    update(20);
    // Expected text of the position page with every value still at zero, byte for byte.
    EXPECT_EQ(text(0), " N   0\xB0" "00.00");
    EXPECT_EQ(text(1), " E   0\xB0" "00.00");
    EXPECT_EQ(text(2), " HDG   0  GS   0");
    // Each line must also have left text_guards_intact satisfied.
    EXPECT_TRUE(text_guards_intact());
}

}  // namespace

namespace {

// The plan key's value lines as the stand-in registry's file holds them.
std::vector<std::string> plan_key_lines(const std::filesystem::path& file) {
    // If the file cannot be opened, getline fails at once and an empty list is returned.
    std::ifstream in(file);
    std::vector<std::string> lines;
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        // The trailing CR is dropped so that a file with CR LF line ends still matches
        // plan_section and the expected value lines.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Any section header switches collection on or off, so only the plan section's non-blank
        // lines are gathered, in the file's order.
        if (line.starts_with("[")) inside = line == gps_test::plan_section;
        else if (inside && !line.empty()) lines.push_back(line);
    }
    return lines;
}

class GpsPlanKeeping : public GaugeTest {};

TEST_F(GpsPlanKeeping, NoKeyAtAllLeavesAnEmptyPlanAndBriteAfterKill) {
    load_and_start(gps);
    update(2);
    // With nothing stored before the start, the kill writes only these two values and no waypoint
    // values.
    gauge->kill();
    EXPECT_EQ(plan_key_lines(registry.file()),
              (std::vector<std::string>{"\"ActWp\"=hex:ff,ff,ff,ff", "\"Brite\"=hex:00,00,00,00"}));
}

// A kill before the first initialize (a records dump installs and unloads)
// has no plan to keep and saves nothing over the stored one.
TEST_F(GpsPlanKeeping, AKillBeforeInitializeSavesNothing) {
    gps_test::write_registry(std::vector<std::string>{gps_test::plan_int("ActWp", 0), gps_test::plan_text("ID0", "KSEA")});
    // The whole section is taken before the start, so any value written or changed by the unload
    // fails the comparison, not only the two stored ones.
    const std::vector<std::string> before = plan_key_lines(registry.file());
    load(gps);
    gauge->install();
    host.unload(*gauge);
    EXPECT_EQ(plan_key_lines(registry.file()), before);
}

// Later initializes of the loaded library keep the plan in memory: a plan
// stored meanwhile is not loaded, and the next kill writes the old one back.
TEST_F(GpsPlanKeeping, ARestartDoesNotLoadAgain) {
    gps_test::write_registry(std::vector<std::string>{gps_test::plan_int("ActWp", 0), gps_test::plan_text("ID0", "KSEA"),
                                                      gps_test::plan_int("Brite", 1)});
    load_and_start(gps);
    // The stored Brite makes the line colour differ from the 0x008000 that ThreeLines sees with no
    // Brite stored.
    EXPECT_EQ(gauge->string_element(0).fg_color, 0x00FF00u) << "bright from the registry";
    gauge->kill();
    // A different plan is stored between the kill and the restart; initialize must not read it.
    gps_test::write_registry(std::vector<std::string>{gps_test::plan_int("ActWp", 1), gps_test::plan_text("ID0", "OTHER"),
                                                      gps_test::plan_text("ID1", "MORE")});
    gauge->install();
    gauge->initialize();
    gauge->kill();
    // The second kill writes back the first plan's values; ID1 from the newer plan is not checked.
    EXPECT_EQ(gps_test::stored("ActWp"), gps_test::bytes_of<std::int32_t>(0));
    EXPECT_EQ(gps_test::stored("ID0"), gps_test::bytes_of_text("KSEA"));
    EXPECT_EQ(gps_test::stored("Brite"), gps_test::bytes_of<std::int32_t>(1));
}

}  // namespace
