// The engine monitor driven through the stand-in host: set the aircraft's
// values, pick a page and the unit with clicks, update, then read the six
// lines (left 1-3, right 1-3 in the element tree's order) and the knob.
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/case_printing.h"
#include "tests/support/gauge_fixture.h"

namespace {

using gauge_test::GaugeTest;
using gauge_test::description_of;
using gauge_test::PrintTo;
using host::Service;

// Non-finite inputs, used by the endurance and bad-value cases to check what the lines show when a
// division or a format meets NaN or infinity.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// The enumerators index page_area, and the page cases show each one equal to the knob picture of
// its page: fuel 0, engine 1, electric 2, temperature 3, power 4.
enum Page { fuel, engine, electric, temperature, power };

// The middle of each page's area, and of the unit switch.
constexpr PIXPOINT page_area[] = {{158, 39}, {179, 18}, {200, 39}, {160, 88}, {180, 114}};
// Each click point lies inside its child box in MouseList. For example, fuel (158, 39) falls in
// {144, 30, 29, 18}, and the unit switch (334, 65) falls in {324, 42, 21, 46}.
constexpr PIXPOINT unit_switch = {334, 65};
// Index of the icon element in the gauge's element list; RecordsAsTheHostReadsThem checks that it
// has five pictures, one per page.
constexpr std::size_t knob_element = 7;

// left 1, left 2, left 3, right 1, right 2, right 3
using Lines = std::array<std::string, 6>;
// The values 0-5 are the text() indices, in the same order lines() reads them.
enum LineIndex { left_1, left_2, left_3, right_1, right_2, right_3 };

struct Input {
    GAUGE_TOKEN token;
    double value;
};

class EngineMonitor : public GaugeTest {
protected:
    // Applied in vector order, so entries that with() appends are set after the base list's
    // entries.
    void set_all(const std::vector<Input>& inputs) {
        for (const Input& input : inputs) set(input.token, input.value);
    }
    // Returns the click result so the page cases can require that a callback actually ran.
    host::ClickResult show(Page page) { return click(page_area[page].x, page_area[page].y); }
    host::ClickResult switch_unit() { return click(unit_switch.x, unit_switch.y); }
    // Six text() reads in element-tree order, so index k of the result matches LineIndex k.
    Lines lines() const { return {text(0), text(1), text(2), text(3), text(4), text(5)}; }
    // The knob is read through its element state rather than through any text, so a page change is
    // checked apart from the lines.
    int knob_picture() const { return gauge->state(gauge->element(knob_element)).picture; }
};

// Both engines at a cruise setting.
const std::vector<Input> cruise = {
    {tok_eng1_manifold_pressure, 32768}, {tok_eng2_manifold_pressure, 29696},
    {tok_eng1_rpm, 16384},               {tok_eng1_rpm_scaler, 9600},
    {tok_eng2_rpm, 8192},                {tok_eng2_rpm_scaler, 9600},
    {tok_eng1_tit, 16384},               {tok_eng2_tit, 8192},
};

// --- Pages ---------------------------------------------------------------------

struct PageCase {
    std::string description;
    std::vector<Page> clicks;  // page areas clicked in turn
    // When true, the unit switch is clicked once after all page clicks and before the final
    // update.
    bool fahrenheit;
    // The fuel set here before start becomes the starting fuel that initialize takes, and USED is
    // counted from it.
    std::vector<Input> inputs;  // set before start; every other token 0
    Lines shown;
    // Expected picture index, equal to the Page enumerator of the page shown.
    int knob_picture;
};

// Both vectors are taken by value, so cruise itself is never changed when a case extends it.
std::vector<Input> with(std::vector<Input> inputs, std::vector<Input> more) {
    inputs.insert(inputs.end(), more.begin(), more.end());
    return inputs;
}

std::vector<PageCase> page_cases() {
    const std::vector<Input> fuel_12_gph = {
        {tok_fuel_left, 45}, {tok_fuel_right, 45}, {tok_eng1_fuel_flow, 12}, {tok_eng2_fuel_flow, 12}};
    // Second engine: MAP 29696 / 65536 x 64 = 29.0; RPM 8192 / 16384 x 9600 / 4 = 1200; TIT 430 C,
    // which is 430 x 9 / 5 + 32 = 806 F. Negative current: -16383.5 / 32767 x 49 = -24.5, shown as
    // -24. Fahrenheit values are cut, not rounded: cabin 23 C gives 73.4, shown as 73, and 16 C
    // gives 60.8, shown as 60. Power page: 8190 / 16380 = 50 %.
    return {
        // MAP 32768 / 65536 x 64 = 32; RPM 16384 / 16384 x 9600 / 4 = 2400;
        // TIT 16384 / 16384 x 860 = 860 C, 1580 F.
        {"FreshShowsTheEnginePageInCelsius", {}, false, cruise,
         {"32.0  MAP", "2400  RPM", " 860  TIT", "29.0  MAP", "1200  RPM", " 430  TIT"}, 1},
        {"EnginePageInFahrenheit", {}, true, cruise,
         {"32.0  MAP", "2400  RPM", "1580  TIT", "29.0  MAP", "1200  RPM", " 806  TIT"}, 1},
        {"ClickOnThePageShownChangesNothing", {engine}, false, cruise,
         {"32.0  MAP", "2400  RPM", " 860  TIT", "29.0  MAP", "1200  RPM", " 430  TIT"}, 1},
        // 90 gallons at 24 gph: 3.75 hours. The fuel is the initialize's, so
        // nothing is used yet.
        {"FuelPage", {fuel}, false, fuel_12_gph,
         {"FUEL     ", "REMAIN   ", "USED     ", " 3:45 END", "  90  GAL", "   0  GAL"}, 0},
        // 32767 / 32767 x 49 amperes.
        {"ElectricPage", {electric}, false, {{tok_battery_current, 32767}},
         {"  28  AMP", " SYS  VLT", " BAT  CHG", "  28  AMP", "28.5  VLT", "  49  AMP"}, 2},
        {"ElectricPageNegativeCurrent", {electric}, false, {{tok_battery_current, -16383.5}},
         {"  28  AMP", " SYS  VLT", " BAT  CHG", "  28  AMP", "28.5  VLT", " -24  AMP"}, 2},
        // 0.0625 x 256 = 16 C, 60.8 F.
        {"TemperaturePageCelsius", {temperature}, false, {{tok_outside_temp_scaled, 0.0625}},
         {"TEMP     ", "CABIN    ", "OUTSIDE  ", "         ", "  23  \xB0" "C ", "  16  \xB0" "C "}, 3},
        {"TemperaturePageFahrenheit", {temperature}, true, {{tok_outside_temp_scaled, 0.0625}},
         {"TEMP     ", "CABIN    ", "OUTSIDE  ", "         ", "  73  \xB0" "F ", "  60  \xB0" "F "}, 3},
        // 16384 / 16380 x 100 = 100.02; 8190 is exactly half of 16380.
        {"PowerPage", {power}, false, with(cruise, {{tok_eng1_throttle, 16384}, {tok_eng2_throttle, 8190}}),
         {" 100 %PWR", "2400  RPM", "32.0  MAP", "  50 %PWR", "1200  RPM", "29.0  MAP"}, 4},
        {"PowerPageReachedThroughOthers", {fuel, temperature, power}, false,
         with(cruise, {{tok_eng1_throttle, 16384}, {tok_eng2_throttle, 8190}}),
         {" 100 %PWR", "2400  RPM", "32.0  MAP", "  50 %PWR", "1200  RPM", "29.0  MAP"}, 4},
        {"BackToTheEnginePage", {power, engine}, false, cruise,
         {"32.0  MAP", "2400  RPM", " 860  TIT", "29.0  MAP", "1200  RPM", " 430  TIT"}, 1},
    };
}

class EngineMonitorPage : public EngineMonitor, public ::testing::WithParamInterface<PageCase> {};

// With no clicks the engine page is already shown, so cases with an empty clicks list expect the
// engine lines and knob picture 1.
TEST_P(EngineMonitorPage, ShowsItsSixLinesAndKnobPicture) {
    const PageCase& c = GetParam();
    load("QZV_Varnel.EMON");
    // Set before start because initialize looks up the two tank tokens right after registering;
    // FuelPage's "0 GAL" used depends on this.
    set_all(c.inputs);
    start();
    update();
    for (Page page : c.clicks) {
        const host::ClickResult result = show(page);
        // ASSERT rather than EXPECT: if a click reached no callback, the page never changed and
        // the line checks below would only repeat the failure.
        ASSERT_TRUE(result.called);
        EXPECT_EQ(result.callback_result, 0);
    }
    if (c.fahrenheit) switch_unit();
    // Needed after the clicks because a click leaves the lines as they were until the next update,
    // as the unit-switch test checks.
    update();
    EXPECT_EQ(lines(), c.shown);
    EXPECT_EQ(knob_picture(), c.knob_picture);
    EXPECT_TRUE(text_guards_intact());
}

INSTANTIATE_TEST_SUITE_P(Pages, EngineMonitorPage, ::testing::ValuesIn(page_cases()), description_of<PageCase>);

// --- Endurance --------------------------------------------------------------------

struct EnduranceCase {
    std::string description;
    double fuel;  // all in the left tank
    double flow1, flow2;
    const char* shown;
};

// 99.999 / 1 = 99.999 h, and 0.999 x 60 = 59.94 min, cut to 59, giving 99:59; exactly 100 h
// already shows stars. HalfAnHour: 6 / (6 + 6) = 0.5 h, giving 0:30. With zero flow, only positive
// fuel shows stars; 0, -5 and NaN fuel show 0:00. -0.0 compares equal to 0, so it is caught like
// 0. inf / inf is NaN and gives 0:00, while inf / 24 is infinite and shows stars.
std::vector<EnduranceCase> endurance_cases() {
    return {
        {"ThreeHoursFortyFive", 90, 12, 12, " 3:45 END"},
        {"JustBelowAHundredHours", 99.999, 1, 0, "99:59 END"},
        {"ExactlyAHundredHours", 100, 1, 0, "**:** END"},
        {"HalfAnHour", 6, 6, 6, " 0:30 END"},
        // A flow of 0 is caught before dividing.
        {"NoFlowWithFuel", 90, 0, 0, "**:** END"},
        {"NegativeZeroFlowWithFuel", 90, -0.0, -0.0, "**:** END"},
        {"NoFlowNoFuel", 0, 0, 0, " 0:00 END"},
        {"NoFlowNegativeFuel", -5, 0, 0, " 0:00 END"},
        {"NoFlowNanFuel", nan, 0, 0, " 0:00 END"},
        // A NaN quotient is neither below 100 hours nor 100 or more.
        {"NanFlowWithFuel", 90, nan, 0, " 0:00 END"},
        {"NanFuelWithFlow", nan, 12, 12, " 0:00 END"},
        {"InfiniteFuelOverInfiniteFlow", inf, inf, 0, " 0:00 END"},
        {"InfiniteFuel", inf, 12, 12, "**:** END"},
    };
}

class EngineMonitorEndurance : public EngineMonitor, public ::testing::WithParamInterface<EnduranceCase> {};

TEST_P(EngineMonitorEndurance, FuelPageRightLine1) {
    const EnduranceCase& c = GetParam();
    // Starting with every token at 0 is enough here: END uses the fuel and flows read at the
    // update, and only USED depends on the fuel taken at initialize.
    load_and_start("QZV_Varnel.EMON");
    show(fuel);
    set_all({{tok_fuel_left, c.fuel}, {tok_eng1_fuel_flow, c.flow1}, {tok_eng2_fuel_flow, c.flow2}});
    update();
    EXPECT_EQ(text(right_1), c.shown);
    EXPECT_TRUE(text_guards_intact());
}

INSTANTIATE_TEST_SUITE_P(Endurance, EngineMonitorEndurance, ::testing::ValuesIn(endurance_cases()),
                         description_of<EnduranceCase>);

// --- Fuel used since the initialize ------------------------------------------------

TEST_F(EngineMonitor, UsedFuelCountsFromEachInitialize) {
    load("QZV_Varnel.EMON");
    set_all({{tok_fuel_left, 40}, {tok_fuel_right, 40}});
    // Initialize takes 40 + 40 = 80 gallons as the starting fuel.
    start();
    show(fuel);
    set_all({{tok_fuel_left, 45}, {tok_fuel_right, 45}});
    update();
    // 80 taken minus 90 now present gives -10; a fuel gain shows as negative use.
    EXPECT_EQ(text(right_3), " -10  GAL") << "fuel added after initialize";

    // kill then start runs initialize again, which looks up the tanks anew, so the starting point
    // becomes 90.
    gauge->kill();
    start();
    update();
    EXPECT_EQ(text(right_3), "   0  GAL") << "the new initialize takes 90 gallons";
    set(tok_fuel_left, 30);
    update();
    // Left 30 plus right 45 is 75 remaining, and 90 - 75 = 15 used.
    EXPECT_EQ(text(right_3), "  15  GAL");
    EXPECT_EQ(text(right_2), "  75  GAL");
}

// --- What is looked up, and when ---------------------------------------------------

const std::vector<GAUGE_TOKEN> registered_order = {
    tok_fuel_left,       tok_fuel_right,      tok_eng1_fuel_flow, tok_eng2_fuel_flow,
    tok_eng1_manifold_pressure, tok_eng2_manifold_pressure, tok_eng1_rpm, tok_eng2_rpm,
    tok_eng1_rpm_scaler, tok_eng2_rpm_scaler, tok_eng1_tit,       tok_eng2_tit,
    tok_battery_current, tok_outside_temp_scaled, tok_eng1_throttle, tok_eng2_throttle,
};

// Each RPM right before its own engine's scaler.
const std::vector<GAUGE_TOKEN> looked_up_order = {
    tok_fuel_left,       tok_fuel_right,      tok_eng1_fuel_flow, tok_eng2_fuel_flow,
    tok_eng1_manifold_pressure, tok_eng2_manifold_pressure, tok_eng1_rpm, tok_eng1_rpm_scaler,
    tok_eng2_rpm,        tok_eng2_rpm_scaler, tok_eng1_tit,       tok_eng2_tit,
    tok_battery_current, tok_outside_temp_scaled, tok_eng1_throttle, tok_eng2_throttle,
};

TEST_F(EngineMonitor, InitializeRegistersSixteenThenTakesTheFuel) {
    load_and_start("QZV_Varnel.EMON");
    EXPECT_EQ(host.tokens_of(Service::initialize_var), registered_order);
    std::vector<std::string> after_install;
    std::vector<GAUGE_TOKEN> lookups;
    bool initializing = false;
    // The flag turns on at the first initialize_var call; from then on, every service except
    // initialize_var is collected, so the registrations themselves are skipped.
    for (const host::ServiceCall& call : service_calls()) {
        if (call.service == Service::initialize_var) initializing = true;
        if (!initializing || call.service == Service::initialize_var) continue;
        after_install.push_back(host::service_name(call.service));
        if (call.service == Service::lookup_var) lookups.push_back(call.token);
    }
    // Exactly three calls follow the registrations, so initialize reads only the two tanks and
    // nothing else.
    EXPECT_EQ(after_install, (std::vector<std::string>{"element_list_initialize", "lookup_var", "lookup_var"}));
    EXPECT_EQ(lookups, (std::vector<GAUGE_TOKEN>{tok_fuel_left, tok_fuel_right}));
}

TEST_F(EngineMonitor, EveryPageLooksUpAllSixteenOnEveryUpdate) {
    load_and_start("QZV_Varnel.EMON");
    for (Page page : {fuel, engine, electric, temperature, power}) {
        SCOPED_TRACE("page " + std::to_string(page));
        show(page);
        // Cleared after the click so that only the two updates' lookups are compared.
        host.clear_service_calls();
        update(2);
        std::vector<GAUGE_TOKEN> twice = looked_up_order;
        twice.insert(twice.end(), looked_up_order.begin(), looked_up_order.end());
        // Each update looks up all sixteen tokens in looked_up_order, not in registration order:
        // each RPM is followed by its own scaler.
        EXPECT_EQ(host.tokens_of(Service::lookup_var), twice);
    }
}

// --- The unit switch ------------------------------------------------------------------

struct UnitCase {
    std::string description;
    Page page;
    // Lines expected to differ once the unit is Fahrenheit; every other line must stay exactly the
    // same.
    std::vector<LineIndex> changed;
};

std::vector<UnitCase> unit_cases() {
    return {
        {"FuelPageUnchanged", fuel, {}},
        {"EnginePageTitLines", engine, {left_3, right_3}},
        {"ElectricPageUnchanged", electric, {}},
        {"TemperaturePageCabinAndOutside", temperature, {right_2, right_3}},
        {"PowerPageUnchanged", power, {}},
    };
}

class EngineMonitorUnit : public EngineMonitor, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(EngineMonitorUnit, ChangesOnlyTheTemperatureLines) {
    const UnitCase& c = GetParam();
    load_and_start("QZV_Varnel.EMON");
    // Outside -0.03125 x 256 = -8 C, which is 17.6 F, so the outside line differs between units.
    // Cruise's TIT values of 860 and 430 likewise change to 1580 and 806.
    set_all(with(cruise, {{tok_fuel_left, 50}, {tok_eng1_fuel_flow, 10}, {tok_battery_current, 1000},
                          {tok_outside_temp_scaled, -0.03125}, {tok_eng1_throttle, 12000}}));
    show(c.page);
    update();
    const Lines celsius = lines();
    const host::ClickResult result = switch_unit();
    ASSERT_TRUE(result.called);
    // The click alone changes nothing on screen; the Fahrenheit lines appear only after the update
    // below.
    EXPECT_EQ(lines(), celsius) << "the lines wait for the next update";
    update();
    const Lines fahrenheit = lines();
    for (int k = 0; k < 6; ++k) {
        // The unscoped LineIndex enumerators compare directly with the int k.
        const bool expected_change = std::find(c.changed.begin(), c.changed.end(), k) != c.changed.end();
        EXPECT_EQ(fahrenheit[k] != celsius[k], expected_change) << "line " << k << ": " << fahrenheit[k];
    }
    // The unit toggles: a second click, then an update, must give back the Celsius lines exactly.
    switch_unit();
    update();
    EXPECT_EQ(lines(), celsius) << "a second click returns to Celsius";
}

INSTANTIATE_TEST_SUITE_P(Unit, EngineMonitorUnit, ::testing::ValuesIn(unit_cases()), description_of<UnitCase>);

// --- Values outside the fields ------------------------------------------------------------

struct BadValueCase {
    std::string description;
    Page page;
    std::vector<Input> inputs;
    bool all_ones;  // inputs' tokens get all-ones bytes instead of their value
    // The one line whose exact text is checked; the length of all six lines is checked regardless.
    LineIndex line;
    const char* shown;
};

// TenThousandRpm: 16384 / 16384 x 40000 / 4 = 10000, and "10000  RPM" has ten characters, so its
// last one is dropped; 600 + 400 gallons is cut the same way. The all-ones bytes read as a double
// form a NaN with its sign bit set, yet the line shows " nan", not "-nan". The huge TIT and
// current cases show the first nine characters of the 32-bit int limits 2147483647 and
// -2147483648.
std::vector<BadValueCase> bad_value_cases() {
    const GAUGE_TOKEN map1 = tok_eng1_manifold_pressure;
    return {
        // A "%4.1f" of 1e300 / 1024 runs to some 300 characters; the line
        // keeps the first 9.
        {"HugeManifoldPressure", engine, {{map1, 1e300}}, false, left_1, "976562500"},
        {"NanManifoldPressure", engine, {{map1, nan}}, false, left_1, " nan  MAP"},
        {"InfiniteManifoldPressure", engine, {{map1, inf}}, false, left_1, " inf  MAP"},
        {"MinusInfiniteManifoldPressure", engine, {{map1, -inf}}, false, left_1, "-inf  MAP"},
        {"AllOnesManifoldPressureHasNoSign", power, {{tok_eng2_manifold_pressure, 0}}, true, right_3, " nan  MAP"},
        // Every "%d" value is truncated by the one defined rule.
        {"NanRpm", engine, {{tok_eng1_rpm, nan}, {tok_eng1_rpm_scaler, 9600}}, false, left_2, "   0  RPM"},
        {"NanScaler", power, {{tok_eng2_rpm, 8192}, {tok_eng2_rpm_scaler, nan}}, false, right_2, "   0  RPM"},
        {"HugeTit", engine, {{tok_eng1_tit, 1e300}}, false, left_3, "214748364"},
        {"MinusHugeTit", engine, {{tok_eng2_tit, -1e300}}, false, right_3, "-21474836"},
        {"TenThousandRpm", engine, {{tok_eng1_rpm, 16384}, {tok_eng1_rpm_scaler, 40000}}, false, left_2, "10000  RP"},
        {"ThousandGallons", fuel, {{tok_fuel_left, 600}, {tok_fuel_right, 400}}, false, right_2, " 1000  GA"},
        {"InfiniteCurrent", electric, {{tok_battery_current, inf}}, false, right_3, "214748364"},
        {"NanThrottle", power, {{tok_eng1_throttle, nan}}, false, left_1, "   0 %PWR"},
        {"AllOnesOutsideTemperature", temperature, {{tok_outside_temp_scaled, 0}}, true, right_3, "   0  \xB0" "C "},
        {"AllOnesFuel", fuel, {{tok_fuel_left, 0}}, true, right_2, "   0  GAL"},
    };
}

class EngineMonitorBadValue : public EngineMonitor, public ::testing::WithParamInterface<BadValueCase> {};

TEST_P(EngineMonitorBadValue, StaysWithinItsNineCharacters) {
    const BadValueCase& c = GetParam();
    load_and_start("QZV_Varnel.EMON");
    show(c.page);
    // With all_ones the input's value is ignored, and the token is set through set_int with an
    // all-ones bit pattern instead.
    for (const Input& input : c.inputs)
        if (c.all_ones)
            set_int(input.token, -1, 0xFFFFFFFFu);
        else
            set(input.token, input.value);
    update();
    EXPECT_EQ(text(c.line), c.shown);
    // Nine is the max_chars each string element declares in its record.
    for (int k = 0; k < 6; ++k) EXPECT_LE(text(k).size(), 9u);
    EXPECT_TRUE(text_guards_intact());
}

INSTANTIATE_TEST_SUITE_P(BadValues, EngineMonitorBadValue, ::testing::ValuesIn(bad_value_cases()),
                         description_of<BadValueCase>);

// --- Records --------------------------------------------------------------------------------

TEST_F(EngineMonitor, RecordsAsTheHostReadsThem) {
    host::Gauge& g = load("QZV_Varnel.EMON");
    EXPECT_EQ(g.name(), "QZV_Varnel.EMON");
    EXPECT_EQ(g.header().size_x_mm, 358);
    EXPECT_EQ(g.root().image_flags, 0x1u);
    ASSERT_EQ(g.elements().size(), 8u);
    // Two columns at x 44 and 218, each with three rows at y 22, 49 and 79, in element order.
    const PIXPOINT positions[] = {{44, 22}, {44, 49}, {44, 79}, {218, 22}, {218, 49}, {218, 79}};
    for (std::size_t k = 0; k < 6; ++k) {
        SCOPED_TRACE("line " + std::to_string(k));
        const ELEMENT_STRING& line = g.string_element(k);
        // Pointer fields are copied out first: the records are packed on 4
        // bytes, so a 64-bit pointer field may sit where a reference to it
        // cannot.
        ELEMENT_HEADER* const* const next = g.root().next_element;
        const VarCallback var_cb = line.var_cbs[0];
        const StringCallback string_cb = line.string_cb;
        const HIGHLIGHT_RECORD* const highlights = line.highlight_list;
        const FAILURE_RECORD* const failures = line.header.failure_systems;
        // The root's next_element array lists the six string headers first, in line order, then
        // the knob at index 6, and ends with a null at index 7.
        EXPECT_EQ(next[k], &line.header);
        EXPECT_EQ(line.header.position.x, positions[k].x);
        EXPECT_EQ(line.header.position.y, positions[k].y);
        EXPECT_EQ(line.header.image_flags, 0x7u);
        EXPECT_EQ(line.vars[0].id, tok_tick_counter);
        EXPECT_EQ(var_cb, nullptr);
        EXPECT_EQ(string_cb != nullptr, k == 0) << "only left line 1 writes";
        EXPECT_EQ(line.box_w, 96);
        EXPECT_EQ(line.box_h, 24);
        EXPECT_EQ(line.max_chars, 9);
        EXPECT_EQ(line.fg_color, 0x0000FFu);
        EXPECT_EQ(line.bg_color, 0x080808u);
        EXPECT_EQ(line.highlight_color, 0x00FFFFu);
        EXPECT_STREQ(line.font_face, "Quartz");
        EXPECT_EQ(highlights, nullptr);
        // The failure list ends at the entry whose key is 0, so each line has exactly one failure
        // record.
        EXPECT_EQ(failures[0].failure_key, 1);
        EXPECT_EQ(failures[0].failure_action, 3);
        EXPECT_EQ(failures[1].failure_key, 0);
    }
    // Element 7 is viewed through the icon record. Its five icons cover knob pictures 0-4, one per
    // page.
    const auto& knob = reinterpret_cast<const ELEMENT_ICON&>(g.element(knob_element));
    ELEMENT_HEADER* const* const next = g.root().next_element;
    const FAILURE_RECORD* const knob_failures = knob.header.failure_systems;
    EXPECT_EQ(next[6], &knob.header);
    EXPECT_EQ(next[7], nullptr);
    EXPECT_EQ(knob.header.resource_id, 0x2000);
    EXPECT_EQ(knob.header.position.x, 172);
    EXPECT_EQ(knob.header.position.y, 51);
    EXPECT_EQ(knob.header.image_flags, 0x3u);
    EXPECT_EQ(knob_failures, nullptr);
    EXPECT_EQ(knob.var.id, tok_none);
    EXPECT_EQ(knob.num_icons, 5);
}

TEST_F(EngineMonitor, MouseList) {
    load_and_start("QZV_Varnel.EMON");
    const MOUSERECT* rects = gauge->mouse_list();
    // rects[0] is the parent rectangle carrying the help id. The six child boxes follow at indices
    // 1-6, then END_PARENT at 7 and EOL at 8.
    EXPECT_EQ(rects[0].help_id, 0xA704);
    // The five page areas in Page order, followed by the unit switch; each click point used by the
    // fixture falls inside its own box.
    const std::array<std::array<std::int32_t, 4>, 6> boxes = {{
        {144, 30, 29, 18}, {165, 9, 29, 18}, {186, 30, 29, 18}, {146, 79, 29, 18}, {160, 101, 40, 27}, {324, 42, 21, 46},
    }};
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        SCOPED_TRACE("child " + std::to_string(k));
        const MOUSERECT& r = rects[1 + k];
        EXPECT_EQ(r.rect_type, MOUSE_RECT_CHILD);
        EXPECT_EQ((std::array<std::int32_t, 4>{r.x, r.y, r.w, r.h}), boxes[k]);
        EXPECT_EQ(r.cursor, CURSOR_HAND);
        EXPECT_EQ(r.help_id, 0);
        EXPECT_EQ(r.mouse_flags, 0x20200000u);
        EXPECT_EQ(r.event_id, 0u);
    }
    EXPECT_EQ(rects[7].rect_type, MOUSE_RECT_END_PARENT);
    EXPECT_EQ(rects[8].rect_type, MOUSE_RECT_EOL);
}

TEST_F(EngineMonitor, HeldButtonRepeatsThePageAndTheUnitFlipsEachTime) {
    load_and_start("QZV_Varnel.EMON");
    set(tok_outside_temp_scaled, 0.0625);
    // Three repeats on the same page area leave the temperature page (picture 3) shown.
    for (int k = 0; k < 3; ++k) click(page_area[temperature].x, page_area[temperature].y, MOUSE_DOWN_REPEAT);
    // Each repeat flips the unit: Celsius, Fahrenheit, Celsius, Fahrenheit. The last state gives
    // 16 C as 60.8 F, shown as 60.
    for (int k = 0; k < 3; ++k) click(unit_switch.x, unit_switch.y, MOUSE_DOWN_REPEAT);
    update();
    EXPECT_EQ(knob_picture(), 3);
    EXPECT_EQ(text(right_3), "  60  \xB0" "F ") << "three flips: Fahrenheit";
    // Neither the page clicks nor the unit clicks produce any key events.
    EXPECT_TRUE(key_events().empty());
}

}  // namespace
