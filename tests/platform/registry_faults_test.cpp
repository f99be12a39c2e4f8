// The stand-in registry under faults: a file that cannot be read is refused
// and never written over, a batch's changes reach the file all together or
// not at all, and the temporary files of dead processes do not pile up.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <future>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/registry_batch.h"
#include "platform/registry_file.h"
#include "platform/registry_testing.h"
#include "platform/win32_subset.h"
#include "tests/support/case_printing.h"
#include "tests/support/file_text.h"
#include "tests/support/fresh_registry.h"

namespace {

using gauge_test::PrintTo;
using gauge_test::read_file;
using gauge_test::write_file;
using platform::registry_testing::FileCall;
namespace testing_hooks = platform::registry_testing;

constexpr const char* sub_key = "SOFTWARE\\Quorvane\\Test";

LONG set_dword(const char* name, DWORD value) {
    HKEY key = nullptr;
    const LONG created =
        RegCreateKeyExA(HKEY_CURRENT_USER, sub_key, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key, nullptr);
    if (created != ERROR_SUCCESS) return created;
    const LONG result = RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4);
    RegCloseKey(key);
    return result;
}

// The test key's value `name` as a DWORD, or the failing result.
LONG query_dword(const char* name, DWORD& value) { return gauge_test::query_dword(sub_key, name, value); }

// The temporary files beside the registry file.
std::vector<std::string> temporaries(const std::filesystem::path& file) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        if (entry.path().filename().string().starts_with(file.filename().string() + ".tmp."))
            found.push_back(entry.path().string());
    return found;
}

// The lines of `text` that name `file`.
int lines_naming(const std::string& text, const std::filesystem::path& file) {
    int count = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.find(file.string()) != std::string::npos) ++count;
    return count;
}

const std::string kept_file =
    "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\SOFTWARE\\Quorvane\\Test]\r\n\"A\"=dword:00000007\r\n"
    "\"Path\"=\"C:\\\\FS\"\r\n\r\n[HKEY_CURRENT_USER\\SOFTWARE\\Other]\r\n\"Keep\"=\"me\"\r\n";

class RegistryFaults : public testing::Test {
protected:
    gauge_test::FreshRegistry registry;
    void TearDown() override {
        EXPECT_EQ(testing_hooks::open_keys(), 0) << "a key was left open";
        std::error_code ignored;
        std::filesystem::remove_all(registry.file(), ignored);
    }
};

// ---- A file that cannot be read ----

struct UnreadableCase {
    std::string description;
    std::function<void(const std::filesystem::path&)> make;  // puts the fault in place
    std::string reason;                                        // what the message says
    bool file_stays;                                           // the file's text is there to compare
};

void fail_every(FileCall call, int error) {
    for (int nth = 1; nth <= 16; ++nth) testing_hooks::fail_file_call(call, nth, error);
}

std::vector<UnreadableCase> unreadable_cases() {
    return {
        {"OpenDenied", [](const auto& file) { write_file(file, kept_file); fail_every(FileCall::open, EACCES); },
         "cannot open it: Permission denied", true},
        {"ReadFails", [](const auto& file) { write_file(file, kept_file); fail_every(FileCall::read, EIO); },
         "cannot read it: Input/output error", true},
        {"ADirectory", [](const auto& file) { std::filesystem::create_directory(file); }, "not a regular file", false},
        {"AFifo", [](const auto& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "not a regular file", false},
    };
}

class UnreadableFile : public RegistryFaults, public testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableFile, IsRefusedAndNeverWrittenOver) {
    const UnreadableCase& c = GetParam();
    c.make(registry.file());
    testing::internal::CaptureStderr();
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, sub_key, 0, KEY_QUERY_VALUE, &key), ERROR_BADDB);
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, sub_key, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                              &key, nullptr),
              ERROR_BADDB);
    const DWORD one = 1;
    EXPECT_EQ(RegSetValueExA(HKEY_CURRENT_USER, "A", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4), ERROR_BADDB);
    DWORD size = 4, value = 0;
    EXPECT_EQ(RegQueryValueExA(HKEY_CURRENT_USER, "A", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size),
              ERROR_BADDB);
    EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lines_naming(said, registry.file()), 1) << said;
    EXPECT_NE(said.find(c.reason), std::string::npos) << said;
    if (c.file_stays) {
        EXPECT_EQ(read_file(registry.file()), kept_file);
    }
    EXPECT_TRUE(temporaries(registry.file()).empty());
}

INSTANTIATE_TEST_SUITE_P(Faults, UnreadableFile, testing::ValuesIn(unreadable_cases()),
                         gauge_test::description_of<UnreadableCase>);

// A read that fails part-way through a large file is not taken as its end:
// the call that met it fails and writes nothing, the next one sees it all.
TEST_F(RegistryFaults, AReadFailingPartWayRefusesThatCallOnly) {
    const std::string big = std::string(3 * 65536, 'x');
    const std::string text = kept_file + "\r\n[HKEY_CURRENT_USER\\SOFTWARE\\Other\\Big]\r\n\"Big\"=\"" + big + "\"\r\n";
    write_file(registry.file(), text);
    testing_hooks::fail_file_call(FileCall::read, 2, EIO);
    testing::internal::CaptureStderr();
    EXPECT_EQ(set_dword("B", 2), ERROR_BADDB);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(read_file(registry.file()), text);
    EXPECT_EQ(set_dword("B", 2), ERROR_SUCCESS);
    const std::string after = read_file(registry.file());
    EXPECT_NE(after.find("\"Big\"=\"" + big + "\""), std::string::npos);
    EXPECT_NE(after.find("\"Keep\"=\"me\""), std::string::npos);
    EXPECT_NE(after.find("\"B\"=dword:00000002"), std::string::npos);
}

TEST_F(RegistryFaults, AnEmptyFileIsAnEmptyRegistry) {
    write_file(registry.file(), "");
    DWORD value = 0;
    EXPECT_EQ(query_dword("A", value), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(set_dword("A", 3), ERROR_SUCCESS);
    EXPECT_EQ(query_dword("A", value), ERROR_SUCCESS);
    EXPECT_EQ(value, 3u);
}

// ---- Batches ----

// The file calls made, each named when it starts.
struct FileCallRecord {
    static inline std::vector<FileCall> calls;
    FileCallRecord() {
        calls.clear();
        testing_hooks::around_file_calls([](FileCall call, bool after) {
            if (!after) calls.push_back(call);
        });
    }
};

TEST_F(RegistryFaults, ABatchReadsTheFileOnceAndWritesItOnceAtItsEnd) {
    write_file(registry.file(), kept_file);
    const FileCallRecord recorded;
    platform::registry::begin_batch();
    for (DWORD i = 0; i < 10; ++i) EXPECT_EQ(set_dword(("V" + std::to_string(i)).c_str(), i), ERROR_SUCCESS);
    DWORD value = 0;
    EXPECT_EQ(query_dword("V9", value), ERROR_SUCCESS) << "the batch's calls see its changes";
    EXPECT_EQ(value, 9u);
    EXPECT_EQ(read_file(registry.file()), kept_file) << "nothing written before the end";
    const std::vector<FileCall> read = {FileCall::open, FileCall::fstat, FileCall::read, FileCall::read};
    EXPECT_EQ(recorded.calls, read) << "read at the first call only";
    EXPECT_EQ(platform::registry::end_batch(true), "");
    std::vector<FileCall> expected = read;
    expected.push_back(FileCall::lock);
    expected.insert(expected.end(), read.begin(), read.end());
    expected.insert(expected.end(), {FileCall::create, FileCall::write, FileCall::sync, FileCall::close,
                                     FileCall::rename, FileCall::sync_folder});
    EXPECT_EQ(recorded.calls, expected) << "under the lock: read again, write, rename, sync the folder";
    EXPECT_EQ(query_dword("V9", value), ERROR_SUCCESS);
    EXPECT_EQ(value, 9u);
    EXPECT_EQ(query_dword("A", value), ERROR_SUCCESS);
    EXPECT_EQ(value, 7u);
}

// Another process wrote the file while the batch ran: the batch's end
// writes its own changes over the file as it is then, and its own value
// wins where both set one.
TEST_F(RegistryFaults, ABatchWritesItsChangesOverTheFileAsItIsAtTheEnd) {
    write_file(registry.file(), kept_file);
    platform::registry::begin_batch();
    EXPECT_EQ(set_dword("A", 1), ERROR_SUCCESS);
    EXPECT_EQ(set_dword("Mine", 2), ERROR_SUCCESS);
    const std::string theirs =
        "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\SOFTWARE\\Quorvane\\Test]\r\n\"A\"=dword:00000009\r\n"
        "\"Theirs\"=dword:00000003\r\n";
    write_file(registry.file(), theirs);
    EXPECT_EQ(platform::registry::end_batch(true), "");
    EXPECT_EQ(read_file(registry.file()),
              "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\SOFTWARE\\Quorvane\\Test]\r\n\"A\"=dword:00000001\r\n"
              "\"Theirs\"=dword:00000003\r\n\"Mine\"=dword:00000002\r\n");
}

TEST_F(RegistryFaults, ABatchInsideAnotherJoinsIt) {
    platform::registry::begin_batch();
    platform::registry::begin_batch();
    EXPECT_EQ(set_dword("A", 1), ERROR_SUCCESS);
    EXPECT_EQ(platform::registry::end_batch(true), "");
    EXPECT_FALSE(std::filesystem::exists(registry.file())) << "written at the outer end only";
    EXPECT_EQ(platform::registry::end_batch(true), "");
    DWORD value = 0;
    EXPECT_EQ(query_dword("A", value), ERROR_SUCCESS);
}

TEST_F(RegistryFaults, ABatchEndedWithoutKeepingWritesNothing) {
    write_file(registry.file(), kept_file);
    platform::registry::begin_batch();
    EXPECT_EQ(set_dword("A", 1), ERROR_SUCCESS);
    EXPECT_EQ(platform::registry::end_batch(false), "");
    EXPECT_EQ(read_file(registry.file()), kept_file);
}

// A file that cannot be written at the batch's end: every call of the batch
// succeeded, the old file stays whole, no temporary file is left, and the
// one line says which file.
struct WriteFaultCase {
    std::string description;
    FileCall call;
    int nth;
    int error;
};

class WriteFault : public RegistryFaults, public testing::WithParamInterface<WriteFaultCase> {};

TEST_P(WriteFault, AtABatchsEndLeavesTheOldFileAndSaysSo) {
    const WriteFaultCase& c = GetParam();
    write_file(registry.file(), kept_file);
    testing_hooks::fail_file_call(c.call, c.nth, c.error);
    platform::registry::begin_batch();
    EXPECT_EQ(set_dword("A", 1), ERROR_SUCCESS);
    EXPECT_EQ(set_dword("B", 2), ERROR_SUCCESS);
    const std::string said = platform::registry::end_batch(true);
    EXPECT_EQ(lines_naming(said, registry.file()), 1) << said;
    EXPECT_NE(said.find(std::strerror(c.error)), std::string::npos) << said;
    EXPECT_EQ(read_file(registry.file()), kept_file);
    EXPECT_TRUE(temporaries(registry.file()).empty());
}

INSTANTIATE_TEST_SUITE_P(Faults, WriteFault,
                         testing::Values(WriteFaultCase{"ReadOnlyFolder", FileCall::create, 1, EROFS},
                                         WriteFaultCase{"LockFails", FileCall::lock, 1, ENOLCK},
                                         WriteFaultCase{"ReadAgainFails", FileCall::read, 3, EIO},
                                         WriteFaultCase{"DiskFull", FileCall::write, 1, ENOSPC},
                                         WriteFaultCase{"SyncFails", FileCall::sync, 1, EIO},
                                         WriteFaultCase{"CloseFails", FileCall::close, 1, EIO},
                                         WriteFaultCase{"RenameFails", FileCall::rename, 1, EXDEV}),
                         gauge_test::description_of<WriteFaultCase>);

// ---- Temporary files ----

// A save stopped before its rename leaves its temporary file, and holds the
// lock: another process's save waits for it and leaves the file alone. Once
// the process has died, that save goes on and removes its file.
TEST_F(RegistryFaults, TheNextSaveRemovesADeadProcesssTemporaryFile) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        static int report = -1;
        report = ready[1];
        testing_hooks::before_rename([] {
            (void)!::write(report, "r", 1);
            ::pause();
        });
        set_dword("A", 1);
        ::_exit(1);
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the child reached its rename";
    ::close(ready[0]);
    ASSERT_EQ(temporaries(registry.file()).size(), 1u);

    auto waiting = std::async(std::launch::async, [] { return set_dword("B", 2); });
    EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout)
        << "a save waits for the lock";
    EXPECT_EQ(temporaries(registry.file()).size(), 1u) << "a live process's file stays";

    ::kill(child, SIGKILL);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    EXPECT_EQ(waiting.get(), ERROR_SUCCESS);
    EXPECT_TRUE(temporaries(registry.file()).empty()) << "a dead process's file goes";
    DWORD value = 0;
    EXPECT_EQ(query_dword("A", value), ERROR_FILE_NOT_FOUND) << "the dead process's save never landed";
    EXPECT_EQ(query_dword("B", value), ERROR_SUCCESS);
}

// ---- The size the registry reads ----

// A save that would make the file larger than the registry reads is
// refused: the old file stays, and a batch's changes are dropped with the
// one line that says so.
TEST_F(RegistryFaults, ASaveOverTheSizeReadIsRefused) {
    const std::string head = "REGEDIT4\n;";
    const std::string full = head + std::string(platform::registry::max_file_bytes - head.size(), ' ');
    write_file(registry.file(), full);
    platform::registry::begin_batch();
    EXPECT_EQ(set_dword("A", 1), ERROR_SUCCESS);
    const std::string said = platform::registry::end_batch(true);
    EXPECT_EQ(lines_naming(said, registry.file()), 1) << said;
    EXPECT_NE(said.find("larger than " + std::to_string(platform::registry::max_file_bytes) + " bytes"),
              std::string::npos)
        << said;
    EXPECT_EQ(set_dword("A", 1), ERROR_CANTWRITE) << "outside a batch";
    EXPECT_TRUE(read_file(registry.file()) == full) << "the old file, byte for byte";
    EXPECT_TRUE(temporaries(registry.file()).empty());
    DWORD value = 0;
    EXPECT_EQ(query_dword("A", value), ERROR_FILE_NOT_FOUND) << "the file is still read";
}

// ---- What a save keeps of the file ----

struct KeptCase {
    std::string description;
    bool through_link;  // the registry file is a relative symbolic link to the file
    mode_t mode;
    bool other_owner;  // the file belongs to another user and group (needs root to set up)
};

class SaveKeeps : public RegistryFaults, public testing::WithParamInterface<KeptCase> {};

TEST_P(SaveKeeps, TheFilesLinkModeAndOwner) {
    const KeptCase& c = GetParam();
    if (c.other_owner && ::geteuid() != 0) GTEST_SKIP() << "only root can give the file to another user";
    const std::filesystem::path folder = registry.file().string() + ".target";
    std::filesystem::create_directory(folder);
    const std::filesystem::path target = c.through_link ? folder / "real.reg" : registry.file();
    write_file(target, kept_file);
    if (c.through_link) {
        std::filesystem::create_symlink(std::filesystem::relative(target, registry.file().parent_path()),
                                        registry.file());
    }
    ASSERT_EQ(::chmod(target.c_str(), c.mode), 0);
    constexpr uid_t nobody = 65534;
    if (c.other_owner) {
        ASSERT_EQ(::chown(target.c_str(), nobody, nobody), 0);
    }

    EXPECT_EQ(set_dword("A", 1), ERROR_SUCCESS);

    EXPECT_EQ(std::filesystem::is_symlink(registry.file()), c.through_link);
    EXPECT_NE(read_file(target).find("\"A\"=dword:00000001"), std::string::npos) << "the target written";
    struct stat status {};
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, c.mode);
    EXPECT_EQ(status.st_uid, c.other_owner ? nobody : ::geteuid());
    EXPECT_EQ(status.st_gid, c.other_owner ? nobody : ::getegid());
    EXPECT_TRUE(temporaries(target).empty());
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Files, SaveKeeps,
                         testing::Values(KeptCase{"Mode0644", false, 0644, false},
                                         KeptCase{"Mode0664", false, 0664, false},
                                         KeptCase{"ThroughALink", true, 0640, false},
                                         KeptCase{"AnotherUsersFile", false, 0644, true}),
                         gauge_test::description_of<KeptCase>);

// ---- Two processes ----

// Two processes write the one file at once, many times: one change by
// change outside batches, one in batches of two, as a host's own write and
// a gauge's kill do. Each round sets a value of its own and one value that
// every round of that process sets again: every value's last write is in
// the file at the end, so no save was lost.
constexpr int rounds = 200;

// "<name><round>" and "<name>" are the round. Exits with the number of
// writes that failed.
[[noreturn]] void write_rounds(const char* name, bool in_batches, int start) {
    char go = 0;
    (void)!::read(start, &go, 1);
    int failed = 0;
    for (DWORD round = 0; round < rounds; ++round) {
        if (in_batches) platform::registry::begin_batch();
        failed += set_dword((name + std::to_string(round)).c_str(), round) != ERROR_SUCCESS;
        failed += set_dword(name, round) != ERROR_SUCCESS;
        if (in_batches) failed += !platform::registry::end_batch(true).empty();
    }
    ::_exit(failed > 100 ? 100 : failed);
}

TEST_F(RegistryFaults, TwoProcessesWritingAtOnceLoseNothing) {
    write_file(registry.file(), kept_file);
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    const struct {
        const char* name;
        bool in_batches;
    } writers[] = {{"Single", false}, {"Batched", true}};
    std::vector<pid_t> children;
    for (const auto& writer : writers) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) write_rounds(writer.name, writer.in_batches, start[0]);
        children.push_back(child);
    }
    ASSERT_EQ(::write(start[1], "gg", 2), 2);
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "writes failed: " << WEXITSTATUS(status);
    }
    for (const auto& writer : writers) {
        DWORD value = 0;
        EXPECT_EQ(query_dword(writer.name, value), ERROR_SUCCESS);
        EXPECT_EQ(value, static_cast<DWORD>(rounds - 1)) << writer.name;
        int lost = 0;
        for (DWORD round = 0; round < rounds; ++round)
            lost += query_dword((writer.name + std::to_string(round)).c_str(), value) != ERROR_SUCCESS || value != round;
        EXPECT_EQ(lost, 0) << writer.name << ": of " << rounds << " values";
    }
    DWORD value = 0;
    EXPECT_EQ(query_dword("A", value), ERROR_SUCCESS) << "what the file held before stays";
    EXPECT_EQ(value, 7u);
    EXPECT_TRUE(temporaries(registry.file()).empty());
}

}  // namespace
