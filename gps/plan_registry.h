// The flight plan and the display brightness in the current user's registry
// between runs: loaded at the first initialize, saved at every kill, except
// when the stored plan was there but could not be read: the kills then
// leave it for a later run that can read it.
//
// Registry: HKEY_CURRENT_USER "\SOFTWARE\Quorvane\Gauges\VRNLGPS\Plan0"
// (class "QZV", non-volatile), values "ActWp" and "Brite" (REG_BINARY, 4
// bytes), "Lat<i>" and "Lon<i>" (REG_BINARY, 8 bytes, degrees) and "ID<i>"
// (REG_SZ) for the slots 0..last_index.
#pragma once

#include <cstdint>

#include "gps/plan_slots.h"

// What a reader gives for a value that cannot be read; 6878.0 for a
// coordinate.
inline constexpr std::int32_t registry_sentinel = 6878;

// Each opens the plan key, handles its one value and closes the key again.
std::int32_t reg_read_int(const char* name);
double reg_read_double(const char* name);
std::int32_t reg_read_string(const char* name, char (&destination)[ident_size]);
void reg_write_int(const char* name, std::int32_t value);
void reg_write_double(const char* name, double value);
void reg_write_string(const char* name, const char* text);

// What a load found: a plan read, or nothing stored (an empty plan, saved
// as ever), or a stored "ActWp" that could not be read (the registry
// refused the read, or the value is not 4 bytes): an empty plan that must
// not be saved over the stored one.
enum class StoredPlan { readable, unreadable };

// The brightness is 1 (bright) or 0 (dim) whatever the registry holds.
StoredPlan load_plan_from_registry(FlightPlan& plan, std::int32_t& brightness);
void save_plan_to_registry(const FlightPlan& plan, std::int32_t brightness);
// Empties every slot, makes the first waypoint active, then loads.
StoredPlan reset_and_load_plan(FlightPlan& plan, std::int32_t& brightness);
