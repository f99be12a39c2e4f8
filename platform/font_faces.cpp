// Fonts through fontconfig, one cairo face per face name and weight.
#include "platform/font_faces.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <map>
#include <utility>

namespace platform {

namespace {

struct FaceMapping {
    const char* face_name;
    const char* family;
};

// family_for walks this table with an exact, case-sensitive comparison and takes the first equal
// face_name; a name not listed goes to fontconfig unchanged.
constexpr FaceMapping face_mappings[] = {
    {.face_name = "Quartz", .family = "DSEG14 Classic"},
    {.face_name = "Courier New", .family = "Liberation Mono"},
    {.face_name = "Arial", .family = "Liberation Sans"},
};

// Windows weights: 700 and above is bold.
int fontconfig_weight(int weight) { return weight >= 700 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR; }

// The matched pattern for a face; the caller destroys it.
FcPattern* match(const std::string& face_name, int weight) {
    // The request holds the mapped family and only two weights, regular or bold; fontconfig's
    // configured and default substitutions fill in the rest before matching, and the request is
    // destroyed whatever the outcome.
    FcPattern* wanted = FcPatternCreate();
    FcPatternAddString(wanted, FC_FAMILY, reinterpret_cast<const FcChar8*>(family_for(face_name).c_str()));
    FcPatternAddInteger(wanted, FC_WEIGHT, fontconfig_weight(weight));
    FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    // found may be null; each caller checks for that.
    FcPattern* found = FcFontMatch(nullptr, wanted, &result);
    FcPatternDestroy(wanted);
    return found;
}

}  // namespace

std::string family_for(const std::string& face_name) {
    for (const FaceMapping& mapping : face_mappings)
        if (face_name == mapping.face_name) return mapping.family;
    return face_name;
}

std::filesystem::path font_file_for(const std::string& face_name, int weight) {
    FcPattern* found = match(face_name, weight);
    if (found == nullptr) return {};
    FcChar8* file = nullptr;
    std::filesystem::path path;
    // The path is copied out before found is destroyed, since file points into the pattern.
    if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch) path = reinterpret_cast<const char*>(file);
    FcPatternDestroy(found);
    return path;
}

cairo_font_face_t* font_face_for(const std::string& face_name, int weight) {
    static std::map<std::pair<std::string, int>, cairo_font_face_t*> faces;
    // The key holds the fontconfig weight, not the Windows one, so weights 700 and 900 share one
    // face, as do 100 and 400.
    const auto key = std::make_pair(face_name, fontconfig_weight(weight));
    const auto known = faces.find(key);
    if (known != faces.end()) return known->second;
    FcPattern* found = match(face_name, weight);
    // With no match, cairo's toy sans-serif face is used instead; it is cached like any other, so
    // a failed name is not matched again.
    cairo_font_face_t* face = found != nullptr ? cairo_ft_font_face_create_for_pattern(found)
                                               : cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL,
                                                                            CAIRO_FONT_WEIGHT_NORMAL);
    if (found != nullptr) FcPatternDestroy(found);
    faces.emplace(key, face);
    return face;
}

}  // namespace platform
