// Opening gauge libraries and checking their exported records.
#include "host/library.h"

#include <dlfcn.h>
#include <elf.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>
#include <system_error>

#include "host/guest_access.h"
#include "host/host.h"
#include "platform/process_mark.h"
#include "platform/resources.h"
#include "platform/log_text.h"

namespace host {

namespace {

// Folders are both made and recognised by this prefix, so the cleanup below only ever looks at
// this code's own copies.
constexpr std::string_view copy_prefix = "gauge-copy-";

// Copy folders are "gauge-copy-<pid>.<start time>-XXXXXX": a process
// killed before it could remove its own leaves one, which a later process
// removes. Those of a running process stay.
void remove_dead_copies(const std::filesystem::path& folder) {
    std::error_code error;
    // The error-code form means an unreadable folder yields no entries instead of throwing, so
    // cleanup never stops a copy from being made.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // The last dash is the one before the mkdtemp suffix. For "gauge-copy-123.456-AbCdEf", the
        // owner is "123.456". A dash that falls inside the prefix itself means there is no owner,
        // and the entry is skipped.
        const std::size_t dash = name.rfind('-');
        if (!name.starts_with(copy_prefix) || dash < copy_prefix.size()) continue;
        const std::string owner = name.substr(copy_prefix.size(), dash - copy_prefix.size());
        // A folder is removed only when its owner is a well-formed process mark whose process no
        // longer runs. Removal errors land in `error` and are ignored.
        if (platform::is_process_mark(owner) && !platform::process_running(owner))
            std::filesystem::remove_all(entry.path(), error);
    }
}

std::filesystem::path make_private_dir() {
    const char* given = std::getenv("TMPDIR");
    // Falls back to /tmp when TMPDIR is unset or empty.
    const std::filesystem::path base = given != nullptr && *given != '\0' ? given : "/tmp";
    remove_dead_copies(base);
    // Adding this process's own mark lets later processes recognise the folder as belonging to a
    // live process. mkdtemp overwrites the six X's in place, so `pattern` becomes the folder's
    // real name.
    std::string pattern = (base / copy_prefix).string() + platform::own_process_mark() + "-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) throw LoadError("cannot make a temporary folder for a gauge copy");
    return pattern;
}

// Every refusal names only the file's name, not its full path.
[[noreturn]] void refuse(const std::filesystem::path& file, const std::string& why) {
    throw LoadError(file.filename().string() + ": " + why);
}

// The loader maps a library's segments from the file and faults (SIGBUS)
// on the first page it touches past the file's end, so a cut-off file is
// refused before it is handed over: its program headers, and every
// segment they load, lie within the file. A file that is no 64-bit ELF
// library is left to the loader, which refuses it in words.
void check_within_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const auto size = static_cast<std::uint64_t>(std::filesystem::file_size(file));
    Elf64_Ehdr header{};
    // If the file is too short for an ELF header, lacks the ELF magic, or is not 64-bit, the
    // function returns without refusing.
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64)
        return;
    // e_phnum is widened before the multiply. For example, 7 headers at offset 64 end at 64 + 7 ×
    // 56 = 456.
    const std::uint64_t headers_end = header.e_phoff + std::uint64_t{header.e_phnum} * sizeof(Elf64_Phdr);
    // A different entry size is also refused, because the headers are read below as a plain array
    // of Elf64_Phdr.
    if (header.e_phentsize != sizeof(Elf64_Phdr) || headers_end > size)
        refuse(file, "truncated: its program headers end past the file's " + std::to_string(size) + " bytes");
    std::vector<Elf64_Phdr> segments(header.e_phnum);
    in.seekg(static_cast<std::streamoff>(header.e_phoff));
    in.read(reinterpret_cast<char*>(segments.data()), static_cast<std::streamsize>(segments.size() * sizeof(Elf64_Phdr)));
    if (!in) refuse(file, "cannot read its program headers");
    for (const Elf64_Phdr& segment : segments)
        if (segment.p_type == PT_LOAD && (segment.p_offset > size || segment.p_filesz > size - segment.p_offset))
            refuse(file, "truncated: a loaded segment ends at byte " + std::to_string(segment.p_offset + segment.p_filesz) +
                             ", past the file's " + std::to_string(size));
}

}  // namespace

// The steps run in order: regular file, bounds check, optional copy, dlopen. Each failure after
// the copy removes the copy folder itself, because a constructor that throws never runs the
// destructor.
Library::Library(const std::filesystem::path& file, bool private_copy) {
    std::error_code error;
    // Through the error-code form, a path that cannot be examined is reported as missing.
    if (!std::filesystem::is_regular_file(file, error)) refuse(file, "no such gauge library (" + file.string() + ")");
    check_within_file(file);
    std::filesystem::path load_path = file;
    if (private_copy) {
        // Each private copy gets its own fresh folder, so two Library objects copying the same
        // file do not collide.
        copy_dir_ = make_private_dir();
        // The copy keeps the file name, which GetModuleHandleA goes by.
        load_path = copy_dir_ / file.filename();
        std::filesystem::copy_file(file, load_path, error);
        if (error) {
            std::filesystem::remove_all(copy_dir_, error);
            refuse(file, "cannot copy the library: " + error.message());
        }
    }
    // RTLD_NOW resolves every symbol at open, so an unresolved import fails here rather than at
    // its first call. RTLD_LOCAL keeps the library's symbols out of later lookups by other
    // libraries.
    handle_ = dlopen(load_path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        // The loader's reason is taken right after the failed dlopen, before anything else runs.
        const std::string reason = dlerror();
        if (!copy_dir_.empty()) std::filesystem::remove_all(copy_dir_, error);
        refuse(file, "the loader refuses it: " + reason);
    }
}

Library::~Library() {
    // The library is unmapped before its copied file and folder are deleted.
    dlclose(handle_);
    std::error_code ignored;
    if (!copy_dir_.empty()) std::filesystem::remove_all(copy_dir_, ignored);
}

void* Library::symbol(const char* name) const { return dlsym(handle_, name); }

// The base comes from asking dladdr which loaded object holds the exported Linkage record; the
// result is nullptr when dladdr cannot tell.
HMODULE Library::module() const {
    Dl_info info{};
    if (dladdr(symbol("Linkage"), &info) == 0) return nullptr;
    return static_cast<HMODULE>(info.dli_fbase);
}

// Returns an empty span when the module holds no bitmap with this id. Otherwise the span covers
// the locked resource's bytes, sized by SizeofResource.
std::span<const unsigned char> NativeAccess::bitmap_resource(const Library& library, std::int32_t id) {
    const HMODULE module = library.module();
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), RT_BITMAP);
    if (found == nullptr) return {};
    const auto* data = static_cast<const unsigned char*>(LockResource(LoadResource(module, found)));
    return {data, SizeofResource(module, found)};
}

template <class Access>
CheckedRecords<typename Access::Refs> check_gauge_records(const typename Access::Library& library,
                                                           const std::filesystem::path& file) {
    using Refs = typename Access::Refs;
    // The Access policy supplies symbol lookup (exported), dereference (at) and string reading
    // (text), so the same checks serve native pointers and 32-bit guest references. The first
    // fault found is the one reported.
    auto* linkage = static_cast<LinkageRecordOf<Refs>*>(Access::exported(library, "Linkage"));
    if (linkage == nullptr) refuse(file, "exports no Linkage record");
    auto* import_table = static_cast<ImportTableRecordOf<Refs>*>(Access::exported(library, "ImportTable"));
    if (import_table == nullptr) refuse(file, "exports no ImportTable record");

    if (linkage->module_id != linkage_module_id)
        refuse(file, "Linkage module id is " + platform::hex(linkage->module_id) + ", not " +
                         platform::hex(linkage_module_id));
    if (linkage->module_init == nullptr || linkage->module_deinit == nullptr)
        refuse(file, "Linkage lacks its module init or deinit routine");
    // The header list must hold exactly one gauge: entry 0 set and entry 1 null.
    GaugeHeaderOf<Refs>* header = Access::at(linkage->gauge_headers[0]);
    if (header == nullptr) refuse(file, "Linkage's gauge header list is empty");
    if (linkage->gauge_headers[1] != nullptr) refuse(file, "Linkage's gauge header list holds more than one gauge");

    if (header->gauge_header_version != gauge_header_version_610)
        refuse(file, "gauge header version is " + std::to_string(header->gauge_header_version) + ", not 610");
    if (header->gauge_name == nullptr || Access::text(header->gauge_name).empty())
        refuse(file, "gauge header has no gauge name");
    // elements_list points at a pointer to the root element. Both must be non-null before the
    // element's type is read on the next check.
    if (header->elements_list == nullptr || *Access::at(header->elements_list) == nullptr)
        refuse(file, "gauge header has no root element");
    if (Access::at(*Access::at(header->elements_list))->element_type != ELEMENT_TYPE_STATIC_IMAGE)
        refuse(file, "the root element is not a static image");
    if (header->query_routine == nullptr || header->install_routine == nullptr ||
        header->initialize_routine == nullptr || header->update_routine == nullptr ||
        header->generate_routine == nullptr || header->draw_routine == nullptr || header->kill_routine == nullptr)
        refuse(file, "gauge header lacks one of its seven routines");

    if (import_table->entry_id != import_panels_entry_id)
        refuse(file, "ImportTable entry id is " + platform::hex(import_table->entry_id) + ", not " +
                         platform::hex(import_panels_entry_id));
    return {linkage, import_table, header};
}

// The template's body exists only in this file, so these explicit instantiations are the only two
// policies callers can link against.
template CheckedRecords<NativeReferences> check_gauge_records<NativeAccess>(const Library&,
                                                                            const std::filesystem::path&);
template CheckedRecords<References32> check_gauge_records<GuestAccess>(const GuestLibrary&,
                                                                       const std::filesystem::path&);

}  // namespace host
