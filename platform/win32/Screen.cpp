#include "platform/win32/Screen.h"

#include "platform/win32/WinHandle.h"

#include <algorithm>

namespace Tarvex {

namespace {

int CompareNames(const std::string& a, const std::string& b)
{
    return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.data(), static_cast<int>(a.size()), b.data(),
               static_cast<int>(b.size()))
        - CSTR_EQUAL;
}

int CALLBACK AddFamily(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM names)
{
    reinterpret_cast<std::vector<std::string>*>(names)->emplace_back(font->lfFaceName);
    return 1;
}

} // namespace

TRect VirtualScreenRect()
{
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    // A system too old to know the virtual screen answers 0: the primary
    // monitor is all there is.
    if (width <= 0 || height <= 0)
        return TRect { 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) };
    return TRect { left, top, left + width, top + height };
}

int TWin32Screen::Width() const { return VirtualScreenRect().Width(); }

int TWin32Screen::Height() const { return VirtualScreenRect().Height(); }

TRect TWin32Screen::Bounds() const { return VirtualScreenRect(); }

std::vector<std::string> TWin32Screen::Fonts() const
{
    std::vector<std::string> names;
    // A memory DC sees the same fonts as the screen's and needs no display.
    const TMemoryDc dc(CreateCompatibleDC(nullptr));
    if (!dc)
        return names;
    // Every charset of every family is reported on its own.
    LOGFONTA all {};
    all.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExA(dc.get(), &all, &AddFamily, reinterpret_cast<LPARAM>(&names), 0);
    std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return CompareNames(a, b) < 0; });
    names.erase(
        std::unique(names.begin(), names.end(), [](const auto& a, const auto& b) { return CompareNames(a, b) == 0; }),
        names.end());
    return names;
}

} // namespace Tarvex
