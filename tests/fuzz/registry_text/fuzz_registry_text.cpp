// Registry file text into the stand-in registry's parser, in memory. What it
// accepts comes back byte for byte when nothing changed; with every value
// written again (each on its own line, in the registry's own form) and a
// value and a key added, it reads back as the same tree plus the two, and
// every line it could not read is still there, skipped for the same reasons.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry_file.h"

namespace registry = platform::registry;

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "registry round trip: %s\n", what);
    std::abort();
}

bool same_tree(const registry::Tree& a, const registry::Tree& b) {
    if (a.keys().size() != b.keys().size()) return false;
    for (std::size_t k = 0; k < a.keys().size(); ++k) {
        const registry::Key& x = a.keys()[k];
        const registry::Key& y = b.keys()[k];
        if (x.path != y.path || x.values != y.values) return false;
    }
    return true;
}

// The complaints without their line numbers: what was skipped, and why,
// and how many more lines were.
std::vector<std::string> reasons(const registry::Complaints& complaints, std::string_view source) {
    std::vector<std::string> out;
    for (const std::string& line : complaints.shown()) {
        const std::size_t why = line.find(": ", source.size() + 1);
        out.push_back(line.substr(why == std::string::npos ? 0 : why));
    }
    out.push_back(std::to_string(complaints.more()) + " more");
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    registry::Complaints complaints;
    auto tree = registry::parse(std::string(text), "in", complaints);
    if (!tree) return 0;
    if (!text.empty() && tree->format() != text) fail("a file read and written unchanged is not the same");

    registry::Tree expected = *tree;
    for (const registry::Key& key : tree->keys())
        for (const registry::Value& value : key.values) tree->set(key.path, value);
    const registry::Value added{.name = "Added", .type = 3, .data = {1, 2, 3}};
    for (registry::Tree* t : {&*tree, &expected}) {
        t->set("HKEY_CURRENT_USER\\Fuzz\\Added", added);
        if (!t->keys().empty()) t->set(t->keys().front().path, added);
    }

    registry::Complaints again_complaints;
    const auto again = registry::parse(tree->format(), "in", again_complaints);
    if (!again) fail("a written file is refused");
    if (!same_tree(*again, expected)) fail("a written file reads back as another tree");
    if (reasons(again_complaints, "in") != reasons(complaints, "in"))
        fail("a written file skips other lines than the file read");
    return 0;
}
