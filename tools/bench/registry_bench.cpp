// registry-bench: how long the stand-in registry takes, and how much
// memory, to read a file near its 16 MiB cap, in four shapes: one key
// holding 400 000 values, 100 000 keys of four values each, one key nested
// as deep as the file allows, and a file of lines it cannot read. For each,
// the time of one batch that opens a key and reads a value (the file read
// and parsed once), and of one that also sets a value (the file then
// written back whole and renamed over the old one): the time on the clock,
// and the processor time the process used (on a busy machine the first can
// be many times the second); and the peak memory of a process that does
// both. Each shape runs in a process of its own, so each peak is its own.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/registry_batch.h"
#include "platform/registry_file.h"
#include "platform/win32_subset.h"

namespace {

using Clock = std::chrono::steady_clock;

// A file's text and the value a batch reads (and sets) in it.
struct Sample {
    std::string text;
    std::string key;  // under HKEY_CURRENT_USER
    std::string value;
};

// Names are appended, not put after a literal ("V" + f()), which makes
// GCC's optimiser warn of an overlapping copy that cannot happen.
std::string key_name(int k) { return std::string("SOFTWARE\\Bench\\K").append(std::to_string(100000 + k)); }
std::string value_name(int v) { return std::string("V").append(std::to_string(1000000 + v)); }

// Keys of values: `keys` keys of `values_per_key` values each, every value
// `value_bytes` long.
Sample keys_of_values(int keys, int values_per_key, int value_bytes) {
    std::string value = "hex:";
    for (int i = 0; i < value_bytes; ++i) value += i == 0 ? "2a" : ",00";
    Sample sample{.text = "REGEDIT4\r\n", .key = key_name(keys - 1), .value = value_name(values_per_key - 1)};
    for (int k = 0; k < keys; ++k) {
        sample.text.append("\r\n[HKEY_CURRENT_USER\\").append(key_name(k)).append("]\r\n");
        for (int v = 0; v < values_per_key; ++v)
            sample.text.append("\"").append(value_name(v)).append("\"=").append(value).append("\r\n");
    }
    return sample;
}

// The sample with values as long as the cap allows.
template <int keys, int values_per_key>
Sample largest_keys_of_values() {
    Sample sample = keys_of_values(keys, values_per_key, 1);
    for (int bytes = 2;; ++bytes) {
        Sample longer = keys_of_values(keys, values_per_key, bytes);
        if (longer.text.size() > platform::registry::max_file_bytes) return sample;
        sample = std::move(longer);
    }
}

constexpr std::string_view last_value = "\"V\"=hex:2a\r\n";

// One section whose key is as many levels deep as the cap allows, with one
// value.
Sample deepest_key() {
    const std::string start = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\SOFTWARE\\Bench";
    const std::size_t levels = (platform::registry::max_file_bytes - start.size() - 3 - last_value.size()) / 2;
    Sample sample{.text = start, .key = "SOFTWARE\\Bench", .value = "V"};
    for (std::size_t i = 0; i < levels; ++i) sample.key += "\\a";
    sample.text += sample.key.substr(std::string_view("SOFTWARE\\Bench").size()) + "]\r\n";
    sample.text += last_value;
    return sample;
}

// Lines the registry cannot read up to the cap, then one key and value.
Sample unreadable_lines() {
    const std::string end = "[HKEY_CURRENT_USER\\SOFTWARE\\Bench]\r\n" + std::string(last_value);
    Sample sample{.text = "REGEDIT4\r\n", .key = "SOFTWARE\\Bench", .value = "V"};
    while (sample.text.size() + 3 + end.size() <= platform::registry::max_file_bytes) sample.text += "?\r\n";
    sample.text += end;
    return sample;
}

struct Shape {
    const char* description;
    Sample (*sample)();
};

constexpr Shape shapes[] = {
    {"one key of 400000 values", largest_keys_of_values<1, 400000>},
    {"100000 keys of 4 values", largest_keys_of_values<100000, 4>},
    {"one key 8 million levels deep", deepest_key},
    {"unreadable lines", unreadable_lines},
};

struct Seconds {
    double clock, processor;
};

// Seconds for one batch that reads the sample's value, and sets it again
// when `set`.
Seconds batch_seconds(const Sample& sample, bool set) {
    const auto start = Clock::now();
    const std::clock_t processor_start = std::clock();
    platform::registry::begin_batch();
    HKEY key = nullptr;
    BYTE data[64];
    DWORD size = sizeof data;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, sample.key.c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS ||
        RegQueryValueExA(key, sample.value.c_str(), nullptr, nullptr, data, &size) != ERROR_SUCCESS ||
        (set && RegSetValueExA(key, sample.value.c_str(), 0, REG_BINARY, data, size) != ERROR_SUCCESS)) {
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

// The shape's two batches over `file`, in this process.
void run(const Shape& shape, const std::filesystem::path& file) {
    const Sample sample = shape.sample();
    std::ofstream(file, std::ios::binary) << sample.text;
    const Seconds read = batch_seconds(sample, false);
    const Seconds written = batch_seconds(sample, true);
    std::printf("registry file of %s (%.1f MB): read %.3f s (processor %.3f s), read and written back %.3f s "
                "(processor %.3f s)",
                shape.description, static_cast<double>(sample.text.size()) / 1e6, read.clock, read.processor,
                written.clock, written.processor);
    std::fflush(stdout);
}

}  // namespace

int main() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("registry-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "registry.reg";
    ::setenv("GAUGE_REGISTRY_FILE", file.c_str(), 1);
    int failed = 0;
    for (const Shape& shape : shapes) {
        std::fflush(stdout);  // or the child would write it again
        const pid_t child = ::fork();
        if (child == 0) {
            run(shape, file);
            std::_Exit(0);
        }
        int status = 0;
        rusage usage{};
        if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "registry-bench: the run over a file of %s failed\n", shape.description);
            failed = 1;
            continue;
        }
        std::printf(", peak memory %.0f MB\n", static_cast<double>(usage.ru_maxrss) / 1024);
    }
    std::filesystem::remove_all(folder);
    return failed;
}
