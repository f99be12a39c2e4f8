// The mouse lists of the ADF receiver and the two radio stacks, one table per
// gauge: every record (box, cursor, help id, flags, the host's event or a
// callback, the two closing records), and what a click in each area does,
// through the stand-in host: the events it sends (each one the aircraft
// model knows) and what the gauge shows on the next update.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frame/events.h"
#include "frame/tokens.h"
#include "host/model/aircraft_model.h"
#include "tests/avionics/radio_record_checks.h"
#include "tests/support/case_printing.h"
#include "tests/support/gauge_fixture.h"

namespace {

using gauge_test::GaugeTest;
using gauge_test::description_of;
using gauge_test::PrintTo;
using host::SentEvent;
using radio_checks::Box;

constexpr FLAGS32 L = MOUSE_LEFTSINGLE;
constexpr FLAGS32 LR = MOUSE_LEFTSINGLE | MOUSE_DOWN_REPEAT;

struct AreaRow {
    std::string description;
    Box box;
    Cursor cursor;
    FLAGS32 flags;
    KeyEventId event;  // sent by the host; 0 where a callback answers
    std::vector<SentEvent> sends;
    // What the next update shows: a string element's text, or an element
    // (by pre-order index) shown.
    std::optional<std::pair<std::size_t, std::string>> text;
    std::optional<std::size_t> shown;
};

struct MouseListCase {
    std::string description;
    const char* file_name;
    std::int32_t help_id;  // of the top parent and every child
    std::vector<AreaRow> areas;
};

// Unit 2's boxes lie 133 pixels below unit 1's.
constexpr Box below(Box b) { return {b.x, b.y + 133, b.w, b.h}; }

// Before each click the host's COM is 121.50, its NAVs 111.30, its ADF 350.5,
// its transponder 1200, all ident audio off; the standbys are at their
// starting values.
std::vector<AreaRow> adf_rows() {
    return {
        {"ActiveHundreds", {45, 15, 35, 41}, CURSOR_UPARROW, LR, evt_adf_100_inc, {{evt_adf_100_inc, 0}}, {{0, "0450.5"}}, {}},
        {"ActiveTens", {82, 15, 23, 41}, CURSOR_UPARROW, LR, evt_adf_10_inc, {{evt_adf_10_inc, 0}}, {{0, "0360.5"}}, {}},
        {"ActiveUnits", {108, 15, 41, 41}, CURSOR_UPARROW, LR, evt_adf_1_inc, {{evt_adf_1_inc, 0}}, {{0, "0351.5"}}, {}},
        {"StandbyHundreds", {206, 15, 35, 41}, CURSOR_UPARROW, LR, 0, {}, {{1, "0718.0"}}, {}},
        {"StandbyTens", {243, 15, 23, 41}, CURSOR_UPARROW, LR, 0, {}, {{1, "0628.0"}}, {}},
        {"StandbyUnitsAndTenths", {269, 15, 41, 41}, CURSOR_UPARROW, LR, 0, {}, {{1, "0618.1"}}, {}},
        {"TuningKnobLeft", {425, 29, 40, 68}, CURSOR_DOWNARROW, LR, 0, {}, {{1, "0617.9"}}, {}},
        // Declared as given, past the 495-pixel edge; its middle is inside.
        {"TuningKnobRight", {466, 29, 40, 68}, CURSOR_UPARROW, LR, 0, {}, {{1, "0618.1"}}, {}},
        {"Exchange", {180, 72, 50, 34}, CURSOR_HAND, LR, 0, {{evt_adf_set, 0x618}, {evt_adf_set_extra_digits, 0x000}}, {{1, "0350.5"}}, {}},
        {"VolumeKnob", {362, 62, 41, 38}, CURSOR_HAND, L, evt_adf_ident_toggle, {{evt_adf_ident_toggle, 0}}, {}, 3},
    };
}

// The COM or NAV unit's rows: its active row's callbacks send the host's
// step events (Radios) or step a frequency of the gauge's own (Radios2).
struct UnitRows {
    int unit;
    std::size_t standby, active;  // string indexes
    std::vector<std::vector<SentEvent>> active_sends;  // mhz down, up, fraction down, up
    std::vector<std::string> active_shows;
    std::vector<std::string> standby_shows;  // mhz down, up, fraction down, up
    std::vector<SentEvent> exchange_sends;
    std::string exchange_shows;
};

std::vector<AreaRow> unit_rows(const UnitRows& u) {
    struct Grid {
        const char* name;
        Box box;
        Cursor cursor;
    };
    const Grid active[] = {{"ActiveMhzDown", {29, 13, 22, 18}, CURSOR_DOWNARROW},
                           {"ActiveMhzUp", {51, 13, 22, 18}, CURSOR_UPARROW},
                           {"ActiveFractionDown", {78, 13, 18, 18}, CURSOR_DOWNARROW},
                           {"ActiveFractionUp", {96, 13, 18, 18}, CURSOR_UPARROW}};
    const Grid standby[] = {{"StandbyMhzDown", {29, 33, 22, 18}, CURSOR_DOWNARROW},
                            {"StandbyMhzUp", {51, 33, 22, 18}, CURSOR_UPARROW},
                            {"StandbyFractionDown", {78, 33, 18, 18}, CURSOR_DOWNARROW},
                            {"StandbyFractionUp", {96, 33, 18, 18}, CURSOR_UPARROW},
                            {"LeftKnobLeft", {31, 75, 21, 36}, CURSOR_DOWNARROW},
                            {"LeftKnobRight", {53, 75, 21, 36}, CURSOR_UPARROW},
                            {"RightKnobLeft", {96, 75, 21, 36}, CURSOR_DOWNARROW},
                            {"RightKnobRight", {115, 75, 21, 36}, CURSOR_UPARROW}};
    const std::string prefix = "Unit" + std::to_string(u.unit);
    auto place = [&](Box b) { return u.unit == 1 ? b : below(b); };
    std::vector<AreaRow> rows;
    for (int k = 0; k < 4; ++k) {
        rows.push_back({prefix + active[k].name, place(active[k].box), active[k].cursor, LR, 0, u.active_sends[k],
                        {{u.active, u.active_shows[k]}}, {}});
    }
    // The knobs take the standby row's plain steps: no carry.
    for (int k = 0; k < 8; ++k) {
        rows.push_back({prefix + standby[k].name, place(standby[k].box), standby[k].cursor, LR, 0, {},
                        {{u.standby, u.standby_shows[k % 4]}}, {}});
    }
    rows.push_back({prefix + "Exchange", place({128, 35, 16, 16}), CURSOR_HAND, LR, 0, u.exchange_sends,
                    {{u.standby, u.exchange_shows}}, {}});
    return rows;
}

std::vector<AreaRow> append(std::vector<AreaRow> a, const std::vector<AreaRow>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Strings in pre-order: unit 2 standby, active, unit 1 standby, active, unit
// 3 standby, active. Elements: the root, the lamps, then the windows.
std::vector<AreaRow> radios_rows() {
    const std::vector<AreaRow> com = unit_rows({
        .unit = 1, .standby = 2, .active = 3,
        .active_sends = {{{evt_com_whole_dec, 0}}, {{evt_com_whole_inc, 0}}, {{evt_com_fraction_dec, 0}}, {{evt_com_fraction_inc, 0}}},
        .active_shows = {"120.50", "122.50", "121.45", "121.55"},
        .standby_shows = {"136.00", "119.00", "118.95", "118.05"},
        .exchange_sends = {{evt_com_set, 0x1800}},
        .exchange_shows = "121.50",
    });
    const std::vector<AreaRow> nav1 = unit_rows({
        .unit = 2, .standby = 0, .active = 1,
        .active_sends = {{{evt_nav1_whole_dec, 0}}, {{evt_nav1_whole_inc, 0}}, {{evt_nav1_fraction_dec, 0}}, {{evt_nav1_fraction_inc, 0}}},
        .active_shows = {"110.30", "112.30", "111.25", "111.35"},
        .standby_shows = {"117.00", "109.00", "108.95", "108.05"},
        .exchange_sends = {{evt_nav1_set, 0x0800}},
        .exchange_shows = "111.30",
    });
    const std::vector<AreaRow> adf = {
        {"AdfActiveLeft", {44, 279, 22, 18}, CURSOR_UPARROW, LR, 0, {{evt_adf_100_inc, 0}}, {{5, "0450.5"}}, {}},
        {"AdfActiveMiddle", {66, 279, 11, 18}, CURSOR_UPARROW, LR, 0, {{evt_adf_10_inc, 0}}, {{5, "0360.5"}}, {}},
        {"AdfActiveRight", {78, 279, 11, 18}, CURSOR_UPARROW, LR, 0, {{evt_adf_1_inc, 0}}, {{5, "0351.5"}}, {}},
        {"AdfStandbyLeft", {44, 299, 22, 18}, CURSOR_UPARROW, LR, 0, {}, {{4, "0718.0"}}, {}},
        {"AdfStandbyMiddle", {66, 299, 11, 18}, CURSOR_UPARROW, LR, 0, {}, {{4, "0628.0"}}, {}},
        {"AdfStandbyRight", {78, 299, 11, 18}, CURSOR_UPARROW, LR, 0, {}, {{4, "0618.1"}}, {}},
        {"AdfExchange", {128, 301, 16, 16}, CURSOR_HAND, LR, 0, {{evt_adf_set, 0x618}, {evt_adf_set_extra_digits, 0}}, {{4, "0350.5"}}, {}},
        {"Nav1Ident", {14, 236, 13, 13}, CURSOR_HAND, L, evt_nav1_ident_toggle, {{evt_nav1_ident_toggle, 0}}, {}, 1},
        {"AdfIdent", {14, 369, 13, 13}, CURSOR_HAND, L, evt_adf_ident_toggle, {{evt_adf_ident_toggle, 0}}, {}, 2},
    };
    return append(append(com, nav1), adf);
}

std::vector<AreaRow> radios2_rows() {
    // The local COM: its active row steps the gauge's own active frequency.
    const std::vector<AreaRow> com2 = unit_rows({
        .unit = 1, .standby = 2, .active = 3,
        .active_sends = {{}, {}, {}, {}},
        .active_shows = {"118.00", "120.00", "119.95", "119.05"},
        .standby_shows = {"136.00", "119.00", "118.95", "118.05"},
        .exchange_sends = {},
        .exchange_shows = "119.00",
    });
    const std::vector<AreaRow> nav2 = unit_rows({
        .unit = 2, .standby = 0, .active = 1,
        .active_sends = {{{evt_nav2_whole_dec, 0}}, {{evt_nav2_whole_inc, 0}}, {{evt_nav2_fraction_dec, 0}}, {{evt_nav2_fraction_inc, 0}}},
        .active_shows = {"110.30", "112.30", "111.25", "111.35"},
        .standby_shows = {"108.00", "110.00", "109.95", "109.05"},
        .exchange_sends = {{evt_nav2_set, 0x0900}},
        .exchange_shows = "111.30",
    });
    const std::vector<AreaRow> transponder = {
        {"TransponderActiveThousands", {44, 279, 11, 18}, CURSOR_UPARROW, LR, evt_transponder_1000_inc, {{evt_transponder_1000_inc, 0}}, {{5, "2200"}}, {}},
        {"TransponderActiveHundreds", {55, 279, 11, 18}, CURSOR_UPARROW, LR, evt_transponder_100_inc, {{evt_transponder_100_inc, 0}}, {{5, "1300"}}, {}},
        {"TransponderActiveTens", {67, 279, 11, 18}, CURSOR_UPARROW, LR, evt_transponder_10_inc, {{evt_transponder_10_inc, 0}}, {{5, "1210"}}, {}},
        {"TransponderActiveUnits", {77, 279, 11, 18}, CURSOR_UPARROW, LR, evt_transponder_1_inc, {{evt_transponder_1_inc, 0}}, {{5, "1201"}}, {}},
        {"TransponderStandbyThousands", {44, 299, 11, 18}, CURSOR_UPARROW, LR, 0, {}, {{4, "3436"}}, {}},
        {"TransponderStandbyHundreds", {55, 299, 11, 18}, CURSOR_UPARROW, LR, 0, {}, {{4, "2536"}}, {}},
        {"TransponderStandbyTens", {67, 299, 11, 18}, CURSOR_UPARROW, LR, 0, {}, {{4, "2446"}}, {}},
        {"TransponderStandbyUnits", {77, 299, 11, 18}, CURSOR_UPARROW, LR, 0, {}, {{4, "2437"}}, {}},
        {"TransponderExchange", {128, 301, 16, 16}, CURSOR_HAND, LR, 0, {{evt_transponder_set, 0x2436}}, {{4, "1200"}}, {}},
        {"Nav2Ident", {14, 236, 13, 13}, CURSOR_HAND, L, evt_nav2_ident_toggle, {{evt_nav2_ident_toggle, 0}}, {}, 1},
    };
    return append(append(com2, nav2), transponder);
}

std::vector<MouseListCase> mouse_list_cases() {
    return {
        {"Adf", "QZV_Varnel.Adf", 0xA709, adf_rows()},
        {"Radios", "QZV_Brimat.Radios", 0, radios_rows()},
        {"Radios2", "QZV_Brimat.Radios2", 0, radios2_rows()},
    };
}

class AreaList : public GaugeTest, public ::testing::WithParamInterface<MouseListCase> {
protected:
    void start_tuned() {
        load_and_start(GetParam().file_name);
        set_int(tok_com_freq, 0x2150);
        set_int(tok_nav1_freq, 0x1130);
        set_int(tok_nav2_freq, 0x1130);
        set_int(tok_adf_freq, 0x350);
        set_int(tok_adf_extra_digits, 0x005);
        set_int(tok_transponder_code, 0x1200);
        update();
    }
};

TEST_P(AreaList, EveryRecordInOrder) {
    const MouseListCase& c = GetParam();
    load_and_start(c.file_name);
    radio_checks::expect_mouse_list(gauge->mouse_list(), c.help_id, c.areas, [&c](const AreaRow&) { return c.help_id; });
}

// A click in the middle of each area reaches that area: the host sends its
// event or calls its callback (which answers 1); the events sent all have a
// model row, and the gauge shows the result on the next update.
TEST_P(AreaList, EveryAreaAnswersItsClick) {
    const MouseListCase& c = GetParam();
    for (const AreaRow& row : c.areas) {
        SCOPED_TRACE(row.description);
        if (gauge != nullptr) host.unload(*gauge);
        start_tuned();
        host.clear_key_events();
        const host::ClickResult result = click(radio_checks::middle_x(row.box), radio_checks::middle_y(row.box));
        ASSERT_NO_FATAL_FAILURE(radio_checks::expect_click_reaches(result, row.box, row.event));
        EXPECT_EQ(key_events(), row.sends);
        for (const SentEvent& sent : key_events()) EXPECT_TRUE(host::has_event_handler(sent.event)) << sent.event;
        if (row.shown) {
            EXPECT_TRUE(hidden(*row.shown));
        }
        update();
        if (row.text) {
            EXPECT_EQ(text(row.text->first), row.text->second);
        }
        if (row.shown) {
            EXPECT_FALSE(hidden(*row.shown));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AdfAndStacks, AreaList, ::testing::ValuesIn(mouse_list_cases()),
                         description_of<MouseListCase>);

}  // namespace
