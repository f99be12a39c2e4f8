// The GPS navigator's controls: what its seven buttons and double knob do to
// the pages, the flight-plan menu (gps/pages.h), the plan and the coupling.
//
// Buttons: POS shows the position; NAV toggles NAV and WAYPOINT; PRG opens
// the flight-plan menu (remembering the page it came from); CLR goes back to
// that page; ENT carries out the menu item or stores the edited waypoint;
// CPL couples and uncouples the autopilot; BRT toggles the brightness.
// The knob: a left click (MOUSE_LEFTSINGLE) turns the inner knob, anything
// else the outer one; its left half steps back, its right half forward.
//
// The plan never grows past 32 waypoints nor shrinks below none: ENT on ADD
// or INSERT with a full plan, or on DELETE with an empty one, does nothing,
// and the edit page's ENT stores only into a slot of the plan as it will be
// after the store.
#pragma once

#include <cstdint>

#include "frame/gauge_records.h"

struct GpsState;

// One press each; the brightness's colour is the caller's to show.
void press_pos(GpsState& state);
void press_nav(GpsState& state);
void press_prg(GpsState& state);
void press_cpl(GpsState& state);
void press_clr(GpsState& state);
void press_ent(GpsState& state);
void press_brt(GpsState& state);

enum class Turn : std::int32_t { Back = -1, Forward = 1 };
// One step of the knob; the mouse flags say which of its two knobs.
void turn_knob(GpsState& state, FLAGS32 flags, Turn turn);
