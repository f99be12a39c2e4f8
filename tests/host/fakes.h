// Where the host tests find their fake gauge libraries.
#pragma once

#include <filesystem>
#include <string>

inline std::filesystem::path fake_path(const std::string& file_name) {
    return std::filesystem::path(FAKES_DIR) / (file_name + ".gau");
}

// Element indexes of fake_all_kinds in pre-order.
namespace fake {
constexpr std::size_t background = 0;
constexpr std::size_t table_needle = 1;
constexpr std::size_t plain_needle = 2;
constexpr std::size_t string_a = 3;
constexpr std::size_t overlay = 4;
constexpr std::size_t icon = 5;
constexpr std::size_t slider = 6;
constexpr std::size_t strip = 7;
constexpr std::size_t sprite = 8;
constexpr std::size_t string_b = 9;
}  // namespace fake
