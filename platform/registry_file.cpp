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

// The file's lines one by one: where each lies (with its line ending), its
// number, and its content: trimmed, and a line ending in a backslash joined
// with the next, unless the next is a section line or there is none: such
// a line is left open (a line added after it would be joined to it).
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}

    bool next() {
        if (at_ >= text_.size()) return false;
        start = at_;
        number = physical_ + 1;
        bool joined = false;
        for (;;) {
            const std::size_t newline = text_.find('\n', at_);
            const std::size_t body_end = newline == std::string_view::npos ? text_.size() : newline;
            const std::string_view piece = trimmed(text_.substr(at_, body_end - at_));
            at_ = newline == std::string_view::npos ? text_.size() : newline + 1;
            ++physical_;
            if (joined) {
                joined_.append(piece);
                content = joined_;
            } else {
                content = piece;
            }
            const bool continues = !content.starts_with('[') && content.ends_with('\\');
            if (continues) {
                if (!joined) joined_.assign(content);
                joined = true;
                joined_.pop_back();
                content = joined_;
            }
            open = continues && (at_ == text_.size() || section_follows());
            if (!continues || open) {
                size = at_ - start;
                return true;
            }
        }
    }

    std::size_t start = 0, size = 0;
    int number = 0;
    std::string_view content;
    bool open = false;

private:
    bool section_follows() const {
        const std::size_t first = text_.find_first_not_of(" \t", at_);
        return first != std::string_view::npos && text_[first] == '[';
    }

    std::string_view text_;
    std::size_t at_ = 0;
    int physical_ = 0;
    std::string joined_;
};

// The CR and LF bytes that end a line's text.
std::string_view ending_of(std::string_view line) {
    std::size_t body = line.size();
    while (body > 0 && (line[body - 1] == '\r' || line[body - 1] == '\n')) --body;
    return line.substr(body);
}

// The lines from `at` up to the next line that starts a section: room
// enough for the values of the section that starts there, so that a key
// of many values is not moved again and again as it grows.
std::size_t lines_before_section(std::string_view text, std::size_t at) {
    const std::size_t next = text.find("\n[", at);
    const auto end = text.begin() + static_cast<std::ptrdiff_t>(next == std::string_view::npos ? text.size() : next);
    return static_cast<std::size_t>(std::count(text.begin() + static_cast<std::ptrdiff_t>(at), end, '\n'));
}

std::size_t count_sections(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = text.find("\n["); at != std::string_view::npos; at = text.find("\n[", at + 2)) ++count;
    return count;
}

std::string folded(std::string_view name) {
    std::string out(name);
    for (char& c : out) c = lower(c);
    return out;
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

std::string value_text(const Value& value) {
    std::string out;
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
    return out;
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

void Key::make_room(std::size_t more) {
    values.reserve(values.size() + more);
    lines_.reserve(lines_.size() + more);
    index_.reserve(index_.size() + more);
}

const Value* Key::find(std::string_view name) const {
    const auto found = index_.find(folded(name));
    return found == index_.end() ? nullptr : &values[found->second];
}

Tree::Tree() {
    add_line(std::string(header_line) + "\r\n");
    add_line("\r\n");
    file_lines_ = lines_.size();
}

const Key* Tree::find(std::string_view path) const {
    const auto found = index_.find(folded(path));
    return found == index_.end() ? nullptr : &keys_[found->second];
}

std::size_t Tree::add_line(std::string_view text) {
    lines_.push_back({.at = text_.size(), .size = text.size(), .open = false});
    text_.append(text);
    return lines_.size() - 1;
}

std::string_view Tree::line(std::size_t number) const {
    return std::string_view(text_).substr(lines_[number].at, lines_[number].size);
}

// A new section at the end of the file: its line, its values, a blank line.
void Tree::give_section(Key& key) {
    key.section_end_ = add_line("[" + key.path + "]" + line_end_);
    tail_.push_back(key.section_end_);
    tail_.push_back(add_line(line_end_));
}

// A key read or made and its folded path in the index.
Key& Tree::add_key(std::string_view path, bool with_section) {
    index_.emplace(folded(path), keys_.size());
    Key& key = keys_.emplace_back();
    key.path = std::string(path);
    if (with_section) give_section(key);
    return key;
}

// Whether any key's path goes on below `folded_path`: the keys below it
// follow it in the index.
bool Tree::has_keys_below(const std::string& folded_path) const {
    const std::string below = folded_path + '\\';
    const auto next = index_.lower_bound(below);
    return next != index_.end() && next->first.starts_with(below);
}

bool Tree::exists(std::string_view path) const {
    const std::string name = folded(path);
    return index_.contains(name) || has_keys_below(name);
}

// The key at `path`. Made by the program (`with_sections`), each missing
// parent below the root gets its own section first, "A\B\C" making "A\B",
// then "A\B\C", as the registry editor writes them; read from a section,
// only the key itself is kept.
Key& Tree::make_key(std::string_view path, bool with_sections) {
    if (const auto found = index_.find(folded(path)); found != index_.end()) return keys_[found->second];
    if (with_sections) {
        std::size_t end = path.find('\\');
        if (end != std::string_view::npos) end = path.find('\\', end + 1);
        for (; end != std::string_view::npos; end = path.find('\\', end + 1))
            if (!exists(path.substr(0, end))) add_key(path.substr(0, end), true);
    }
    return add_key(path, with_sections && !has_keys_below(folded(path)));
}

const Key& Tree::make(std::string_view path) { return make_key(path, true); }

void Tree::set(std::string_view path, Value value) {
    Key& key = make_key(path, true);
    // A value goes after its section's last line, unless that line is left
    // open: then the key has another section, at the end.
    if (key.section_end_ == Key::no_line || lines_[key.section_end_].open) give_section(key);
    std::string text = value_text(value);
    const auto [found, added] = key.index_.emplace(folded(value.name), key.values.size());
    if (added) {
        const std::size_t line = add_line(text + line_end_);
        inserted_after_[key.section_end_].push_back(line);
        key.values.push_back(std::move(value));
        key.lines_.push_back(line);
        return;
    }
    // The new text goes after the rest; the line now names it.
    Span& line = lines_[key.lines_[found->second]];
    text.append(ending_of(this->line(key.lines_[found->second])));
    line = {.at = text_.size(), .size = text.size(), .open = false};
    text_.append(text);
    key.values[found->second] = std::move(value);
}

// A value read from the file's `line`; a later one of the same name wins.
void Tree::read_value(Key& key, Value value, std::size_t line) {
    const auto [found, added] = key.index_.emplace(folded(value.name), key.values.size());
    if (added) {
        key.values.push_back(std::move(value));
        key.lines_.push_back(line);
    } else {
        key.values[found->second] = std::move(value);
        key.lines_[found->second] = line;
    }
}

void Tree::append_line(std::string& out, std::size_t line) const {
    if (!out.empty() && out.back() != '\n') out += line_end_;
    out += this->line(line);
    if (const auto after = inserted_after_.find(line); after != inserted_after_.end())
        for (std::size_t inserted : after->second) append_line(out, inserted);
}

std::string Tree::format() const {
    std::string out;
    out.reserve(text_.size() + line_end_.size());
    for (std::size_t line = 0; line < file_lines_; ++line) append_line(out, line);
    for (std::size_t line : tail_) append_line(out, line);
    return out;
}

std::optional<Tree> parse(std::string file_text, std::string_view source, Complaints& complaints) {
    const std::string where(source);
    if (file_text.size() > max_file_bytes) {
        complaints.add([&] { return where + ": refused: larger than " + std::to_string(max_file_bytes) + " bytes"; });
        return std::nullopt;
    }
    if (file_text.empty()) return Tree{};
    // The tree keeps the text; the lines are read where it keeps it.
    Tree tree;
    tree.text_ = std::move(file_text);
    const std::string_view text = tree.text_;
    LineReader line(text);
    line.next();
    if (line.content != header_line) {
        complaints.add([&] { return where + ":1: refused: not a REGEDIT4 registry file"; });
        return std::nullopt;
    }
    const std::size_t sections = count_sections(text);
    tree.keys_.reserve(sections);
    tree.lines_.assign({{.at = 0, .size = line.size, .open = line.open}});
    if (text.substr(0, line.size).ends_with('\n')) tree.line_end_ = ending_of(text.substr(0, line.size));
    constexpr std::size_t no_key = SIZE_MAX;
    std::size_t key = no_key;
    bool skipping_section = false;
    // Lines nothing refers to again go into one span with the lines of
    // their kind before them: blank lines, or other lines (skipped and
    // comment lines), so that a value added after a section's last line
    // that is not blank still goes right after it.
    enum class Kind { referred_to, blank, other };
    Kind last_kind = Kind::referred_to;
    while (line.next()) {
        const std::string_view content = line.content;
        std::string why;
        std::optional<Value> value;
        const bool section = content.starts_with('[');
        if (section) {
            const auto path = section_line(content, why);
            key = path ? static_cast<std::size_t>(&tree.make_key(*path, false) - tree.keys_.data()) : no_key;
            if (key != no_key) tree.keys_[key].make_room(lines_before_section(text, line.start + line.size));
            skipping_section = !path;
        } else if (!content.empty() && !content.starts_with(';')) {
            if (key != no_key) {
                value = value_line(content, why);
            } else if (!skipping_section) {
                why = "value outside every key";
            }
        }
        const Kind kind = section || value ? Kind::referred_to : content.empty() ? Kind::blank : Kind::other;
        if (kind != Kind::referred_to && kind == last_kind) {
            Tree::Span& span = tree.lines_.back();
            span.size += line.size;
            span.open = line.open;
        } else {
            tree.lines_.push_back({.at = line.start, .size = line.size, .open = line.open});
        }
        last_kind = kind;
        const std::size_t number = tree.lines_.size() - 1;
        if (value) tree.read_value(tree.keys_[key], std::move(*value), number);
        if (key != no_key && kind != Kind::blank) tree.keys_[key].section_end_ = number;
        if (!why.empty())
            complaints.add([&] { return where + ":" + std::to_string(line.number) + ": skipped: " + why; });
    }
    tree.file_lines_ = tree.lines_.size();
    return tree;
}

}  // namespace platform::registry
