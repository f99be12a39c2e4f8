// The registry: RegOpenKeyExA, RegQueryValueExA, RegCreateKeyExA,
// RegSetValueExA and RegCloseKey over the REGEDIT4 file of
// platform/registry_file.h, with Windows' results.
//
// Outside a batch (platform/registry_batch.h) every call reads the file
// afresh, so another process's change is seen at once, and every change is
// written at once. Inside a batch the file is read at the batch's first
// call, the calls see the batch's own changes, and the changes are written
// once when the batch ends. Either way a write takes the lock beside the
// file, reads the file afresh, makes this process's changes on it (so
// another process's changes since stay, and of two changes to one value
// the later one wins), puts the whole file in a temporary file and renames
// that over the file: a crash leaves either the old file or the new one,
// never half of one, and a batch's changes land all together or not at
// all. A key path is named as the registry editor exports it:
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
// written over; nor is a file larger than the stand-in reads ever written.
#include <fcntl.h>
#include <sys/file.h>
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

// A change a call made, kept so that it can be made again on the file as
// it is when the changes are written.
struct Change {
    std::string path;
    std::optional<registry::Value> value;  // none: the key itself, made
};

// The registry as the calls of an open batch see it.
struct Batch {
    int depth = 0;
    bool read = false;            // `tree` holds the file as the batch read it
    std::vector<Change> changes;  // to write at the batch's end
};

struct State {
    std::map<ULONG_PTR, OpenKey> open;
    ULONG_PTR next_handle = 0x1000;
    platform::FaultPlan<Call, LONG> call_faults;
    platform::FaultPlan<FileCall, int> file_faults;  // errno values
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
    s.file_faults.around(call, false);
    decltype(operation()) result = -1;
    if (error == 0) {
        result = operation();
        error = errno;
    }
    s.file_faults.around(call, true);
    errno = error;
    return result;
}

std::string failure(const std::string& what) { return what + ": " + std::strerror(errno); }

// What a save keeps of the file it replaces.
struct Kept {
    bool there = false;  // else a new file, left to the process's own mode and owner
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
};

// The file's whole text; none (and why) when it exists but cannot be opened
// or read whole; "" when there is no file.
std::optional<std::string> read_file(const std::filesystem::path& file, std::string& why, Kept& kept) {
    // Non-blocking, so that a FIFO put in the file's place cannot stop the host.
    const int fd = file_call(FileCall::open, [&] { return ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); });
    if (fd < 0) {
        if (errno == ENOENT) return std::string();
        why = failure("cannot open it");
        return std::nullopt;
    }
    std::string text;
    struct stat status {};
    if (file_call(FileCall::fstat, [&] { return ::fstat(fd, &status); }) != 0) {
        why = failure("cannot read it");
        ::close(fd);
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        why = "not a regular file";
        ::close(fd);
        return std::nullopt;
    }
    kept = {.there = true, .mode = status.st_mode & 07777, .owner = status.st_uid, .group = status.st_gid};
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

// The file's tree (empty when there is no file), or nothing when it is
// refused, `refusal` then saying why.
std::optional<registry::Tree> load(const std::filesystem::path& file, Kept& kept, std::string& refusal) {
    std::string why;
    auto text = read_file(file, why, kept);
    registry::Complaints complaints;
    if (!text) {
        refusal = file.string() + ": refused: " + why;
        complaints.add([&] { return refusal; });
        complain(file, complaints);
        return std::nullopt;
    }
    auto tree = registry::parse(std::move(*text), file.string(), complaints);
    complain(file, complaints);
    if (!tree) refusal = complaints.empty() ? file.string() + ": refused" : complaints.shown().front();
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

// Gives the temporary file the replaced file's owner and group, as far as
// the process may (another user's file keeps at least its group where the
// process is in it), then its mode: the mode last, as a change of owner
// can clear its set-id bits.
bool keep_owner_and_mode(int fd, const Kept& kept) {
    if (!kept.there) return true;
    if (::fchown(fd, kept.owner, kept.group) != 0) {
        if (errno != EPERM) return false;
        if (::fchown(fd, static_cast<uid_t>(-1), kept.group) != 0 && errno != EPERM) return false;
    }
    return ::fchmod(fd, kept.mode) == 0;
}

// The temporary file, created under a new name where no file or link
// stands: none when it cannot be, errno saying why.
int create_temporary(const std::filesystem::path& target, std::string& temporary) {
    constexpr int tries = 16;  // a random name that is taken is someone's doing
    int fd = -1;
    for (int tried = 0; tried < tries && fd < 0; ++tried) {
        temporary = registry::temporary_file(target).string();
        fd = file_call(FileCall::create, [&] {
            return ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        });
        if (fd < 0 && errno != EEXIST) break;
    }
    return fd;
}

// After the rename, so that a power loss cannot take the new name back. The
// file is replaced whatever this gives: a folder that cannot be synced
// (some file systems refuse) leaves nothing to undo.
void sync_folder(const std::filesystem::path& target) {
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    file_call(FileCall::sync_folder, [&] { return ::fsync(fd); });
    ::close(fd);
}

// The whole tree to a temporary file beside `target`, renamed over it;
// why it could not be, or "" when it was.
std::string save(const registry::Tree& tree, const std::filesystem::path& target, const Kept& kept) {
    const std::string text = tree.format();
    if (text.size() > registry::max_file_bytes)
        return "it would be larger than " + std::to_string(registry::max_file_bytes) + " bytes";
    registry::remove_dead_temporaries(target);
    std::string temporary;
    const int fd = create_temporary(target, temporary);
    if (fd < 0) return failure("cannot create " + temporary);
    std::string why;
    if (!write_all(fd, text)) why = failure("cannot write " + temporary);
    if (why.empty() && !keep_owner_and_mode(fd, kept)) why = failure("cannot give " + temporary + " the file's owner and mode");
    if (file_call(FileCall::close, [&] { return ::close(fd); }) != 0 && why.empty())
        why = failure("cannot write " + temporary);
    if (why.empty()) {
        if (file_call(FileCall::rename, [&] { return std::rename(temporary.c_str(), target.c_str()); }) == 0) {
            sync_folder(target);
            return {};
        }
        why = failure("cannot rename " + temporary + " over it");
    }
    std::remove(temporary.c_str());
    return why;
}

// The lock on the file beside the target, from the reading afresh to the
// rename. The system drops it when the process dies.
class SaveLock {
public:
    explicit SaveLock(const std::filesystem::path& target) : name_(registry::lock_file(target).string()) {
        fd_ = file_call(FileCall::lock, [&] {
            const int fd = ::open(name_.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
            if (fd < 0) return fd;
            int locked = 0;
            while ((locked = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
            }
            if (locked == 0) return fd;
            const int error = errno;
            ::close(fd);
            errno = error;
            return -1;
        });
    }
    ~SaveLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    bool held() const { return fd_ >= 0; }
    const std::string& name() const { return name_; }

private:
    std::string name_;
    int fd_ = -1;
};

void apply(registry::Tree& tree, const Change& change) {
    if (change.value)
        tree.set(change.path, *change.value);
    else
        tree.make(change.path);
}

// This process's changes written over the file as it is now, under the
// lock; why they could not be, or "" when they were.
std::string write_changes(const std::vector<Change>& changes) {
    const std::filesystem::path target = registry::save_target(registry::file());
    std::error_code ignored;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ignored);
    const SaveLock lock(target);
    if (!lock.held()) return failure("cannot lock " + lock.name());
    Kept kept;
    std::string refusal;
    std::optional<registry::Tree> tree = load(target, kept, refusal);
    if (!tree) return "it cannot be read now: " + refusal;
    for (const Change& change : changes) apply(*tree, change);
    return save(*tree, target, kept);
}

// The registry as this call sees it: the open batch's, else the file read
// afresh; nothing when the file is refused.
registry::Tree* current() {
    State& s = state();
    if (!s.batch.read) {
        Kept kept;
        std::string refusal;
        s.tree = load(registry::file(), kept, refusal);
        s.batch.read = s.batch.depth > 0;
    }
    return s.tree ? &*s.tree : nullptr;
}

// A change made to the current tree, then written: at once outside a
// batch, at its end inside one.
LONG change(registry::Tree& tree, Change change) {
    apply(tree, change);
    State& s = state();
    if (s.batch.depth > 0) {
        s.batch.changes.push_back(std::move(change));
        return ERROR_SUCCESS;
    }
    return write_changes({std::move(change)}).empty() ? ERROR_SUCCESS : ERROR_CANTWRITE;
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
        if (const LONG saved = change(*tree, {.path = path, .value = std::nullopt}); saved != ERROR_SUCCESS)
            return saved;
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
    return change(*tree, {.path = open.path, .value = std::move(value)});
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
    const std::vector<Change> changes = std::move(s.batch.changes);
    s.batch = {};
    if (!keep || changes.empty()) return {};
    const std::string why = write_changes(changes);
    return why.empty() ? why : file().string() + ": the registry's changes were not written: " + why;
}

}  // namespace platform::registry

namespace platform::registry_testing {

void fail_call(Call call, int nth, LONG result) { state().call_faults.fail(call, nth, result); }

int open_keys() { return static_cast<int>(state().open.size()); }

void fail_file_call(FileCall call, int nth, int error) { state().file_faults.fail(call, nth, error); }

void around_file_calls(std::function<void(FileCall call, bool after)> action) {
    state().file_faults.run_around_calls(std::move(action));
}

void before_rename(std::function<void()> action) {
    around_file_calls([action = std::move(action)](FileCall call, bool after) {
        if (call == FileCall::rename && !after) action();
    });
}

void reset() {
    State& s = state();
    s.open.clear();
    s.call_faults.reset();
    s.file_faults.reset();
    s.batch = {};
    s.tree.reset();
}

}  // namespace platform::registry_testing
