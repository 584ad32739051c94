#include "platform/linux/FontconfigFamilies.h"

#include "platform/core/AsciiText.h"
#include "platform/linux/FontconfigHandles.h"

#include <algorithm>
#include <cctype>
#include <memory>

namespace Tarvex {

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
    return SortedFamilyNames(std::move(names));
}

} // namespace Tarvex
