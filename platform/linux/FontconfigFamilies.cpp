#include "platform/linux/FontconfigFamilies.h"

#include "platform/core/AsciiText.h"
#include "platform/linux/FontconfigHandles.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>

namespace Tarvex {

namespace {

// Faces of the other system that a settings record names (the first-use
// "Courier New" above all) and whose free metric twins fontconfig's own
// rules know; whether a twin is installed is fontconfig's to say.
constexpr std::array<const char*, 7> TwinnedFaces { "Arial", "Arial Narrow", "Calibri", "Cambria", "Courier New",
    "Georgia", "Times New Roman" };

bool Listed(const std::vector<std::string>& names, const char* name)
{
    return std::ranges::any_of(names, [name](const std::string& listed) { return EqualsIgnoreCase(listed, name); });
}

// After substitution a name's metric twins follow it with its own binding;
// the first weaker value begins the generic fallbacks that any name gets.
bool HasInstalledTwin(FcConfig* config, const char* name, const std::vector<std::string>& installed)
{
    TFcPattern pattern(FcPatternCreate());
    if (!pattern || !FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name))
        || !FcConfigSubstitute(config, pattern.get(), FcMatchPattern))
        return false;
    FcValue value {};
    FcValueBinding own {};
    if (FcPatternGetWithBinding(pattern.get(), FC_FAMILY, 0, &value, &own) != FcResultMatch)
        return false;
    FcValueBinding binding {};
    for (int i = 1; FcPatternGetWithBinding(pattern.get(), FC_FAMILY, i, &value, &binding) == FcResultMatch
         && binding == own;
         ++i) {
        if (value.type == FcTypeString && Listed(installed, reinterpret_cast<const char*>(value.u.s)))
            return true;
    }
    return false;
}

} // namespace

std::vector<std::string> SortedFamilyNames(std::vector<std::string> names)
{
    std::stable_sort(
        names.begin(), names.end(), [](const std::string& a, const std::string& b) { return LessIgnoreCase(a, b); });
    // Equal names are neighbours now; the first spelling met stays.
    auto last = std::unique(
        names.begin(), names.end(), [](const std::string& a, const std::string& b) { return EqualsIgnoreCase(a, b); });
    names.erase(last, names.end());
    return names;
}

std::vector<std::string> FontconfigFamilies()
{
    // A configuration of our own rather than fontconfig's shared current
    // one, which the glyph renderer's threads may be using.
    TFcConfig config(FcInitLoadConfigAndFonts());
    if (!config)
        return {};
    TFcPattern pattern(FcPatternCreate());
    TFcObjectSet objects(FcObjectSetBuild(FC_FAMILY, nullptr));
    if (!pattern || !objects)
        return {};
    TFcFontSet fonts(FcFontList(config.get(), pattern.get(), objects.get()));
    if (!fonts)
        return {};

    std::vector<std::string> names;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* family = nullptr;
        // Later family names are other languages' names or style groups.
        if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch && family && *family)
            names.emplace_back(reinterpret_cast<const char*>(family));
    }
    const std::vector<std::string> installed = names;
    for (const char* face : TwinnedFaces) {
        if (!Listed(installed, face) && HasInstalledTwin(config.get(), face, installed))
            names.emplace_back(face);
    }
    return SortedFamilyNames(std::move(names));
}

} // namespace Tarvex
