// Stand-in registry files for the GPS tests, written as the registry editor
// exports them: the plan key's values and the host's folder.
//
//     write_registry({plan_int("ActWp", 0), plan_double("Lat0", 47.5), plan_text("ID0", "KSEA")});
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/registry_location.h"
#include "platform/win32_subset.h"

namespace gps_test {

inline const std::string plan_section = "[HKEY_CURRENT_USER\\SOFTWARE\\Quorvane\\Gauges\\VRNLGPS\\Plan0]";
inline const std::string host_section =
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\7.0]";

// `"name"=hex:..` (REG_BINARY) or `"name"=hex(type):..` for other types.
inline std::string value_line(const std::string& name, const void* data, std::size_t size, int type = 3) {
    std::string line = "\"" + name + "\"=" + (type == 3 ? "hex:" : "hex(" + std::to_string(type) + "):");
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
        line += (i ? "," : "") + std::string(hex);
    }
    return line;
}

inline std::string plan_int(const std::string& name, std::int32_t value) { return value_line(name, &value, 4); }
inline std::string plan_double(const std::string& name, double value) { return value_line(name, &value, 8); }
// REG_SZ with its NUL.
inline std::string plan_text(const std::string& name, const std::string& text) {
    return value_line(name, text.c_str(), text.size() + 1, 1);
}

// The file: the plan key with `plan` (none: no key), the host's key with
// `host` (none: no key).
inline void write_registry(std::optional<std::vector<std::string>> plan,
                           std::optional<std::vector<std::string>> host = std::nullopt) {
    std::ofstream out(platform::registry::file(), std::ios::binary);
    out << "REGEDIT4\n\n";
    for (const auto& [section, lines] : {std::pair{plan_section, plan}, std::pair{host_section, host}}) {
        if (!lines) continue;
        out << section << "\n";
        for (const std::string& line : *lines) out << line << "\n";
        out << "\n";
    }
}

// A stored plan value's bytes through the registry's own calls; none when
// the key or the value is missing.
inline std::optional<std::vector<std::uint8_t>> stored(const char* name, DWORD* type = nullptr) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Quorvane\\Gauges\\VRNLGPS\\Plan0", 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS)
        return std::nullopt;
    std::vector<std::uint8_t> data(64);
    DWORD size = static_cast<DWORD>(data.size());
    const LONG status = RegQueryValueExA(key, name, nullptr, type, data.data(), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS) return std::nullopt;
    data.resize(size);
    return data;
}

template <class T>
std::vector<std::uint8_t> bytes_of(T value) {
    std::vector<std::uint8_t> bytes(sizeof value);
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

inline std::vector<std::uint8_t> bytes_of_text(const std::string& text) {
    return std::vector<std::uint8_t>(text.c_str(), text.c_str() + text.size() + 1);
}

}  // namespace gps_test
