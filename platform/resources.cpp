// Resources: each loaded gauge library registers its table under its load
// base, which is also its HMODULE here.
#include <dlfcn.h>

#include <strings.h>

#include <cstring>
#include <map>
#include <vector>

#include "platform/resource_table.h"
#include "platform/resources_testing.h"
#include "platform/resources.h"

namespace {

// A table is stored as the caller's pointer and count, so the caller's entries must stay valid
// until they are unregistered.
struct ModuleResources {
    const platform::ResourceEntry* entries;
    std::size_t count;
};

// Keyed by load base, the same value FindResourceA receives as an HMODULE; a function-local static
// is built on first use, whatever the order of static initialization.
std::map<const void*, ModuleResources>& modules() {
    static std::map<const void*, ModuleResources> table;
    return table;
}

// The host executable's own resources, searched for a null module.
struct Executable {
    std::vector<platform::ResourceEntry> entries;
    std::size_t null_module_searches = 0;
};

Executable& executable() {
    static Executable e;
    return e;
}

// Any address inside a loaded library yields that library's base; an address dladdr cannot place
// yields null.
const void* module_base(const void* probe) {
    Dl_info info{};
    if (dladdr(probe, &info) == 0) return nullptr;
    return info.dli_fbase;
}

// Integer ids compare as ids, string names case-insensitively, as Windows does.
bool matches(const char* want, const char* name, std::uint16_t id) {
    // An integer id has zero upper bits, so MAKEINTRESOURCEA(2) matches only an entry with no name
    // and id 2.
    if (IS_INTRESOURCE(want)) return name == nullptr && id == static_cast<std::uint16_t>(reinterpret_cast<ULONG_PTR>(want));
    return name != nullptr && strcasecmp(want, name) == 0;
}

// The first match wins, so a later entry with the same name and type is never found; the HRSRC is
// the entry's own address.
HRSRC find_in(const platform::ResourceEntry* entries, std::size_t count, LPCSTR name, LPCSTR type) {
    for (std::size_t i = 0; i < count; ++i) {
        const platform::ResourceEntry& entry = entries[i];
        if (matches(name, entry.name, entry.id) && matches(type, entry.type_name, entry.type_id))
            return reinterpret_cast<HRSRC>(const_cast<platform::ResourceEntry*>(&entry));
    }
    return nullptr;
}

}  // namespace

extern "C" void platform::platform_register_resources(const void* probe, const ResourceEntry* entries,
                                                      std::size_t count) {
    // Registering again under the same base replaces the earlier table; a probe dladdr cannot
    // place lands under null, which FindResourceA never looks up.
    modules()[module_base(probe)] = {entries, count};
}

extern "C" void platform::platform_unregister_resources(const void* probe) { modules().erase(module_base(probe)); }

// Only registered modules are searched, by file name without its directory and ignoring case, so
// "/opt/x/Foo.so" matches "foo.so"; a null name gives null, not the executable.
HMODULE WINAPI GetModuleHandleA(LPCSTR module_name) {
    if (module_name == nullptr) return nullptr;
    for (const auto& [base, resources] : modules()) {
        Dl_info info{};
        if (dladdr(base, &info) == 0 || info.dli_fname == nullptr) continue;
        const char* slash = std::strrchr(info.dli_fname, '/');
        const char* file = slash ? slash + 1 : info.dli_fname;
        if (strcasecmp(file, module_name) == 0) return static_cast<HMODULE>(const_cast<void*>(base));
    }
    return nullptr;
}

HRSRC WINAPI FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) {
    if (module == nullptr) {
        Executable& e = executable();
        // Counted before the search, whether or not it finds anything.
        ++e.null_module_searches;
        return find_in(e.entries.data(), e.entries.size(), name, type);
    }
    const auto found = modules().find(module);
    if (found == modules().end()) return nullptr;
    return find_in(found->second.entries, found->second.count, name, type);
}

// The handle is the entry's data pointer, which LockResource returns unchanged.
HGLOBAL WINAPI LoadResource(HMODULE, HRSRC resource) {
    if (resource == nullptr) return nullptr;
    return const_cast<unsigned char*>(reinterpret_cast<const platform::ResourceEntry*>(resource)->data);
}

LPVOID WINAPI LockResource(HGLOBAL resource) { return resource; }

DWORD WINAPI SizeofResource(HMODULE, HRSRC resource) {
    if (resource == nullptr) return 0;
    return static_cast<DWORD>(reinterpret_cast<const platform::ResourceEntry*>(resource)->size);
}

namespace platform::resources_testing {

// Copies the entries but not the data they point at.
void set_executable_resources(const std::vector<ResourceEntry>& entries) { executable().entries = entries; }
std::size_t null_module_searches() { return executable().null_module_searches; }
void reset() { executable() = Executable{}; }

}  // namespace platform::resources_testing
