// Fallback faces for string elements, by fontconfig's character sets.
#include "host/text_faces.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <span>

#include "platform/font_faces.h"

namespace host {

namespace {

// In the order asked: the first face holding the character draws it; the
// last draws what none holds.
constexpr const char* quartz_faces[] = {"Quartz", "Liberation Mono"};

std::span<const char* const> faces_for(const std::string& face_name, const char* const& itself) {
    if (face_name == quartz_faces[0]) return quartz_faces;
    return {&itself, 1};
}

// The characters of the face fontconfig picks for the name, kept for the
// life of the process (none when nothing matches).
const FcCharSet* characters_of(const std::string& face_name) {
    static std::map<std::string, FcCharSet*> known;
    const auto found = known.find(face_name);
    if (found != known.end()) return found->second;
    FcPattern* wanted = FcPatternCreate();
    FcPatternAddString(wanted, FC_FAMILY, reinterpret_cast<const FcChar8*>(platform::family_for(face_name).c_str()));
    FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, wanted, &result);
    FcPatternDestroy(wanted);
    FcCharSet* characters = nullptr;
    if (match != nullptr && FcPatternGetCharSet(match, FC_CHARSET, 0, &characters) == FcResultMatch)
        characters = FcCharSetCopy(characters);
    if (match != nullptr) FcPatternDestroy(match);
    known.emplace(face_name, characters);
    return characters;
}

// A byte of the gauges' text as a code point: the degree sign 0xB0 and the
// other upper bytes as in ISO 8859-1.
FcChar32 code_point(char byte) { return static_cast<unsigned char>(byte); }

void append_utf8(std::string& out, FcChar32 c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
        return;
    }
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
}

const char* face_holding(std::span<const char* const> faces, FcChar32 c) {
    for (const char* face : faces.first(faces.size() - 1)) {
        const FcCharSet* characters = characters_of(face);
        if (characters != nullptr && FcCharSetHasChar(characters, c)) return face;
    }
    return faces.back();
}

}  // namespace

std::vector<FaceRun> face_runs(const std::string& face_name, int weight, const std::string& text) {
    const char* const itself = face_name.c_str();
    const std::span<const char* const> faces = faces_for(face_name, itself);
    std::vector<FaceRun> runs;
    const char* current = nullptr;
    for (const char byte : text) {
        const FcChar32 c = code_point(byte);
        const char* face = faces.size() == 1 ? faces[0] : face_holding(faces, c);
        if (face != current) {
            runs.push_back({.face = platform::font_face_for(face, weight), .utf8 = {}});
            current = face;
        }
        append_utf8(runs.back().utf8, c);
    }
    return runs;
}

}  // namespace host
