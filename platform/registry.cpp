// The registry: RegOpenKeyExA, RegQueryValueExA, RegCreateKeyExA,
// RegSetValueExA and RegCloseKey over the REGEDIT4 file of
// platform/registry_file.h, with Windows' results.
//
// Outside a batch (platform/registry_batch.h) every call reads the file
// afresh, so another process's change is seen at once, and every change is
// written at once. Inside a batch the file is read at the batch's first
// call, the calls see the batch's own changes, and the changes are written
// once when the batch ends. Either way a write puts the whole file in a
// temporary file renamed over it: a crash leaves either the old file or the
// new one, never half of one, and a batch's changes land all together or
// not at all. A key path is named as the registry editor exports it:
// "\SOFTWARE\X" and "SOFTWARE\X" under HKEY_CURRENT_USER are both
// "HKEY_CURRENT_USER\SOFTWARE\X" (no empty key name).
//
// What the stand-in keeps of Windows: handles are never reused; a key
// keeps the access it was opened with (a query needs KEY_QUERY_VALUE, a set
// KEY_SET_VALUE, creating a subkey KEY_CREATE_SUB_KEY; the predefined keys
// allow everything); a short buffer gets ERROR_MORE_DATA and the size
// needed. A failed call writes no output. Not kept: volatile keys
// (refused), classes and security (ignored). A file the stand-in refuses
// (see registry_file.h), and one that exists but cannot be opened or read
// whole, answers ERROR_BADDB to every call that reads it and is never
// written over.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/call_log.h"
#include "platform/registry.h"
#include "platform/registry_batch.h"
#include "platform/registry_file.h"
#include "platform/registry_location.h"
#include "platform/registry_testing.h"

namespace registry = platform::registry;
using platform::registry_testing::Call;
using platform::registry_testing::FileCall;

namespace {

struct OpenKey {
    std::string path;
    REGSAM access;
};

// The registry as the calls of an open batch see it.
struct Batch {
    int depth = 0;
    bool read = false;     // `tree` holds the file as the batch read it
    bool changed = false;  // and changes to write at the batch's end
};

struct State {
    std::map<ULONG_PTR, OpenKey> open;
    ULONG_PTR next_handle = 0x1000;
    platform::FaultPlan<Call, LONG> call_faults;
    platform::FaultPlan<FileCall, int> file_faults;  // errno values
    void (*around_file_call)(FileCall, bool) = nullptr;
    void (*before_rename)() = nullptr;
    registry::Complaints last_complaints;
    Batch batch;
    std::optional<registry::Tree> tree;  // the registry the current call sees; none when refused
};

State& state() {
    static State s;
    return s;
}

// The result a test asked this call to fail with, if any.
std::optional<LONG> injected(Call call) { return state().call_faults.enter(call); }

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

// Says each refusal or skipped line once, not at every call; past the
// first few, only how many more lines were skipped.
void complain(const std::filesystem::path& file, const registry::Complaints& complaints) {
    State& s = state();
    if (complaints == s.last_complaints) return;
    s.last_complaints = complaints;
    for (const std::string& line : complaints.shown()) std::cerr << "stand-in registry: " << line << '\n';
    if (complaints.more() != 0)
        std::cerr << "stand-in registry: " << file.string() << ": " << complaints.more() << " more lines skipped\n";
}

// Every file call the registry makes, so that a test can fail it as a full
// disk or a bad sector would, or stop the process right before or after it.
template <class Operation>
auto file_call(FileCall call, Operation operation) -> decltype(operation()) {
    State& s = state();
    // A planned errno stands in for the call itself.
    int error = s.file_faults.enter(call).value_or(0);
    if (s.around_file_call != nullptr) s.around_file_call(call, false);
    decltype(operation()) result = -1;
    if (error == 0) {
        result = operation();
        error = errno;
    }
    if (s.around_file_call != nullptr) s.around_file_call(call, true);
    errno = error;
    return result;
}

std::string failure(const std::string& what) { return what + ": " + std::strerror(errno); }

// The file's whole text; none (and why) when it exists but cannot be opened
// or read whole; "" when there is no file.
std::optional<std::string> read_file(const std::filesystem::path& file, std::string& why) {
    // Non-blocking, so that a FIFO put in the file's place cannot stop the host.
    const int fd = file_call(FileCall::open, [&] { return ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); });
    if (fd < 0) {
        if (errno == ENOENT) return std::string();
        why = failure("cannot open it");
        return std::nullopt;
    }
    std::string text;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        why = "not a regular file";
        ::close(fd);
        return std::nullopt;
    }
    // One byte more than the largest file read says the file is too large.
    char chunk[1 << 16];
    while (text.size() <= registry::max_file_bytes) {
        const ssize_t n = file_call(FileCall::read, [&] { return ::read(fd, chunk, sizeof chunk); });
        if (n == 0) break;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = failure("cannot read it");
            ::close(fd);
            return std::nullopt;
        }
        text.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

// The file's tree (empty when there is no file), or nothing when it is refused.
std::optional<registry::Tree> load() {
    const std::filesystem::path file = registry::file();
    std::string why;
    auto text = read_file(file, why);
    registry::Complaints complaints;
    if (!text) {
        complaints.add([&] { return file.string() + ": refused: " + why; });
        complain(file, complaints);
        return std::nullopt;
    }
    auto tree = registry::parse(std::move(*text), file.string(), complaints);
    complain(file, complaints);
    return tree;
}

bool write_all(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n =
            file_call(FileCall::write, [&] { return ::write(fd, text.data() + done, text.size() - done); });
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return file_call(FileCall::sync, [&] { return ::fsync(fd); }) == 0;
}

// The whole tree to a temporary file beside the registry file, renamed over
// it; why it could not be, or "" when it was.
std::string save(const registry::Tree& tree) {
    const std::filesystem::path file = registry::file();
    std::error_code ignored;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    registry::remove_dead_temporaries(file);
    const std::string temporary = registry::temporary_file().string();
    const int fd = file_call(FileCall::open, [&] {
        return ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    });
    if (fd < 0) return failure("cannot create " + temporary);
    std::string why;
    if (!write_all(fd, tree.format())) why = failure("cannot write " + temporary);
    if (file_call(FileCall::close, [&] { return ::close(fd); }) != 0 && why.empty())
        why = failure("cannot write " + temporary);
    if (why.empty()) {
        if (state().before_rename != nullptr) state().before_rename();
        if (file_call(FileCall::rename, [&] { return std::rename(temporary.c_str(), file.c_str()); }) == 0) return {};
        why = failure("cannot rename " + temporary + " over it");
    }
    std::remove(temporary.c_str());
    return why;
}

// The registry as this call sees it: the open batch's, else the file read
// afresh; nothing when the file is refused.
registry::Tree* current() {
    State& s = state();
    if (!s.batch.read) {
        s.tree = load();
        s.batch.read = s.batch.depth > 0;
    }
    return s.tree ? &*s.tree : nullptr;
}

// A change to the current tree: written at once outside a batch, at its
// end inside one.
LONG changed() {
    State& s = state();
    if (s.batch.depth > 0) {
        s.batch.changed = true;
        return ERROR_SUCCESS;
    }
    return save(*s.tree).empty() ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

// The open key a value call names, if it has the access the call needs,
// and the registry it sees.
LONG open_with_access(HKEY key, REGSAM needed, OpenKey& open, registry::Tree*& tree) {
    const auto found = resolve(key);
    if (!found) return ERROR_INVALID_HANDLE;
    if ((found->access & needed) == 0) return ERROR_ACCESS_DENIED;
    tree = current();
    if (tree == nullptr) return ERROR_BADDB;
    open = *found;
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
    const registry::Tree* tree = current();
    if (tree == nullptr) return ERROR_BADDB;
    if (!is_root(path) && !tree->exists(path)) return ERROR_FILE_NOT_FOUND;
    *result = new_handle(path, desired);
    return ERROR_SUCCESS;
}

PLATFORM_API LONG WINAPI RegQueryValueExA(HKEY key, LPCSTR value_name, LPDWORD reserved, LPDWORD type, LPBYTE data,
                                          LPDWORD data_size) {
    if (const auto failed = injected(Call::query)) return *failed;
    if (reserved != nullptr || (data != nullptr && data_size == nullptr)) return ERROR_INVALID_PARAMETER;
    OpenKey open;
    registry::Tree* tree = nullptr;
    if (const LONG refused = open_with_access(key, KEY_QUERY_VALUE, open, tree); refused != ERROR_SUCCESS) return refused;
    const registry::Key* found = tree->find(open.path);
    const registry::Value* value = found == nullptr ? nullptr : found->find(name_or_default(value_name));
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
    registry::Tree* tree = current();
    if (tree == nullptr) return ERROR_BADDB;
    const bool existed = is_root(path) || tree->exists(path);
    if (!existed) {
        if ((parent->access & KEY_CREATE_SUB_KEY) == 0) return ERROR_ACCESS_DENIED;
        tree->make(path);
        if (const LONG saved = changed(); saved != ERROR_SUCCESS) return saved;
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
    registry::Tree* tree = nullptr;
    if (const LONG refused = open_with_access(key, KEY_SET_VALUE, open, tree); refused != ERROR_SUCCESS) return refused;
    registry::Value value{.name = std::string(name_or_default(value_name)), .type = type, .data = {}};
    if (data_size != 0) value.data.assign(data, data + data_size);
    tree->set(open.path, std::move(value));
    return changed();
}

PLATFORM_API LONG WINAPI RegCloseKey(HKEY key) {
    if (const auto failed = injected(Call::close)) return *failed;
    if (key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE) return ERROR_SUCCESS;
    return state().open.erase(reinterpret_cast<ULONG_PTR>(key)) == 1 ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

namespace platform::registry {

void begin_batch() { ++state().batch.depth; }

std::string end_batch(bool keep) {
    State& s = state();
    if (s.batch.depth == 0 || --s.batch.depth > 0) return {};
    const bool write = keep && s.batch.changed && s.tree;
    s.batch = {};
    if (!write) return {};
    const std::string why = save(*s.tree);
    return why.empty() ? why : file().string() + ": the registry's changes were not written: " + why;
}

}  // namespace platform::registry

namespace platform::registry_testing {

void fail_call(Call call, int nth, LONG result) { state().call_faults.fail(call, nth, result); }

int open_keys() { return static_cast<int>(state().open.size()); }

void fail_file_call(FileCall call, int nth, int error) { state().file_faults.fail(call, nth, error); }

void around_file_calls(void (*action)(FileCall call, bool after)) { state().around_file_call = action; }

void before_rename(void (*action)()) { state().before_rename = action; }

void reset() {
    State& s = state();
    s.open.clear();
    s.call_faults.reset();
    s.file_faults.reset();
    s.around_file_call = nullptr;
    s.before_rename = nullptr;
    s.batch = {};
    s.tree.reset();
}

}  // namespace platform::registry_testing
