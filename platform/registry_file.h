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
// a backslash (never over a section line). The file is outside input and is read defensively:
// - an empty file is an empty registry, like a missing one;
// - a file that does not start with the REGEDIT4 line, or larger than
//   max_file_bytes, is refused as a whole (with a message naming it), so
//   the stand-in never writes over what it cannot read;
// - inside a good file, a line it cannot read (bad quoting or hex, an
//   unknown form, a value above max_value_bytes, a section of another root
//   or a deletion) is skipped with a message naming the line; the rest of
//   the file still counts. The first few such messages are kept, the rest
//   only counted, so a file of nothing else costs no more than its text.
//
// Reading stays linear in the file's size whatever its shape: a section
// makes its one key, and the parents its path names exist without a copy
// of their own (a key exists when it was read or made, or when a key below
// it was).
//
// A Tree keeps the file's text beside what it read from it, so writing it
// back changes only the values set since: every other line (comments,
// skipped lines, other keys, a value's earlier duplicates) comes back byte
// for byte with its own line ending. A value set replaces its own line
// where it stands (the one that was read, where a key names it twice); a
// new value goes at the end of its key's section, a new key's section at
// the end of the file, in the file's line ending.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::registry {

inline constexpr std::size_t max_file_bytes = 16u << 20;
inline constexpr std::size_t max_value_bytes = 1u << 20;

struct Value {
    std::string name;  // "" is the key's default value
    std::uint32_t type = 0;
    std::vector<std::uint8_t> data;

    bool operator==(const Value&) const = default;
};

// What a reading had to say: the first `shown_at_most` refusals or skipped
// lines ("<source>:<line>: <why>"), then only how many more there were.
class Complaints {
public:
    static constexpr std::size_t shown_at_most = 10;

    // Keeps the line `make_line()` gives, or once full only counts it: a
    // line never shown is never made.
    template <class MakeLine>
    void add(MakeLine make_line) {
        if (shown_.size() < shown_at_most) {
            shown_.push_back(make_line());
        } else {
            ++more_;
        }
    }

    const std::vector<std::string>& shown() const { return shown_; }
    std::size_t more() const { return more_; }
    bool empty() const { return shown_.empty(); }

    bool operator==(const Complaints&) const = default;

private:
    std::vector<std::string> shown_;
    std::size_t more_ = 0;
};

class Tree;
std::optional<Tree> parse(std::string text, std::string_view source, Complaints& complaints);

struct Key {
    std::string path;           // "HKEY_CURRENT_USER\SOFTWARE\..." with no empty component
    std::vector<Value> values;  // in the order they first appear

    const Value* find(std::string_view name) const;

private:
    friend class Tree;
    friend std::optional<Tree> parse(std::string, std::string_view, Complaints&);
    void make_room(std::size_t more);
    static constexpr std::size_t no_line = SIZE_MAX;
    std::unordered_map<std::string, std::size_t> index_;  // folded name -> values
    std::vector<std::size_t> lines_;                      // each value's line
    std::size_t section_end_ = no_line;                   // where new values go after
};

// Keys in the order they were read or made; names compare
// case-insensitively, as Windows'. A parent that a read section names but
// no section of its own is not among them; it still exists.
class Tree {
public:
    Tree();  // an empty registry

    const std::vector<Key>& keys() const { return keys_; }
    const Key* find(std::string_view path) const;
    bool exists(std::string_view path) const;

    // The key, made with each missing parent as Windows makes them.
    const Key& make(std::string_view path);
    // Sets the value of the key at `path` (made if missing).
    void set(std::string_view path, Value value);

    // The file's text with the changes made since it was read.
    std::string format() const;

private:
    friend std::optional<Tree> parse(std::string, std::string_view, Complaints&);

    std::size_t add_line(std::string_view text);
    std::string_view line(std::size_t number) const;
    Key& make_key(std::string_view path, bool with_sections);
    Key& add_key(std::string_view path, bool with_section);
    bool has_keys_below(const std::string& folded_path) const;
    void give_section(Key& key);
    void read_value(Key& key, Value value, std::size_t line);
    void append_line(std::string& out, std::size_t line) const;

    std::vector<Key> keys_;
    // Folded path -> keys_, in order, so that the keys below a path follow it.
    std::map<std::string, std::size_t, std::less<>> index_;
    struct Span {
        std::size_t at, size;
        bool open;  // ends in a backslash that no line continues
    };
    std::string text_;          // the file as read, then each line added or rewritten since
    // Each line's text with its ending, in text_; a run of lines that hold
    // no section and no value read is one span.
    std::vector<Span> lines_;
    std::size_t file_lines_ = 0;  // lines_ read from the file; then new ones
    std::map<std::size_t, std::vector<std::size_t>> inserted_after_;
    std::vector<std::size_t> tail_;  // new sections' lines, after the file's
    std::string line_end_ = "\r\n";
};

// The text's tree, or nothing when the file is refused; `complaints` gets
// the refusal or each skipped line.
std::optional<Tree> parse(std::string text, std::string_view source, Complaints& complaints);

// A key path as the registry editor names it: the root's full name and the
// given components, empty ones (a leading or doubled backslash) left out.
std::string key_path(std::string_view root, std::string_view sub_key);

bool same_name(std::string_view a, std::string_view b);

}  // namespace platform::registry
