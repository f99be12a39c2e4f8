// The files a scenario writes (texts, elements, events, sounds, GDI log):
// each is checked after it is written and closed, so a full disk or an
// unwritable place stops the run naming the file instead of leaving an
// empty or cut-off file behind a success.
#pragma once

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/host.h"

namespace host {

// Writes `file` through `write(std::ostream&)`; throws GaugeError naming
// the file when it cannot be opened, written or closed.
template <class Write>
void write_output_file(const std::filesystem::path& file, Write write) {
    const auto failed = [&] { return GaugeError("cannot write " + file.string() + ": " + std::strerror(errno)); };
    errno = 0;
    std::ofstream out(file);
    if (!out) throw failed();
    write(out);
    out.close();
    if (!out) throw failed();
}

}  // namespace host
