// The flight plan in the current user's registry. Every operation opens the
// plan key, handles its one value and closes the key on every path. Readers
// only query (they never create the key) and take a value of any type by its
// size; writers create or open the key for writing, and a write that fails
// is skipped.
#include "gps/plan_registry.h"

#include <cmath>
#include <cstring>
#include <optional>

#include "frame/format.h"
#include "platform/win32_subset.h"

namespace {

// The leading backslash is part of the stored name.
constexpr const char* plan_key = "\\SOFTWARE\\Quorvane\\Gauges\\VRNLGPS\\Plan0";
constexpr double coordinate_sentinel = registry_sentinel;

// Reads the value into `data`: the key's or the value's failure
// (ERROR_FILE_NOT_FOUND when either is missing, ERROR_MORE_DATA when the
// value does not fit in `size` bytes, which then holds the value's size).
LONG query_value(const char* name, void* data, DWORD& size) {
    HKEY key = nullptr;
    if (const LONG opened = RegOpenKeyExA(HKEY_CURRENT_USER, plan_key, 0, KEY_QUERY_VALUE, &key);
        opened != ERROR_SUCCESS)
        return opened;
    const LONG status = RegQueryValueExA(key, name, nullptr, nullptr, static_cast<BYTE*>(data), &size);
    RegCloseKey(key);
    return status;
}

void set_value(const char* name, DWORD type, const void* data, DWORD size) {
    char key_class[] = "QZV";
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, plan_key, 0, key_class, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return;
    RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(key);
}

// "Lat" + 7 gives "Lat7".
struct SlotName {
    char text[16];
    SlotName(const char* prefix, std::int32_t slot) { frame::format(text, sizeof text, "%s%d", prefix, slot); }
};

// A coordinate that was never stored, or cannot be a position, is 0.0.
double read_coordinate(const char* prefix, std::int32_t slot) {
    const double value = reg_read_double(SlotName(prefix, slot).text);
    return value == coordinate_sentinel || !std::isfinite(value) ? 0.0 : value;
}

}  // namespace

std::int32_t reg_read_int(const char* name) {
    std::int32_t value = 0;
    DWORD size = sizeof value;
    return query_value(name, &value, size) == ERROR_SUCCESS && size == sizeof value ? value : registry_sentinel;
}

double reg_read_double(const char* name) {
    double value = 0.0;
    DWORD size = sizeof value;
    return query_value(name, &value, size) == ERROR_SUCCESS && size == sizeof value ? value : coordinate_sentinel;
}

// A stored text without its NUL keeps its first six characters.
std::int32_t reg_read_string(const char* name, char (&destination)[ident_size]) {
    DWORD size = sizeof destination;
    const bool read = query_value(name, destination, size) == ERROR_SUCCESS;
    destination[ident_size - 1] = '\0';
    if (!read) {
        destination[0] = '\0';
        return registry_sentinel;
    }
    if (size < sizeof destination) destination[size] = '\0';
    return 0;
}

void reg_write_int(const char* name, std::int32_t value) { set_value(name, REG_BINARY, &value, sizeof value); }

void reg_write_double(const char* name, double value) { set_value(name, REG_BINARY, &value, sizeof value); }

void reg_write_string(const char* name, const char* text) {
    set_value(name, REG_SZ, text, static_cast<DWORD>(std::strlen(text) + 1));
}

namespace {

// "ActWp" as stored: the sentinel when nothing is stored (no key or no
// value), none when something is stored that cannot be read (a file that
// cannot be read, a value of another size).
std::optional<std::int32_t> read_last_index() {
    std::int32_t value = 0;
    DWORD size = sizeof value;
    const LONG status = query_value("ActWp", &value, size);
    if (status == ERROR_FILE_NOT_FOUND) return registry_sentinel;
    if (status != ERROR_SUCCESS || size != sizeof value) return std::nullopt;
    return value;
}

}  // namespace

// A stored count beyond the 32 slots keeps the slots it can; one below -1
// is an empty plan.
StoredPlan load_plan_from_registry(FlightPlan& plan, std::int32_t& brightness) {
    const std::optional<std::int32_t> stored_last = read_last_index();
    brightness = reg_read_int("Brite") == 1 ? 1 : 0;
    if (!stored_last || *stored_last == registry_sentinel || *stored_last < -1) {
        plan.last_index = -1;
        plan.active_index = 0;
        return stored_last ? StoredPlan::readable : StoredPlan::unreadable;
    }
    plan.last_index = *stored_last > last_slot ? last_slot : *stored_last;
    for (std::int32_t i = 0; i <= plan.last_index; ++i) {
        Waypoint& w = plan.waypoints[i];
        w.latitude = read_coordinate("Lat", i);
        w.longitude = read_coordinate("Lon", i);
        if (reg_read_string(SlotName("ID", i).text, w.ident) == registry_sentinel) w.ident[0] = '\0';
    }
    return StoredPlan::readable;
}

void save_plan_to_registry(const FlightPlan& plan, std::int32_t brightness) {
    reg_write_int("ActWp", plan.last_index);
    reg_write_int("Brite", brightness);
    for (std::int32_t i = 0; i <= plan.last_index; ++i) {
        const Waypoint& w = plan.waypoints[i];
        reg_write_double(SlotName("Lat", i).text, w.latitude);
        reg_write_double(SlotName("Lon", i).text, w.longitude);
        reg_write_string(SlotName("ID", i).text, w.ident);
    }
}

StoredPlan reset_and_load_plan(FlightPlan& plan, std::int32_t& brightness) {
    for (Waypoint& w : plan.waypoints) w = Waypoint{.latitude = 0.0, .longitude = 0.0, .ident = {}};
    plan.active_index = 0;
    return load_plan_from_registry(plan, brightness);
}
