// The seam between the host and the dynamic loader: open a library (from a
// private copy when asked), find its symbols, close it, and check the two
// exported records a gauge library must have.
#pragma once

#include <filesystem>
#include <memory>

#include "frame/gauge_records.h"
#include "platform/win32_subset.h"

namespace host {

class Library {
public:
    // Throws LoadError when the file is missing or the loader refuses it.
    Library(const std::filesystem::path& file, bool private_copy);
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    void* symbol(const char* name) const;
    HMODULE module() const;  // the load base, a library's HMODULE here

private:
    void* handle_ = nullptr;
    std::filesystem::path copy_dir_;  // empty when loaded in place
};

// The gauge library's records once checked step by step.
template <class Refs>
struct CheckedRecords {
    LinkageRecordOf<Refs>* linkage;
    ImportTableRecordOf<Refs>* import_table;
    GaugeHeaderOf<Refs>* header;
};

// Checks Linkage (module id, routines, a one-entry header list), the gauge
// header (version, name, root element, routines) and ImportTable of a
// library loaded through the access policy. Throws LoadError with `file`'s
// name and the first fault found.
template <class Access>
CheckedRecords<typename Access::Refs> check_gauge_records(const typename Access::Library& library,
                                                           const std::filesystem::path& file);

}  // namespace host
