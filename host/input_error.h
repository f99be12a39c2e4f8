// A fault in a file the user gave panel-host, with the file and line.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace host {

class InputError : public std::runtime_error {
public:
    InputError(const std::filesystem::path& file, int line, const std::string& what)
        : std::runtime_error(file.string() + ":" + std::to_string(line) + ": " + what) {}
};

}  // namespace host
