// The stand-in registry's file: the keys of HKEY_CURRENT_USER and
// HKEY_LOCAL_MACHINE in the REGEDIT4 text the Windows registry editor
// exports and imports, so a file moves between this host and a real one:
//
//     REGEDIT4
//
//     [HKEY_CURRENT_USER\SOFTWARE\Quorvane\Gauges\VRNLGPS\Plan0]
//     "ActWp"=hex:00,00,00,00                 REG_BINARY: the GPS plan's last index, 0
//     "Brite"=hex:01,00,00,00
//     "Lat0"=hex:b6,f3,fd,d4,78,b9,47,40      a little-endian double, 47.449
//     "Lon0"=hex:b2,9d,ef,a7,c6,93,5e,c0
//     "ID0"="KSEA "                           REG_SZ ending in its one NUL
//
//     [HKEY_CURRENT_USER\SOFTWARE\Example]
//     "Count"=dword:00000002                  REG_DWORD
//     "Path"=hex(1):43,3a,00,00               any other type: hex(<type>)
//     @="..."                                 the key's default value
//
// Lines may end in CR LF or LF; a hex list may go on over lines ending in
// a backslash. The file is outside input and is read defensively:
// - an empty file is an empty registry, like a missing one;
// - a file that does not start with the REGEDIT4 line, or larger than
//   max_file_bytes, is refused as a whole (with a message naming it), so
//   the stand-in never writes over what it cannot read;
// - inside a good file, a line it cannot read (bad quoting or hex, an
//   unknown form, a value above max_value_bytes, a section of another root
//   or a deletion) is skipped with a message naming the line; the rest of
//   the file still counts. Skipped lines are not written back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::registry {

inline constexpr std::size_t max_file_bytes = 16u << 20;
inline constexpr std::size_t max_value_bytes = 1u << 20;

struct Value {
    std::string name;  // "" is the key's default value
    std::uint32_t type = 0;
    std::vector<std::uint8_t> data;
};

struct Key {
    std::string path;  // "HKEY_CURRENT_USER\SOFTWARE\..." with no empty component
    std::vector<Value> values;
};

// Keys in the file's order; names compare case-insensitively, as Windows'.
struct Tree {
    std::vector<Key> keys;

    Key* find(std::string_view path);
    Key& make(std::string_view path);  // with each missing parent, as Windows makes them
    bool exists(std::string_view path) const;
};

Value* find_value(Key& key, std::string_view name);

// The text's tree, or nothing when the file is refused; `complaints` gets
// one line per refusal or skipped line ("<source>:<line>: <why>").
std::optional<Tree> parse(std::string_view text, std::string_view source, std::vector<std::string>& complaints);
std::string format(const Tree& tree);

// A key path as the registry editor names it: the root's full name and the
// given components, empty ones (a leading or doubled backslash) left out.
std::string key_path(std::string_view root, std::string_view sub_key);

bool same_name(std::string_view a, std::string_view b);

}  // namespace platform::registry
