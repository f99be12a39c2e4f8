// msvcrt: the C library functions the files import, all cdecl. The heap is
// the guest heap; strings and memory are guest memory; a FILE is a 32-byte
// guest object standing for a host FILE*. What the toolchain's start-up
// code imports is served as a one-threaded process in the "C" locale has it.
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "host/guest/adapter.h"
#include "platform/wsprintf.h"

namespace guest {

namespace {

constexpr std::uint32_t file_object_bytes = 32;  // msvcrt's FILE
constexpr std::uint32_t eof = 0xFFFFFFFF;

struct Files {
    std::unordered_map<Address, std::FILE*> open;
};

std::FILE* file_arg(const Call& call, int word) {
    const auto& open = call.machine().adapter_state<Files>().open;
    const auto found = open.find(call.arg(word));
    if (found == open.end())
        throw Fault(call.machine().describe(call.return_address()) + ": a FILE at " + std::to_string(call.arg(word)) +
                    " that is not open");
    return found->second;
}

// Strings and static objects the runtime hands out, made once per machine.
struct RuntimeData {
    Address errno_value = 0;
    Address locale_name = 0;
    Address locale_conventions = 0;
    Address error_text = 0;
};

Address guest_text(Machine& machine, const std::string& text) {
    const Address at = machine.allocate(text.size() + 1);
    std::memcpy(machine.host(at, text.size() + 1), text.c_str(), text.size() + 1);
    return at;
}

// ---- memory ----

void malloc_(Call& call) { call.set_result(call.machine().allocate(call.arg(0))); }

void calloc_(Call& call) {
    const std::uint64_t bytes = std::uint64_t{call.arg(0)} * call.arg(1);
    call.set_result(bytes > 0xFFFFFFFF ? 0 : call.machine().allocate(static_cast<std::size_t>(bytes)));
}

void realloc_(Call& call) {
    Machine& machine = call.machine();
    const Address old = call.arg(0);
    const std::uint32_t bytes = call.arg(1);
    if (old != 0 && bytes == 0) {
        machine.release(old);
        return call.set_result(0);
    }
    const Address block = machine.allocate(bytes);
    if (block != 0 && old != 0) {
        const std::size_t kept = std::min<std::size_t>(machine.allocation_size(old), bytes);
        std::memcpy(machine.host(block, kept), machine.host(old, kept), kept);
        machine.release(old);
    }
    call.set_result(block);
}

void free_(Call& call) { call.machine().release(call.arg(0)); }

// ---- memory and strings ----

void memmove_(Call& call) {
    const std::size_t bytes = call.arg(2);
    if (bytes != 0)
        std::memmove(call.machine().host(call.arg(0), bytes), call.machine().host(call.arg(1), bytes), bytes);
    call.set_result(call.arg(0));
}

void memset_(Call& call) {
    const std::size_t bytes = call.arg(2);
    if (bytes != 0) std::memset(call.machine().host(call.arg(0), bytes), static_cast<int>(call.arg(1) & 0xFF), bytes);
    call.set_result(call.arg(0));
}

void strlen_(Call& call) {
    call.set_result(static_cast<std::uint32_t>(call.machine().read_string(call.arg(0), 0x7FFFFFFF).size()));
}

void strchr_(Call& call) {
    const auto wanted = static_cast<std::uint8_t>(call.arg(1));
    for (Address at = call.arg(0);; ++at) {
        const std::uint8_t c = *call.machine().host(at, 1);
        if (c == wanted) return call.set_result(at);
        if (c == 0) return call.set_result(0);
    }
}

void strncmp_(Call& call) {
    for (std::uint32_t i = 0; i < call.arg(2); ++i) {
        const std::uint8_t a = *call.machine().host(call.arg(0) + i, 1);
        const std::uint8_t b = *call.machine().host(call.arg(1) + i, 1);
        if (a != b) return call.set_result(a < b ? 0xFFFFFFFF : 1);
        if (a == 0) break;
    }
    call.set_result(0);
}

void strncpy_(Call& call) {
    bool ended = false;
    for (std::uint32_t i = 0; i < call.arg(2); ++i) {
        const std::uint8_t c = ended ? 0 : *call.machine().host(call.arg(1) + i, 1);
        ended = ended || c == 0;
        *call.machine().host(call.arg(0) + i, 1) = c;
    }
    call.set_result(call.arg(0));
}

void atoi_(Call& call) {
    call.set_result(static_cast<std::uint32_t>(std::atoi(call.machine().read_string(call.arg(0)).c_str())));
}

void wcslen_(Call& call) {
    std::uint32_t length = 0;
    while (*call.machine().host_as<std::uint16_t>(call.arg(0) + 2 * length) != 0) ++length;
    call.set_result(length);
}

// ---- files ----

void fopen_(Call& call) {
    Machine& machine = call.machine();
    std::FILE* file = std::fopen(machine.read_string(call.arg(0)).c_str(), machine.read_string(call.arg(1)).c_str());
    if (file == nullptr) return call.set_result(0);
    const Address object = machine.allocate(file_object_bytes);
    machine.adapter_state<Files>().open.emplace(object, file);
    call.set_result(object);
}

void fclose_(Call& call) {
    std::FILE* file = file_arg(call, 0);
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
    if (::stat(machine.read_string(call.arg(0)).c_str(), &status) != 0) return call.set_result(0xFFFFFFFF);
    constexpr std::size_t stat_bytes = 36, mode_at = 6, size_at = 20;
    std::uint8_t* out = machine.host(call.arg(1), stat_bytes);
    std::memset(out, 0, stat_bytes);
    std::uint16_t mode = S_ISREG(status.st_mode)    ? 0x8000
                         : S_ISDIR(status.st_mode)  ? 0x4000
                         : S_ISCHR(status.st_mode)  ? 0x2000
                         : S_ISFIFO(status.st_mode) ? 0x1000
                                                    : 0;
    if (status.st_mode & S_IRUSR) mode |= 0x0100;
    if (status.st_mode & S_IWUSR) mode |= 0x0080;
    const auto size = static_cast<std::uint32_t>(status.st_size);
    std::memcpy(out + mode_at, &mode, sizeof mode);
    std::memcpy(out + size_at, &size, sizeof size);
    call.set_result(0);
}

void getc_(Call& call) { call.set_result(static_cast<std::uint32_t>(std::getc(file_arg(call, 0)))); }

void ungetc_(Call& call) {
    call.set_result(static_cast<std::uint32_t>(std::ungetc(static_cast<int>(call.arg(0)), file_arg(call, 1))));
}

void feof_(Call& call) { call.set_result(std::feof(file_arg(call, 0)) != 0 ? 1 : 0); }

void ferror_(Call& call) { call.set_result(std::ferror(file_arg(call, 0)) != 0 ? 1 : 0); }

void fputc_(Call& call) {
    call.set_result(static_cast<std::uint32_t>(std::fputc(static_cast<int>(call.arg(0)), file_arg(call, 1))));
}

void fgets_(Call& call) {
    const auto room = static_cast<std::int32_t>(call.arg(1));
    if (room <= 0) return call.set_result(0);
    char* text = reinterpret_cast<char*>(call.machine().host(call.arg(0), static_cast<std::size_t>(room)));
    call.set_result(std::fgets(text, room, file_arg(call, 2)) != nullptr ? call.arg(0) : 0);
}

std::uint64_t item_bytes(const Call& call) { return std::uint64_t{call.arg(1)} * call.arg(2); }

void fread_(Call& call) {
    const std::uint64_t bytes = item_bytes(call);
    if (bytes == 0) return call.set_result(0);
    void* to = call.machine().host(call.arg(0), static_cast<std::size_t>(bytes));
    call.set_result(static_cast<std::uint32_t>(std::fread(to, call.arg(1), call.arg(2), file_arg(call, 3))));
}

void fwrite_(Call& call) {
    const std::uint64_t bytes = item_bytes(call);
    if (bytes == 0) return call.set_result(0);
    const void* from = call.machine().host(call.arg(0), static_cast<std::size_t>(bytes));
    call.set_result(static_cast<std::uint32_t>(std::fwrite(from, call.arg(1), call.arg(2), file_arg(call, 3))));
}

void standard_files(Machine& machine, Address iob) {
    auto& open = machine.adapter_state<Files>().open;
    open.emplace(iob, stdin);
    open.emplace(iob + file_object_bytes, stdout);
    open.emplace(iob + 2 * file_object_bytes, stderr);
}

// The runtime's own error reports, through the one formatter (no floating point).
class ListArguments final : public platform::WsprintfArguments {
public:
    ListArguments(Machine& machine, Address list) : machine_(machine), next_(list) {}
    std::uint32_t next_word() override {
        const std::uint32_t word = machine_.read32(next_);
        next_ += 4;
        return word;
    }
    const char* next_string() override {
        const Address at = next_word();
        if (at == 0) return nullptr;
        text_ = machine_.read_string(at);
        return text_.c_str();
    }

private:
    Machine& machine_;
    Address next_;
    std::string text_;
};

void vfprintf_(Call& call) {
    std::FILE* file = file_arg(call, 0);
    const std::string format = call.machine().read_string(call.arg(1));
    ListArguments arguments(call.machine(), call.arg(2));
    char text[1024];
    const int length = platform::wsprintf_format(text, format.c_str(), arguments);
    call.set_result(static_cast<std::uint32_t>(std::fwrite(text, 1, static_cast<std::size_t>(length), file)));
}

// ---- maths ----

void asin_(Call& call) { call.set_result_double(std::asin(call.arg_double(0))); }
void tan_(Call& call) { call.set_result_double(std::tan(call.arg_double(0))); }

// ---- the runtime's start-up and failures ----

void initterm(Call& call) {
    for (Address at = call.arg(0); at < call.arg(1); at += 4) {
        if (const Address routine = call.machine().read32(at); routine != 0) call.machine().call(routine, {});
    }
}

[[noreturn]] void runtime_exit(Call& call) {
    throw Fault(call.machine().describe(call.return_address()) + ": the C runtime stopped the library (message " +
                std::to_string(call.arg(0)) + ")");
}

[[noreturn]] void abort_(Call& call) {
    throw Fault(call.machine().describe(call.return_address()) + ": the library called abort");
}

void nothing(Call&) {}

void errno_(Call& call) {
    RuntimeData& data = call.machine().adapter_state<RuntimeData>();
    if (data.errno_value == 0) data.errno_value = call.machine().allocate(4);
    call.set_result(data.errno_value);
}

// Only the "C" locale is here.
void setlocale_(Call& call) {
    RuntimeData& data = call.machine().adapter_state<RuntimeData>();
    if (data.locale_name == 0) data.locale_name = guest_text(call.machine(), "C");
    const bool asks_c = call.arg(1) == 0 || call.machine().read_string(call.arg(1)).empty() ||
                        call.machine().read_string(call.arg(1)) == "C";
    call.set_result(asks_c ? data.locale_name : 0);
}

// The "C" locale's lconv: ten string pointers (the decimal point ".", the
// rest empty), then the monetary numbers, unset (CHAR_MAX).
void localeconv_(Call& call) {
    Machine& machine = call.machine();
    RuntimeData& data = machine.adapter_state<RuntimeData>();
    if (data.locale_conventions == 0) {
        const Address point = guest_text(machine, ".");
        const Address empty = guest_text(machine, "");
        data.locale_conventions = machine.allocate(48);
        for (Address i = 0; i < 10; ++i) machine.write32(data.locale_conventions + 4 * i, i == 0 ? point : empty);
        std::memset(machine.host(data.locale_conventions + 40, 8), 0x7F, 8);
    }
    call.set_result(data.locale_conventions);
}

void strerror_(Call& call) {
    Machine& machine = call.machine();
    RuntimeData& data = machine.adapter_state<RuntimeData>();
    machine.release(data.error_text);
    data.error_text = guest_text(machine, "error " + std::to_string(call.arg(0)));
    call.set_result(data.error_text);
}

void one_byte_characters(Machine& machine, Address at) { machine.write32(at, 1); }

constexpr Convention c = Convention::cdecl;

constexpr Served table[] = {
    {.dll = "msvcrt.dll", .name = "__mb_cur_max", .data_bytes = 4, .fill = one_byte_characters},
    {.dll = "msvcrt.dll", .name = "__setusermatherr", .convention = c, .body = nothing},
    {.dll = "msvcrt.dll", .name = "_amsg_exit", .convention = c, .body = runtime_exit},
    {.dll = "msvcrt.dll", .name = "_errno", .convention = c, .body = errno_},
    {.dll = "msvcrt.dll", .name = "_initterm", .convention = c, .body = initterm},
    {.dll = "msvcrt.dll", .name = "_iob", .data_bytes = 3 * file_object_bytes, .fill = standard_files},
    {.dll = "msvcrt.dll", .name = "_lock", .convention = c, .body = nothing},
    {.dll = "msvcrt.dll", .name = "_stat", .convention = c, .body = stat_},
    {.dll = "msvcrt.dll", .name = "_unlock", .convention = c, .body = nothing},
    {.dll = "msvcrt.dll", .name = "abort", .convention = c, .body = abort_},
    {.dll = "msvcrt.dll", .name = "asin", .convention = c, .body = asin_, .returns_double = true},
    {.dll = "msvcrt.dll", .name = "atoi", .convention = c, .body = atoi_},
    {.dll = "msvcrt.dll", .name = "calloc", .convention = c, .body = calloc_},
    {.dll = "msvcrt.dll", .name = "fclose", .convention = c, .body = fclose_},
    {.dll = "msvcrt.dll", .name = "feof", .convention = c, .body = feof_},
    {.dll = "msvcrt.dll", .name = "ferror", .convention = c, .body = ferror_},
    {.dll = "msvcrt.dll", .name = "fgets", .convention = c, .body = fgets_},
    {.dll = "msvcrt.dll", .name = "fopen", .convention = c, .body = fopen_},
    {.dll = "msvcrt.dll", .name = "fputc", .convention = c, .body = fputc_},
    {.dll = "msvcrt.dll", .name = "fread", .convention = c, .body = fread_},
    {.dll = "msvcrt.dll", .name = "free", .convention = c, .body = free_},
    {.dll = "msvcrt.dll", .name = "fwrite", .convention = c, .body = fwrite_},
    {.dll = "msvcrt.dll", .name = "getc", .convention = c, .body = getc_},
    {.dll = "msvcrt.dll", .name = "localeconv", .convention = c, .body = localeconv_},
    {.dll = "msvcrt.dll", .name = "malloc", .convention = c, .body = malloc_},
    {.dll = "msvcrt.dll", .name = "memcpy", .convention = c, .body = memmove_},
    {.dll = "msvcrt.dll", .name = "memmove", .convention = c, .body = memmove_},
    {.dll = "msvcrt.dll", .name = "memset", .convention = c, .body = memset_},
    {.dll = "msvcrt.dll", .name = "realloc", .convention = c, .body = realloc_},
    {.dll = "msvcrt.dll", .name = "setlocale", .convention = c, .body = setlocale_},
    {.dll = "msvcrt.dll", .name = "strchr", .convention = c, .body = strchr_},
    {.dll = "msvcrt.dll", .name = "strerror", .convention = c, .body = strerror_},
    {.dll = "msvcrt.dll", .name = "strlen", .convention = c, .body = strlen_},
    {.dll = "msvcrt.dll", .name = "strncmp", .convention = c, .body = strncmp_},
    {.dll = "msvcrt.dll", .name = "strncpy", .convention = c, .body = strncpy_},
    {.dll = "msvcrt.dll", .name = "tan", .convention = c, .body = tan_, .returns_double = true},
    {.dll = "msvcrt.dll", .name = "ungetc", .convention = c, .body = ungetc_},
    {.dll = "msvcrt.dll", .name = "vfprintf", .convention = c, .body = vfprintf_},
    {.dll = "msvcrt.dll", .name = "wcslen", .convention = c, .body = wcslen_},
};

}  // namespace

std::span<const Served> msvcrt_imports() { return table; }

}  // namespace guest
