// The navigation data file loader.
//
// The file is read in binary mode and each line as the C library's text mode
// gives it (a CR before an LF dropped, at most 255 bytes with the LF), so a
// Ctrl-Z byte does not end the file on Windows and lines split where text
// mode splits them in both builds. Only a regular file is opened: a folder
// or a pipe of that name is not found (a pipe would hold the click until
// someone wrote to it), and a read error is a corrupt file, never its end.
#include "gps/nav_data_file.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstring>

#include "frame/format.h"
#include "platform/win32_subset.h"

namespace {

constexpr const char* host_key = "SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\7.0";
constexpr DWORD folder_size = 256;
constexpr int line_size = 256;
constexpr std::int32_t ident_length = 5;

struct NavDataRecord {
    char ident[ident_length + 1];
    double longitude;
    double latitude;
};

struct CoordinateRule {
    char negative;  // the hemisphere letter that makes the value negative
    std::int32_t max_degrees;
};
constexpr CoordinateRule longitude_rule{.negative = 'W', .max_degrees = 180};
constexpr CoordinateRule latitude_rule{.negative = 'S', .max_degrees = 90};

// One line, text mode style: false when the file had nothing left.
bool read_line(std::FILE* file, char (&line)[line_size]) {
    int length = 0;
    while (length < line_size - 1) {
        int c = std::getc(file);
        if (c == EOF) break;
        if (c == '\r') {
            const int next = std::getc(file);
            if (next == '\n')
                c = '\n';
            else if (next != EOF)
                std::ungetc(next, file);
        }
        line[length++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    line[length] = '\0';
    return length > 0;
}

bool is_blank(const char* line) { return line[0] == ' ' || std::strcmp(line, "\n") == 0; }

// A record's line 2, 3 or 4: present, not empty, not beginning with a space
// or a line feed.
bool read_record_line(std::FILE* file, char (&line)[line_size]) {
    return read_line(file, line) && line[0] != '\0' && line[0] != ' ' && line[0] != '\n';
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The run of digits at `p`, however long; false above `bound`.
bool read_number(const char*& p, std::int32_t bound, std::int32_t& value) {
    value = 0;
    for (; is_digit(*p); ++p)
        if (value <= bound) value = value * 10 + (*p - '0');
    return value <= bound;
}

// Skips to the next digit on the line; false at the line's end.
bool skip_to_digit(const char*& p) {
    while (*p != '\0' && !is_digit(*p)) ++p;
    return *p != '\0';
}

// Latitude 90 is the pole itself: any minutes beyond it are corrupt.
bool parse_coordinate(const char* line, const CoordinateRule& rule, double& value) {
    const bool negative = line[0] == rule.negative;
    const char* p = line + 1;
    std::int32_t degrees = 0, minutes = 0, hundredths = 0;
    if (!skip_to_digit(p) || !read_number(p, rule.max_degrees, degrees)) return false;
    if (!skip_to_digit(p) || !read_number(p, 59, minutes)) return false;
    if (*p == '.') {
        ++p;
        if (!is_digit(*p) || !read_number(p, 99, hundredths)) return false;
    }
    if (rule.max_degrees == latitude_rule.max_degrees && degrees == 90 && (minutes != 0 || hundredths != 0))
        return false;
    value = degrees + minutes / 60.0 + hundredths / 6000.0;
    if (negative) value = -value;
    return true;
}

// The line's first five characters; control characters and the positions
// past its end become spaces.
void take_ident(const char* line, char (&ident)[ident_length + 1]) {
    const std::size_t length = std::strlen(line);
    for (std::int32_t i = 0; i < ident_length; ++i) {
        const unsigned char c = i < static_cast<std::int32_t>(length) ? static_cast<unsigned char>(line[i]) : ' ';
        ident[i] = c < 32 || c == 127 ? ' ' : static_cast<char>(c);
    }
    ident[ident_length] = '\0';
}

// Reads the records; false when the file is corrupt.
bool read_records(std::FILE* file, NavDataRecord (&records)[plan_slot_count], std::int32_t& count) {
    char line[line_size];
    for (count = 0; count < plan_slot_count; ++count) {
        if (std::feof(file)) return true;
        read_line(file, line);
        while (is_blank(line) && !std::feof(file)) read_line(file, line);
        // An ident line that ends the file without a line feed starts no record.
        if (std::feof(file)) return true;
        NavDataRecord& record = records[count];
        take_ident(line, record.ident);
        if (!read_record_line(file, line)) return false;
        if (!read_record_line(file, line) || !parse_coordinate(line, longitude_rule, record.longitude)) return false;
        if (!read_record_line(file, line) || !parse_coordinate(line, latitude_rule, record.latitude)) return false;
    }
    return true;
}

// The folder ends at its first NUL or at the value's end.
bool read_host_folder(char (&folder)[folder_size + 1]) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, host_key, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
    DWORD size = folder_size;
    const LONG status = RegQueryValueExA(key, "Path", nullptr, nullptr, reinterpret_cast<BYTE*>(folder), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS) return false;
    folder[size <= folder_size ? size : folder_size] = '\0';
    return true;
}

// A successful load flies the new plan from its first waypoint, uncoupled;
// the autopilot keeps its last selected heading.
void replace_plan(FlightPlan& plan, AutopilotCoupling& coupling, const NavDataRecord (&records)[plan_slot_count],
                  std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) {
        Waypoint& w = plan.waypoints[i];
        w.latitude = records[i].latitude;
        w.longitude = records[i].longitude;
        std::memcpy(w.ident, records[i].ident, sizeof records[i].ident);
    }
    plan.last_index = count - 1;
    plan.active_index = 0;
    coupling.coupled = 0;
    for (std::int32_t i = count; i < plan_slot_count; ++i) {
        plan.waypoints[i].latitude = 0.0;
        plan.waypoints[i].longitude = 0.0;
    }
}

bool is_regular_file(const char* name) {
    struct stat status {};
    return stat(name, &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

void load_nav_data_from(std::FILE* file, FlightPlan& plan, AutopilotCoupling& coupling, GpsMessage& message) {
    NavDataRecord records[plan_slot_count];
    std::int32_t count = 0;
    // A read error ends the reads as the file's end would; the error stays
    // flagged on the stream.
    if (!read_records(file, records, count) || std::ferror(file)) {
        gps_show_message(message, " CORRUPT FILE ");
        return;
    }
    char text[32];
    frame::format(text, sizeof text, "LOADED %2d WPTS", count);
    gps_show_message(message, text);
    replace_plan(plan, coupling, records, count);
}

void load_nav_data_file(FlightPlan& plan, AutopilotCoupling& coupling, GpsMessage& message) {
    char folder[folder_size + 1];
    if (!read_host_folder(folder)) {
        gps_show_message(message, "FILE NOT FOUND");
        return;
    }
    char name[folder_size + sizeof "//navpak.prg"];
    frame::format(name, sizeof name, "%s//navpak.prg", folder);
    std::FILE* file = is_regular_file(name) ? std::fopen(name, "rb") : nullptr;
    if (file == nullptr) {
        gps_show_message(message, "FILE NOT FOUND");
        return;
    }
    load_nav_data_from(file, plan, coupling, message);
    std::fclose(file);
}
