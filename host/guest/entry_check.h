// Whether a routine begins by setting the FPU control word: every routine
// and callback of a gauge library the host calls must, before any x87
// instruction of its own, save the host's control word and load the one the
// gauges compute with (frame/host_entry.h), whatever the host left there.
// The check reads the routine's first instructions straight on, as they
// stand in memory, once per routine, and the word the routine loads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <capstone/capstone.h>

namespace guest {

class EntryCheck {
public:
    EntryCheck();
    ~EntryCheck();
    EntryCheck(const EntryCheck&) = delete;
    EntryCheck& operator=(const EntryCheck&) = delete;

    // The 16-bit word stored at a guest address; nullopt where nothing is mapped.
    using WordReader = std::function<std::optional<std::uint16_t>(std::uint32_t)>;

    // Empty when the code at `address` saves the control word and then loads
    // the gauges' own (frame::gauge_control_word) before any other x87
    // instruction, jump, call or return; otherwise what it does first
    // instead, or which word it loads.
    std::string control_word_fault(const std::uint8_t* code, std::size_t size, std::uint32_t address,
                                   const WordReader& word_at) const;

private:
    csh handle_ = 0;
};

}  // namespace guest
