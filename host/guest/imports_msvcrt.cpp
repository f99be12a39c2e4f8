// msvcrt: the C library functions the files import, all cdecl. The heap is
// the guest heap; strings and memory are guest memory; a FILE is a 32-byte
// guest object standing for a host FILE*.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "host/guest/adapter.h"

namespace guest {

namespace {

// Serves msvcrt imports, all cdecl, so the guest caller pops the arguments. Memory and string
// functions act directly on guest memory through Machine::host, and malloc and free use the guest
// heap. fopen opens a host stream, allocates a zeroed guest object to stand for it, and records
// the pair in the machine's Files state. Every other file function finds its stream through
// file_arg. fclose drops the pair and frees the object. _stat copies host stat results into the
// guest's 36-byte layout.
constexpr std::uint32_t file_object_bytes = 32;  // msvcrt's FILE

// Per-machine state, reached through adapter_state, mapping each guest FILE object's address to
// its host stream.
struct Files {
    std::unordered_map<Address, std::FILE*> open;
};

std::FILE* file_arg(const Call& call, int word) {
    const auto& open = call.machine().adapter_state<Files>().open;
    const auto found = open.find(call.arg(word));
    // An unknown address, including one already closed, raises a Fault that names the guest's
    // return site instead of handing a stale stream to the C library.
    if (found == open.end())
        throw Fault(call.machine().describe(call.return_address()) + ": a FILE at " + std::to_string(call.arg(word)) +
                    " that is not open");
    return found->second;
}

// ---- memory and strings ----

void malloc_(Call& call) { call.set_result(call.machine().allocate(call.arg(0))); }

// free(NULL) does nothing through release; freeing an address that is no heap block throws.
void free_(Call& call) { call.machine().release(call.arg(0)); }

void memmove_(Call& call) {
    const std::size_t bytes = call.arg(2);
    // A zero count touches no guest memory. Otherwise each host call checks that its whole range
    // is mapped. memcpy is routed here too, so overlapping copies behave as memmove.
    if (bytes != 0)
        std::memmove(call.machine().host(call.arg(0), bytes), call.machine().host(call.arg(1), bytes), bytes);
    call.set_result(call.arg(0));
}

void strlen_(Call& call) {
    // The large limit lets read_string accept any length below 2 GiB. The result counts the bytes
    // before the terminator.
    call.set_result(static_cast<std::uint32_t>(call.machine().read_string(call.arg(0), 0x7FFFFFFF).size()));
}

void strchr_(Call& call) {
    // Only the low byte of the int argument is compared.
    const auto wanted = static_cast<std::uint8_t>(call.arg(1));
    for (Address at = call.arg(0);; ++at) {
        const std::uint8_t c = *call.machine().host(at, 1);
        // The match is tested before the terminator, so searching for 0 returns the terminator's
        // own address.
        if (c == wanted) return call.set_result(at);
        if (c == 0) return call.set_result(0);
    }
}

void strncpy_(Call& call) {
    bool ended = false;
    for (std::uint32_t i = 0; i < call.arg(2); ++i) {
        // After the source's terminator, the rest of the count is zero-filled. For example, count
        // 5 with source "ab" writes a, b, 0, 0, 0. A source of count bytes or more gets no
        // terminator.
        const std::uint8_t c = ended ? 0 : *call.machine().host(call.arg(1) + i, 1);
        ended = ended || c == 0;
        *call.machine().host(call.arg(0) + i, 1) = c;
    }
    call.set_result(call.arg(0));
}

// ---- files ----

void fopen_(Call& call) {
    Machine& machine = call.machine();
    std::FILE* file = std::fopen(machine.read_string(call.arg(0)).c_str(), machine.read_string(call.arg(1)).c_str());
    // A failed open returns NULL without allocating a guest object.
    if (file == nullptr) return call.set_result(0);
    // The object's bytes are never read by the host; only its address matters, as the key in open.
    const Address object = machine.allocate(file_object_bytes);
    machine.adapter_state<Files>().open.emplace(object, file);
    call.set_result(object);
}

void fclose_(Call& call) {
    std::FILE* file = file_arg(call, 0);
    // The pair is dropped and the object freed before fclose. fclose's EOF comes back as
    // 0xFFFFFFFF.
    call.machine().adapter_state<Files>().open.erase(call.arg(0));
    call.machine().release(call.arg(0));
    call.set_result(static_cast<std::uint32_t>(std::fclose(file)));
}

// _stat(path, struct _stat*) over the host's stat: the 36-byte 32-bit
// structure with the file's type bits (msvcrt's _S_IFREG, _S_IFDIR...), its
// read and write permission bits and its size; the rest zero.
void stat_(Call& call) {
    Machine& machine = call.machine();
    struct ::stat status {};
    // On failure the result is -1, and the guest buffer is left untouched.
    if (::stat(machine.read_string(call.arg(0)).c_str(), &status) != 0) return call.set_result(0xFFFFFFFF);
    constexpr std::size_t stat_bytes = 36, mode_at = 6, size_at = 20;
    std::uint8_t* out = machine.host(call.arg(1), stat_bytes);
    std::memset(out, 0, stat_bytes);
    // Type bits are written as msvcrt's constants rather than copied from the host mode. Any other
    // file type gets no type bits.
    std::uint16_t mode = S_ISREG(status.st_mode)    ? 0x8000
                         : S_ISDIR(status.st_mode)  ? 0x4000
                         : S_ISCHR(status.st_mode)  ? 0x2000
                         : S_ISFIFO(status.st_mode) ? 0x1000
                                                    : 0;
    // Only the owner's read and write bits are carried over.
    if (status.st_mode & S_IRUSR) mode |= 0x0100;
    if (status.st_mode & S_IWUSR) mode |= 0x0080;
    // Only the low 32 bits of the size are kept.
    const auto size = static_cast<std::uint32_t>(status.st_size);
    std::memcpy(out + mode_at, &mode, sizeof mode);
    std::memcpy(out + size_at, &size, sizeof size);
    call.set_result(0);
}

// EOF comes back as 0xFFFFFFFF, which the guest reads as -1.
void getc_(Call& call) { call.set_result(static_cast<std::uint32_t>(std::getc(file_arg(call, 0)))); }

void ungetc_(Call& call) {
    // Argument 0 is the character and argument 1 the FILE, in ungetc's own order.
    call.set_result(static_cast<std::uint32_t>(std::ungetc(static_cast<int>(call.arg(0)), file_arg(call, 1))));
}

void feof_(Call& call) { call.set_result(std::feof(file_arg(call, 0)) != 0 ? 1 : 0); }

void ferror_(Call& call) { call.set_result(std::ferror(file_arg(call, 0)) != 0 ? 1 : 0); }

constexpr Convention c = Convention::cdecl;

// No entry gives an argument word count, and cdecl stubs end in a plain ret, so nothing is popped
// on return.
constexpr Served table[] = {
    {.dll = "msvcrt.dll", .name = "_stat", .convention = c, .body = stat_},
    {.dll = "msvcrt.dll", .name = "fclose", .convention = c, .body = fclose_},
    {.dll = "msvcrt.dll", .name = "feof", .convention = c, .body = feof_},
    {.dll = "msvcrt.dll", .name = "ferror", .convention = c, .body = ferror_},
    {.dll = "msvcrt.dll", .name = "fopen", .convention = c, .body = fopen_},
    {.dll = "msvcrt.dll", .name = "free", .convention = c, .body = free_},
    {.dll = "msvcrt.dll", .name = "getc", .convention = c, .body = getc_},
    {.dll = "msvcrt.dll", .name = "malloc", .convention = c, .body = malloc_},
    {.dll = "msvcrt.dll", .name = "memcpy", .convention = c, .body = memmove_},
    {.dll = "msvcrt.dll", .name = "memmove", .convention = c, .body = memmove_},
    {.dll = "msvcrt.dll", .name = "strchr", .convention = c, .body = strchr_},
    {.dll = "msvcrt.dll", .name = "strlen", .convention = c, .body = strlen_},
    {.dll = "msvcrt.dll", .name = "strncpy", .convention = c, .body = strncpy_},
    {.dll = "msvcrt.dll", .name = "ungetc", .convention = c, .body = ungetc_},
};

}  // namespace

std::span<const Served> msvcrt_imports() { return table; }

}  // namespace guest
