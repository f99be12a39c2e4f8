#include "tests/flight_displays/gdi_log.h"

#include <cctype>
#include <cstring>
#include <sstream>

#include "platform/gdi_testing.h"

namespace glass_test {

namespace {

// Splits a line on whitespace. Quoted texts holding spaces are split too.
std::vector<std::string> words_of(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

bool starts_with(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

// At the start of a word, a kind name followed by digits keeps the name and drops the digits, so
// "pen12(0xE7E7E7)" becomes "pen(0xE7E7E7)". A name inside a longer word, a name at the end of the
// line, or a name with no digit after it is copied unchanged.
std::string without_numbers(const std::string& line) {
    std::string out;
    for (std::size_t k = 0; k < line.size();) {
        const bool word_start = k == 0 || !std::isalnum(static_cast<unsigned char>(line[k - 1]));
        std::size_t kind = 0;
        for (const char* name : {"dc", "bitmap", "pen", "brush", "font", "rgn"})
            if (word_start && line.compare(k, std::strlen(name), name) == 0) kind = std::strlen(name);
        // The index check keeps line[k + kind] in range before the digit test.
        if (kind == 0 || k + kind >= line.size() || !std::isdigit(static_cast<unsigned char>(line[k + kind]))) {
            out += line[k++];
            continue;
        }
        out += line.substr(k, kind);
        for (k += kind; k < line.size() && std::isdigit(static_cast<unsigned char>(line[k]));) ++k;
    }
    return out;
}

void start_logging() {
    // Logging is switched on before the log and faults are cleared, so nothing recorded earlier
    // survives.
    gdi_testing::set_logging(true);
    gdi_testing::clear_log();
    gdi_testing::clear_faults();
}

std::vector<std::string> calls() {
    std::vector<std::string> lines;
    // Each call copies and strips the whole log again, so a caller should hold on to the result.
    for (const std::string& line : gdi_testing::calls()) lines.push_back(without_numbers(line));
    return lines;
}

std::string live_objects() {
    std::string all;
    for (const std::string& object : gdi_testing::live_objects()) all += without_numbers(object) + " ";
    return all;
}

std::vector<std::string> calls_of(const std::string& name) {
    std::vector<std::string> found;
    for (const std::string& line : calls())
        if (line.rfind(name + " ", 0) == 0) found.push_back(line);
    return found;
}

// Matches a substring anywhere in any line, not only at a line's start.
bool logged(const std::string& text) { return find_call(calls(), text) != std::string::npos; }

std::size_t find_call(const std::vector<std::string>& lines, const std::string& text, std::size_t from) {
    for (std::size_t k = from; k < lines.size(); ++k)
        if (lines[k].find(text) != std::string::npos) return k;
    return std::string::npos;
}

std::vector<std::string> drawn_from(const std::vector<std::string>& lines, std::size_t from, const std::string& name) {
    const std::string prefix = name + " dc ";
    std::vector<std::string> out;
    for (std::size_t k = from; k < lines.size(); ++k)
        if (lines[k].rfind(prefix, 0) == 0) out.push_back(lines[k].substr(prefix.size(), lines[k].find(" -> ") - prefix.size()));
    return out;
}

std::vector<std::string> segments_from(const std::vector<std::string>& lines, std::size_t from, std::size_t count) {
    std::vector<std::string> out;
    std::string start;
    for (std::size_t k = from; k < lines.size() && out.size() < count; ++k) {
        const std::vector<std::string> w = words_of(lines[k]);
        // Each LineTo is paired with the most recent MoveToEx. Before any MoveToEx the start is
        // empty.
        if (w[0] == "MoveToEx") start = "(" + w[2] + "," + w[3] + ")";
        if (w[0] == "LineTo") out.push_back(start + "-(" + w[2] + "," + w[3] + ")");
        if (w[0] == "Polygon" || w[0] == "Ellipse" || w[0] == "Rectangle" || w[0] == "ExtTextOutA") break;
    }
    return out;
}

DcState dc_state(const std::vector<std::string>& lines, std::size_t end) {
    DcState state;
    // The calls are replayed from the log's start, so each field holds the last value set before
    // `end`. A field never set stays empty.
    for (std::size_t k = 0; k < end && k < lines.size(); ++k) {
        const std::vector<std::string> w = words_of(lines[k]);
        if (w.size() < 3) continue;
        const std::string& call = w[0];
        // The word after the call name is "dc", so the third word is the object or value.
        const std::string& value = w[2];
        if (call == "SelectObject") {
            // A SelectObject of a bitmap or region matches none of these kinds and changes nothing
            // here.
            if (starts_with(value, "pen") || value == "NULL_PEN") state.pen = value;
            if (starts_with(value, "brush") || value == "NULL_BRUSH" || value == "BLACK_BRUSH") state.brush = value;
            if (starts_with(value, "font") || value == "SYSTEM_FONT") state.font = value;
        } else if (call == "SetTextAlign") {
            state.text_align = value;
        } else if (call == "SetTextColor") {
            state.text_colour = value;
        } else if (call == "SetBkMode") {
            state.bk_mode = value;
        } else if (call == "SetBkColor") {
            state.bk_colour = value;
        }
    }
    return state;
}

}  // namespace glass_test
