#include "platform/win32/GdiFont.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace Tarvex {

TFontHandle CreateGdiFont(const TFont& font)
{
    LOGFONTA log {};
    log.lfHeight = -MulDiv(font.Size, 96, 72);
    log.lfWeight = font.Style.Contains(TFontStyle::fsBold) ? FW_BOLD : FW_NORMAL;
    log.lfItalic = font.Style.Contains(TFontStyle::fsItalic);
    log.lfUnderline = font.Style.Contains(TFontStyle::fsUnderline);
    log.lfStrikeOut = font.Style.Contains(TFontStyle::fsStrikeOut);
    log.lfCharSet = DEFAULT_CHARSET;
    log.lfOutPrecision = OUT_DEFAULT_PRECIS;
    log.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    log.lfQuality = DEFAULT_QUALITY;
    log.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    const std::string_view name = std::string_view(font.Name).substr(0, font.Name.find('\0'));
    std::memcpy(log.lfFaceName, name.data(), std::min<std::size_t>(name.size(), LF_FACESIZE - 1));
    return TFontHandle(CreateFontIndirectA(&log));
}

} // namespace Tarvex
