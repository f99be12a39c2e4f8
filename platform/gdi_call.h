// One GDI call as the GDI stand-in logs it: its name, then its arguments
// and result appended as they come, formatted only while the log is on
// (platform/gdi_testing.h shows the line). The call also runs the action a
// test planned inside it, and records the faults found in its arguments.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/gdi_objects.h"

namespace platform::gdi {

struct Colour {
    COLORREF value;
};

struct Quoted {
    const char* text;
    UINT count;
};

struct Points {
    const POINT* points;
    int count;
};

class Call {
public:
    Call(const char* name, const void* caller) : name_(name), caller_(caller), on_(logging()) {
        if (on_) text_ = name;
    }

    template <class... Args>
    void args(const Args&... values) {
        if (on_) (put(values), ...);
    }

    template <class Result>
    Result result(Result value) {
        if (on_) {
            text_ += " ->";
            put(value);
            log_call(caller_, std::move(text_));
        }
        planned().run_inside(std::string_view(name_));
        return value;
    }

    // A handle this call cannot use: recorded, whether logged or not.
    void fault(HGDIOBJ handle, const std::string& what) const;

private:
    void put(int value);
    void put(unsigned value);
    void put(const char* word);
    void put(const std::string& word);
    void put(const void* handle);
    void put(Colour colour);
    void put(Quoted quoted);
    void put(Points points);

    const char* name_;
    const void* caller_;
    bool on_;
    std::string text_;
};

// Each exported call logs under its name, with the library that called it.
#define GDI_CALL(name) ::platform::gdi::Call call(name, __builtin_return_address(0))

}  // namespace platform::gdi
