// The words of one scenario line, read in turn. Numbers are whole words:
// decimal (a leading zero is still decimal), or hexadecimal after "0x"; a
// sign may come first. A fault throws InputError at the line's file and
// number.
#pragma once

#include <filesystem>
#include <sstream>
#include <string>

#include "frame/gauge_records.h"

namespace host {

class ScenarioLine {
public:
    ScenarioLine(const std::filesystem::path& file, int line, const std::string& text)
        : file_(file), line_(line), in_(text) {}

    [[noreturn]] void fail(const std::string& what) const;

    // The next word, if there is one.
    bool next(std::string& word);
    // Whether a word is left.
    bool more();
    // The next word; what names it in the message when it is missing.
    std::string word(const char* what);
    long long integer(const char* what, long long lo, long long hi);
    double real(const char* what);
    // A token the state can hold: by name (tok_ optional) or number.
    GAUGE_TOKEN token();
    // left, right, or a nonzero 32-bit number.
    FLAGS32 flags();
    // Refuses a word left over.
    void end();

private:
    const std::filesystem::path& file_;
    int line_;
    std::istringstream in_;
};

}  // namespace host
