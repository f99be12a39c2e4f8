// The two COM/NAV heads as the host sees them: their records (element tree,
// windows, mouse list), their install and update calls, the ident picture,
// the starting texts and the inert COM half of QZV_Varnel.ComNav2, driven
// through the stand-in host.
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "frame/events.h"
#include "frame/tokens.h"
#include "tests/avionics/comnav_areas.h"
#include "tests/avionics/radio_record_checks.h"
#include "tests/support/case_printing.h"
#include "tests/support/gauge_fixture.h"

namespace {

using namespace comnav;
using gauge_test::GaugeTest;
using gauge_test::description_of;
using gauge_test::PrintTo;
using host::Service;

// A quiet NaN compares unequal to everything, so the ident rows below expect it to hide the
// picture just as a nonzero value does.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
// Mouse flags the records must carry: L alone appears only on the ident knob rows, LR on every
// tuning, knob, exchange and mode row of both heads.
constexpr FLAGS32 L = MOUSE_LEFTSINGLE;
constexpr FLAGS32 LR = MOUSE_LEFTSINGLE | MOUSE_DOWN_REPEAT;

// --- Element tree -----------------------------------------------------------
// Records are packed on 4 bytes, so their 8-byte pointers are read by value
// (never bound to a reference) here.

struct HeadCase {
    // Names the case; description_of is given to the instantiation as the name generator.
    std::string description;
    // Both cases use the same string for the file that load opens and the name the loaded gauge
    // must report.
    const char* file_name;
    const char* gauge_name;
    // Token the NAV active window reads; ident and course are the two tokens install must
    // register, in that order.
    GAUGE_TOKEN nav_frequency;
    GAUGE_TOKEN ident, course;
    std::int32_t nav_highlights;  // the NAV active window's first highlight id
};

// The two heads differ only in their NAV tokens and in where the NAV active window's highlight ids
// start.
std::vector<HeadCase> head_cases() {
    return {
        {"ComNav", "QZV_Varnel.ComNav", "QZV_Varnel.ComNav", tok_nav1_freq, tok_nav1_ident, tok_nav1_obs, 6},
        {"ComNav2", "QZV_Varnel.ComNav2", "QZV_Varnel.ComNav2", tok_nav2_freq, tok_nav2_ident, tok_nav2_obs, 8},
    };
}

// Joins the GaugeTest loading, clicking and update helpers with one HeadCase parameter.
class Head : public GaugeTest, public ::testing::WithParamInterface<HeadCase> {};

TEST_P(Head, HeaderAndBackground) {
    const HeadCase& c = GetParam();
    load_and_start(c.file_name);
    EXPECT_EQ(gauge->name(), c.gauge_name);
    EXPECT_EQ(gauge->header().size_x_mm, 497);
    EXPECT_EQ(gauge->width(), 497);
    EXPECT_EQ(gauge->height(), 165);
    const ELEMENT_HEADER& root = gauge->root();
    EXPECT_EQ(root.element_type, ELEMENT_TYPE_STATIC_IMAGE);
    EXPECT_EQ(root.resource_id, 0x1000);
    // The hidden bit is masked off so the check holds whether or not the image is showing at that
    // moment.
    EXPECT_EQ(root.image_flags & ~IMAGE_HIDDEN, 0x4001u);
    EXPECT_TRUE(root.failure_systems == nullptr);
    // Seven is the background, the four windows and the two pictures, matching the pre-order
    // indices up to course_marker = 6.
    EXPECT_EQ(gauge->elements().size(), 7u);
}

// Expected record of one window, looked up by its pre-order string index.
struct WindowRow {
    std::size_t string;
    PIXPOINT position;
    GAUGE_TOKEN token;
    // Only the active windows carry a callback on their first variable; the standby windows read
    // tok_tick_counter without one.
    bool int_callback;
    std::int32_t first_highlight;  // 0: no list
};

TEST_P(Head, Windows) {
    const HeadCase& c = GetParam();
    load_and_start(c.file_name);
    // The COM active row is the same on both heads, while the NAV active row takes its token and
    // highlight start from the case.
    const WindowRow rows[] = {
        {com_active, {15, 23}, tok_com_freq, true, 4},
        {com_standby, {130, 23}, tok_tick_counter, false, 0},
        {nav_active, {245, 23}, c.nav_frequency, true, c.nav_highlights},
        {nav_standby, {356, 23}, tok_tick_counter, false, 0},
    };
    for (const WindowRow& row : rows) {
        // Labels any failure below with the string index of the window being checked.
        SCOPED_TRACE(row.string);
        const ELEMENT_STRING& w = gauge->string_element(row.string);
        EXPECT_EQ(w.header.position.x, row.position.x);
        EXPECT_EQ(w.header.position.y, row.position.y);
        // All four windows are checked against the same look arguments.
        radio_checks::expect_window_look(w, 105, 32, 0x00FFFF);
        // Each window is a leaf with no next element.
        EXPECT_TRUE(w.header.next_element == nullptr);
        EXPECT_EQ(w.vars[0].id, row.token);
        EXPECT_EQ(w.var_cbs[0] != nullptr, row.int_callback);
        // Only the first variable slot is used; the other two hold tok_none and have no callback.
        EXPECT_EQ(w.vars[1].id, tok_none);
        EXPECT_EQ(w.vars[2].id, tok_none);
        EXPECT_TRUE(w.var_cbs[1] == nullptr);
        EXPECT_TRUE(w.var_cbs[2] == nullptr);
        // All four windows share one failure list.
        EXPECT_EQ(radio_checks::failure_list(w), (std::vector<std::int32_t>{1, 3, 9, 0, 0}));
        // A first_highlight of 0 means the window has no list at all, so the pointer must be null
        // and the list check is skipped.
        if (row.first_highlight == 0) {
            EXPECT_TRUE(w.highlight_list == nullptr);
            continue;
        }
        // The list is built from the first id, so the COM active window expects {4, 0, 2, 5, 4, 5,
        // 0} and ComNav's NAV active window expects {6, 0, 2, 7, 4, 5, 0}.
        EXPECT_EQ(radio_checks::highlight_list(w),
                  (std::vector<std::int32_t>{row.first_highlight, 0, 2, row.first_highlight + 1, 4, 5, 0}));
    }
}

TEST_P(Head, PicturesOverTheNavHalf) {
    const HeadCase& c = GetParam();
    load_and_start(c.file_name);
    struct Picture {
        std::size_t element;
        std::int32_t resource_id;
        PIXPOINT position;
        int width, height;
    };
    for (const Picture& p : {Picture{ident_picture, 0x3000, {297, 106}, 46, 41},
                             Picture{course_marker, 0x2000, {351, 26}, 9, 39}}) {
        // Elements are fetched by the pre-order indices from comnav_areas.h.
        const ELEMENT_HEADER& e = gauge->element(p.element);
        EXPECT_EQ(e.element_type, ELEMENT_TYPE_STATIC_IMAGE);
        EXPECT_EQ(e.resource_id, p.resource_id);
        EXPECT_EQ(e.position.x, p.position.x);
        EXPECT_EQ(e.position.y, p.position.y);
        // Masked as with the background, because the ident picture hides and shows with the ident
        // value.
        EXPECT_EQ(e.image_flags & ~IMAGE_HIDDEN, 0x4003u);
        EXPECT_TRUE(e.next_element == nullptr);
        const HostImage* image = gauge->image(e);
        // ASSERT ends the test here, so a missing image is never dereferenced below.
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width, p.width);
        EXPECT_EQ(image->height, p.height);
    }
}

// Install registers the ident record, then the course record, before the
// standard calls; initialize registers nothing.
TEST_P(Head, InstallRegistersIdentThenCourse) {
    const HeadCase& c = GetParam();
    // Only loaded, so the install below is the first call and its service calls are seen from the
    // start.
    load(c.file_name);
    gauge->install();
    EXPECT_EQ(service_names(), (std::vector<std::string>{"initialize_var", "initialize_var", "element_list_install",
                                                         "mouse_list_install", "mouse_list_register"}));
    // tokens_of keeps only the initialize_var calls, so the order checked is ident first, then
    // course.
    EXPECT_EQ(host.tokens_of(Service::initialize_var), (std::vector<GAUGE_TOKEN>{c.ident, c.course}));
    // Cleared so the next list holds only what initialize does.
    host.clear_service_calls();
    gauge->initialize();
    EXPECT_EQ(service_names(), (std::vector<std::string>{"element_list_initialize"}));
}

// Update looks up the ident, then ends with element_list_update.
TEST_P(Head, UpdateLooksUpIdentFirst) {
    const HeadCase& c = GetParam();
    load_and_start(c.file_name);
    // Cleared so only the calls made by this update are inspected.
    host.clear_service_calls();
    gauge->update();
    // ASSERT stops the test before front() or back() could be called on an empty list.
    ASSERT_FALSE(service_calls().empty());
    EXPECT_EQ(service_calls().front().service, Service::lookup_var);
    EXPECT_EQ(service_calls().front().token, c.ident);
    EXPECT_EQ(service_calls().back().service, Service::element_list_update);
}

// The ident knob picture shows only while the ident value is exactly 0.0.
TEST_P(Head, IdentPictureShowsAtExactlyZero) {
    const HeadCase& c = GetParam();
    load_and_start(c.file_name);
    struct Row {
        double ident;
        bool hidden;
    };
    // Only values equal to 0.0 show the picture: -0.0 compares equal and shows it, while
    // denorm_min is nonzero and NaN compares unequal, so both hide it.
    for (const Row& row : {Row{1.0, true}, Row{0.0, false}, Row{0.5, true}, Row{-0.0, false},
                           Row{std::numeric_limits<double>::denorm_min(), true}, Row{nan, true}}) {
        set(c.ident, row.ident);
        update();
        // The ident value is streamed into the failure message so the failing row can be told
        // apart.
        EXPECT_EQ(hidden(ident_picture), row.hidden) << row.ident;
    }
}

// The ident knob's area makes the host toggle the ident audio; the picture
// follows on the next update.
TEST_P(Head, IdentKnobTogglesThroughTheHost) {
    const HeadCase& c = GetParam();
    load_and_start(c.file_name);
    // After the first update the picture shows, so the host's ident value starts at 0.0.
    update();
    EXPECT_FALSE(hidden(ident_picture));
    // The click only makes the host send its event; the picture changes on the following update.
    EXPECT_TRUE(click(middle_x(ident_knob), middle_y(ident_knob)).sent_event);
    update();
    EXPECT_TRUE(hidden(ident_picture));
    // A second click toggles the value back, and the picture shows again after the next update.
    click(middle_x(ident_knob), middle_y(ident_knob));
    update();
    EXPECT_FALSE(hidden(ident_picture));
}

// Each test above runs once for ComNav and once for ComNav2.
INSTANTIATE_TEST_SUITE_P(Heads, Head, ::testing::ValuesIn(head_cases()), description_of<HeadCase>);

// --- Starting texts and the inert COM half ----------------------------------

TEST(ComNavStart, StandbyWindowsStartAt118And108) {
    // Each row uses its own host rather than the fixture, so no state carries over from the other
    // head.
    struct Row {
        const char* file_name;
        std::vector<std::string> texts;
    };
    for (const Row& row : {Row{"QZV_Varnel.ComNav", {"100.00", "118.00", "100.00", "108.00"}},
                           Row{"QZV_Varnel.ComNav2", {"---.--", "---.--", "100.00", "108.00"}}}) {
        host::Host host;
        host::Gauge& gauge = host.load(gauge_test::gauge_path(row.file_name));
        gauge.start();
        host.update();
        std::vector<std::string> texts;
        // Indices 0 to 3 are com_active through nav_standby, in pre-order.
        for (std::size_t k = 0; k < 4; ++k) texts.push_back(gauge.text(k));
        EXPECT_EQ(texts, row.texts) << row.file_name;
    }
}

class InertCom : public GaugeTest {};

TEST_F(InertCom, DashesWhateverTheComFrequency) {
    load_and_start("QZV_Varnel.ComNav2");
    // The values cover ordinary frequencies, zero and a negative value; the COM windows show
    // dashes for every one of them.
    for (std::int32_t com : {0x1895, 0x3695, 0, -1}) {
        set_int(tok_com_freq, com);
        update();
        EXPECT_EQ(text(com_active), "---.--");
        EXPECT_EQ(text(com_standby), "---.--");
    }
    EXPECT_TRUE(text_guards_intact());
}

// No COM area exists on this head: clicks there hit nothing and send nothing.
TEST_F(InertCom, NoClickOnTheComHalfDoesAnything) {
    load_and_start("QZV_Varnel.ComNav2");
    // A known COM value is set first, so that any change a click made would show up in the check
    // below.
    set_int(tok_com_freq, 0x1895);
    update();
    // These are the COM boxes of ComNav, each tried with left, right and repeat flags; the result
    // converts to false when nothing is hit.
    for (Box area : com_half) {
        for (FLAGS32 flags : {MOUSE_LEFTSINGLE, MOUSE_RIGHTSINGLE, MOUSE_DOWN_REPEAT}) {
            EXPECT_FALSE(click(middle_x(area), middle_y(area), flags)) << area.x << "," << area.y;
        }
    }
    update();
    // The update after the clicks must still leave no key events, the COM value untouched and both
    // windows dashed.
    EXPECT_TRUE(key_events().empty());
    EXPECT_EQ(host.state().int_value(tok_com_freq), 0x1895);
    EXPECT_EQ(text(com_active), "---.--");
    EXPECT_EQ(text(com_standby), "---.--");
}

// --- Mouse lists: every rectangle -------------------------------------------

struct AreaRow {
    std::string description;
    Box box;
    Cursor cursor;
    std::int32_t help_id;
    FLAGS32 flags;
    // A nonzero event means the host sends it; rows with 0 are answered by a gauge callback
    // instead.
    KeyEventId event;  // sent by the host; 0 where a callback answers
    // The expected key events with their values, in the order the host records them.
    std::vector<host::SentEvent> sends;  // key events the click brings
    // What a click shows on the next update (window, text); ident rows change
    // a picture instead, tested above.
    std::optional<std::pair<std::size_t, std::string>> shows;
};

struct MouseListCase {
    std::string description;
    const char* file_name;
    std::vector<AreaRow> areas;
};

// The NAV half's host events on each head.
struct NavEvents {
    // Lets nav_rows build the same table for either head, using nav1 or nav2 events.
    KeyEventId whole_dec, whole_inc, fraction_dec, fraction_inc, set, ident_toggle;
};
constexpr NavEvents nav1_events{evt_nav1_whole_dec, evt_nav1_whole_inc, evt_nav1_fraction_dec,
                                evt_nav1_fraction_inc, evt_nav1_set,       evt_nav1_ident_toggle};
constexpr NavEvents nav2_events{evt_nav2_whole_dec, evt_nav2_whole_inc, evt_nav2_fraction_dec,
                                evt_nav2_fraction_inc, evt_nav2_set,       evt_nav2_ident_toggle};

// Before each click the host's COM is 121.50, its NAV 111.30 and its course
// 45; the standbys are at their starting 118.00 and 108.00.
std::vector<AreaRow> nav_rows(std::int32_t help_active, std::int32_t help_standby, const NavEvents& e) {
    return {
        {"NavActiveMhzDown", nav_active_mhz_down, CURSOR_DOWNARROW, help_active, LR, e.whole_dec, {{e.whole_dec, 0}}, {{nav_active, "110.30"}}},
        {"NavActiveMhzUp", nav_active_mhz_up, CURSOR_UPARROW, help_active, LR, e.whole_inc, {{e.whole_inc, 0}}, {{nav_active, "112.30"}}},
        {"NavActiveFractionDown", nav_active_fraction_down, CURSOR_DOWNARROW, help_active, LR, e.fraction_dec, {{e.fraction_dec, 0}}, {{nav_active, "111.25"}}},
        {"NavActiveFractionUp", nav_active_fraction_up, CURSOR_UPARROW, help_active, LR, e.fraction_inc, {{e.fraction_inc, 0}}, {{nav_active, "111.35"}}},
        {"NavStandbyMhzDown", nav_standby_mhz_down, CURSOR_DOWNARROW, help_standby, LR, 0, {}, {{nav_standby, "117.00"}}},
        {"NavStandbyMhzUp", nav_standby_mhz_up, CURSOR_UPARROW, help_standby, LR, 0, {}, {{nav_standby, "109.00"}}},
        {"NavStandbyFractionDown", nav_standby_fraction_down, CURSOR_DOWNARROW, help_standby, LR, 0, {}, {{nav_standby, "108.95"}}},
        {"NavStandbyFractionUp", nav_standby_fraction_up, CURSOR_UPARROW, help_standby, LR, 0, {}, {{nav_standby, "108.05"}}},
        {"NavKnobLeft", nav_knob_left, CURSOR_DOWNARROW, help_standby, LR, 0, {}, {{nav_standby, "117.95"}}},
        {"NavKnobRight", nav_knob_right, CURSOR_UPARROW, help_standby, LR, 0, {}, {{nav_standby, "108.05"}}},
        {"NavExchange", nav_exchange, CURSOR_HAND, help_standby, LR, 0, {{e.set, 0x0800}}, {{nav_standby, "111.30"}}},
        {"Mode", mode_button, CURSOR_HAND, help_standby, LR, 0, {}, {{nav_standby, "045   "}}},
        {"NavIdent", ident_knob, CURSOR_HAND, help_active, L, e.ident_toggle, {{e.ident_toggle, 0}}, std::nullopt},
    };
}

std::vector<MouseListCase> mouse_list_cases() {
    // COM standby steps wrap in the same way, from 118.00 down to 136.00 or 136.95, and exchange
    // sends evt_com_set with 0x1800, after which the standby shows 121.50.
    std::vector<AreaRow> comnav = {
        {"ComActiveMhzDown", com_active_mhz_down, CURSOR_DOWNARROW, 0xA701, LR, evt_com_whole_dec, {{evt_com_whole_dec, 0}}, {{com_active, "120.50"}}},
        {"ComActiveMhzUp", com_active_mhz_up, CURSOR_UPARROW, 0xA701, LR, evt_com_whole_inc, {{evt_com_whole_inc, 0}}, {{com_active, "122.50"}}},
        {"ComActiveFractionDown", com_active_fraction_down, CURSOR_DOWNARROW, 0xA701, LR, evt_com_fraction_dec, {{evt_com_fraction_dec, 0}}, {{com_active, "121.45"}}},
        {"ComActiveFractionUp", com_active_fraction_up, CURSOR_UPARROW, 0xA701, LR, evt_com_fraction_inc, {{evt_com_fraction_inc, 0}}, {{com_active, "121.55"}}},
        {"ComStandbyMhzDown", com_standby_mhz_down, CURSOR_DOWNARROW, 0xA701, LR, 0, {}, {{com_standby, "136.00"}}},
        {"ComStandbyMhzUp", com_standby_mhz_up, CURSOR_UPARROW, 0xA701, LR, 0, {}, {{com_standby, "119.00"}}},
        {"ComStandbyFractionDown", com_standby_fraction_down, CURSOR_DOWNARROW, 0xA701, LR, 0, {}, {{com_standby, "118.95"}}},
        {"ComStandbyFractionUp", com_standby_fraction_up, CURSOR_UPARROW, 0xA701, LR, 0, {}, {{com_standby, "118.05"}}},
        {"ComKnobLeft", com_knob_left, CURSOR_DOWNARROW, 0xA701, LR, 0, {}, {{com_standby, "136.95"}}},
        {"ComKnobRight", com_knob_right, CURSOR_UPARROW, 0xA701, LR, 0, {}, {{com_standby, "118.05"}}},
        {"ComExchange", com_exchange, CURSOR_HAND, 0xA701, LR, 0, {{evt_com_set, 0x1800}}, {{com_standby, "121.50"}}},
    };
    // ComNav's NAV rows use help 0xA700 on the active areas and 0xA701 on the standby ones, while
    // ComNav2 uses 0xA702 throughout; the row order is the mouse list order checked below.
    for (AreaRow& row : nav_rows(0xA700, 0xA701, nav1_events)) comnav.push_back(row);
    return {
        {"ComNav", "QZV_Varnel.ComNav", comnav},
        {"ComNav2", "QZV_Varnel.ComNav2", nav_rows(0xA702, 0xA702, nav2_events)},
    };
}

class MouseList : public GaugeTest, public ::testing::WithParamInterface<MouseListCase> {
protected:
    // Sets both NAV1 and NAV2 tokens, so either head reads 111.30 and course 45, and updates so
    // the windows show them before any click.
    void start_tuned() {
        load_and_start(GetParam().file_name);
        set_int(tok_com_freq, 0x2150);
        set_int(tok_nav1_freq, 0x1130);
        set_int(tok_nav2_freq, 0x1130);
        set(tok_nav1_obs, 45.0);
        set(tok_nav2_obs, 45.0);
        update();
    }
};

TEST_P(MouseList, EveryRecordInOrder) {
    const MouseListCase& c = GetParam();
    load_and_start(c.file_name);
    // The lambda picks each row's help id for the comparison.
    radio_checks::expect_mouse_list(gauge->mouse_list(), 0xA701, c.areas, [](const AreaRow& row) { return row.help_id; });
}

// A click in each area reaches that area: the host sends its event or calls
// its callback (which answers 1), and the window shows the result next update.
TEST_P(MouseList, EveryAreaAnswersItsClick) {
    const MouseListCase& c = GetParam();
    for (const AreaRow& row : c.areas) {
        SCOPED_TRACE(row.description);
        // Each area starts from a freshly loaded and tuned gauge, so earlier clicks cannot shift
        // the values expected for this one.
        if (gauge != nullptr) host.unload(*gauge);
        start_tuned();
        // Cleared so key_events() holds only what this click produced.
        host.clear_key_events();
        const host::ClickResult result = click(middle_x(row.box), middle_y(row.box));
        // A fatal failure inside the helper stops the test before the event list is compared.
        ASSERT_NO_FATAL_FAILURE(radio_checks::expect_click_reaches(result, row.box, row.event));
        EXPECT_EQ(key_events(), row.sends);
        // Callback results reach the window only on the next update.
        update();
        // Ident rows have no expected text; their picture change is covered by the Head tests.
        if (row.shows) {
            EXPECT_EQ(text(row.shows->first), row.shows->second);
        }
    }
}

// Runs the mouse list tests once per head, over that head's own table.
INSTANTIATE_TEST_SUITE_P(Heads, MouseList, ::testing::ValuesIn(mouse_list_cases()), description_of<MouseListCase>);

}  // namespace
