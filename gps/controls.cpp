// The GPS navigator's buttons and double knob: the mouse list over the
// bezel's controls, the flight-plan menu's knob steps and ENT actions, and
// the pages they move between. Every callback takes its click (result 1).
//
// The plan never grows past 32 waypoints nor shrinks below none: ENT on ADD
// or INSERT with a full plan, or on DELETE with an empty one, does nothing,
// and the edit page's ENT stores only into a slot of the plan as it will be
// after the store.
#include "gps/controls.h"

#include <algorithm>
#include <iterator>

#include "frame/gauge_library.h"
#include "frame/mouse_areas.h"
#include "gps/display.h"
#include "gps/nav_data_file.h"
#include "gps/navigation.h"
#include "gps/plan_store.h"

namespace {

constexpr std::int32_t click_taken = 1;
// Either button, held down or not: the flags say which knob.
constexpr FLAGS32 knob_flags = MOUSE_LEFTSINGLE | MOUSE_RIGHTSINGLE | MOUSE_DOWN_REPEAT;
constexpr char new_waypoint[] = "N0000001W0000001     ";

enum class Knob { Outer, Inner };
enum class Turn { Back = -1, Forward = 1 };

// What the outer knob does to edit_index when it moves the menu item.
enum class IndexRule {
    Clamp,      // not past the last waypoint
    AfterLast,  // last_index + 1
};

struct MenuMove {
    FplMenuItem item;
    IndexRule rule;
    FplMenuItem item_when_full;  // ADD and INSERT are passed over
    IndexRule rule_when_full;
};

using enum FplMenuItem;
using enum IndexRule;

// Indexed by the item selected (ADD first).
constexpr MenuMove menu_back[] = {
    {Clear, Clamp, Clear, Clamp},              // ADD
    {Add, AfterLast, Clear, AfterLast},        // MODIFY
    {Modify, Clamp, Modify, Clamp},            // INSERT
    {Insert, Clamp, Modify, Clamp},            // DELETE
    {Delete, Clamp, Delete, Clamp},            // REVERSE
    {Reverse, Clamp, Reverse, Clamp},          // LOAD
    {Load, Clamp, Load, Clamp},                // CLEAR
};
constexpr MenuMove menu_forward[] = {
    {Modify, Clamp, Modify, Clamp},            // ADD
    {Insert, Clamp, Delete, Clamp},            // MODIFY
    {Delete, Clamp, Delete, Clamp},            // INSERT
    {Reverse, Clamp, Reverse, Clamp},          // DELETE
    {Load, Clamp, Load, Clamp},                // REVERSE
    {Clear, Clamp, Clear, Clamp},              // LOAD
    {Add, AfterLast, Modify, Clamp},           // CLEAR
};

bool plan_full() { return flight_plan.last_index >= last_slot; }
bool plan_empty() { return flight_plan.last_index < 0; }
bool picks_a_waypoint(FplMenuItem item) { return item == Modify || item == Insert || item == Delete; }
bool adds_a_waypoint(FplMenuItem item) { return item == Add || item == Insert; }

void clamp_edit_index() {
    if (controls.edit_index > flight_plan.last_index) controls.edit_index = flight_plan.last_index;
}

void move_menu_item(Turn turn) {
    const auto& table = turn == Turn::Back ? menu_back : menu_forward;
    const MenuMove& move = table[static_cast<std::int32_t>(controls.menu_item) - 1];
    const bool full = plan_full();
    controls.menu_item = full ? move.item_when_full : move.item;
    if ((full ? move.rule_when_full : move.rule) == AfterLast)
        controls.edit_index = flight_plan.last_index + 1;
    else
        clamp_edit_index();
}

// The waypoint the item acts on, wrapping within the plan.
void step_edit_index(Turn turn) {
    std::int32_t& index = controls.edit_index;
    index += static_cast<std::int32_t>(turn);
    if (index < 0) index = flight_plan.last_index;
    if (index > flight_plan.last_index) index = 0;
}

void turn_on_menu(Knob knob, Turn turn) {
    if (plan_empty()) return;
    if (knob == Knob::Outer)
        move_menu_item(turn);
    else if (picks_a_waypoint(controls.menu_item))
        step_edit_index(turn);
}

// The cursor visits 0, 2, 3 ... 20 and wraps.
void turn_in_editor(Knob knob, Turn turn) {
    if (knob == Knob::Inner) {
        turn == Turn::Back ? edit_char_down() : edit_char_up();
        return;
    }
    std::int32_t& cursor = controls.edit_cursor;
    cursor += static_cast<std::int32_t>(turn);
    if (cursor == 1) cursor = turn == Turn::Back ? 0 : 2;
    if (cursor < 0) cursor = last_edit_position;
    if (cursor > last_edit_position) cursor = 0;
}

// The active waypoint, within the plan, no wrap.
void turn_on_nav(Knob knob, Turn turn) {
    if (knob == Knob::Outer) return;
    std::int32_t& active = flight_plan.active_index;
    if (turn == Turn::Back && active > 0) --active;
    if (turn == Turn::Forward && active < flight_plan.last_index) ++active;
}

void turn_knob(FLAGS32 flags, Turn turn) {
    const Knob knob = (flags & MOUSE_LEFTSINGLE) != 0 ? Knob::Inner : Knob::Outer;
    switch (controls.page) {
    case GpsPage::FplMenu:
        turn_on_menu(knob, turn);
        break;
    case GpsPage::WptEdit:
        turn_in_editor(knob, turn);
        break;
    case GpsPage::Nav:
    case GpsPage::Waypoint:
        turn_on_nav(knob, turn);
        break;
    case GpsPage::Position:
        break;
    }
}

void open_editor(bool new_buffer) {
    if (new_buffer) std::copy(std::begin(new_waypoint), std::end(new_waypoint), controls.edit_buffer);
    controls.page = GpsPage::WptEdit;
}

void end_menu_action(const char* message) {
    controls.page = controls.previous_page;
    if (message != nullptr) gps_show_message(message);
}

// The active waypoint stays a slot number, kept within the shorter plan.
void delete_waypoint() {
    plan_shift_left(controls.edit_index);
    --flight_plan.last_index;
    if (flight_plan.active_index > flight_plan.last_index) flight_plan.active_index = plan_empty() ? 0 : flight_plan.last_index;
    clamp_edit_index();
    if (plan_empty()) controls.edit_index = 0;
    end_menu_action(" WPT DELETED  ");
}

// The coupling stays as it is.
void clear_plan() {
    plan_clear_positions();
    flight_plan.last_index = -1;
    flight_plan.active_index = 0;
    end_menu_action(" FPL CLEARED  ");
}

// INSERT opens its slot only when the edit page stores the waypoint, so
// leaving the editor another way leaves the plan as it was.
void menu_enter() {
    const FplMenuItem item = controls.menu_item;
    if ((adds_a_waypoint(item) && plan_full()) || (item == Delete && plan_empty())) return;
    switch (item) {
    case Add:
        controls.edit_cursor = 0;
        open_editor(true);
        break;
    case Modify:
        load_edit_buffer();
        controls.edit_cursor = 0;
        open_editor(false);
        break;
    case Insert:
        open_editor(true);
        break;
    case Delete:
        delete_waypoint();
        break;
    case Reverse:
        plan_reverse();
        end_menu_action(" FPL REVERSED ");
        break;
    case Load:
        load_nav_data_file();
        end_menu_action(nullptr);
        break;
    case Clear:
        clear_plan();
        break;
    }
}

const char* stored_message(FplMenuItem item) {
    if (item == Add) return "   WPT ADDED  ";
    if (item == Insert) return " WPT INSERTED ";
    return " WPT MODIFIED ";
}

// Stores only into a slot of the plan as it is after the store; an item
// other than ADD or INSERT stores as MODIFY does. A further ADD goes after
// the waypoint just added.
void editor_enter() {
    const FplMenuItem item = controls.menu_item;
    const std::int32_t last_after = flight_plan.last_index + (adds_a_waypoint(item) ? 1 : 0);
    if (last_after > last_slot || controls.edit_index < 0 || controls.edit_index > last_after) return;
    if (item == Insert) plan_shift_right(controls.edit_index);
    flight_plan.last_index = last_after;
    commit_edit_buffer();
    if (item == Add) controls.edit_index = flight_plan.last_index + 1;
    end_menu_action(stored_message(item));
}

std::int32_t GAUGE_API gps_pos_click(PIXPOINT*, FLAGS32) {
    controls.page = GpsPage::Position;
    return click_taken;
}

std::int32_t GAUGE_API gps_nav_click(PIXPOINT*, FLAGS32) {
    controls.page = controls.page == GpsPage::Nav ? GpsPage::Waypoint : GpsPage::Nav;
    return click_taken;
}

std::int32_t GAUGE_API gps_prg_click(PIXPOINT*, FLAGS32) {
    controls.previous_page = controls.page;
    controls.page = GpsPage::FplMenu;
    controls.menu_item = plan_full() ? Modify : Add;
    controls.edit_index = plan_full() ? flight_plan.last_index : flight_plan.last_index + 1;
    return click_taken;
}

// Letting go sends nothing: the autopilot keeps the last selected heading.
std::int32_t GAUGE_API gps_cpl_click(PIXPOINT*, FLAGS32) {
    if (coupling.coupled == 1)
        coupling.coupled = 0;
    else
        couple_autopilot();
    return click_taken;
}

std::int32_t GAUGE_API gps_clr_click(PIXPOINT*, FLAGS32) {
    controls.page = controls.previous_page;
    return click_taken;
}

std::int32_t GAUGE_API gps_ent_click(PIXPOINT*, FLAGS32) {
    if (controls.page == GpsPage::FplMenu) menu_enter();
    else if (controls.page == GpsPage::WptEdit) editor_enter();
    return click_taken;
}

std::int32_t GAUGE_API gps_brt_click(PIXPOINT*, FLAGS32) {
    brightness = brightness == 0 ? 1 : 0;
    show_brightness();
    return click_taken;
}

std::int32_t GAUGE_API gps_knob_ccw_click(PIXPOINT*, FLAGS32 flags) {
    turn_knob(flags, Turn::Back);
    return click_taken;
}

std::int32_t GAUGE_API gps_knob_cw_click(PIXPOINT*, FLAGS32 flags) {
    turn_knob(flags, Turn::Forward);
    return click_taken;
}

}  // namespace

MOUSERECT gauge_mouse_list[] = {
    top_parent(0),
    //         box                   cursor            help flags             callback        bezel control
    click_area({98, 135, 49, 24},  CURSOR_HAND,      0, left_click,  host_entry<gps_pos_click>),       // POS
    click_area({166, 135, 49, 24}, CURSOR_HAND,      0, left_click,  host_entry<gps_nav_click>),       // NAV
    click_area({294, 135, 49, 24}, CURSOR_HAND,      0, left_click,  host_entry<gps_prg_click>),       // PRG
    click_area({359, 135, 49, 24}, CURSOR_HAND,      0, left_click,  host_entry<gps_cpl_click>),       // CPL
    click_area({20, 57, 49, 24},   CURSOR_HAND,      0, left_click,  host_entry<gps_clr_click>),       // CLR
    click_area({426, 57, 49, 24},  CURSOR_HAND,      0, left_click,  host_entry<gps_ent_click>),       // ENT
    click_area({426, 12, 40, 27},  CURSOR_HAND,      0, left_click,  host_entry<gps_brt_click>),       // BRT knob
    click_area({420, 85, 42, 74},  CURSOR_DOWNARROW, 0, knob_flags,  host_entry<gps_knob_ccw_click>),  // knob, left half
    click_area({462, 85, 34, 74},  CURSOR_UPARROW,   0, knob_flags,  host_entry<gps_knob_cw_click>),   // knob, right half
    end_parent,
    end_of_list,
};
