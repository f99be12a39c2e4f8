/*
 * Builds the host's top-level window list: either one fixed main window, or windows parsed from a
 * semicolon-separated CLASS=TITLE text.
 */
#include "host/host_windows.h"

#include <sstream>
#include <stdexcept>

namespace host {

std::vector<platform::Window> main_window() { return {{"FS98MAIN", "Microsoft Flight Simulator 2000"}}; }

std::vector<platform::Window> parse_host_windows(const std::string& text) {
    // "none" is the only way to ask for no windows, because an empty text is refused below.
    if (text == "none") return {};
    std::vector<platform::Window> windows;
    std::istringstream in(text);
    std::string pair;
    while (std::getline(in, pair, ';')) {
        const std::size_t equals = pair.find('=');
        // The split is at the first '=', so "A=B=C" gives class "A" and title "B=C". An empty
        // piece such as the one in "A=B;;C=D" has no '=' and is refused.
        if (equals == std::string::npos || equals == 0 || equals + 1 == pair.size())
            throw std::invalid_argument("bad window '" + pair + "' (expected CLASS=TITLE)");
        windows.push_back({pair.substr(0, equals), pair.substr(equals + 1)});
    }
    if (windows.empty()) throw std::invalid_argument("no windows given (expected none or CLASS=TITLE;...)");
    return windows;
}

}  // namespace host
