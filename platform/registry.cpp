// The registry: RegOpenKeyExA, RegQueryValueExA, RegCreateKeyExA,
// RegSetValueExA and RegCloseKey over the REGEDIT4 file of
// platform/registry_file.h, with Windows' results.
//
// Every call reads the file afresh, so another process's change is seen at
// once, and every change writes the whole file to a temporary file renamed
// over it: a crash leaves either the old file or the new one, never half of
// one. A key path is named as the registry editor exports it: "\SOFTWARE\X"
// and "SOFTWARE\X" under HKEY_CURRENT_USER are both
// "HKEY_CURRENT_USER\SOFTWARE\X" (no empty key name).
//
// What the stand-in keeps of Windows: handles are never reused; a key
// keeps the access it was opened with (a query needs KEY_QUERY_VALUE, a set
// KEY_SET_VALUE, creating a subkey KEY_CREATE_SUB_KEY; the predefined keys
// allow everything); a short buffer gets ERROR_MORE_DATA and the size
// needed. A failed call writes no output. Not kept: volatile keys
// (refused), classes and security (ignored). A file the stand-in refuses
// (see registry_file.h) answers ERROR_BADDB to every call that reads it.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/registry_file.h"
#include "platform/registry_testing.h"
#include "platform/registry.h"

namespace registry = platform::registry;
using platform::registry_testing::Call;

namespace {

struct OpenKey {
    std::string path;
    REGSAM access;
};

struct Failure {
    Call call;
    int nth;
    LONG result;
};

struct State {
    std::map<ULONG_PTR, OpenKey> open;
    ULONG_PTR next_handle = 0x1000;
    std::map<Call, int> calls;
    std::vector<Failure> failures;
    void (*before_rename)() = nullptr;
    std::vector<std::string> last_complaints;
};

State& state() {
    static State s;
    return s;
}

// The result a test asked this call to fail with, if any.
std::optional<LONG> injected(Call call) {
    State& s = state();
    const int nth = ++s.calls[call];
    for (const Failure& f : s.failures)
        if (f.call == call && f.nth == nth) return f.result;
    return std::nullopt;
}

std::optional<OpenKey> resolve(HKEY key) {
    if (key == HKEY_CURRENT_USER) return OpenKey{"HKEY_CURRENT_USER", KEY_ALL_ACCESS};
    if (key == HKEY_LOCAL_MACHINE) return OpenKey{"HKEY_LOCAL_MACHINE", KEY_ALL_ACCESS};
    const auto found = state().open.find(reinterpret_cast<ULONG_PTR>(key));
    if (found == state().open.end()) return std::nullopt;
    return found->second;
}

bool is_root(const std::string& path) { return path.find('\\') == std::string::npos; }

HKEY new_handle(std::string path, REGSAM access) {
    State& s = state();
    const ULONG_PTR handle = s.next_handle;
    s.next_handle += 4;
    s.open.emplace(handle, OpenKey{std::move(path), access});
    return reinterpret_cast<HKEY>(handle);
}

// Says each refusal or skipped line once, not at every call.
void complain(const std::vector<std::string>& complaints) {
    State& s = state();
    if (complaints == s.last_complaints) return;
    s.last_complaints = complaints;
    for (const std::string& line : complaints) std::cerr << "stand-in registry: " << line << '\n';
}

// The file's tree (empty when there is no file), or ERROR_BADDB.
std::optional<registry::Tree> load(LONG& error) {
    const std::filesystem::path file = platform::registry_testing::file();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        complain({});
        return registry::Tree{};
    }
    // One byte more than the largest file read says the file is too large.
    std::string text;
    char chunk[1 << 16];
    while (text.size() <= registry::max_file_bytes && in.read(chunk, sizeof chunk).gcount() > 0)
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
    std::vector<std::string> complaints;
    auto tree = registry::parse(text, file.string(), complaints);
    complain(complaints);
    if (!tree) error = ERROR_BADDB;
    return tree;
}

bool write_all(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return ::fsync(fd) == 0;
}

// The whole tree to a temporary file beside the registry file, renamed over it.
LONG save(const registry::Tree& tree) {
    const std::filesystem::path file = platform::registry_testing::file();
    std::error_code ignored;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    const std::string temporary = file.string() + ".tmp." + std::to_string(::getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return ERROR_CANTWRITE;
    const bool written = write_all(fd, registry::format(tree));
    const bool closed = ::close(fd) == 0;
    if (written && closed) {
        if (state().before_rename != nullptr) state().before_rename();
        if (std::rename(temporary.c_str(), file.c_str()) == 0) return ERROR_SUCCESS;
    }
    std::remove(temporary.c_str());
    return ERROR_CANTWRITE;
}

// The open key a value call names, if it has the access the call needs,
// and the file's tree.
LONG open_with_access(HKEY key, REGSAM needed, OpenKey& open, registry::Tree& tree) {
    const auto found = resolve(key);
    if (!found) return ERROR_INVALID_HANDLE;
    if ((found->access & needed) == 0) return ERROR_ACCESS_DENIED;
    LONG error = ERROR_SUCCESS;
    auto loaded = load(error);
    if (!loaded) return error;
    open = *found;
    tree = std::move(*loaded);
    return ERROR_SUCCESS;
}

std::string_view name_or_default(LPCSTR name) { return name == nullptr ? std::string_view() : name; }

}  // namespace

PLATFORM_API LONG WINAPI RegOpenKeyExA(HKEY key, LPCSTR sub_key, DWORD, REGSAM desired, PHKEY result) {
    if (const auto failed = injected(Call::open)) return *failed;
    if (result == nullptr) return ERROR_INVALID_PARAMETER;
    const auto parent = resolve(key);
    if (!parent) return ERROR_INVALID_HANDLE;
    const std::string path = registry::key_path(parent->path, name_or_default(sub_key));
    LONG error = ERROR_SUCCESS;
    const auto tree = load(error);
    if (!tree) return error;
    if (!is_root(path) && !tree->exists(path)) return ERROR_FILE_NOT_FOUND;
    *result = new_handle(path, desired);
    return ERROR_SUCCESS;
}

PLATFORM_API LONG WINAPI RegQueryValueExA(HKEY key, LPCSTR value_name, LPDWORD reserved, LPDWORD type, LPBYTE data,
                                          LPDWORD data_size) {
    if (const auto failed = injected(Call::query)) return *failed;
    if (reserved != nullptr || (data != nullptr && data_size == nullptr)) return ERROR_INVALID_PARAMETER;
    OpenKey open;
    registry::Tree tree;
    if (const LONG refused = open_with_access(key, KEY_QUERY_VALUE, open, tree); refused != ERROR_SUCCESS) return refused;
    registry::Key* found = tree.find(open.path);
    const registry::Value* value = found == nullptr ? nullptr : registry::find_value(*found, name_or_default(value_name));
    if (value == nullptr) return ERROR_FILE_NOT_FOUND;
    const auto size = static_cast<DWORD>(value->data.size());
    if (type != nullptr) *type = value->type;
    if (data != nullptr && *data_size < size) {
        *data_size = size;
        return ERROR_MORE_DATA;
    }
    if (data != nullptr && size != 0) std::memcpy(data, value->data.data(), size);
    if (data_size != nullptr) *data_size = size;
    return ERROR_SUCCESS;
}

PLATFORM_API LONG WINAPI RegCreateKeyExA(HKEY key, LPCSTR sub_key, DWORD, LPSTR, DWORD options, REGSAM desired,
                                         LPSECURITY_ATTRIBUTES, PHKEY result, LPDWORD disposition) {
    if (const auto failed = injected(Call::create)) return *failed;
    if (sub_key == nullptr || result == nullptr || options != REG_OPTION_NON_VOLATILE) return ERROR_INVALID_PARAMETER;
    const auto parent = resolve(key);
    if (!parent) return ERROR_INVALID_HANDLE;
    const std::string path = registry::key_path(parent->path, sub_key);
    LONG error = ERROR_SUCCESS;
    auto tree = load(error);
    if (!tree) return error;
    const bool existed = is_root(path) || tree->exists(path);
    if (!existed) {
        if ((parent->access & KEY_CREATE_SUB_KEY) == 0) return ERROR_ACCESS_DENIED;
        tree->make(path);
        if (const LONG saved = save(*tree); saved != ERROR_SUCCESS) return saved;
    }
    *result = new_handle(path, desired);
    if (disposition != nullptr) *disposition = existed ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    return ERROR_SUCCESS;
}

PLATFORM_API LONG WINAPI RegSetValueExA(HKEY key, LPCSTR value_name, DWORD, DWORD type, const BYTE* data,
                                        DWORD data_size) {
    if (const auto failed = injected(Call::set)) return *failed;
    if (data == nullptr && data_size != 0) return ERROR_NOACCESS;
    if (data_size > registry::max_value_bytes) return ERROR_INVALID_PARAMETER;
    OpenKey open;
    registry::Tree tree;
    if (const LONG refused = open_with_access(key, KEY_SET_VALUE, open, tree); refused != ERROR_SUCCESS) return refused;
    registry::Key& stored = tree.make(open.path);
    registry::Value value{.name = std::string(name_or_default(value_name)), .type = type, .data = {}};
    if (data_size != 0) value.data.assign(data, data + data_size);
    if (registry::Value* old = registry::find_value(stored, value.name)) {
        *old = std::move(value);
    } else {
        stored.values.push_back(std::move(value));
    }
    return save(tree);
}

PLATFORM_API LONG WINAPI RegCloseKey(HKEY key) {
    if (const auto failed = injected(Call::close)) return *failed;
    if (key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE) return ERROR_SUCCESS;
    return state().open.erase(reinterpret_cast<ULONG_PTR>(key)) == 1 ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

namespace platform::registry_testing {

void fail_call(Call call, int nth, LONG result) { state().failures.push_back({call, nth, result}); }

int open_keys() { return static_cast<int>(state().open.size()); }

void before_rename(void (*action)()) { state().before_rename = action; }

void reset() {
    State& s = state();
    s.open.clear();
    s.calls.clear();
    s.failures.clear();
    s.before_rename = nullptr;
}

std::filesystem::path file() {
    if (const char* given = std::getenv("GAUGE_REGISTRY_FILE"); given != nullptr && *given != '\0') return given;
    const std::filesystem::path relative = std::filesystem::path("quorvane-gauges") / "registry.reg";
    if (const char* state_home = std::getenv("XDG_STATE_HOME"); state_home != nullptr && *state_home != '\0')
        return state_home / relative;
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::filesystem::path(home) / ".local" / "state" / relative;
    return relative;
}

}  // namespace platform::registry_testing
