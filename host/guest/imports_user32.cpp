// user32: FindWindowA over the platform's window table, and wsprintfA
// (cdecl, its arguments the words after the format) over the platform's
// formatter.
#include <cstring>

#include "host/guest/adapter.h"
#include "platform/find_window.h"
#include "platform/wsprintf.h"

namespace guest {

namespace {

// Serves two user32 imports. FindWindowA reads both guest strings, calls the platform's
// FindWindowA inside an as_caller scope, and maps the host window handle to a guest handle.
// wsprintfA reads the format, then gives the platform formatter a StackArguments that pulls each
// further argument from the guest stack. The formatted text and its terminator are then copied
// into the guest's buffer.
void find_window(Call& call) {
    const StringArg class_name(call, 0);
    const StringArg title(call, 1);
    const auto scope = as_caller(call);
    call.set_result(handles(call.machine()).to_guest(FindWindowA(class_name.get(), title.get())));
}

// The guest's stack words from the third argument on.
class StackArguments final : public platform::WsprintfArguments {
public:
    explicit StackArguments(const Call& call) : call_(call) {}
    std::uint32_t next_word() override { return call_.arg(next_++); }
    const char* next_string() override {
        const Address address = call_.arg(next_++);
        // A null guest pointer reaches the formatter as nullptr.
        if (address == 0) return nullptr;
        // text_ is reused, so each returned pointer is valid only until the next string is
        // requested.
        text_ = call_.machine().read_string(address);
        return text_.c_str();
    }

private:
    const Call& call_;
    // Word 0 is the output buffer and word 1 the format, so the values start at word 2.
    int next_ = 2;
    std::string text_;
};

void wsprintf(Call& call) {
    const std::string format = call.machine().read_string(call.arg(1));
    char text[1024];
    StackArguments arguments(call);
    const int length = platform::wsprintf_format(text, format.c_str(), arguments);
    // length + 1 bytes include the terminator. For example, "id %d" with 7 writes "id 7" and its
    // terminator, five bytes.
    std::memcpy(call.machine().host(call.arg(0), static_cast<std::size_t>(length) + 1), text,
                static_cast<std::size_t>(length) + 1);
    // The result excludes the terminator, 4 in the example above.
    call.set_result(static_cast<std::uint32_t>(length));
}

constexpr Served table[] = {
    {.dll = "user32.dll", .name = "FindWindowA", .argument_words = 2, .body = find_window},
    {.dll = "user32.dll", .name = "wsprintfA", .convention = Convention::cdecl, .body = wsprintf},
};

}  // namespace

std::span<const Served> user32_imports() { return table; }

}  // namespace guest
