// The guest side of the host's seam: loading a 32-bit gauge library into
// the emulated machine, its memory, its resources, and the service table
// the guest calls, each entry a host function over the same services a
// native library calls.
#include "host/guest_access.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "host/gauge_runtime.h"
#include "host/guest/entry_check.h"
#include "host/guest/resources.h"
#include "host/service_table.h"
#include "host/services.h"

namespace host {

GuestLibrary::GuestLibrary(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        throw LoadError(file.filename().string() + ": no such gauge library (" + file.string() + ")");
    try {
        module_ = &GuestAccess::machine().load(file);
    } catch (const guest::LoadFailure& failure) {
        throw LoadError(failure.what());
    }
}

GuestLibrary::~GuestLibrary() { GuestAccess::machine().unload(*module_); }

guest::Machine& GuestAccess::machine() {
    guest::Machine* machine = guest::Machine::active();
    if (machine == nullptr) {
        std::fprintf(stderr, "stand-in host: a Windows gauge library used with no emulated machine running\n");
        std::abort();
    }
    return *machine;
}

void* GuestAccess::allocate(std::size_t bytes) {
    const std::size_t size = bytes == 0 ? 1 : bytes;
    const guest::Address address = machine().allocate(size);
    if (address == 0) throw GaugeError("the emulated machine's heap is full");
    return machine().host(address, size);
}

void GuestAccess::release(void* memory) { machine().release(machine().guest(memory)); }

void GuestAccess::require_gauge_precision_on_entry(std::uint32_t address) {
    // Routines already seen to set it, by address and the bytes they begin
    // with: a library loaded later may put other code at the same address.
    struct Checked {
        guest::EntryCheck check;
        std::map<guest::Address, std::vector<std::uint8_t>> routines;
    };
    // Code near the end of what is mapped is read as far as it goes; code
    // that is not mapped at all is the call's own fault to report.
    const auto mapped = [address](std::size_t size) -> const std::uint8_t* {
        try {
            return machine().host(address, size);
        } catch (const guest::Fault&) {
            return nullptr;
        }
    };
    std::size_t size = 64;
    const std::uint8_t* code = mapped(size);
    while (code == nullptr && size > 1) code = mapped(size /= 2);
    if (code == nullptr) return;

    auto& checked = machine().adapter_state<Checked>();
    const auto seen = checked.routines.find(address);
    if (seen != checked.routines.end() && std::ranges::equal(seen->second, std::span(code, size))) return;
    const auto word_at = [](guest::Address at) -> std::optional<std::uint16_t> {
        try {
            return *machine().host_as<std::uint16_t>(at);
        } catch (const guest::Fault&) {
            return std::nullopt;
        }
    };
    const std::string fault = checked.check.control_word_fault(code, size, address, word_at);
    if (!fault.empty())
        throw guest::Fault(machine().describe(address) +
                           ": a routine the host calls does not begin by setting the gauges' FPU control word (it "
                           "begins with " +
                           fault + ")");
    checked.routines.insert_or_assign(address, std::vector<std::uint8_t>(code, code + size));
}

std::unique_ptr<GuestLibrary> GuestAccess::load(const std::filesystem::path& file, bool) {
    return std::make_unique<GuestLibrary>(file);
}

void* GuestAccess::exported(const Library& library, const char* name) {
    const guest::Address address = machine().export_address(library.module(), name);
    return address == 0 ? nullptr : machine().host(address, 4);
}

std::string GuestAccess::text(Ref32<const char*> reference) { return machine().read_string(reference.address); }

std::span<const unsigned char> GuestAccess::bitmap_resource(const Library& library, std::int32_t id) {
    constexpr std::uint16_t bitmap_type = 2;
    const guest::Resource found =
        guest::find_resource(machine(), library.module(), bitmap_type, static_cast<std::uint16_t>(id));
    if (found.entry == 0) return {};
    return {machine().host(found.data, found.size), found.size};
}

namespace {

using Refs = References32;

// A service's argument read from the guest's stack: an address becomes the
// host's pointer to the record there.
template <class Parameter>
Parameter argument(guest::Call& call, int& word) {
    const std::uint32_t value = call.arg(word++);
    if constexpr (std::is_pointer_v<Parameter>) {
        return GuestAccess::at(Ref32<Parameter>{value});
    } else {
        return static_cast<Parameter>(value);
    }
}

// The host function serving one entry: the guest's arguments handed to the
// same service a native library calls.
template <auto Service, class Result, class... Parameters>
guest::Address serve(const char* name, Result (*)(Parameters...)) {
    const auto body = [](guest::Call& call) {
        int word = 0;
        std::tuple<Parameters...> arguments{argument<Parameters>(call, word)...};
        if constexpr (std::is_void_v<Result>) {
            std::apply(Service, arguments);
        } else {
            call.set_result(static_cast<std::uint32_t>(std::apply(Service, arguments)));
        }
    };
    return GuestAccess::machine().host_function(name, guest::Convention::stdcall,
                                                static_cast<int>(sizeof...(Parameters)), body);
}

template <auto Service>
guest::Address serve(const char* name) {
    return serve<Service>(name, Service);
}

// An entry no gauge may call: the run stops naming it.
guest::Address unused(int entry) {
    return GuestAccess::machine().host_function("service entry " + std::to_string(entry), guest::Convention::stdcall,
                                                0, [entry](guest::Call&) { unused_entry_called(entry); });
}

PanelsOf<Refs>* make_service_table() {
    using S = Services<GuestAccess>;
    auto* panels = static_cast<PanelsOf<Refs>*>(GuestAccess::allocate(sizeof(PanelsOf<Refs>)));
    fill_unused_entries(*panels, [](auto& slot, int entry) { slot = {unused(entry)}; });
#define HOST_SERVICE_FILL(service) panels->service = {serve<S::service>(#service)};
    HOST_SERVICES(HOST_SERVICE_FILL)
#undef HOST_SERVICE_FILL
    return panels;
}

}  // namespace

// One table per machine, made when its first library loads.
template <>
Ref32<PanelsOf<Refs>*> service_table<GuestAccess>() {
    struct Table {
        PanelsOf<Refs>* panels = make_service_table();
    };
    return GuestAccess::reference_to(GuestAccess::machine().adapter_state<Table>().panels);
}

}  // namespace host
