// The Windows build's real .gau files on the guest machine: every file
// loads (at its own base, and again relocated, as several libraries share
// one address space), its entry routine runs, its records are there, its
// module_init runs, and its needle callbacks run or stop at the first
// instruction a Pentium lacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "guest_code.h"
#include "host/guest/imports.h"
#include "host/guest/machine.h"
#include "host/guest/pentium_check.h"
#include "platform/gdi_testing.h"

namespace {

using guest::Address;
using guest::Fault;
using guest::Machine;
using guest::Module;

constexpr std::uint32_t linkage_module_id = 0x13;
constexpr int linkage_words = 8;  // module id, init, deinit, three reserved, two header pointers
constexpr int element_needle = 1;

// The files, or a failure saying why there are none. Skips only when the
// build was configured without a folder.
std::vector<std::filesystem::path> gau_files() {
    const std::filesystem::path folder = WINDOWS_GAUGES_DIR;
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".gau") files.push_back(entry.path());
    }
    std::ranges::sort(files);
    return files;
}

#define REQUIRE_GAU_FILES(files)                                                                          \
    if (std::string(WINDOWS_GAUGES_DIR).empty())                                                          \
        GTEST_SKIP() << "configured without GAUGE_WINDOWS_GAUGES_DIR: no Windows .gau files to run";      \
    ASSERT_FALSE((files).empty()) << "no .gau files in " << WINDOWS_GAUGES_DIR                            \
                                  << ": build the Windows preset first (cmake --build --preset windows)"

// Linkage's words with every pointer into the image made relative to its base.
std::vector<std::uint32_t> linkage_relative(Machine& machine, const Module& module) {
    const Address linkage = machine.export_address(module, "Linkage");
    std::vector<std::uint32_t> words;
    for (int i = 0; i < linkage_words; ++i) {
        const std::uint32_t word = machine.read32(linkage + 4 * static_cast<Address>(i));
        words.push_back(word - module.base < module.size ? word - module.base : word);
    }
    return words;
}

TEST(GauFiles, EveryFileLoadsAtItsBaseAndRelocatedWithTheSameRecords) {
    const auto files = gau_files();
    REQUIRE_GAU_FILES(files);
    Machine machine;
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        const Module& first = machine.load(file);
        const Module& second = machine.load(file);
        EXPECT_NE(first.base, second.base);
        ASSERT_NE(machine.export_address(first, "Linkage"), 0u);
        ASSERT_NE(machine.export_address(first, "ImportTable"), 0u);
        EXPECT_EQ(machine.read32(machine.export_address(first, "Linkage")), linkage_module_id);
        EXPECT_EQ(linkage_relative(machine, first), linkage_relative(machine, second));
        machine.unload(second);
    }
}

TEST(GauFiles, EveryModuleInitRuns) {
    const auto files = gau_files();
    REQUIRE_GAU_FILES(files);
    Machine machine;
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        const Module& module = machine.load(file);
        EXPECT_NO_THROW(machine.call(machine.read32(machine.export_address(module, "Linkage") + 4), {}));
    }
}

// The needles of an element tree, depth first: each element's next_element
// list (word 10) names its children.
void collect_needles(Machine& machine, Address element, std::vector<Address>& needles, int depth = 0) {
    if (element == 0 || depth > 16) return;
    if (machine.read32(element) == element_needle) needles.push_back(element);
    const Address children = machine.read32(element + 40);
    for (Address child = children; children != 0; child += 4) {
        const Address next = machine.read32(child);
        if (next == 0) break;
        collect_needles(machine, next, needles, depth + 1);
    }
}

// Whether any executable section holds an instruction the Pentium lacks.
bool has_later_instructions(Machine& machine, const Module& module) {
    guest::PentiumCheck check;
    const std::uint32_t pe = machine.read32(module.base + 0x3C);
    const std::uint16_t sections = *machine.host_as<std::uint16_t>(module.base + pe + 6);
    const std::uint16_t optional_size = *machine.host_as<std::uint16_t>(module.base + pe + 20);
    for (std::uint16_t i = 0; i < sections; ++i) {
        const Address header = module.base + pe + 24 + optional_size + 40 * i;
        const bool executable = (machine.read32(header + 36) & 0x20000000) != 0;
        const std::uint32_t size = machine.read32(header + 8);
        const Address start = module.base + machine.read32(header + 12);
        if (executable && !check.check(machine.host(start, size), size, start).refused.empty()) return true;
    }
    return false;
}

// A service table for a host whose every variable reads 0: lookup_var and
// initialize_var clear the variable's value; any other service stops the
// run naming its entry.
constexpr int service_entries = 41;
constexpr int initialize_var_entry = 38;
constexpr int lookup_var_entry = 40;

Address zero_host_services(Machine& machine) {
    const Address table = machine.allocate(4 * service_entries);
    for (int entry = 0; entry < service_entries; ++entry) {
        const bool variable = entry == initialize_var_entry || entry == lookup_var_entry;
        const Address function = machine.host_function(
            "service " + std::to_string(entry), guest::Convention::stdcall, 1, [variable, entry](guest::Call& call) {
                if (!variable) throw Fault("service " + std::to_string(entry) + " called");
                std::memset(call.machine().host(call.arg(0) + 12, 8), 0, 8);  // var_value
            });
        machine.write32(table + 4 * static_cast<Address>(entry), function);
    }
    return table;
}

// What the host's element update does for a needle: its callback with the
// element's variable. A file whose code holds later instructions must stop
// at one, naming it and the file; the others must return numbers.
TEST(GauFiles, NeedleCallbacksRunOrStopAtAnInstructionThePentiumLacks) {
    const auto files = gau_files();
    REQUIRE_GAU_FILES(files);
    constexpr int timed_calls = 100;
    Machine machine;
    const Address services = zero_host_services(machine);
    int stopped = 0, ran = 0;
    std::string first_stop = "none";
    std::chrono::duration<double, std::micro> spent{};
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        const Module& module = machine.load(file);
        machine.write32(machine.export_address(module, "ImportTable") + 4, services);
        const Address header = machine.read32(machine.export_address(module, "Linkage") + 24);
        const Address root = machine.read32(machine.read32(header + 8));
        std::vector<Address> needles;
        collect_needles(machine, root, needles);
        const bool later = has_later_instructions(machine, module);
        for (const Address needle : needles) {
            const Address callback = machine.read32(needle + 88);
            if (callback == 0) continue;
            try {
                // The first call translates the callback's code; the later
                // ones are what each host tick costs.
                const double value = machine.call_double(callback, {needle + 60});
                EXPECT_FALSE(std::isnan(value));
                const auto start = std::chrono::steady_clock::now();
                for (int i = 0; i < timed_calls; ++i) machine.call_double(callback, {needle + 60});
                spent += std::chrono::steady_clock::now() - start;
                ++ran;
            } catch (const Fault& fault) {
                const std::string text = fault.what();
                if (stopped++ == 0) first_stop = text;
                EXPECT_TRUE(later) << text;
                EXPECT_NE(text.find(module.file_name + "+0x"), std::string::npos) << text;
                EXPECT_NE(text.find("an instruction the Pentium lacks"), std::string::npos) << text;
            }
        }
    }
    std::printf("needle callbacks: %d ran (%.2f us a call), %d stopped at a later instruction\n", ran,
                ran == 0 ? 0.0 : spent.count() / (ran * timed_calls), stopped);
    std::printf("first stop: %s\n", first_stop.c_str());
}

// The version block through kernel32's resource calls, as a guest makes
// them: found in the file's own resource directory in guest memory.
TEST(GauFiles, ResourcesAreFoundInTheFilesOwnResourceDirectory) {
    const auto files = gau_files();
    REQUIRE_GAU_FILES(files);
    Machine machine;
    const Module& module = machine.load(files.front());
    const auto kernel32 = [&](const char* name, std::initializer_list<std::uint32_t> args) {
        return machine.call(machine.import_address("kernel32.dll", name), args);
    };
    const Address name = machine.allocate(module.file_name.size() + 1);
    std::memcpy(machine.host(name, module.file_name.size() + 1), module.file_name.c_str(), module.file_name.size() + 1);
    ASSERT_EQ(kernel32("GetModuleHandleA", {name}), module.base);
    constexpr std::uint32_t version_type = 16;
    const std::uint32_t found = kernel32("FindResourceA", {module.base, 1, version_type});
    ASSERT_NE(found, 0u);
    const std::uint32_t data = kernel32("LockResource", {kernel32("LoadResource", {module.base, found})});
    const std::uint32_t size = kernel32("SizeofResource", {module.base, found});
    ASSERT_GT(size, 40u);
    EXPECT_EQ(*machine.host_as<std::uint16_t>(data), size);  // the block's own length
    const std::uint8_t* key = machine.host(data + 6, 30);
    std::string text;
    for (int i = 0; i < 15; ++i) text += static_cast<char>(key[2 * i]);
    EXPECT_EQ(text, "VS_VERSION_INFO");
    EXPECT_EQ(kernel32("FindResourceA", {module.base, 999, version_type}), 0u);
}

// The platform's logs name the guest file a call came from, as they name
// the native library: a routine in the file's own image (the unused end of
// its header page) asks for a stock pen.
TEST(GauFiles, PlatformLogsNameTheGuestFileThatCalled) {
    const auto files = gau_files();
    REQUIRE_GAU_FILES(files);
    Machine machine;
    const Module& module = machine.load(files.front());
    using guest_test::Bytes;
    const Bytes code = Bytes{0x6A, 0x07} +
                       guest_test::call_absolute(machine.import_address("gdi32.dll", "GetStockObject")) + Bytes{0xC3};
    const Address routine = module.base + 0x800;
    std::uint8_t* bytes = machine.host(routine, code.size());
    ASSERT_TRUE(std::all_of(bytes, bytes + code.size(), [](std::uint8_t b) { return b == 0; }))
        << "the header page is used at +0x800";
    std::memcpy(bytes, code.data(), code.size());
    gdi_testing::set_logging(true);
    gdi_testing::clear_log();
    machine.call(routine, {});
    const auto calls = gdi_testing::logged_calls();
    gdi_testing::set_logging(false);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].caller, files.front().stem().string());
    EXPECT_EQ(calls[0].call, "GetStockObject 7 -> BLACK_PEN");
}

// A file importing a name nothing serves is refused, naming the import.
TEST(GauFiles, AnUnservedImportIsRefusedByName) {
    const auto files = gau_files();
    REQUIRE_GAU_FILES(files);
    std::ifstream in(files.front(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Rename the first served import the file names: its last letter becomes '~'.
    std::string renamed;
    for (const auto table : {guest::gdi32_imports(), guest::kernel32_imports(), guest::msvcrt_imports(),
                             guest::user32_imports(), guest::advapi32_imports(), guest::dsound_imports()}) {
        for (const guest::Served& served : table) {
            // The name as the import table holds it: after its two-byte hint,
            // so after a byte that is no part of a longer name.
            const std::string name = std::string(served.name) + '\0';
            auto at = bytes.find(name);
            while (at != std::string::npos && at > 0 &&
                   (std::isalnum(static_cast<unsigned char>(bytes[at - 1])) || bytes[at - 1] == '_'))
                at = bytes.find(name, at + 1);
            if (at == std::string::npos || at == 0) continue;
            --at;
            bytes[at + served.name.size()] = '~';
            renamed = std::string(served.dll) + "!" + bytes.substr(at + 1, served.name.size());
            break;
        }
        if (!renamed.empty()) break;
    }
    ASSERT_FALSE(renamed.empty()) << files.front() << " names no served import";
    const auto copy = std::filesystem::temp_directory_path() / ("guest-unserved-" + files.front().filename().string());
    std::ofstream(copy, std::ios::binary) << bytes;
    Machine machine;
    try {
        machine.load(copy);
        FAIL() << "loaded";
    } catch (const guest::LoadFailure& failure) {
        EXPECT_EQ(std::string(failure.what()),
                  copy.filename().string() + ": imports " + renamed + ", which the emulated host does not serve");
    }
    std::filesystem::remove(copy);
}

TEST(GauFiles, AnEmptyCallsCost) {
    const auto files = gau_files();
    REQUIRE_GAU_FILES(files);
    Machine machine;
    const Module& module = machine.load(files.front());
    const Address init = machine.read32(machine.export_address(module, "Linkage") + 4);
    constexpr int calls = 20000;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) machine.call(init, {});
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    std::printf("module_init: %.3f us a call, %llu guest instructions in all\n", spent.count() / calls,
                static_cast<unsigned long long>(machine.instructions()));
}

}  // namespace
