// Reading and writing the stand-in registry's REGEDIT4 file.
#include "platform/registry_file.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace platform::registry {

namespace {

constexpr std::string_view header_line = "REGEDIT4";
constexpr std::uint32_t type_sz = 1;
constexpr std::uint32_t type_binary = 3;
constexpr std::uint32_t type_dword = 4;

constexpr std::string_view roots[] = {"HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE"};

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// 1 to 8 hex digits, the whole text.
std::optional<std::uint32_t> hex_number(std::string_view text) {
    if (text.empty() || text.size() > 8) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : text) {
        const int digit = hex_digit(c);
        if (digit < 0) return std::nullopt;
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    return value;
}

// A quoted text with \\ and \" escapes, taken off the front of `s`.
std::optional<std::string> quoted(std::string_view& s) {
    if (s.empty() || s.front() != '"') return std::nullopt;
    std::string out;
    for (std::size_t i = 1; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"') {
            s.remove_prefix(i + 1);
            return out;
        }
        if (c == '\\') {
            if (++i == s.size()) return std::nullopt;
            c = s[i];
            if (c != '\\' && c != '"') return std::nullopt;
        }
        out.push_back(c);
    }
    return std::nullopt;
}

// "aa,bb,..." (spaces allowed around the bytes), at most max_value_bytes.
std::optional<std::vector<std::uint8_t>> hex_bytes(std::string_view text, std::string& why) {
    std::vector<std::uint8_t> bytes;
    text = trimmed(text);
    if (text.empty()) return bytes;
    for (;;) {
        const std::size_t comma = text.find(',');
        const std::string_view item = trimmed(text.substr(0, comma));
        const int high = item.size() == 2 ? hex_digit(item[0]) : -1;
        const int low = item.size() == 2 ? hex_digit(item[1]) : -1;
        if (high < 0 || low < 0) {
            why = "bad hex byte '" + std::string(item.substr(0, 16)) + "'";
            return std::nullopt;
        }
        if (bytes.size() == max_value_bytes) {
            why = "value longer than " + std::to_string(max_value_bytes) + " bytes";
            return std::nullopt;
        }
        bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
        if (comma == std::string_view::npos) return bytes;
        text.remove_prefix(comma + 1);
    }
}

// The data after '=': a string, a dword, or a hex list with its type.
std::optional<Value> value_data(std::string_view text, std::string& why) {
    Value value;
    if (text.starts_with('"')) {
        const auto s = quoted(text);
        if (!s || !trimmed(text).empty()) {
            why = "bad string";
            return std::nullopt;
        }
        if (s->size() >= max_value_bytes) {
            why = "value longer than " + std::to_string(max_value_bytes) + " bytes";
            return std::nullopt;
        }
        value.type = type_sz;
        value.data.assign(s->begin(), s->end());
        value.data.push_back(0);
        return value;
    }
    if (text.starts_with("dword:")) {
        const auto number = hex_number(trimmed(text.substr(6)));
        if (!number) {
            why = "bad dword";
            return std::nullopt;
        }
        value.type = type_dword;
        for (int shift = 0; shift < 32; shift += 8) value.data.push_back(static_cast<std::uint8_t>(*number >> shift));
        return value;
    }
    value.type = type_binary;
    if (text.starts_with("hex(")) {
        const std::size_t close = text.find("):");
        const auto type = close == std::string_view::npos ? std::nullopt : hex_number(text.substr(4, close - 4));
        if (!type) {
            why = "bad hex(type)";
            return std::nullopt;
        }
        value.type = *type;
        text.remove_prefix(close + 2);
    } else if (text.starts_with("hex:")) {
        text.remove_prefix(4);
    } else {
        why = "unknown value form";
        return std::nullopt;
    }
    auto bytes = hex_bytes(text, why);
    if (!bytes) return std::nullopt;
    value.data = std::move(*bytes);
    return value;
}

std::optional<Value> value_line(std::string_view line, std::string& why) {
    std::string name;
    if (line.starts_with('@')) {
        line.remove_prefix(1);
    } else {
        const auto q = quoted(line);
        if (!q) {
            why = "bad value name";
            return std::nullopt;
        }
        name = *q;
    }
    line = trimmed(line);
    if (!line.starts_with('=')) {
        why = "no '=' after the value name";
        return std::nullopt;
    }
    auto value = value_data(trimmed(line.substr(1)), why);
    if (value) value->name = std::move(name);
    return value;
}

// "[HKEY_...\...]" as a key path, or nothing (with the reason).
std::optional<std::string> section_line(std::string_view line, std::string& why) {
    if (!line.ends_with(']')) {
        why = "bad section line";
        return std::nullopt;
    }
    const std::string_view inside = line.substr(1, line.size() - 2);
    if (inside.starts_with('-')) {
        why = "key deletions are not kept";
        return std::nullopt;
    }
    const std::string_view root = inside.substr(0, inside.find('\\'));
    for (std::string_view known : roots)
        if (same_name(root, known)) return key_path(known, inside.substr(root.size()));
    why = "not a key of HKEY_CURRENT_USER or HKEY_LOCAL_MACHINE";
    return std::nullopt;
}

// The file's lines, a line ending in a backslash joined with the next.
std::vector<std::pair<int, std::string>> logical_lines(std::string_view text) {
    std::vector<std::pair<int, std::string>> lines;
    bool continues = false;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        if (continues) {
            lines.back().second.append(line);
        } else {
            lines.emplace_back(number, std::string(line));
        }
        std::string& joined = lines.back().second;
        continues = !joined.starts_with('[') && joined.ends_with('\\');
        if (continues) joined.pop_back();
    }
    return lines;
}

bool printable_string(const Value& value) {
    if (value.type != type_sz || value.data.empty() || value.data.back() != 0) return false;
    return std::all_of(value.data.begin(), value.data.end() - 1, [](std::uint8_t c) { return c >= 0x20 && c < 0x7F; });
}

void append_quoted(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    out += '"';
}

void append_hex(std::string& out, const std::vector<std::uint8_t>& bytes) {
    char byte[4];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(byte, sizeof byte, i == 0 ? "%02x" : ",%02x", bytes[i]);
        out += byte;
    }
}

void append_value(std::string& out, const Value& value) {
    if (value.name.empty()) {
        out += '@';
    } else {
        append_quoted(out, value.name);
    }
    out += '=';
    char prefix[24];
    if (printable_string(value)) {
        append_quoted(out, std::string_view(reinterpret_cast<const char*>(value.data.data()), value.data.size() - 1));
    } else if (value.type == type_dword && value.data.size() == 4) {
        const std::uint32_t number = value.data[0] | value.data[1] << 8 | value.data[2] << 16 |
                                     static_cast<std::uint32_t>(value.data[3]) << 24;
        std::snprintf(prefix, sizeof prefix, "dword:%08x", number);
        out += prefix;
    } else {
        if (value.type == type_binary) {
            out += "hex:";
        } else {
            std::snprintf(prefix, sizeof prefix, "hex(%x):", value.type);
            out += prefix;
        }
        append_hex(out, value.data);
    }
    out += "\r\n";
}

}  // namespace

bool same_name(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

std::string key_path(std::string_view root, std::string_view sub_key) {
    std::string path(root);
    while (!sub_key.empty()) {
        const std::size_t end = sub_key.find('\\');
        const std::string_view part = sub_key.substr(0, end);
        if (!part.empty()) path.append("\\").append(part);
        sub_key.remove_prefix(end == std::string_view::npos ? sub_key.size() : end + 1);
    }
    return path;
}

Key* Tree::find(std::string_view path) {
    const auto found = std::find_if(keys.begin(), keys.end(), [&](const Key& k) { return same_name(k.path, path); });
    return found == keys.end() ? nullptr : &*found;
}

bool Tree::exists(std::string_view path) const {
    return std::any_of(keys.begin(), keys.end(), [&](const Key& k) { return same_name(k.path, path); });
}

Key& Tree::make(std::string_view path) {
    // Each parent below the root first: "A\B\C" makes "A\B", then "A\B\C".
    for (std::size_t end = path.find('\\'); end != std::string_view::npos; end = path.find('\\', end + 1)) {
        const std::size_t next = path.find('\\', end + 1);
        const std::string_view parent = path.substr(0, next);
        if (!exists(parent)) keys.push_back({.path = std::string(parent), .values = {}});
    }
    if (!exists(path)) keys.push_back({.path = std::string(path), .values = {}});
    return *find(path);
}

Value* find_value(Key& key, std::string_view name) {
    const auto found =
        std::find_if(key.values.begin(), key.values.end(), [&](const Value& v) { return same_name(v.name, name); });
    return found == key.values.end() ? nullptr : &*found;
}

std::optional<Tree> parse(std::string_view text, std::string_view source, std::vector<std::string>& complaints) {
    const std::string where(source);
    if (text.size() > max_file_bytes) {
        complaints.push_back(where + ": refused: larger than " + std::to_string(max_file_bytes) + " bytes");
        return std::nullopt;
    }
    if (text.empty()) return Tree{};
    const auto lines = logical_lines(text);
    if ( lines.front().second != header_line) {
        complaints.push_back(where + ":1: refused: not a REGEDIT4 registry file");
        return std::nullopt;
    }
    Tree tree;
    Key* key = nullptr;
    bool skipping_section = false;
    for (auto line = lines.begin() + 1; line != lines.end(); ++line) {
        const std::string_view content = line->second;
        if (content.empty() || content.starts_with(';')) continue;
        std::string why;
        if (content.starts_with('[')) {
            const auto path = section_line(content, why);
            key = path ? &tree.make(*path) : nullptr;
            skipping_section = !path;
        } else if (key == nullptr) {
            if (!skipping_section) why = "value outside every key";
        } else if (auto value = value_line(content, why)) {
            if (Value* old = find_value(*key, value->name)) {
                *old = std::move(*value);
            } else {
                key->values.push_back(std::move(*value));
            }
        }
        if (!why.empty()) complaints.push_back(where + ":" + std::to_string(line->first) + ": skipped: " + why);
    }
    return tree;
}

std::string format(const Tree& tree) {
    std::string out(header_line);
    out += "\r\n";
    for (const Key& key : tree.keys) {
        out += "\r\n[" + key.path + "]\r\n";
        for (const Value& value : key.values) append_value(out, value);
    }
    out += "\r\n";
    return out;
}

}  // namespace platform::registry
