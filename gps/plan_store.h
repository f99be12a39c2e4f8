// The GPS navigator's flight plan store: 32 waypoint slots, the index of the
// last waypoint and of the one being flown to, and the display brightness.
// The plan and the brightness live in the current user's registry between
// runs: loaded at the first initialize, saved at every kill.
//
// Registry: HKEY_CURRENT_USER "\SOFTWARE\Quorvane\Gauges\VRNLGPS\Plan0"
// (class "QZV", non-volatile), values "ActWp" and "Brite" (REG_BINARY, 4
// bytes), "Lat<i>" and "Lon<i>" (REG_BINARY, 8 bytes, degrees) and "ID<i>"
// (REG_SZ) for the slots 0..last_index.
#pragma once

#include <cstdint>

inline constexpr std::int32_t plan_slot_count = 32;
inline constexpr std::int32_t last_slot = plan_slot_count - 1;
inline constexpr std::int32_t ident_size = 7;

// What a reader gives for a value that cannot be read; 6878.0 for a
// coordinate.
inline constexpr std::int32_t REGISTRY_SENTINEL = 6878;

struct Waypoint {
    double latitude;   // degrees, north positive
    double longitude;  // degrees, east positive
    char ident[ident_size];  // NUL-terminated
};

struct FlightPlan {
    Waypoint waypoints[plan_slot_count];
    std::int32_t last_index;    // -1: empty plan
    std::int32_t active_index;  // 0..last_index; 0 when empty
};

// Shared by every appearance of the gauge.
extern FlightPlan flight_plan;
extern std::int32_t brightness;  // 1 bright, 0 dim

// Slot moves: a waypoint's latitude, longitude and ident move together. The
// caller adjusts last_index and active_index.
void plan_shift_right(std::int32_t index);
void plan_shift_left(std::int32_t index);
void plan_clear_positions();
void plan_reverse();

// Each opens the plan key, handles its one value and closes the key again.
std::int32_t reg_read_int(const char* name);
double reg_read_double(const char* name);
std::int32_t reg_read_string(const char* name, char (&destination)[ident_size]);
void reg_write_int(const char* name, std::int32_t value);
void reg_write_double(const char* name, double value);
void reg_write_string(const char* name, const char* text);

void load_plan_from_registry();
void save_plan_to_registry();
// Empties every slot, makes the first waypoint active, then loads.
void reset_and_load_plan();
