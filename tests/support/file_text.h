// A file's whole text, read or written byte for byte, for tests that check
// what a program left in a file or hand it one.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace gauge_test {

inline std::string read_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void write_file(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace gauge_test
