#pragma once

#include <string>
#include <string_view>

namespace Tarvex::Settings {

// A stored text, or the fallback when it is empty: both readers show an
// empty custom text or font name as its default.
inline std::string OrWhenEmpty(std::string text, std::string_view fallback)
{
    if (text.empty())
        return std::string(fallback);
    return text;
}

} // namespace Tarvex::Settings
