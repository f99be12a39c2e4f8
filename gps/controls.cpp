// The GPS navigator's buttons and double knob: the flight-plan menu's knob
// steps and ENT actions, and the pages they move between.
#include "gps/controls.h"

#include "gps/gps_state.h"
#include "gps/message.h"
#include "gps/nav_data_file.h"
#include "gps/navigation.h"
#include "gps/pages.h"
#include "gps/plan_slots.h"
#include "gps/waypoint_editor.h"

namespace {

enum class Knob { Outer, Inner };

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

bool plan_full(const FlightPlan& plan) { return plan.last_index >= last_slot; }
bool plan_empty(const FlightPlan& plan) { return plan.last_index < 0; }
bool picks_a_waypoint(FplMenuItem item) { return item == Modify || item == Insert || item == Delete; }
bool adds_a_waypoint(FplMenuItem item) { return item == Add || item == Insert; }

void clamp_edit_index(GpsControls& controls, const FlightPlan& plan) {
    if (controls.edit_index > plan.last_index) controls.edit_index = plan.last_index;
}

void move_menu_item(GpsControls& controls, const FlightPlan& plan, Turn turn) {
    const auto& table = turn == Turn::Back ? menu_back : menu_forward;
    const MenuMove& move = table[static_cast<std::int32_t>(controls.menu_item) - 1];
    const bool full = plan_full(plan);
    controls.menu_item = full ? move.item_when_full : move.item;
    if ((full ? move.rule_when_full : move.rule) == AfterLast)
        controls.edit_index = plan.last_index + 1;
    else
        clamp_edit_index(controls, plan);
}

// The waypoint the item acts on, wrapping within the plan.
void step_edit_index(GpsControls& controls, const FlightPlan& plan, Turn turn) {
    std::int32_t& index = controls.edit_index;
    index += static_cast<std::int32_t>(turn);
    if (index < 0) index = plan.last_index;
    if (index > plan.last_index) index = 0;
}

void turn_on_menu(GpsControls& controls, const FlightPlan& plan, Knob knob, Turn turn) {
    if (plan_empty(plan)) return;
    if (knob == Knob::Outer)
        move_menu_item(controls, plan, turn);
    else if (picks_a_waypoint(controls.menu_item))
        step_edit_index(controls, plan, turn);
}

void turn_in_editor(WaypointEdit& edit, Knob knob, Turn turn) {
    if (knob == Knob::Outer)
        step_edit_cursor(edit, static_cast<std::int32_t>(turn));
    else if (turn == Turn::Back)
        edit_char_down(edit);
    else
        edit_char_up(edit);
}

// The active waypoint, within the plan, no wrap.
void turn_on_nav(FlightPlan& plan, Knob knob, Turn turn) {
    if (knob == Knob::Outer) return;
    std::int32_t& active = plan.active_index;
    if (turn == Turn::Back && active > 0) --active;
    if (turn == Turn::Forward && active < plan.last_index) ++active;
}

void open_editor(GpsControls& controls, bool new_buffer) {
    if (new_buffer) start_new_waypoint(controls.edit);
    controls.page = GpsPage::WptEdit;
}

void end_menu_action(GpsState& state, const char* message) {
    state.controls.page = state.controls.previous_page;
    if (message != nullptr) gps_show_message(state.message, message);
}

// The active waypoint stays a slot number, kept within the shorter plan.
void delete_waypoint(GpsState& state) {
    FlightPlan& plan = state.flight_plan;
    plan_shift_left(plan, state.controls.edit_index);
    --plan.last_index;
    if (plan.active_index > plan.last_index) plan.active_index = plan_empty(plan) ? 0 : plan.last_index;
    clamp_edit_index(state.controls, plan);
    if (plan_empty(plan)) state.controls.edit_index = 0;
    end_menu_action(state, " WPT DELETED  ");
}

// The coupling stays as it is.
void clear_plan(GpsState& state) {
    plan_clear_positions(state.flight_plan);
    state.flight_plan.last_index = -1;
    state.flight_plan.active_index = 0;
    end_menu_action(state, " FPL CLEARED  ");
}

// INSERT opens its slot only when the edit page stores the waypoint, so
// leaving the editor another way leaves the plan as it was.
void menu_enter(GpsState& state) {
    GpsControls& controls = state.controls;
    const FplMenuItem item = controls.menu_item;
    if ((adds_a_waypoint(item) && plan_full(state.flight_plan)) || (item == Delete && plan_empty(state.flight_plan)))
        return;
    switch (item) {
    case Add:
        controls.edit.cursor = 0;
        open_editor(controls, true);
        break;
    case Modify:
        load_edit_buffer(controls.edit, state.flight_plan.waypoints[controls.edit_index]);
        controls.edit.cursor = 0;
        open_editor(controls, false);
        break;
    case Insert:
        open_editor(controls, true);
        break;
    case Delete:
        delete_waypoint(state);
        break;
    case Reverse:
        plan_reverse(state.flight_plan);
        end_menu_action(state, " FPL REVERSED ");
        break;
    case Load:
        load_nav_data_file(state.flight_plan, state.coupling, state.message);
        end_menu_action(state, nullptr);
        break;
    case Clear:
        clear_plan(state);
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
void editor_enter(GpsState& state) {
    GpsControls& controls = state.controls;
    FlightPlan& plan = state.flight_plan;
    const FplMenuItem item = controls.menu_item;
    const std::int32_t last_after = plan.last_index + (adds_a_waypoint(item) ? 1 : 0);
    if (last_after > last_slot || controls.edit_index < 0 || controls.edit_index > last_after) return;
    if (item == Insert) plan_shift_right(plan, controls.edit_index);
    plan.last_index = last_after;
    commit_edit_buffer(controls.edit, plan.waypoints[controls.edit_index]);
    if (item == Add) controls.edit_index = plan.last_index + 1;
    end_menu_action(state, stored_message(item));
}

}  // namespace

void press_pos(GpsState& state) { state.controls.page = GpsPage::Position; }

void press_nav(GpsState& state) {
    GpsPage& page = state.controls.page;
    page = page == GpsPage::Nav ? GpsPage::Waypoint : GpsPage::Nav;
}

void press_prg(GpsState& state) {
    GpsControls& controls = state.controls;
    const FlightPlan& plan = state.flight_plan;
    controls.previous_page = controls.page;
    controls.page = GpsPage::FplMenu;
    controls.menu_item = plan_full(plan) ? Modify : Add;
    controls.edit_index = plan_full(plan) ? plan.last_index : plan.last_index + 1;
}

// Letting go sends nothing: the autopilot keeps the last selected heading.
void press_cpl(GpsState& state) {
    if (state.coupling.coupled == 1)
        state.coupling.coupled = 0;
    else
        couple_autopilot(state.coupling, state.flight_plan);
}

void press_clr(GpsState& state) { state.controls.page = state.controls.previous_page; }

void press_ent(GpsState& state) {
    if (state.controls.page == GpsPage::FplMenu)
        menu_enter(state);
    else if (state.controls.page == GpsPage::WptEdit)
        editor_enter(state);
}

void press_brt(GpsState& state) { state.brightness = state.brightness == 0 ? 1 : 0; }

void turn_knob(GpsState& state, FLAGS32 flags, Turn turn) {
    const Knob knob = (flags & MOUSE_LEFTSINGLE) != 0 ? Knob::Inner : Knob::Outer;
    switch (state.controls.page) {
    case GpsPage::FplMenu:
        turn_on_menu(state.controls, state.flight_plan, knob, turn);
        break;
    case GpsPage::WptEdit:
        turn_in_editor(state.controls.edit, knob, turn);
        break;
    case GpsPage::Nav:
    case GpsPage::Waypoint:
        turn_on_nav(state.flight_plan, knob, turn);
        break;
    case GpsPage::Position:
        break;
    }
}
