// The eight toggle switches through the stand-in host: each member's
// records, the window it opens its sound on, its click (event, then the
// sound), and pictures that follow the host's state, on only at exactly 1.0.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "frame/events.h"
#include "frame/tokens.h"
#include "platform/direct_sound_testing.h"
#include "platform/window_table.h"
#include "tests/support/case_printing.h"
#include "tests/support/gauge_fixture.h"

namespace {

namespace sound = platform::direct_sound_testing;
using gauge_test::GaugeTest;
using gauge_test::PrintTo;
using host::Service;

// One row per gauge library. The gauge's own name can differ from its file, as in the ice row, and
// three_windows says whether its window list holds three entries or two.
struct Member {
    std::string description;  // the library's file name
    std::string gauge_name;
    KeyEventId event;
    GAUGE_TOKEN state;
    // Placed on the parent mouse area.
    std::int32_t help_id;
    // Flags of the two switch pictures; the lamp's are 0x7 for every member.
    FLAGS32 flags;
    bool three_windows;
};

// Several rows share an event and state variable, such as the two panel lights rows.
std::vector<Member> members() {
    return {
        {"XJQ_generic.panel_lights", "XJQ_generic.panel_lights", 0x100D6, 10, 0xA038, 0x3, true},
        {"qzv_varnel.l_lights", "qzv_varnel.l_lights", 0x100D7, 14, 0xA012, 0x3, false},
        {"XJQ_generic.landing_lights", "XJQ_generic.landing_lights", 0x100D7, 14, 0xA012, 0x3, true},
        {"XJQ_generic.anti_ice", "XJQ_generic.anti_ice", 0x10023, 141, 0, 0x3, true},
        {"qzv_varnel.ice", "xjq_varnel.ice", 0x10023, 141, 0, 0x4003, false},
        {"XJQ_generic.pitot", "XJQ_generic.pitot", 0x10142, 13, 0xA035, 0x3, true},
        {"qzv_varnel.strobe", "qzv_varnel.strobe", 0x10018, 11, 0xA011, 0x4003, false},
        {"qzv_varnel.panel_lights", "qzv_varnel.panel_lights", 0x100D6, 10, 0xA038, 0x4003, false},
    };
}

// fs98 and fs2000 share a class name and differ only by title, so which one is found depends on
// the title each member searches for first.
const platform::Window fs98{"FS98MAIN", "Microsoft Flight Simulator 98"};
const platform::Window cfs{"MSCFSMAIN", "Microsoft Combat Flight Simulator"};
const platform::Window fs2000{"FS98MAIN", "Microsoft Flight Simulator 2000"};

class ToggleMember : public GaugeTest, public ::testing::WithParamInterface<Member> {
protected:
    const Member& m() const { return GetParam(); }
    void start_member() { load_and_start(m().description); }
    // Collects the recorded window searches, checks that each came from the member's .gau file,
    // and formats each as class, title and what was found.
    std::vector<std::string> searches() {
        std::vector<std::string> lines;
        for (const platform::WindowSearch& s : platform::take_window_searches()) {
            EXPECT_EQ(s.caller, m().description + ".gau");
            lines.push_back(s.class_name + " " + s.title + " -> " + s.found);
        }
        return lines;
    }
};

TEST_P(ToggleMember, RecordsAreTheMembersRow) {
    start_member();
    // Records are packed on 4 bytes: fields are copied out, never bound.
    EXPECT_EQ(gauge->name(), m().gauge_name);
    const std::int32_t size_x_mm = gauge->header().size_x_mm;
    EXPECT_EQ(size_x_mm, 100);
    const auto elements = gauge->elements();
    ASSERT_EQ(elements.size(), 3u);
    // Off picture, on picture, then lamp, the order the state test checks.
    const std::int32_t ids[] = {0x1000, 0x2000, 0x2003};
    const FLAGS32 flags[] = {m().flags, m().flags, 0x7};
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const ELEMENT_HEADER& e = *elements[k];
        EXPECT_EQ(e.element_type, ELEMENT_TYPE_STATIC_IMAGE);
        EXPECT_EQ(e.resource_id, ids[k]);
        EXPECT_EQ(e.image_flags, flags[k]) << "none starts hidden";
        EXPECT_EQ(e.position.x, 0);
        EXPECT_EQ(e.position.y, 0);
        // An empty failure list: the end record alone, not no list.
        const FAILURE_RECORD* const failures = e.failure_systems;
        ASSERT_NE(failures, nullptr);
        EXPECT_EQ(failures[0].failure_key, 0);
        EXPECT_EQ(failures[0].failure_action, 0);
        ELEMENT_HEADER** const next = e.next_element;
        // The two pictures each list just the next element, ended by null; the lamp lists none.
        if (k < 2) {
            ASSERT_NE(next, nullptr);
            EXPECT_EQ(next[0], elements[k + 1]);
            EXPECT_EQ(next[1], nullptr);
        } else {
            EXPECT_EQ(next, nullptr);
        }
    }
    EXPECT_EQ(gauge->width(), 100);
    EXPECT_EQ(gauge->height(), 100);

    const MOUSERECT* list = gauge->mouse_list();
    EXPECT_EQ(list[0].rect_type, MOUSE_RECT_PARENT);
    // The parent has zero width; the child below covers the whole 100 by 100 gauge.
    EXPECT_EQ(list[0].w, 0);
    EXPECT_EQ(list[0].cursor, CURSOR_NONE);
    EXPECT_EQ(list[0].help_id, m().help_id);
    EXPECT_EQ(list[1].rect_type, MOUSE_RECT_CHILD);
    EXPECT_EQ((std::vector<int>{list[1].x, list[1].y, list[1].w, list[1].h}), (std::vector<int>{0, 0, 100, 100}));
    EXPECT_EQ(list[1].cursor, CURSOR_HAND);
    EXPECT_EQ(list[1].help_id, 0);
    EXPECT_EQ(list[1].mouse_flags, MOUSE_LEFTSINGLE);
    EXPECT_EQ(list[1].event_id, 0u) << "the callback sends the event";
    // Copied out before the check, like the other record fields.
    const MouseCallback callback = list[1].mouse_function;
    EXPECT_NE(callback, nullptr);
    EXPECT_EQ(list[2].rect_type, MOUSE_RECT_END_PARENT);
    EXPECT_EQ(list[3].rect_type, MOUSE_RECT_EOL);
}

// The tick counter is registered before the member's state variable, and the sound buffer already
// exists by then.
TEST_P(ToggleMember, InitializeFindsTheWindowStartsTheSoundThenRegistersTickAndState) {
    load(m().description);
    gauge->install();
    host.clear_service_calls();
    gauge->initialize();
    EXPECT_EQ(service_names(),
              (std::vector<std::string>{"initialize_var", "initialize_var", "element_list_initialize"}));
    EXPECT_EQ(host.tokens_of(Service::initialize_var), (std::vector<GAUGE_TOKEN>{tok_tick_counter, m().state}));
    EXPECT_EQ(sound::live_buffers().size(), 1u) << "the sound was started before the variables";
    EXPECT_FALSE(hidden(0) || hidden(1) || hidden(2)) << "all three draw before the first update";
}

TEST_P(ToggleMember, TheFirstWindowOfItsListWins) {
    // With fs2000 listed first, the first search already succeeds, so one search is recorded, for
    // the title the member tries first.
    platform::set_windows({fs2000, cfs, fs98});
    start_member();
    const std::string first =
        m().three_windows ? "\"Microsoft Flight Simulator 98\"" : "\"Microsoft Flight Simulator 2000\"";
    EXPECT_EQ(searches(), (std::vector<std::string>{"\"FS98MAIN\" " + first + " -> " + first}));
    // The second sound call gets the window that was found, and 1.
    EXPECT_EQ(sound::calls().at(1).arguments, first + ", 1");
}

TEST_P(ToggleMember, TheSearchGoesDownTheListUntilAWindowIsFound) {
    // Only cfs is open: the first title fails and the second search finds it, so for three-window
    // members the third is never tried.
    platform::set_windows({cfs});
    start_member();
    const std::string first_tried =
        m().three_windows ? "\"Microsoft Flight Simulator 98\"" : "\"Microsoft Flight Simulator 2000\"";
    const std::string cfs_title = "\"Microsoft Combat Flight Simulator\"";
    EXPECT_EQ(searches(), (std::vector<std::string>{"\"FS98MAIN\" " + first_tried + " -> null",
                                                    "\"MSCFSMAIN\" " + cfs_title + " -> " + cfs_title}));
}

TEST_P(ToggleMember, NoWindowFoundAfterTheWholeList) {
    platform::set_windows({});
    start_member();
    // With nothing open, every entry of the list is searched, and the sound call gets null.
    EXPECT_EQ(searches().size(), m().three_windows ? 3u : 2u);
    EXPECT_EQ(sound::calls().at(1).arguments, "null, 1");
    click(50, 50);
    EXPECT_EQ(key_events(), (std::vector<host::SentEvent>{{m().event, 0}})) << "silent, the event still sent";
}

TEST_P(ToggleMember, AClickSendsTheEventAndPlaysThePicturesFollowTheHost) {
    start_member();
    set(m().state, 0.0);
    update();
    ASSERT_FALSE(hidden(0));
    // Drains earlier sound calls, so the count after the click is the click's alone.
    sound::take_calls();
    const host::ClickResult result = click(50, 50);
    EXPECT_TRUE(result.called);
    EXPECT_EQ(result.callback_result, 0);
    EXPECT_EQ(key_events(), (std::vector<host::SentEvent>{{m().event, 0}}));
    EXPECT_EQ(sound::take_calls().size(), 2u) << "rewind and play";
    EXPECT_FALSE(hidden(0)) << "nothing changes before the next update";
    // The state is still 0 until the update, so the on picture stays hidden.
    EXPECT_TRUE(hidden(1));
    update();
    // The model flipped 0 to 1 on the event, so the on picture and lamp show and the off picture
    // hides.
    EXPECT_EQ(host.state().value(m().state), 1.0) << "the aircraft model flipped the switch";
    EXPECT_TRUE(hidden(0));
    EXPECT_FALSE(hidden(1));
    EXPECT_FALSE(hidden(2));
}

// Named by index, since the file names hold dots, which test names may not.
INSTANTIATE_TEST_SUITE_P(Eight, ToggleMember, ::testing::ValuesIn(members()),
                         [](const auto& info) { return "member_" + std::to_string(info.index); });

// --- On only at exactly 1.0 ----------------------------------------------------

struct StateCase {
    std::string description;
    double value;
    bool on;
};

// Only exactly 1.0 counts as on. The next double above 1.0 shows there is no tolerance, and NaN,
// infinity and 2.0 rule out a nonzero or at-least-one test.
std::vector<StateCase> state_cases() {
    constexpr double inf = std::numeric_limits<double>::infinity();
    return {
        {"1.0 is on", 1.0, true},
        {"0.0 is off", 0.0, false},
        {"0.5 is off", 0.5, false},
        {"2.0 is off", 2.0, false},
        {"-1 is off", -1.0, false},
        {"NaN is off", std::numeric_limits<double>::quiet_NaN(), false},
        {"infinity is off", inf, false},
        {"1e300 is off", 1e300, false},
        {"the next double above 1.0 is off", std::nextafter(1.0, 2.0), false},
    };
}

class ToggleState : public GaugeTest, public ::testing::WithParamInterface<StateCase> {};

// Each value case loads, checks and unloads every member in turn, so each load starts without the
// previous gauge.
TEST_P(ToggleState, OnShowsTheOnPictureAndLampElseTheOffPicture) {
    for (const Member& m : members()) {
        SCOPED_TRACE(m.description);
        load_and_start(m.description);
        set(m.state, GetParam().value);
        update();
        EXPECT_EQ(hidden(0), GetParam().on) << "OFF picture";
        EXPECT_EQ(hidden(1), !GetParam().on) << "ON picture";
        EXPECT_EQ(hidden(2), !GetParam().on) << "lamp";
        // Unloaded before the next member is loaded into the same host.
        host.unload(*gauge);
    }
}

// Named by index, as the descriptions hold spaces and dots.
INSTANTIATE_TEST_SUITE_P(Values, ToggleState, ::testing::ValuesIn(state_cases()),
                         [](const auto& info) { return "value_" + std::to_string(info.index); });

}  // namespace
