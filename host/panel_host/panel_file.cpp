// Reading panel files. Read by hand rather than with inih: its handler is
// called per key only (no header of an empty or repeated section, no line
// number), it takes `name: value` and indented continuation lines, cuts a
// line at a NUL byte or past 200 bytes, knows no `//` comment, and reports
// a bad line by its number alone.
#include "host/panel_host/panel_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <map>

#include "host/input_error.h"

namespace host {

namespace {

// Strips spaces, tabs and carriage returns from both ends. Stripping the carriage return lets
// lines from CRLF files compare like plain ones. A line that is all blanks becomes an empty
// string, so `read` skips it.
std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

// Lowercases byte by byte, so section names and keys compare case-insensitively. The cast to
// unsigned char keeps bytes above 127 from reaching tolower as negative values.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Cuts at whichever of `;` and `//` comes first; a missing marker gives npos, the largest value,
// so std::min keeps the other. There is no quoting: a title `A;B` reads as `A`.
std::string without_comment(const std::string& line) {
    std::size_t cut = line.find(';');
    cut = std::min(cut, line.find("//"));
    return cut == std::string::npos ? line : line.substr(0, cut);
}

// Splits on commas and trims each field, so the result always holds at least one field. An empty
// value gives one empty field, and `1,,2` gives three with an empty middle. When no comma is left,
// substr takes the rest of the value.
std::vector<std::string> fields(const std::string& value) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = value.find(',', start);
        out.push_back(trimmed(value.substr(start, comma - start)));
        if (comma == std::string::npos) return out;
        start = comma + 1;
    }
}

// Walks the file once, keeping which section is open: the title section, or the window that later
// keys fill.
class PanelReader {
public:
    explicit PanelReader(const std::filesystem::path& file) : file_(file) { panel_.file = file; }

    // Titles are attached only after every line is read, so [Window Titles] may come before or
    // after the windows it names.
    Panel read() {
        std::ifstream in = open_input_file(file_, "panel file");
        std::string text;
        while (std::getline(in, text)) {
            // Counts every physical line, blank and comment lines too, so each error names the
            // line as an editor shows it.
            ++line_;
            if (line_ == 1 && text.starts_with(utf8_byte_order_mark))
                fail("starts with a UTF-8 byte order mark; save the file without one");
            const std::string line = trimmed(without_comment(text));
            if (line.empty()) continue;
            if (line.front() == '[') {
                section(line);
            } else {
                entry(line);
            }
        }
        // width and height start at 0, so a window with no size_mm is caught here and reported at
        // its section header.
        for (PanelWindow& window : panel_.windows) {
            if (window.width <= 0 || window.height <= 0)
                fail_at(window.line, "[" + window.section + "] has no size_mm");
            // titles_ keys are lowercased, so `window00=` in the titles names [Window00].
            if (const auto title = titles_.find(lower(window.section)); title != titles_.end())
                window.title = title->second;
        }
        // With no window at all, the error points at the last line read.
        if (panel_.windows.empty()) fail_at(line_, "no [WindowNN] section");
        check_picture_size();
        return panel_;
    }

private:
    [[noreturn]] void fail(const std::string& what) const { throw InputError(file_, line_, what); }
    [[noreturn]] void fail_at(int line, const std::string& what) const { throw InputError(file_, line, what); }

    // Every snapshot of the whole panel would fail when a window reaches
    // past the largest picture: refused at the line that put it there.
    void check_picture_size() const {
        // Every window is laid out as draw(-1) lays it out, with the same corner rule. Example:
        // Window00 is 800x600 with no position and Window01 is 100x100 at 0,0. Window00 then
        // stacks at 0,100 and reaches to 800,700.
        std::vector<std::size_t> all(panel_.windows.size());
        for (std::size_t w = 0; w < all.size(); ++w) all[w] = w;
        const std::vector<WindowCorner> corners = window_corners(panel_, all, true);
        for (std::size_t w = 0; w < all.size(); ++w) {
            const PanelWindow& window = panel_.windows[w];
            const int right = corners[w].x + window.width;
            const int bottom = corners[w].y + window.height;
            // The line blamed is the window's last size_mm or position line, even when a stacked
            // window was pushed down by another window's position.
            if (std::max(right, bottom) > largest_picture)
                fail_at(extent_lines_[w], "[" + window.section + "] reaches to " + std::to_string(right) + "," +
                                              std::to_string(bottom) + " in the picture of the whole panel; the host "
                                              "draws at most " + std::to_string(largest_picture) + " pixels either way");
        }
    }

    // The whole text must be a decimal int. An empty text fails, `12x` fails because parsing stops
    // at `x`, and a value too large for an int fails as out of range.
    int number(const std::string& text, const char* what) const {
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size()) fail(std::string("bad ") + what + " '" + cut_short(text) + "'");
        return value;
    }

    void section(const std::string& line) {
        // The opening `[` was checked by `read`, so trimming between the brackets lets `[ Window00
        // ]` work.
        if (line.back() != ']') fail("section header without ']': " + cut_short(line));
        const std::string name = trimmed(line.substr(1, line.size() - 2));
        const std::string key = lower(name);
        if (key == "window titles") {
            in_titles_ = true;
            window_ = nullptr;
            return;
        }
        // Accepts exactly `window` plus two digits in any case. `Window1` and `Window100` are
        // unknown sections.
        if (key.size() == 8 && key.starts_with("window") && std::isdigit(static_cast<unsigned char>(key[6])) &&
            std::isdigit(static_cast<unsigned char>(key[7]))) {
            in_titles_ = false;
            // The duplicate check uses the lowercased name, so [WINDOW00] after [Window00] fails
            // and names the first header's line.
            if (const auto [first, added] = window_lines_.emplace(key, line_); !added)
                fail("[" + name + "] again; its section is at line " + std::to_string(first->second));
            panel_.windows.push_back({.section = name, .line = line_});
            // A window's extent line starts at its header; size_mm and position move it forward.
            extent_lines_.push_back(line_);
            // Taken again after every push_back, because pushing can move the vector's elements.
            // Entries only ever fill the last window.
            window_ = &panel_.windows.back();
            return;
        }
        fail("unknown section [" + cut_short(name) + "]");
    }

    void entry(const std::string& line) {
        // Splits at the first `=`, so a value may itself hold `=`. Keys are lowercased, values
        // keep their case.
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) fail("expected key=value: " + cut_short(line));
        const std::string key = lower(trimmed(line.substr(0, equals)));
        const std::string value = trimmed(line.substr(equals + 1));
        if (in_titles_) {
            // A repeated title key keeps the later value.
            titles_[key] = value;
            return;
        }
        if (window_ == nullptr) fail("'" + cut_short(key) + "' outside a [WindowNN] section");
        if (key == "size_mm") {
            const auto parts = fields(value);
            if (parts.size() != 2) fail("size_mm needs width,height");
            window_->width = number(parts[0], "width");
            window_->height = number(parts[1], "height");
            if (window_->width <= 0 || window_->height <= 0) fail("size_mm must be positive");
            if (std::max(window_->width, window_->height) > largest_picture)
                fail("size_mm too large: the host draws at most " + std::to_string(largest_picture) +
                     " pixels either way");
            extent_lines_.back() = line_;
        } else if (key == "background_color") {
            const auto parts = fields(value);
            if (parts.size() != 3) fail("background_color needs R,G,B");
            // Packs the bytes as 0xRRGGBB. Example: 32,64,255 gives 0x20, then 0x2040, then
            // 0x2040FF.
            constexpr const char* colours[] = {"red", "green", "blue"};
            std::uint32_t rgb = 0;
            for (std::size_t i = 0; i < 3; ++i) {
                const int value = number(parts[i], colours[i]);
                if (value < 0 || value > 255) fail(std::string(colours[i]) + " must be 0 to 255, not " + cut_short(parts[i]));
                rgb = rgb << 8 | static_cast<std::uint32_t>(value);
            }
            window_->background = rgb;
        } else if (key == "position") {
            position(value);
        } else if (key.starts_with("gauge")) {
            gauge(key, value);
        } else if (key != "visible" && key != "ident") {
            fail("unknown key '" + cut_short(key) + "' in [" + window_->section + "]");
        }
    }

    // x,y places the window; one number is the host's screen corner code,
    // which means nothing in a picture of the whole panel.
    void position(const std::string& value) {
        const auto parts = fields(value);
        // A single number must still parse, but it is dropped, and an earlier x,y of the same
        // window stays.
        if (parts.size() == 1) {
            number(parts[0], "position");
            return;
        }
        if (parts.size() != 2) fail("position needs x,y");
        window_->position = {number(parts[0], "x"), number(parts[1], "y")};
        // Only each coordinate is bounded here; the window's far edge is checked in
        // check_picture_size.
        if (window_->position->first < 0 || window_->position->second < 0) fail("position must not be negative");
        if (std::max(window_->position->first, window_->position->second) > largest_picture)
            fail("position too large: the host draws at most " + std::to_string(largest_picture) + " pixels either way");
        extent_lines_.back() = line_;
    }

    void gauge(const std::string& key, const std::string& value) {
        const auto parts = fields(value);
        if (parts.size() < 3 || parts.size() > 4) fail("expected " + cut_short(key) + "=<file name>, x, y[, width]");
        if (parts[0].empty()) fail("no gauge file name");
        // Braced initializers run left to right, so a bad x is reported before a bad y. x and y
        // may be negative; only the width is bounded.
        PanelGauge gauge{.file_name = parts[0], .x = number(parts[1], "x"), .y = number(parts[2], "y"), .line = line_};
        // Only a lowercase `.gau` is removed, so the runner's lookups and map keys use the bare
        // name.
        if (gauge.file_name.ends_with(".gau")) gauge.file_name.resize(gauge.file_name.size() - 4);
        if (parts.size() == 4) {
            gauge.width = number(parts[3], "width");
            if (*gauge.width <= 0) fail("gauge width must be positive");
        }
        // Gauges are appended in file order, whatever digits follow `gauge`.
        window_->gauges.push_back(gauge);
    }

    std::filesystem::path file_;
    Panel panel_;
    int line_ = 0;
    PanelWindow* window_ = nullptr;
    bool in_titles_ = false;
    // Lowercased section name to title.
    std::map<std::string, std::string> titles_;
    std::map<std::string, int> window_lines_;  // each window section's line
    std::vector<int> extent_lines_;            // each window's last size_mm or position line
};

}  // namespace

// A fresh reader for each file, since the reader keeps its position and section state between
// lines.
Panel read_panel(const std::filesystem::path& file) { return PanelReader(file).read(); }

// One pass finds the lowest bottom edge among the positioned windows shown, then a second pass
// places each window. Positioned windows go where they say; the others stack at x 0 from that
// edge, in the order shown. Example: A is 800x600 at 0,0, then B is 400x200 and C is 300x100,
// neither positioned. B lands at 0,600 and C at 0,800. Without whole_panel the edge starts at 0,
// so a window drawn alone sits at 0,0.
std::vector<WindowCorner> window_corners(const Panel& panel, const std::vector<std::size_t>& shown, bool whole_panel) {
    int below = 0;
    if (whole_panel) {
        for (std::size_t w : shown) {
            const PanelWindow& pw = panel.windows[w];
            if (pw.position) below = std::max(below, pw.position->second + pw.height);
        }
    }
    std::vector<WindowCorner> corners;
    for (std::size_t w : shown) {
        const PanelWindow& pw = panel.windows[w];
        if (whole_panel && pw.position) {
            corners.push_back({.x = pw.position->first, .y = pw.position->second});
        } else {
            corners.push_back({.x = 0, .y = below});
            below += pw.height;
        }
    }
    return corners;
}

}  // namespace host
