// registry-bench: how long the stand-in registry takes to read a file near
// its 16 MiB cap: one key holding 400 000 values, and 100 000 keys of four
// values each. For each, the time of one batch that opens a key and reads
// a value (the file read and parsed once), and of one that also sets a
// value (the file then written back whole and renamed over the old one):
// the time on the clock, and the processor time the process used (on a
// busy machine the first can be many times the second).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/registry_batch.h"
#include "platform/registry_file.h"
#include "platform/win32_subset.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Shape {
    const char* description;
    int keys;
    int values_per_key;
};

constexpr Shape shapes[] = {
    {"one key of 400000 values", 1, 400000},
    {"100000 keys of 4 values", 100000, 4},
};

// Names are appended, not put after a literal ("V" + f()), which makes
// GCC's optimiser warn of an overlapping copy that cannot happen.
std::string key_name(int k) { return std::string("SOFTWARE\\Bench\\K").append(std::to_string(100000 + k)); }
std::string value_name(int v) { return std::string("V").append(std::to_string(1000000 + v)); }

std::string file_text(const Shape& shape, int value_bytes) {
    std::string value = "hex:";
    for (int i = 0; i < value_bytes; ++i) value += i == 0 ? "2a" : ",00";
    std::string text = "REGEDIT4\r\n";
    for (int k = 0; k < shape.keys; ++k) {
        text.append("\r\n[HKEY_CURRENT_USER\\").append(key_name(k)).append("]\r\n");
        for (int v = 0; v < shape.values_per_key; ++v)
            text.append("\"").append(value_name(v)).append("\"=").append(value).append("\r\n");
    }
    return text;
}

// The shape's file with values as long as the cap allows.
std::string largest_file(const Shape& shape) {
    std::string text = file_text(shape, 1);
    for (int bytes = 2;; ++bytes) {
        std::string longer = file_text(shape, bytes);
        if (longer.size() > platform::registry::max_file_bytes) return text;
        text = std::move(longer);
    }
}

struct Seconds {
    double clock, processor;
};

// Seconds for one batch that reads the last key's last value, and sets it
// again when `set`.
Seconds batch_seconds(const Shape& shape, bool set) {
    const std::string key_path = key_name(shape.keys - 1);
    const std::string name = value_name(shape.values_per_key - 1);
    const auto start = Clock::now();
    const std::clock_t processor_start = std::clock();
    platform::registry::begin_batch();
    HKEY key = nullptr;
    BYTE data[64];
    DWORD size = sizeof data;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key_path.c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS ||
        RegQueryValueExA(key, name.c_str(), nullptr, nullptr, data, &size) != ERROR_SUCCESS ||
        (set && RegSetValueExA(key, name.c_str(), 0, REG_BINARY, data, size) != ERROR_SUCCESS)) {
        std::fprintf(stderr, "registry-bench: the registry refused a call\n");
        std::exit(1);
    }
    RegCloseKey(key);
    if (const std::string failure = platform::registry::end_batch(true); !failure.empty()) {
        std::fprintf(stderr, "registry-bench: %s\n", failure.c_str());
        std::exit(1);
    }
    return {std::chrono::duration<double>(Clock::now() - start).count(),
            static_cast<double>(std::clock() - processor_start) / CLOCKS_PER_SEC};
}

}  // namespace

int main() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("registry-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "registry.reg";
    ::setenv("GAUGE_REGISTRY_FILE", file.c_str(), 1);
    for (const Shape& shape : shapes) {
        const std::string text = largest_file(shape);
        std::ofstream(file, std::ios::binary) << text;
        const Seconds read = batch_seconds(shape, false);
        const Seconds written = batch_seconds(shape, true);
        std::printf("registry file of %s (%.1f MB): read %.3f s (processor %.3f s), read and written back %.3f s "
                    "(processor %.3f s)\n",
                    shape.description, text.size() / 1e6, read.clock, read.processor, written.clock,
                    written.processor);
    }
    std::filesystem::remove_all(folder);
    return 0;
}
