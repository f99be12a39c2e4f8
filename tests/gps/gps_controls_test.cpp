// The GPS navigator's buttons, knob and menu actions, clicked through the
// stand-in host: the pages they show, the messages they post and the plan
// the registry holds after the kill.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frame/events.h"
#include "tests/gps/gps_panel.h"
#include "tests/support/case_printing.h"
#include "tests/support/scratch_dir.h"

namespace {

using gauge_test::PrintTo;
using gps_test::Button;
using gps_test::GpsPanel;
using gps_test::Half;
using gps_test::inner;
using gps_test::Lines;
using gps_test::outer;
using Idents = std::vector<std::string>;

// The menu writes this footer on its third line; page_of recognises the menu by it, and the menu()
// helper builds expected menus with it.
constexpr const char* menu_footer = "ENT=OK CLR=CANCEL";

// The page the lines show, by what only that page writes.
std::string page_of(const Lines& lines) {
    // The checks run in this order because pages share lines. The nav page's third line also
    // starts with " BRG", so nav is recognised by the '|' of its bearing-error bar before the
    // waypoint test runs. With no plan, nav and waypoint both write "NO FLIGHTPLAN", so that
    // result names both pages.
    if (lines[2] == menu_footer) return "menu";
    if (lines[0].starts_with("LAT:")) return "editor";
    if (lines[2].starts_with(" HDG")) return "position";
    if (lines[1] == "NO FLIGHTPLAN") return "nav or waypoint, no plan";
    if (lines[1].find('|') != std::string::npos) return "nav";
    if (lines[2].starts_with(" BRG")) return "waypoint";
    return "?";
}

class GpsButtons : public GpsPanel {
protected:
    // Names the page on the display now, for tests that only need to know which page is up.
    std::string page() { return page_of(lines()); }
};

// NAV alternates between the nav and waypoint pages, and POS and PRG jump straight to theirs. NAV
// also leaves the menu and the editor, and leaving the editor this way must leave the plan as it
// was, which the last check reads back.
TEST_F(GpsButtons, PagesMoveAsTheButtonsSay) {
    start_with_letters("KLM");
    EXPECT_EQ(page(), "position") << "at the start";
    press(Button::nav);
    EXPECT_EQ(page(), "nav");
    press(Button::nav);
    EXPECT_EQ(page(), "waypoint");
    press(Button::nav);
    EXPECT_EQ(page(), "nav");
    press(Button::pos);
    EXPECT_EQ(page(), "position");
    press(Button::prg);
    EXPECT_EQ(page(), "menu");
    press(Button::nav);
    EXPECT_EQ(page(), "nav") << "NAV leaves the menu";
    press(Button::prg);
    press(Button::ent);
    EXPECT_EQ(page(), "editor") << "ENT on ADD";
    press(Button::nav);
    EXPECT_EQ(page(), "nav") << "NAV leaves the editor without storing";
    EXPECT_EQ(stored_idents(), (Idents{"K", "L", "M"}));
}

// CLR returns to the page PRG was pressed on. It keeps doing so after POS or NAV, because those
// presses do not change the remembered page.
TEST_F(GpsButtons, ClrGoesBackToThePagePrgCameFrom) {
    start_with_letters("KLM");
    press(Button::nav);
    press(Button::nav);  // WAYPOINT
    press(Button::prg);
    press(Button::clr);
    EXPECT_EQ(page(), "waypoint");
    press(Button::clr);
    EXPECT_EQ(page(), "waypoint") << "CLR on any page goes to the remembered one";
    press(Button::pos);
    press(Button::clr);
    EXPECT_EQ(page(), "waypoint");
    press(Button::nav);
    press(Button::clr);
    EXPECT_EQ(page(), "waypoint");
}

// Pressing PRG while already on the menu or in the editor makes that page the remembered one, so
// CLR afterwards lands there and not on POSITION.
TEST_F(GpsButtons, PrgOnTheMenuOrInTheEditorMakesActionsReturnThere) {
    start_with_letters("KLM");
    press(Button::prg);
    press(Button::prg);
    press(Button::clr);
    EXPECT_EQ(page(), "menu") << "PRG on the menu";
    press(Button::ent);  // ADD: the editor
    press(Button::prg);
    press(Button::clr);
    EXPECT_EQ(page(), "editor") << "PRG in the editor";
}

TEST_F(GpsButtons, EntDoesNothingOnPositionNavAndWaypoint) {
    start_with_letters("KLM");
    // NAV is listed twice because its second press moves from nav to waypoint, so the loop checks
    // position, nav and waypoint in turn.
    for (const Button page_button : {Button::pos, Button::nav, Button::nav}) {
        press(page_button);
        const Lines before = lines();
        press(Button::ent);
        EXPECT_EQ(lines(), before);
    }
    EXPECT_EQ(stored_idents(), (Idents{"K", "L", "M"}));
}

// One PRG press on a plan of `waypoints` letters, and the three menu lines expected after it.
struct PrgCase {
    const char* description;
    int waypoints;
    Lines menu;
};

class GpsPrg : public GpsPanel, public testing::WithParamInterface<PrgCase> {};

// std::string(n, 'W') gives n waypoints all named W. PRG selects ADD one past the last while there
// is room, and MODIFY on the last once all 32 slots are used, as the Full case shows.
TEST_P(GpsPrg, SelectsAddAfterTheLastOrModifyOnAFullPlan) {
    start_with_letters(std::string(GetParam().waypoints, 'W'));
    press(Button::prg);
    EXPECT_EQ(lines(), GetParam().menu);
}

// Each case is named from its description through gps_test::description_name.
INSTANTIATE_TEST_SUITE_P(
    Plans, GpsPrg,
    testing::Values(PrgCase{"Empty", 0, {"  ADD WAYPOINT:  ", "   #1  OF 0    ", menu_footer}},
                    PrgCase{"Five", 5, {"  ADD WAYPOINT:  ", "   #6  OF 5    ", menu_footer}},
                    PrgCase{"Full", 32, {" MODIFY WAYPOINT:", "   #32  OF 32    ", menu_footer}}),
    gps_test::description_name);

// The menu knob: from the item reached by `forward` outer steps after PRG
// and `inner_forward` inner steps, one turn of a half with the flags.
struct MenuKnobCase {
    const char* description;
    int waypoints;
    // Outer-knob steps to the right, counted from the item PRG selects, taken before the turn
    // under test.
    int forward;
    // Inner-knob steps to the right taken next; on five waypoints, 2 steps from MODIFY #5 wrap to
    // #1 and then reach #2.
    int inner_forward;
    Half half;
    // The turn's mouse flags: outer and inner pick the knob half, and a flag set without the left
    // button's flag counts as the outer knob.
    FLAGS32 flags;
    Lines after;
};

// Builds the three menu lines from a title and a count line, with the usual footer.
Lines menu(const char* title, const char* count) { return {title, count, menu_footer}; }

constexpr const char* add_title = "  ADD WAYPOINT:  ";
constexpr const char* modify_title = " MODIFY WAYPOINT:";
constexpr const char* insert_title = " INSERT WAYPOINT:";
constexpr const char* delete_title = " DELETE WAYPOINT:";
constexpr const char* reverse_title = "   REVERSE FPL:  ";
constexpr const char* load_title = " LOAD FLIGHTPLAN ";
constexpr const char* clear_title = "CLEAR FLIGHTPLAN:";
constexpr const char* no_count = "                ";

class GpsMenuKnob : public GpsPanel, public testing::WithParamInterface<MenuKnobCase> {};

// The outer knob runs ADD, MODIFY, INSERT, DELETE, REVERSE, LOAD, CLEAR and wraps around. Each
// item's waypoint number follows from the item before: ADD #6 of 5 stepped right gives MODIFY
// clamped to #5, INSERT keeps #5, and DELETE keeps it as well.
TEST_P(GpsMenuKnob, StepsItemAndWaypoint) {
    const MenuKnobCase& c = GetParam();
    start_with_letters(std::string(c.waypoints, 'W'));
    press(Button::prg);
    turn(Half::right, outer, c.forward);
    turn(Half::right, inner, c.inner_forward);
    turn(c.half, c.flags);
    EXPECT_EQ(lines(), c.after);
}

// With 32 waypoints PRG opens MODIFY #32. Forward 4 is then CLEAR (MODIFY, DELETE, REVERSE, LOAD,
// CLEAR), and one more step right comes round to MODIFY past ADD and INSERT. With an empty plan
// PRG gives ADD #1 of 0, and neither knob changes it.
INSTANTIATE_TEST_SUITE_P(
    Items, GpsMenuKnob,
    testing::Values(
        // Outer knob, five waypoints.
        MenuKnobCase{"AddBackToClear", 5, 0, 0, Half::left, outer, menu(clear_title, "     5 WPTS    ")},
        MenuKnobCase{"AddForwardToModifyClamped", 5, 0, 0, Half::right, outer, menu(modify_title, "   #5  OF 5    ")},
        MenuKnobCase{"ModifyBackToAddAfterTheLast", 5, 1, 2, Half::left, outer, menu(add_title, "   #6  OF 5    ")},
        MenuKnobCase{"ModifyForwardToInsert", 5, 1, 2, Half::right, outer, menu(insert_title, "BEFORE #2  OF 5")},
        MenuKnobCase{"InsertBackToModify", 5, 2, 0, Half::left, outer, menu(modify_title, "   #5  OF 5    ")},
        MenuKnobCase{"DeleteBackToInsert", 5, 3, 0, Half::left, outer, menu(insert_title, "BEFORE #5  OF 5")},
        MenuKnobCase{"DeleteForwardToReverse", 5, 3, 0, Half::right, outer, menu(reverse_title, "     5 WPTS    ")},
        MenuKnobCase{"ReverseForwardToLoad", 5, 4, 0, Half::right, outer, menu(load_title, no_count)},
        MenuKnobCase{"LoadForwardToClear", 5, 5, 0, Half::right, outer, menu(clear_title, "     5 WPTS    ")},
        MenuKnobCase{"ClearForwardToAddAfterTheLast", 5, 6, 0, Half::right, outer, menu(add_title, "   #6  OF 5    ")},
        // Inner knob: the waypoint of MODIFY, INSERT and DELETE, wrapping.
        MenuKnobCase{"ModifyInnerForwardWrapsToTheFirst", 5, 1, 0, Half::right, inner, menu(modify_title, "   #1  OF 5    ")},
        MenuKnobCase{"ModifyInnerBackWrapsToTheLast", 5, 1, 1, Half::left, inner, menu(modify_title, "   #5  OF 5    ")},
        MenuKnobCase{"InsertInnerBack", 5, 2, 0, Half::left, inner, menu(insert_title, "BEFORE #4  OF 5")},
        MenuKnobCase{"DeleteInnerForward", 5, 3, 3, Half::right, inner, menu(delete_title, "    #4  OF 5   ")},
        MenuKnobCase{"AddInnerDoesNothing", 5, 0, 0, Half::left, inner, menu(add_title, "   #6  OF 5    ")},
        MenuKnobCase{"ReverseInnerDoesNothing", 5, 4, 0, Half::right, inner, menu(reverse_title, "     5 WPTS    ")},
        // A held knob half without the left button's flag is the outer knob.
        MenuKnobCase{"RepeatOnlyStepsTheOuterKnob", 5, 0, 0, Half::right, MOUSE_DOWN_REPEAT,
                     menu(modify_title, "   #5  OF 5    ")},
        // Full plan: ADD and INSERT passed over.
        MenuKnobCase{"FullModifyForwardToDelete", 32, 0, 0, Half::right, outer, menu(delete_title, "    #32  OF 32   ")},
        MenuKnobCase{"FullModifyBackToClear", 32, 0, 0, Half::left, outer, menu(clear_title, "     32 WPTS    ")},
        MenuKnobCase{"FullDeleteBackToModify", 32, 1, 0, Half::left, outer, menu(modify_title, "   #32  OF 32    ")},
        MenuKnobCase{"FullClearForwardToModifyClamped", 32, 4, 0, Half::right, outer,
                     menu(modify_title, "   #32  OF 32    ")},
        // Empty plan: neither knob moves the menu.
        MenuKnobCase{"EmptyOuterForward", 0, 0, 0, Half::right, outer, menu(add_title, "   #1  OF 0    ")},
        MenuKnobCase{"EmptyOuterBack", 0, 0, 0, Half::left, outer, menu(add_title, "   #1  OF 0    ")},
        MenuKnobCase{"EmptyInner", 0, 0, 0, Half::right, inner, menu(add_title, "   #1  OF 0    ")}),
    gps_test::description_name);

// The inner knob moves the active waypoint within 1 to 3: a step left at 01 stays at 01, and five
// steps right stop at 03. A step left on the waypoint page changes the same active waypoint, which
// the nav page then shows as 02.
TEST_F(GpsButtons, NavKnobStepsTheActiveWaypointWithoutWrapping) {
    start_with_letters("KLM");
    press(Button::nav);
    turn(Half::left, inner);
    EXPECT_TRUE(lines()[0].starts_with("01: K")) << "not below the first";
    turn(Half::right, inner, 5);
    EXPECT_TRUE(lines()[0].starts_with("03: M")) << "not past the last";
    turn(Half::left, outer);
    // A turn flagged only MOUSE_DOWN_REPEAT counts as the outer knob, so this is a second outer
    // turn.
    turn(Half::right, MOUSE_DOWN_REPEAT);
    EXPECT_TRUE(lines()[0].starts_with("03: M")) << "the outer knob does nothing";
    press(Button::nav);  // WAYPOINT
    turn(Half::left, inner);
    EXPECT_TRUE(lines()[0].starts_with("02: ")) << lines()[0];
    press(Button::pos);
    const Lines position = lines();
    turn(Half::left, inner);
    turn(Half::right, outer);
    EXPECT_EQ(lines(), position) << "nothing on POSITION";
    press(Button::nav);
    EXPECT_TRUE(lines()[0].starts_with("02: L"));
}

// ENT's menu actions.
class GpsMenuActions : public GpsPanel {
protected:
    // The menu on item `forward` steps after ADD, its waypoint `inner_forward`
    // steps on.
    void menu_item(int forward, int inner_forward = 0) {
        // PRG from a page other than the menu opens ADD on a plan with room, so `forward` counts
        // items from ADD.
        press(Button::prg);
        turn(Half::right, outer, forward);
        turn(Half::right, inner, inner_forward);
    }
    // The name character under the cursor stepped down `times` along the
    // name cycle (from a space: Z, Y, X ...).
    void name_first_char_down(int times) {
        // The cursor has twenty stops over positions 0 to 20, with position 1 skipped, and the
        // five name characters sit at 16 to 20. Five steps left from 0 therefore land on the first
        // name character.
        turn(Half::left, outer, 5);  // 0 -> 20 -> 16
        // Each inner step left moves the character one place down the name cycle, so a blank
        // becomes Z after one step and X after three.
        turn(Half::left, inner, times);
    }
};

TEST_F(GpsMenuActions, AddOpensTheEditorOnTheDefaultWaypointThenStoresIt) {
    start_with_letters("KL");
    menu_item(0);
    press(Button::ent);
    set(tok_tick_counter, 2);  // no cursor mark
    // The tick set above makes the next update's tick 3, and 3 % 6 is not below 2, so the mark is
    // off and the default digits show. Each string is split after \xB0 so that the hex escape does
    // not swallow the digits that follow it.
    EXPECT_EQ(lines(), (Lines{"LAT: N  00\xB0" "00.01", "LON: W 000\xB0" "00.01", "NAME: [     ]"}));
    name_first_char_down(1);
    press(Button::ent);
    EXPECT_EQ(lines(), (Lines{"", "   WPT ADDED  ", ""}));
    EXPECT_EQ(stored_idents(), (Idents{"K", "L", "Z    "}));
    // The default 00.01 minutes is 0.01 / 60 = 1/6000 of a degree; north is stored as positive and
    // west as negative.
    EXPECT_EQ(gps_test::stored("Lat2"), gps_test::bytes_of(1.0 / 6000));
    EXPECT_EQ(gps_test::stored("Lon2"), gps_test::bytes_of(-1.0 / 6000));
}

TEST_F(GpsMenuActions, InsertBeforeWaypointTwo) {
    start_with_letters("KLM");
    menu_item(2, 2);  // INSERT, #3 -> #1 -> #2
    EXPECT_EQ(lines()[1], "BEFORE #2  OF 3");
    press(Button::ent);
    name_first_char_down(3);  // X
    press(Button::ent);
    EXPECT_EQ(lines()[1], " WPT INSERTED ");
    EXPECT_EQ(stored_idents(), (Idents{"K", "X    ", "L", "M"}));
}

// MODIFY opens the editor on L's stored position, N 11 and W 21. One inner step on the hemisphere
// position flips N to S, and the stored name comes back padded to five characters.
TEST_F(GpsMenuActions, ModifyEditsTheChosenWaypointInPlace) {
    start_with_letters("KLM");
    menu_item(1, 2);  // MODIFY #3 -> #1 -> #2
    press(Button::ent);
    set(tok_tick_counter, 2);
    EXPECT_EQ(lines(), (Lines{"LAT: N  11\xB0" "00.00", "LON: W 021\xB0" "00.00", "NAME: [L    ]"}));
    turn(Half::right, inner);  // N -> S
    press(Button::ent);
    EXPECT_EQ(lines()[1], " WPT MODIFIED ");
    EXPECT_EQ(stored_idents(), (Idents{"K", "L    ", "M"}));
    // Slot numbers in the stored names count from 0, so Lat1 is L's latitude, now south and
    // therefore negative.
    EXPECT_EQ(gps_test::stored("Lat1"), gps_test::bytes_of(-11.0));
}

TEST_F(GpsMenuActions, DeleteOfTheOnlyWaypointEmptiesThePlan) {
    start_with_letters("K");
    menu_item(3);
    press(Button::ent);
    EXPECT_EQ(lines()[1], " WPT DELETED  ");
    press(Button::nav);
    // Twenty updates outlast the eighteen the delete message covers, so the nav page itself is
    // read.
    update(20);
    EXPECT_EQ(lines()[1], "NO FLIGHTPLAN");
    EXPECT_EQ(stored_idents(), Idents{});
    EXPECT_EQ(stored_last_index(), -1);
}

// Deleting K moves M from slot 2 to slot 1, and the active index follows it, so nav shows 02: M
// and not whatever now sits at 03.
TEST_F(GpsMenuActions, DeleteBeforeTheActiveWaypointKeepsItsSlot) {
    start_with_letters("KLM");
    press(Button::nav);
    turn(Half::right, inner, 2);  // M active
    menu_item(3, 1);  // DELETE #3 -> #1
    press(Button::ent);
    update(20);
    EXPECT_TRUE(lines()[0].starts_with("02: M")) << "slot 1 holds M now";
    EXPECT_EQ(stored_idents(), (Idents{"L", "M"}));
}

TEST_F(GpsMenuActions, DeleteOfTheActiveLastWaypointMakesTheNewLastActive) {
    start_with_letters("KLM");
    press(Button::nav);
    turn(Half::right, inner, 2);
    menu_item(3);  // DELETE #3
    press(Button::ent);
    update(20);
    // With M, the active last waypoint, deleted, the active index drops to the new last waypoint,
    // L at 02.
    EXPECT_TRUE(lines()[0].starts_with("02: L"));
}

TEST_F(GpsMenuActions, ReverseTurnsThePlanAround) {
    start_with_letters("KLMN");
    menu_item(4);
    press(Button::ent);
    EXPECT_EQ(lines(), (Lines{"", " FPL REVERSED ", ""}));
    EXPECT_EQ(stored_idents(), (Idents{"N", "M", "L", "K"}));
}

TEST_F(GpsMenuActions, LoadReadsTheHostFoldersFile) {
    const std::filesystem::path folder = gauge_test::scratch_dir();
    // The file holds four lines per waypoint: ident, name, longitude, then latitude. The Path
    // value's length below counts the terminating null, hence size() + 1.
    std::ofstream(folder / "navpak.prg") << "KSEA\nSeattle\nW122 18.50\nN47 26.99\n"
                                            "KPDX\nPortland\nW122 35.83\nN45 35.33\n";
    start_with_plan({{.ident = "OLD"}}, {gps_test::value_line("Path", folder.c_str(), folder.string().size() + 1, 1)});
    press(Button::prg);
    press(Button::prg);  // the load returns to the menu
    // Five steps right from ADD reach LOAD.
    turn(Half::right, outer, 5);
    press(Button::ent);
    EXPECT_EQ(lines(), (Lines{"", "LOADED  2 WPTS", ""}));
    // The read of lines() above and these 17 updates make the 18 the message lasts; after them the
    // menu the load returns to is back.
    update(17);
    EXPECT_EQ(lines(), menu(load_title, no_count));
    // The loaded idents come back padded to five characters, and OLD is gone.
    EXPECT_EQ(stored_idents(), (Idents{"KSEA ", "KPDX "}));
}

// start_with_letters sets no Path, so the load finds no file and leaves the one-waypoint plan as
// it was.
TEST_F(GpsMenuActions, LoadWithoutAHostFolderSaysSo) {
    start_with_letters("K");
    menu_item(5);
    press(Button::ent);
    EXPECT_EQ(lines()[1], "FILE NOT FOUND");
    EXPECT_EQ(stored_idents(), (Idents{"K"}));
}

// Clearing the plan does not uncouple: afterwards the CPL face stays lit and the last event sent
// is still a heading set. The kill writes the plan out, and a last index of -1 marks it as empty.
TEST_F(GpsMenuActions, ClearEmptiesThePlanButKeepsTheCoupling) {
    start_with_letters("KLM");
    press(Button::cpl);
    menu_item(6);
    press(Button::ent);
    EXPECT_EQ(lines()[1], " FPL CLEARED  ");
    update(10);
    EXPECT_FALSE(hidden(4)) << "the lit CPL face";
    EXPECT_EQ(key_events().back().event, evt_selected_heading_set);
    gauge->kill();
    EXPECT_EQ(stored_last_index(), -1);
}

// The faults a pilot could reach through the menu kept by PRG, and the
// limits at a full or empty plan.
class GpsMenuLimits : public GpsMenuActions {};

// The second PRG makes the menu the page actions return to. After each ENT in the editor the menu
// comes back with ADD moved past the waypoint just added.
TEST_F(GpsMenuLimits, AddTwiceFromTheMenuAddsTwoWaypoints) {
    start_with_letters("KLM");
    press(Button::prg);
    press(Button::prg);
    press(Button::ent);
    name_first_char_down(1);  // Z
    press(Button::ent);
    update(18);
    EXPECT_EQ(lines(), menu(add_title, "   #5  OF 4    ")) << "the next ADD goes after the one just added";
    press(Button::ent);
    name_first_char_down(2);  // Y
    press(Button::ent);
    EXPECT_EQ(stored_idents(), (Idents{"K", "L", "M", "Z    ", "Y    "}));
}

// From ADD #4, three steps right pass MODIFY #3 and INSERT #3 to reach DELETE #3. After that
// delete the menu's number drops to #2, so the second ENT deletes L and not a slot past the plan.
TEST_F(GpsMenuLimits, DeleteAgainAfterDeletingTheLastWaypoint) {
    start_with_letters("KLM");
    press(Button::prg);
    press(Button::prg);
    turn(Half::right, outer, 3);  // DELETE #3
    press(Button::ent);
    update(18);
    EXPECT_EQ(lines(), menu(delete_title, "    #2  OF 2   ")) << "the menu names a waypoint of the plan";
    press(Button::ent);
    EXPECT_EQ(stored_idents(), (Idents{"K"}));
}

// With the only waypoint gone, the menu still shows DELETE #1 of 0; ENT then posts no message and
// stores nothing.
TEST_F(GpsMenuLimits, DeleteOnAnEmptyPlanDoesNothing) {
    start_with_letters("K");
    press(Button::prg);
    press(Button::prg);
    turn(Half::right, outer, 3);
    press(Button::ent);
    update(18);
    EXPECT_EQ(lines(), menu(delete_title, "    #1  OF 0   "));
    press(Button::ent);
    EXPECT_EQ(lines(), menu(delete_title, "    #1  OF 0   ")) << "no message, no page change";
    EXPECT_EQ(stored_idents(), Idents{});
    EXPECT_EQ(stored_last_index(), -1);
}

// Thirty-one waypoints leave one free slot: the first ENT opens the editor on ADD #32 and the
// second stores it. The menu then offers ADD #33 of 32, which ENT ignores. A last index of 31 is
// the 32nd slot counted from 0.
TEST_F(GpsMenuLimits, AnAddThatFillsThePlanLeavesAddThatDoesNothing) {
    start_with_letters(std::string(31, 'W'));
    press(Button::prg);
    press(Button::prg);
    press(Button::ent);
    press(Button::ent);
    update(18);
    EXPECT_EQ(lines(), menu(add_title, "   #33  OF 32    "));
    press(Button::ent);
    EXPECT_EQ(lines(), menu(add_title, "   #33  OF 32    ")) << "no editor";
    gauge->kill();
    EXPECT_EQ(stored_last_index(), 31);
}

// Two steps left from MODIFY reach CLEAR and then LOAD, and two steps right come back through
// CLEAR to MODIFY, never stopping on ADD.
TEST_F(GpsMenuLimits, AFullPlanPassesOverAddAndInsert) {
    start_with_letters(std::string(32, 'W'));
    press(Button::prg);
    press(Button::prg);
    turn(Half::left, outer, 2);  // MODIFY -> CLEAR -> LOAD
    turn(Half::right, outer, 2);  // -> CLEAR -> MODIFY
    EXPECT_EQ(lines(), menu(modify_title, "   #32  OF 32    "));
    turn(Half::right, outer);
    EXPECT_EQ(lines()[0], delete_title) << "INSERT passed over";
    gauge->kill();
    EXPECT_EQ(stored_last_index(), 31);
}

// From ADD #32, two steps right give MODIFY #31 and then INSERT #31. The insert fills the plan, so
// the menu stays on INSERT before #31 of 32 and ENT opens no editor.
TEST_F(GpsMenuLimits, AnInsertThatFillsThePlanLeavesInsertThatDoesNothing) {
    start_with_letters(std::string(31, 'W'));
    press(Button::prg);
    press(Button::prg);
    turn(Half::right, outer, 2);  // INSERT #31
    press(Button::ent);
    press(Button::ent);
    update(18);
    EXPECT_EQ(lines(), menu(insert_title, "BEFORE #31  OF 32"));
    press(Button::ent);
    EXPECT_EQ(lines(), menu(insert_title, "BEFORE #31  OF 32")) << "no editor";
    gauge->kill();
    EXPECT_EQ(stored_last_index(), 31);
}

// The editor's ENT stores nothing into a slot past the plan: PRG in the
// editor, the knob back from MODIFY on a full plan (CLEAR, waypoint 33),
// CLR, ENT.
TEST_F(GpsMenuLimits, EditorEntOutsideThePlanDoesNothing) {
    // PRG on a full plan opens MODIFY #32, ENT opens the editor, PRG goes back to the menu, one
    // step left selects CLEAR with waypoint 33, and CLR returns to the editor.
    start_with_letters(std::string(32, 'W'));
    press(Button::prg);
    press(Button::ent);  // MODIFY #32
    press(Button::prg);
    turn(Half::left, outer);
    press(Button::clr);
    set(tok_tick_counter, 2);
    const Lines editor = lines();
    // If CLR did not return to the editor the comparison below would be meaningless, hence ASSERT
    // rather than EXPECT.
    ASSERT_EQ(page_of(editor), "editor");
    set(tok_tick_counter, 2);
    // The same tick is set before both reads so the cursor mark is identical, and any difference
    // could only come from the ENT.
    press(Button::ent);
    EXPECT_EQ(lines(), editor) << "no store, no message, no page change";
    gauge->kill();
    EXPECT_EQ(stored_last_index(), 31);
    // Lat32 would be the 33rd slot, counted from 0.
    EXPECT_EQ(gps_test::stored("Lat32"), std::nullopt);
}

// INSERT opens its slot only when the editor stores the waypoint.
TEST_F(GpsMenuLimits, InsertLeftByClrLeavesThePlanAsItWas) {
    // PRG from POSITION makes POSITION the remembered page, and two steps right select INSERT. ENT
    // opens the editor and CLR returns to POSITION without storing, so waypoint 1 stays active and
    // the plan is unchanged.
    start_with_letters("KLM");
    press(Button::prg);
    turn(Half::right, outer, 2);
    press(Button::ent);
    press(Button::clr);
    press(Button::nav);
    EXPECT_TRUE(lines()[0].starts_with("01: K"));
    EXPECT_EQ(stored_idents(), (Idents{"K", "L", "M"}));
}

// The editor's ENT with another item selected stores as MODIFY does.
TEST_F(GpsMenuLimits, EditorEntWithAnotherItemStoresAsModify) {
    // After PRG in the editor the menu opens on ADD #6. CLEAR clamps the waypoint to #5, and CLR
    // returns to the editor still holding P, whose first character stepped down three (O, N, M)
    // becomes M.
    start_with_letters("KLMNP");
    press(Button::prg);
    turn(Half::right, outer);  // MODIFY #5
    press(Button::ent);
    press(Button::prg);  // ADD #6
    turn(Half::left, outer);  // CLEAR, clamped to #5
    press(Button::clr);
    name_first_char_down(3);
    press(Button::ent);
    EXPECT_EQ(lines()[1], " WPT MODIFIED ");
    EXPECT_EQ(stored_idents(), (Idents{"K", "L", "M", "N", "M    "})) << "P stepped down three";
}

// With no waypoints, CPL sends no key event and the CPL face at index 4 stays hidden after an
// update.
TEST_F(GpsButtons, CplOnAnEmptyPlanDoesNothing) {
    start_with_letters("");
    press(Button::cpl);
    update();
    EXPECT_TRUE(key_events().empty());
    EXPECT_TRUE(hidden(4));
}

// Coupling sends autopilot engage and then heading mode on, in that order. The face lights, and
// the selected heading is sent, only on the following update. Uncoupling sends nothing, and the
// face goes dark on the next update.
TEST_F(GpsButtons, CplCouplesInOrderAndUncouplesWithoutAnEvent) {
    start_with_letters("K");
    update();
    press(Button::cpl);
    ASSERT_EQ(key_events().size(), 2u);
    EXPECT_EQ(key_events()[0].event, evt_ap_engage);
    EXPECT_EQ(key_events()[1].event, evt_ap_heading_mode_on);
    EXPECT_TRUE(hidden(4)) << "until the next update";
    update();
    EXPECT_FALSE(hidden(4));
    EXPECT_EQ(key_events().back().event, evt_selected_heading_set);
    const std::size_t sent = key_events().size();
    press(Button::cpl);
    EXPECT_EQ(key_events().size(), sent) << "uncoupling sends nothing";
    update();
    EXPECT_TRUE(hidden(4));
    EXPECT_EQ(key_events().size(), sent);
}

// The text starts at 0x008000. BRT switches all three lines to 0x00FF00 and a second press
// switches them back. After the third press the kill stores Brite as 1 in a 32-bit integer.
TEST_F(GpsButtons, BrtTogglesTheColourAndIsStored) {
    start_with_letters("K");
    EXPECT_EQ(gauge->string_element(0).fg_color, 0x008000u);
    press(Button::brt);
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(gauge->string_element(k).fg_color, 0x00FF00u) << k;
    press(Button::brt);
    EXPECT_EQ(gauge->string_element(2).fg_color, 0x008000u);
    press(Button::brt);
    gauge->kill();
    EXPECT_EQ(gps_test::stored("Brite"), gps_test::bytes_of<std::int32_t>(1));
}

}  // namespace
