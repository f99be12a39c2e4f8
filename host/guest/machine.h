// A 32-bit x86 machine that runs the real Windows gauge files: guest memory,
// a flat protected-mode CPU (unicorn) with a stack, a heap and a thread block,
// the PE loader, and calls both ways between the host and the guest.
//
// One machine at a time, like host::Host. Guest memory is host memory mapped
// into the guest, so a guest address has a fixed host pointer for the
// machine's life. Everything that goes wrong inside the guest stops the run
// and is thrown as a Fault naming the gauge file, the address and the
// instruction; a file the loader refuses is a LoadFailure. A call that runs
// past its instruction limit (a routine caught in a loop) is such a fault
// too, so no gauge can hang the host.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace guest {

using Address = std::uint32_t;

enum class Convention { stdcall, cdecl };

class Fault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LoadFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Module {
    std::filesystem::path file;
    std::string file_name;
    Address base = 0;
    std::uint32_t size = 0;
    Address preferred_base = 0;
    Address entry = 0;                   // 0: the file has no entry routine
    std::vector<Address> tls_callbacks;  // called before the entry routine, as Windows does
    std::map<std::string, Address, std::less<>> exports;
    Address resources = 0;               // the resource directory, 0 when none
    std::uint32_t resources_size = 0;
};

class Machine;
class GuestMemory;

// What a host function sees when the guest calls it.
class Call {
public:
    Call(Machine& machine, Address stack) : machine_(machine), stack_(stack) {}

    std::uint32_t arg(int word) const;   // 32-bit stack argument word n (0 = first)
    Machine& machine() const { return machine_; }
    Address return_address() const;
    void set_result(std::uint32_t eax);

private:
    Machine& machine_;
    Address stack_;  // where the return address is
};

class Machine {
public:
    // host_control_word is what the host leaves in the FPU before every call
    // into the guest.
    explicit Machine(std::uint16_t host_control_word = 0x027F);
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    static Machine* active();

    // Guest memory.
    std::uint8_t* host(Address address, std::size_t size);  // throws Fault when any byte is not mapped
    template <class T>
    T* host_as(Address address) {
        return reinterpret_cast<T*>(host(address, sizeof(T)));
    }
    Address guest(const void* host_pointer) const;  // throws Fault when not inside guest memory
    std::uint32_t read32(Address address) { return *host_as<std::uint32_t>(address); }
    void write32(Address address, std::uint32_t value) { *host_as<std::uint32_t>(address) = value; }
    std::string read_string(Address address, std::size_t limit = 65536);  // a NUL-terminated guest string
    Address allocate(std::size_t size, std::size_t align = 16);  // zeroed, from the guest heap; 0 when full
    void release(Address address);
    std::size_t allocation_size(Address address) const;  // 0 when not a live block

    // Modules.
    const Module& load(const std::filesystem::path& file);
    void unload(const Module& module);
    Address export_address(const Module& module, std::string_view name) const;  // 0 when absent
    const Module* module_at(Address address) const;
    const Module* module_named(std::string_view file_name) const;  // without regard to case

    // Calls.
    Address host_function(std::string name, Convention convention, int argument_words,
                          std::function<void(Call&)> body);
    // Arguments are 32-bit words, the first at the lowest address.
    std::uint32_t call(Address function, std::span<const std::uint32_t> args);
    double call_double(Address function, std::span<const std::uint32_t> args);
    std::uint32_t call(Address function, std::initializer_list<std::uint32_t> args) {
        return call(function, std::span<const std::uint32_t>(args.begin(), args.size()));
    }
    double call_double(Address function, std::initializer_list<std::uint32_t> args) {
        return call_double(function, std::span<const std::uint32_t>(args.begin(), args.size()));
    }
    // Guest instructions executed so far: the libraries' code and whatever
    // else of the guest's memory they run, not the machine's own stubs.
    std::uint64_t instructions() const;
    // The most instructions one call into the guest may run, calls it makes
    // back into the guest through host functions included; far above what
    // any gauge routine costs.
    static constexpr std::uint64_t default_instruction_limit = 100'000'000;
    void set_instruction_limit(std::uint64_t limit);
    // What serves `dll`!`name` for a guest library's import table; throws
    // LoadFailure when nothing does.
    Address import_address(const std::string& dll, const std::string& name);

    // "QZV_x.gau+0x1234 (0x61801234)", or the absolute address alone.
    std::string describe(Address address) const;

    // State an import adapter keeps for this machine's life (its handle
    // tables, its open files), made on first use.
    template <class T>
    T& adapter_state() {
        auto& slot = adapter_states_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *std::static_pointer_cast<T>(slot);
    }

    struct Cpu;

private:
    std::unique_ptr<Cpu> cpu_;
    std::vector<std::unique_ptr<Module>> modules_;
    std::map<std::type_index, std::shared_ptr<void>> adapter_states_;

    GuestMemory* cpu_memory();
    void forget_module(const Module& module);  // unmaps it and drops what was translated of it
    Address resolve_import(const std::string& dll, const std::string& name, const std::string& importer);
    void run_module_entry(const Module& module, std::uint32_t reason);
    friend class ModuleLoader;
    friend class Call;
};

}  // namespace guest
