#include "host/guest/resources.h"

#include <cctype>
#include <charconv>

namespace guest {

namespace {

struct Entry {
    std::uint32_t name;    // high bit: an offset to a counted UTF-16 name; else an id
    std::uint32_t target;  // high bit: an offset to a subdirectory; else to a data entry
};

constexpr std::uint32_t high_bit = 0x80000000;

// "#123" is the id 123, as Windows reads it.
ResourceKey as_key(ResourceKey key) {
    const auto* text = std::get_if<std::string_view>(&key);
    if (text == nullptr || text->size() < 2 || (*text)[0] != '#') return key;
    std::uint16_t id = 0;
    const auto [end, error] = std::from_chars(text->data() + 1, text->data() + text->size(), id);
    return error == std::errc{} && end == text->data() + text->size() ? ResourceKey{id} : key;
}

bool matches(Machine& machine, Address directory, const Entry& entry, ResourceKey key) {
    if (const auto* id = std::get_if<std::uint16_t>(&key)) return (entry.name & high_bit) == 0 && entry.name == *id;
    if ((entry.name & high_bit) == 0) return false;
    const std::string_view text = std::get<std::string_view>(key);
    const Address name = directory + (entry.name & ~high_bit);
    const std::uint16_t length = *machine.host_as<std::uint16_t>(name);
    if (length != text.size()) return false;
    const std::uint8_t* units = machine.host(name + 2, 2 * std::size_t{length});
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned unit = units[2 * i] | (units[2 * i + 1] << 8);
        if (unit > 0x7F || std::toupper(static_cast<int>(unit)) != std::toupper(static_cast<unsigned char>(text[i])))
            return false;
    }
    return true;
}

// The target of the entry matching `key` (any entry when there is no key)
// in the table at `table`; 0 when none does.
std::uint32_t find_in(Machine& machine, Address directory, Address table, const ResourceKey* key) {
    const std::uint8_t* header = machine.host(table, 16);
    const unsigned count = (header[12] | header[13] << 8) + (header[14] | header[15] << 8);
    for (unsigned i = 0; i < count; ++i) {
        const Entry entry = *machine.host_as<Entry>(table + 16 + 8 * i);
        if (key == nullptr || matches(machine, directory, entry, *key)) return entry.target;
    }
    return 0;
}

}  // namespace

Resource find_resource(Machine& machine, const Module& module, ResourceKey type, ResourceKey name) {
    const Address directory = module.resources;
    if (directory == 0) return {};
    type = as_key(type);
    name = as_key(name);
    const std::uint32_t names = find_in(machine, directory, directory, &type);
    if ((names & high_bit) == 0) return {};
    const std::uint32_t languages = find_in(machine, directory, directory + (names & ~high_bit), &name);
    if ((languages & high_bit) == 0) return {};
    const std::uint32_t data = find_in(machine, directory, directory + (languages & ~high_bit), nullptr);
    if (data == 0 || (data & high_bit) != 0) return {};
    const Address entry = directory + data;
    const auto* fields = machine.host_as<std::uint32_t[2]>(entry);
    return {.entry = entry, .data = module.base + (*fields)[0], .size = (*fields)[1]};
}

}  // namespace guest
