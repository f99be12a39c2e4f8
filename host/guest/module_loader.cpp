// The PE loader: a 32-bit DLL's headers and sections mapped at its
// preferred base, or relocated by its base relocations when that base is
// taken (several libraries share one address space, as in one process);
// its imports bound to what the emulated host serves; its exports by name;
// its TLS callbacks and entry routine called as Windows calls them.
#include <cstring>
#include <fstream>
#include <iterator>

#include "host/guest/guest_memory.h"
#include "host/guest/machine.h"

namespace guest {

namespace {

constexpr std::uint16_t i386 = 0x14C;
constexpr std::uint16_t pe32_magic = 0x10B;
constexpr std::uint16_t dll_flag = 0x2000;
// The reason word passed second to every TLS callback and to the entry routine: attach when a
// library is loaded, detach when it is unloaded.
constexpr std::uint32_t dll_process_detach = 0;
constexpr std::uint32_t dll_process_attach = 1;
// Where relocated libraries go, and how their bases are aligned (as Windows
// aligns allocations).
constexpr Address relocated_from = 0x10000000;
// Handed to free_range as the alignment a relocated base must have, so a moved library always
// starts on a multiple of 0x10000 at or above relocated_from.
constexpr std::uint32_t base_alignment = 0x10000;

// Slot numbers in OptionalHeader::directories, in the order the PE format fixes.
enum Directory { exports_dir = 0, imports_dir = 1, resources_dir = 2, relocations_dir = 5, tls_dir = 9 };

#pragma pack(push, 1)
// The COFF header that follows the four-byte PE signature. Packed, its 20 bytes match the file
// exactly, which puts the optional header at pe + 24.
struct FileHeader {
    std::uint16_t machine, sections;
    std::uint32_t time, symbols, symbol_count;
    std::uint16_t optional_size, characteristics;
};
struct OptionalHeader {
    std::uint16_t magic;
    std::uint8_t linker[2];
    std::uint32_t code_size, data_size, bss_size, entry, code_base, data_base, image_base, section_alignment,
        file_alignment;
    std::uint16_t versions[6];
    std::uint32_t win32_version, image_size, headers_size, checksum;
    std::uint16_t subsystem, dll_characteristics;
    std::uint32_t stack_reserve, stack_commit, heap_reserve, heap_commit, loader_flags, directory_count;
    struct {
        std::uint32_t rva, size;
    } directories[16];
};
// Each header is 40 bytes. The table starts after the optional header's declared size
// (optional_size), not after sizeof(OptionalHeader).
struct SectionHeader {
    char name[8];
    std::uint32_t virtual_size, rva, raw_size, raw_offset, relocations, lines;
    std::uint16_t relocation_count, line_count;
    std::uint32_t characteristics;
};
// An array of these that ends at the first entry whose dll_name is 0.
struct ImportDescriptor {
    std::uint32_t names, time, forwarder, dll_name, addresses;
};
struct ExportDirectory {
    std::uint32_t characteristics, time;
    std::uint16_t major, minor;
    std::uint32_t name, base, function_count, name_count, functions, names, ordinals;
};
struct TlsDirectory {
    std::uint32_t start, end, index, callbacks, zero_fill, characteristics;
};
#pragma pack(pop)

// The whole file is read at once, so every later header read is checked against this one vector.
std::vector<std::uint8_t> read_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw LoadFailure(file.filename().string() + ": cannot be read");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// Builds one Module in the machine's memory; every refusal names the file.
class ModuleLoader {
public:
    ModuleLoader(Machine& machine, const std::filesystem::path& file)
        : machine_(machine), bytes_(read_file(file)), name_(file.filename().string()) {
        module_.file = file;
        module_.file_name = name_;
    }

    // The order matters. place maps the image before anything is written into it. relocate patches
    // bytes that copy_sections has already copied. Exports, TLS and the entry are read from the
    // image itself, so they come last.
    Module load() {
        read_headers();
        place();
        // Only what follows place has guest memory to undo. A refusal in read_headers or place
        // leaves nothing mapped.
        try {
            copy_sections();
            if (module_.base != optional_.image_base) relocate();
            bind_imports();
            read_exports();
            read_tls();
            if (optional_.entry != 0) module_.entry = at(optional_.entry, 1);
            const auto& resources = optional_.directories[resources_dir];
            if (resources.size != 0) {
                module_.resources = at(resources.rva, resources.size);
                module_.resources_size = resources.size;
            }
        } catch (...) {
            memory().unmap(module_.base);
            throw;
        }
        return std::move(module_);
    }

private:
    Machine& machine_;
    std::vector<std::uint8_t> bytes_;
    std::string name_;
    Module module_;
    OptionalHeader optional_{};
    std::vector<SectionHeader> sections_;

    GuestMemory& memory() { return *machine_.cpu_memory(); }

    [[noreturn]] void refuse(const std::string& why) const { throw LoadFailure(name_ + ": " + why); }

    // Refuses any read that runs past the end of the file. For example, in a 0x40-byte file, a
    // uint32 at 0x3C is read, but one at 0x3D is refused.
    template <class T>
    T file_at(std::size_t offset) const {
        if (offset + sizeof(T) > bytes_.size()) refuse("is cut short");
        T value;
        std::memcpy(&value, bytes_.data() + offset, sizeof(T));
        return value;
    }

    // The guest address of `rva`, checked to lie with `size` bytes inside the image.
    Address at(std::uint32_t rva, std::uint32_t size) const {
        // The sum is taken in 64 bits so it cannot wrap past the check. For example, rva
        // 0xFFFFFFF0 with size 0x20 gives 0x100000010, which is refused.
        if (std::uint64_t{rva} + size > module_.size) refuse("points outside its image");
        return module_.base + rva;
    }
    // Fields at any alignment (relocation targets need not be aligned).
    template <class T>
    T image(std::uint32_t rva) {
        // Copied out with memcpy rather than dereferenced, so a field at any alignment reads
        // correctly.
        T value;
        std::memcpy(&value, machine_.host(at(rva, sizeof(T)), sizeof(T)), sizeof(T));
        return value;
    }
    void put32(std::uint32_t rva, std::uint32_t value) {
        std::memcpy(machine_.host(at(rva, 4), 4), &value, 4);
    }
    // Only the string's first byte is checked to lie in the image. The 4096 limit goes to
    // read_string.
    std::string image_string(std::uint32_t rva) { return machine_.read_string(at(rva, 1), 4096); }

    void read_headers() {
        if (file_at<std::uint16_t>(0) != 0x5A4D) refuse("is not a PE file (no MZ header)");
        // The PE format keeps the offset of the PE signature at 0x3C in the MZ header.
        const auto pe = file_at<std::uint32_t>(0x3C);
        if (file_at<std::uint32_t>(pe) != 0x00004550) refuse("is not a PE file (no PE signature)");
        const auto header = file_at<FileHeader>(pe + 4);
        if (header.machine != i386) refuse("is not for the i386");
        if ((header.characteristics & dll_flag) == 0) refuse("is not a DLL");
        optional_ = file_at<OptionalHeader>(pe + 24);
        if (optional_.magic != pe32_magic) refuse("is not a PE32 file");
        if (optional_.image_size == 0 || optional_.image_size > 0x10000000) refuse("has an image size out of range");
        // place maps at image_base directly, so that base must fall on a GuestMemory::page
        // boundary.
        if (optional_.image_base % GuestMemory::page != 0) refuse("has a base not on a page");
        for (std::uint16_t i = 0; i < header.sections; ++i)
            sections_.push_back(file_at<SectionHeader>(pe + 24 + header.optional_size + i * sizeof(SectionHeader)));
        module_.size = optional_.image_size;
        module_.preferred_base = optional_.image_base;
    }

    void place() {
        module_.base = optional_.image_base;
        // A false result from map means the preferred range is taken. Only a library that carries
        // relocations can then be moved elsewhere.
        if (memory().map(module_.base, module_.size)) return;
        if (optional_.directories[relocations_dir].size == 0) refuse("cannot have its base and has no relocations");
        // The search starts at relocated_from. If it finds no range, or mapping that range fails,
        // the library is refused.
        const auto base = memory().free_range(relocated_from, module_.size, base_alignment);
        if (!base || !memory().map(*base, module_.size)) refuse("finds no room in the address space");
        module_.base = *base;
    }

    void copy_sections() {
        // The headers are clamped to the image size, and their bytes are copied to the image base.
        const std::uint32_t headers = std::min<std::uint32_t>(optional_.headers_size, module_.size);
        if (headers > bytes_.size()) refuse("is cut short in its headers");
        std::memcpy(machine_.host(module_.base, headers), bytes_.data(), headers);
        for (const SectionHeader& section : sections_) {
            // The copy is the smaller of raw_size and virtual_size, with a zero virtual_size
            // meaning raw_size. For example, raw 0x1200 with virtual 0x1000 copies 0x1000, and raw
            // 0x1000 with virtual 0x3000 also copies 0x1000. Bytes past that are not written here.
            const std::uint32_t size = std::min(section.raw_size, section.virtual_size == 0 ? section.raw_size
                                                                                             : section.virtual_size);
            if (size == 0) continue;
            if (std::uint64_t{section.raw_offset} + size > bytes_.size()) refuse("is cut short in a section");
            std::memcpy(machine_.host(at(section.rva, size), size), bytes_.data() + section.raw_offset, size);
        }
    }

    void relocate() {
        // Unsigned arithmetic wraps modulo 2^32, so a library moved below its preferred base still
        // patches correctly. For example, preferred 0x10010000 and actual 0x10000000 give delta
        // 0xFFFF0000, and 0x10010500 + delta becomes 0x10000500.
        const std::uint32_t delta = module_.base - optional_.image_base;
        const auto& directory = optional_.directories[relocations_dir];
        // Each block holds an 8-byte header (the page's RVA and the block's total size), followed
        // by 2-byte entries.
        for (std::uint32_t offset = 0; offset + 8 <= directory.size;) {
            const std::uint32_t page = image<std::uint32_t>(directory.rva + offset);
            const std::uint32_t block = image<std::uint32_t>(directory.rva + offset + 4);
            // Without the minimum of 8, a block size of 0 would never advance offset. The second
            // test keeps each block inside the directory.
            if (block < 8 || offset + block > directory.size) refuse("has a broken relocation block");
            for (std::uint32_t entry = 8; entry + 2 <= block; entry += 2) {
                const std::uint16_t word = image<std::uint16_t>(directory.rva + offset + entry);
                // The top 4 bits give the kind, and the low 12 bits give the offset within the
                // page. For example, 0x3A24 is HIGHLOW at page + 0xA24.
                const unsigned kind = word >> 12;
                if (kind == 0) continue;  // padding
                if (kind != 3) refuse("has a relocation of kind " + std::to_string(kind) + " (only HIGHLOW is known)");
                const std::uint32_t target = page + (word & 0xFFF);
                put32(target, image<std::uint32_t>(target) + delta);
            }
            offset += block;
        }
    }

    void bind_imports() {
        const auto& directory = optional_.directories[imports_dir];
        if (directory.size == 0) return;
        // Descriptors are walked until the one with a zero dll_name.
        for (std::uint32_t d = directory.rva;; d += sizeof(ImportDescriptor)) {
            const ImportDescriptor descriptor = image<ImportDescriptor>(d);
            if (descriptor.dll_name == 0) break;
            std::string dll = image_string(descriptor.dll_name);
            // The DLL name is lowercased so resolve_import sees one spelling whatever case the
            // file uses.
            for (char& c : dll) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // When the lookup table is absent, the names are read from the address table itself,
            // before it is overwritten entry by entry.
            const std::uint32_t names = descriptor.names != 0 ? descriptor.names : descriptor.addresses;
            for (std::uint32_t i = 0;; i += 4) {
                const std::uint32_t entry = image<std::uint32_t>(names + i);
                if (entry == 0) break;
                if ((entry & 0x80000000) != 0)
                    refuse("imports " + dll + "!#" + std::to_string(entry & 0xFFFF) +
                           " by number, which the emulated host does not serve");
                // A name entry is the RVA of a 2-byte hint followed by the name. The hint is
                // skipped.
                const std::string name = image_string(entry + 2);
                // The resolved address replaces the entry at the same index in the address table,
                // which the library's code calls through.
                put32(descriptor.addresses + i, machine_.resolve_import(dll, name, name_));
            }
        }
    }

    void read_exports() {
        const auto& directory = optional_.directories[exports_dir];
        if (directory.size == 0) return;
        const auto table = image<ExportDirectory>(directory.rva);
        // names and ordinals are parallel arrays. Each ordinal indexes functions directly, without
        // subtracting table.base.
        for (std::uint32_t i = 0; i < table.name_count; ++i) {
            const std::string name = image_string(image<std::uint32_t>(table.names + 4 * i));
            const std::uint16_t ordinal = image<std::uint16_t>(table.ordinals + 2 * i);
            if (ordinal >= table.function_count) refuse("exports " + name + " past its function table");
            const std::uint32_t rva = image<std::uint32_t>(table.functions + 4 * ordinal);
            // std::map::emplace keeps the first address when a name repeats.
            module_.exports.emplace(name, at(rva, 1));
        }
    }

    // Windows runs the TLS callbacks before the entry routine. Their data
    // block is left out: no gauge keeps thread-local data.
    void read_tls() {
        const auto& directory = optional_.directories[tls_dir];
        if (directory.size == 0) return;
        const auto tls = image<TlsDirectory>(directory.rva);
        if (tls.callbacks == 0) return;
        // The callback list and its entries are read as absolute guest addresses, not RVAs, and
        // the list ends at a zero word.
        for (Address list = tls.callbacks;; list += 4) {
            const Address callback = machine_.read32(list);
            if (callback == 0) break;
            module_.tls_callbacks.push_back(callback);
        }
    }
};

const Module& Machine::load(const std::filesystem::path& file) {
    // The make_unique argument is evaluated before push_back, so a loader refusal adds nothing to
    // modules_.
    modules_.push_back(std::make_unique<Module>(ModuleLoader(*this, file).load()));
    const Module& module = *modules_.back();
    try {
        // The module is already in modules_ while its entry routine runs. If that run throws,
        // forget_module undoes the load before the error propagates.
        run_module_entry(module, dll_process_attach);
    } catch (...) {
        forget_module(module);
        throw;
    }
    return module;
}

void Machine::unload(const Module& module) {
    // Detach runs first, while the library's code is still mapped. forget_module then removes it.
    run_module_entry(module, dll_process_detach);
    forget_module(module);
}

void Machine::run_module_entry(const Module& module, std::uint32_t reason) {
    // Each routine is called with the library's base, the reason and 0. Results of TLS callbacks
    // are ignored.
    for (const Address callback : module.tls_callbacks) call(callback, {module.base, reason, 0});
    if (module.entry == 0) return;
    // Only a zero result on attach is a failure. A detach result is ignored.
    if (call(module.entry, {module.base, reason, 0}) == 0 && reason == dll_process_attach)
        throw LoadFailure(module.file_name + ": its entry routine reported failure");
}

}  // namespace guest
