/*
 * Draws and measures single-byte text with FreeType, choosing font files through fontconfig. A
 * font's name and style resolve to an open face; that face, a pixel size and any made-up style
 * select a glyph set; the set renders a byte's coverage mask on first use, and the masks are
 * blended along the baseline. These results are cached in TImpl and not evicted while the renderer
 * lives, so the raw pointers between the caches stay valid. Drawing, measuring and file lookup
 * take one mutex before they touch that state, and the libraries start on the first call that
 * needs them.
 */
#include "platform/linux/FreeTypeGlyphRenderer.h"

#include "platform/gfx/Surface.h"
#include "platform/linux/CodePage.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include "platform/linux/FontconfigHandles.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace Tarvex {

namespace {

// RAII for FreeType's C handles (fontconfig's are in FontconfigHandles.h).
struct TFtLibraryDeleter {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
// A face must be closed before the library it came from, since FT_Done_FreeType also destroys the
// faces still open.
struct TFtFaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using TFtLibrary = std::unique_ptr<std::remove_pointer_t<FT_Library>, TFtLibraryDeleter>;
using TFtFace = std::unique_ptr<std::remove_pointer_t<FT_Face>, TFtFaceDeleter>;

// Font pixel sizes beyond this are drawn at this size: it bounds the
// memory one glyph mask can take.
constexpr int kMaxPixelSize = 1024;

// The last resort when fontconfig finds nothing that FreeType can open.
constexpr std::array<const char*, 4> kKnownMonospaceFiles = {
    "/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
    "/usr/share/fonts/TTF/DejaVuSansMono.ttf",
};

// A rendered glyph: its coverage mask (0 to 255, row after row) and its
// placement relative to the pen on the baseline.
struct TGlyph {
    // Left runs from the pen to the mask's first column, Top from the baseline up to its first
    // row: with the baseline at y = 20 and Top 12, the mask starts at y = 8.
    int Left { 0 };
    int Top { 0 };
    // Stays 0 when there is nothing to draw, as for a space; Blend tests this before it uses
    // Coverage.
    int Width { 0 };
    int Height { 0 };
    // Whole pixels the pen moves on, set even for a glyph without a mask.
    int Advance { 0 };
    std::vector<std::uint8_t> Coverage;
};

struct TFace {
    std::string File;
    int Index { 0 };
    TFtFace Handle;
    int PixelSize { 0 }; // the size last set on Handle
};

// What a font name and style resolve to: a face, and whether bold or
// italic must be made up because the face lacks them.
struct TResolved {
    // Not owned: it points into TImpl::Faces, and is null when no face could be opened.
    TFace* Face { nullptr };
    bool SynthBold { false };
    bool SynthItalic { false };
};

// Everything drawn with one face at one size in one style: the metrics
// and, per byte, the glyph, rendered on first use.
struct TGlyphSet {
    TResolved Font;
    int PixelSize { 0 };
    int Ascent { 0 };
    int Descent { 0 };
    int UnderlineTop { 0 }; // relative to the baseline, down positive
    int UnderlineHeight { 1 };
    int StrikeTop { 0 };
    int StrikeHeight { 1 };
    std::array<std::unique_ptr<TGlyph>, 256> Glyphs;
};

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
int RoundToInt(double value) { return static_cast<int>(std::lround(value)); }

// Blends one channel: dst + (ink - dst) * coverage / 255, rounded.
inline std::uint32_t BlendChannel(std::uint32_t dst, std::uint32_t ink, std::uint32_t coverage)
{
    // The 127 makes the integer division round to nearest: dst 200, ink 100 and coverage 64 give
    // (38200 + 6400 + 127) / 255 = 175. Coverage must not exceed 255, or 255 - coverage wraps
    // around.
    return (dst * (255 - coverage) + ink * coverage + 127) / 255;
}

// Works on 0xRRGGBB pixels and leaves the top byte zero, just as an ink masked to 24 bits does
// when it is stored directly.
inline std::uint32_t BlendPixel(std::uint32_t dst, TColor ink, std::uint32_t coverage)
{
    const std::uint32_t r = BlendChannel((dst >> 16) & 0xFF, RedOf(ink), coverage);
    const std::uint32_t g = BlendChannel((dst >> 8) & 0xFF, GreenOf(ink), coverage);
    const std::uint32_t b = BlendChannel(dst & 0xFF, BlueOf(ink), coverage);
    return (r << 16) | (g << 8) | b;
}

} // namespace

// These methods take no lock themselves: the caller must hold Mutex. It is not recursive, so
// nothing in here may call the renderer's public methods.
struct TFreeTypeGlyphRenderer::TImpl {
    std::mutex Mutex;
    bool Started { false };
    // Declared before Faces so that it is destroyed after them; the other way round, the face
    // deleters would run on faces the library had already freed.
    TFtLibrary Library;
    TFcConfig Config;
    // Faces by file and index; a face stays open for the renderer's life.
    std::map<std::pair<std::string, int>, std::unique_ptr<TFace>> Faces;
    // Font name, bold, italic -> face.
    std::map<std::tuple<std::string, bool, bool>, TResolved, std::less<>> Resolved;
    // Face, pixel size, made-up bold, made-up italic -> glyphs.
    std::map<std::tuple<const TFace*, int, bool, bool>, std::unique_ptr<TGlyphSet>> Sets;

    // The font setting of the last TextOut and its glyph set, so that
    // drawing in one font again and again looks nothing up.
    std::string LastName;
    unsigned LastStyle { 0 };
    int LastPixelSize { 0 };
    // Points into Sets. The other Last fields mean something only while this is not null.
    TGlyphSet* LastSet { nullptr };

    // Does its work once, even if it fails: a null Library or Config stays null, and the methods
    // that need one check for it. Without Config the known font files can still be opened.
    void Start()
    {
        if (Started)
            return;
        Started = true;
        FT_Library library = nullptr;
        if (FT_Init_FreeType(&library) == 0)
            Library.reset(library);
        Config.reset(FcInitLoadConfigAndFonts());
    }

    // The sign of the height is dropped and large sizes are capped, so -16 gives 16 and 3000 gives
    // 1024. Zero passes through, and SetFor turns it away.
    static int PixelSizeOf(const TFont& font)
    {
        int px = font.PixelHeight();
        if (px < 0)
            px = -px;
        return std::min(px, kMaxPixelSize);
    }

    // Returns the already open face for the same file and index, so fonts that resolve to one file
    // share one handle. Failures are not remembered here; Resolve remembers the outcome of the
    // whole search.
    TFace* OpenFace(const std::string& file, int index)
    {
        auto key = std::make_pair(file, index);
        if (auto it = Faces.find(key); it != Faces.end())
            return it->second.get();
        if (!Library)
            return nullptr;
        FT_Face handle = nullptr;
        if (FT_New_Face(Library.get(), file.c_str(), index, &handle) != 0)
            return nullptr;
        // Takes ownership before the checks, so a rejected face is closed on return. MakeSet
        // divides by units_per_EM, which is why zero is refused here.
        TFtFace owned(handle);
        if (!FT_IS_SCALABLE(handle) || handle->units_per_EM == 0)
            return nullptr;
        auto face = std::make_unique<TFace>();
        face->File = file;
        face->Index = index;
        face->Handle = std::move(owned);
        TFace* result = face.get();
        Faces.emplace(std::move(key), std::move(face));
        return result;
    }

    TFace* OpenPatternFace(FcPattern* pattern)
    {
        FcChar8* file = nullptr;
        if (FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch || file == nullptr)
            return nullptr;
        // The index picks one face out of a collection file; a pattern without one means the
        // first.
        int index = 0;
        if (FcPatternGetInteger(pattern, FC_INDEX, 0, &index) != FcResultMatch)
            index = 0;
        // The pattern owns the file string. OpenFace copies it, so the pattern may be freed
        // afterwards.
        return OpenFace(reinterpret_cast<const char*>(file), index);
    }

    // The best match fontconfig gives for a family in a weight and slant.
    TFace* Match(const char* family, bool bold, bool italic)
    {
        if (!Config)
            return nullptr;
        TFcPattern pattern(FcPatternCreate());
        if (!pattern)
            return nullptr;
        FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
        FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        // Fontconfig expects both substitutions before a match: first the configuration's rules,
        // such as aliases, then defaults for whatever is still unset. The match is the closest
        // font, so it may well be of another family than the one asked for.
        if (!FcConfigSubstitute(Config.get(), pattern.get(), FcMatchPattern))
            return nullptr;
        FcDefaultSubstitute(pattern.get());
        FcResult result = FcResultNoMatch;
        TFcPattern match(FcFontMatch(Config.get(), pattern.get(), &result));
        if (!match || result != FcResultMatch)
            return nullptr;
        return OpenPatternFace(match.get());
    }

    // Any installed face, monospace ones first.
    TFace* AnyFace(bool monospaceOnly)
    {
        if (!Config)
            return nullptr;
        TFcPattern pattern(FcPatternCreate());
        // The listed patterns carry only the properties named here, so both that are read below
        // must be asked for.
        TFcObjectSet objects(FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr));
        if (!pattern || !objects)
            return nullptr;
        if (monospaceOnly)
            FcPatternAddInteger(pattern.get(), FC_SPACING, FC_MONO);
        FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
        TFcFontSet fonts(FcFontList(Config.get(), pattern.get(), objects.get()));
        if (!fonts)
            return nullptr;
        // The list has no useful order; take the first file by name, so the
        // choice does not change from run to run.
        std::vector<std::pair<std::string, int>> files;
        for (int i = 0; i < fonts->nfont; ++i) {
            FcChar8* file = nullptr;
            int index = 0;
            if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch || file == nullptr)
                continue;
            if (FcPatternGetInteger(fonts->fonts[i], FC_INDEX, 0, &index) != FcResultMatch)
                index = 0;
            files.emplace_back(reinterpret_cast<const char*>(file), index);
        }
        // Orders by file, then by index within a file; the first face that opens wins, so an
        // unreadable file merely passes the turn to the next.
        std::sort(files.begin(), files.end());
        for (const auto& [file, index] : files)
            if (TFace* face = OpenFace(file, index))
                return face;
        return nullptr;
    }

    // Goes from the wanted family to ever looser substitutes: the name itself, fontconfig's
    // "monospace", an installed monospace face, the fixed paths, and last a face of any spacing.
    // The later steps ignore bold and italic, which Resolve then makes up where the face lacks
    // them.
    TFace* FindFace(const std::string& name, bool bold, bool italic)
    {
        // Match takes a C string, so a name with a NUL inside would be cut there and could match a
        // different family.
        if (!name.empty() && name.find('\0') == std::string::npos)
            if (TFace* face = Match(name.c_str(), bold, italic))
                return face;
        if (TFace* face = Match("monospace", bold, italic))
            return face;
        if (TFace* face = AnyFace(true))
            return face;
        for (const char* file : kKnownMonospaceFiles)
            if (TFace* face = OpenFace(file, 0))
                return face;
        return AnyFace(false);
    }

    // Turns a name and style into a face and caches the answer, including a null face, so a failed
    // search is not repeated for each string drawn.
    TResolved Resolve(const std::string& name, bool bold, bool italic)
    {
        Start();
        if (auto it = Resolved.find(std::forward_as_tuple(name, bold, italic)); it != Resolved.end())
            return it->second;
        TResolved resolved;
        resolved.Face = FindFace(name, bold, italic);
        if (resolved.Face) {
            FT_Face face = resolved.Face->Handle.get();
            // Either sign of boldness counts: the style flag, or a weight class of 600 or more in
            // the OS/2 table. A semibold face is therefore not thickened again. FreeType marks a
            // missing OS/2 table with version 0xFFFF.
            bool faceBold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
            if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
                os2 != nullptr && os2->version != 0xFFFF)
                faceBold = faceBold || os2->usWeightClass >= 600;
            resolved.SynthBold = bold && !faceBold;
            resolved.SynthItalic = italic && (face->style_flags & FT_STYLE_FLAG_ITALIC) == 0;
        }
        Resolved.emplace(std::make_tuple(name, bold, italic), resolved);
        return resolved;
    }

    // The size belongs to the FreeType handle, which several glyph sets may share. After drawing
    // at 12 and then at 24 pixels, a new glyph for the 12 pixel set needs the size set back, so it
    // must be called before metrics or glyphs are taken at a given size.
    bool SetPixelSize(TFace& face, int pixelSize)
    {
        if (face.PixelSize == pixelSize)
            return true;
        if (FT_Set_Pixel_Sizes(face.Handle.get(), 0, static_cast<FT_UInt>(pixelSize)) != 0)
            return false;
        // Recorded only after success, so a failed size is tried again next time.
        face.PixelSize = pixelSize;
        return true;
    }

    // Finds or makes the glyph set for a font, or returns null if the size is zero or no face can
    // be used. The quick path compares all the style bits, while the key in Sets holds only what
    // changes the glyphs. An underlined font thus shares its set with the plain one.
    TGlyphSet* SetFor(const TFont& font)
    {
        const int pixelSize = PixelSizeOf(font);
        const unsigned style = font.Style.Bits();
        if (LastSet != nullptr && LastPixelSize == pixelSize && LastStyle == style && LastName == font.Name)
            return LastSet;
        if (pixelSize <= 0)
            return nullptr;
        const bool bold = font.Style.Contains(TFontStyle::fsBold);
        const bool italic = font.Style.Contains(TFontStyle::fsItalic);
        const TResolved resolved = Resolve(font.Name, bold, italic);
        if (resolved.Face == nullptr)
            return nullptr;
        auto key = std::make_tuple(
            static_cast<const TFace*>(resolved.Face), pixelSize, resolved.SynthBold, resolved.SynthItalic);
        TGlyphSet* set = nullptr;
        if (auto it = Sets.find(key); it != Sets.end()) {
            set = it->second.get();
        } else {
            auto made = MakeSet(resolved, pixelSize);
            if (!made)
                return nullptr;
            set = made.get();
            Sets.emplace(key, std::move(made));
        }
        // Remembered only once a set exists, so a font that failed cannot be taken for the last
        // one.
        LastName = font.Name;
        LastStyle = style;
        LastPixelSize = pixelSize;
        LastSet = set;
        return set;
    }

    // Computes the metrics from the face's design units; no glyph is rendered yet.
    std::unique_ptr<TGlyphSet> MakeSet(const TResolved& resolved, int pixelSize)
    {
        TFace& face = *resolved.Face;
        if (!SetPixelSize(face, pixelSize))
            return nullptr;
        FT_Face handle = face.Handle.get();
        // Pixels per design unit: 16 pixels on a 2048 unit em give 1/128, so an ascent of 1900
        // units becomes 14.84, rounded to 15.
        const double scale = static_cast<double>(pixelSize) / handle->units_per_EM;
        auto set = std::make_unique<TGlyphSet>();
        set->Font = resolved;
        set->PixelSize = pixelSize;
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(handle, FT_SFNT_OS2));
        const bool hasOs2 = os2 != nullptr && os2->version != 0xFFFF;
        // Windows places text by the face's Windows ascent, and its line is
        // the Windows ascent and descent, each rounded.
        if (hasOs2 && os2->usWinAscent > 0) {
            set->Ascent = RoundToInt(os2->usWinAscent * scale);
            set->Descent = RoundToInt(os2->usWinDescent * scale);
        } else {
            set->Ascent = RoundToInt(handle->ascender * scale);
            // FreeType's descender is negative below the baseline; the sign is turned because
            // Descent counts downwards.
            set->Descent = RoundToInt(-handle->descender * scale);
        }

        const double underlineThickness = handle->underline_thickness > 0 ? handle->underline_thickness * scale : 1.0;
        set->UnderlineHeight = std::max(1, RoundToInt(underlineThickness));
        // FreeType gives the middle of the underline, positive upwards, so the sign is turned and
        // half the thickness taken off to reach the top edge. At a scale of 1/128, position -200
        // and thickness 100 give 1.56 - 0.39 = 1.17, so 1. The minimum of 1 keeps the line off the
        // row just above the baseline.
        set->UnderlineTop = std::max(1, RoundToInt(-handle->underline_position * scale - underlineThickness / 2));
        if (hasOs2 && os2->yStrikeoutSize > 0) {
            set->StrikeHeight = std::max(1, RoundToInt(os2->yStrikeoutSize * scale));
            set->StrikeTop = -RoundToInt(os2->yStrikeoutPosition * scale);
        } else {
            set->StrikeHeight = set->UnderlineHeight;
            // Without strikeout data the line goes a third of the ascent above the baseline: an
            // ascent of 15 gives -5.
            set->StrikeTop = -RoundToInt(set->Ascent / 3.0);
        }
        return set;
    }

    // Render returns a glyph even when it fails, so the slot is filled after the first call and a
    // failure is not retried. The reference stays valid because the set owns the glyph on the
    // heap.
    const TGlyph& GlyphOf(TGlyphSet& set, unsigned char byte)
    {
        std::unique_ptr<TGlyph>& slot = set.Glyphs[byte];
        if (!slot)
            slot = Render(set, byte);
        return *slot;
    }

    // Each failure returns the glyph as filled so far: with no mask, and with a zero advance if
    // loading had not succeeded. The callers need no error path.
    std::unique_ptr<TGlyph> Render(const TGlyphSet& set, unsigned char byte)
    {
        auto glyph = std::make_unique<TGlyph>();
        const char32_t codePoint = CodePointOfByte(byte);
        if (codePoint == 0)
            return glyph;
        TFace& face = *set.Font.Face;
        if (!SetPixelSize(face, set.PixelSize))
            return glyph;
        FT_Face handle = face.Handle.get();
        if (set.Font.SynthItalic) {
            FT_Matrix shear { 0x10000, 0x0366A, 0, 0x10000 }; // x += 0.21 y
            FT_Set_Transform(handle, &shear, nullptr);
        } else {
            // The transform stays on the shared handle, so it must be cleared here, or upright
            // glyphs would come out slanted after an italic set used the same face.
            FT_Set_Transform(handle, nullptr, nullptr);
        }
        // Gives 0 for a character the face lacks, and glyph 0 is the face's own picture for
        // missing characters.
        FT_UInt index = FT_Get_Char_Index(handle, codePoint);
        FT_Int32 flags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL;
        // Shearing and emboldening work on outlines, so bitmaps embedded in the font are passed
        // over.
        if (set.Font.SynthBold || set.Font.SynthItalic)
            flags |= FT_LOAD_NO_BITMAP;
        // If the character's glyph will not load, glyph 0 stands in, unless that was the one that
        // failed.
        if (FT_Load_Glyph(handle, index, flags) != 0) {
            if (index == 0 || FT_Load_Glyph(handle, 0, flags) != 0)
                return glyph;
        }
        FT_GlyphSlot slot = handle->glyph;
        if (set.Font.SynthBold && slot->format == FT_GLYPH_FORMAT_OUTLINE)
            FT_GlyphSlot_Embolden(slot);
        // Read after emboldening, which widens the advance too. The value is in 1/64 pixel and is
        // rounded: 614 gives (614 + 32) >> 6 = 10.
        glyph->Advance = static_cast<int>((slot->advance.x + 32) >> 6);
        if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
            return glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        const int width = static_cast<int>(bitmap.width);
        const int height = static_cast<int>(bitmap.rows);
        if (width <= 0 || height <= 0 || bitmap.buffer == nullptr)
            return glyph;
        std::vector<std::uint8_t> coverage(static_cast<std::size_t>(width) * height);
        bool any = false;
        for (int row = 0; row < height; ++row) {
            // Rows are pitch bytes apart, which padding can make more than the width. The pitch is
            // signed, so the offset is computed in a signed type.
            const unsigned char* src = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
            std::uint8_t* dst = coverage.data() + static_cast<std::size_t>(row) * width;
            for (int col = 0; col < width; ++col) {
                unsigned value = 0;
                switch (bitmap.pixel_mode) {
                case FT_PIXEL_MODE_GRAY:
                    value = src[col];
                    // Stretches other gray scales to 0 to 255: with 17 levels, 8 becomes 8 * 255 /
                    // 16 = 127.
                    if (bitmap.num_grays > 1 && bitmap.num_grays != 256)
                        value = std::min(255u, value * 255u / (bitmap.num_grays - 1u));
                    break;
                case FT_PIXEL_MODE_MONO:
                    // Eight pixels to a byte, the leftmost in the highest bit: column 10 is bit
                    // 0x20 of byte 1.
                    value = (src[col >> 3] & (0x80 >> (col & 7))) ? 255 : 0;
                    break;
                case FT_PIXEL_MODE_BGRA:
                    // Only the alpha of a color bitmap is used, so it is drawn in the ink color
                    // like other glyphs.
                    value = src[col * 4 + 3];
                    break;
                default:
                    break;
                }
                dst[col] = static_cast<std::uint8_t>(value);
                any = any || value != 0;
            }
        }
        // A mask without ink is dropped; the advance is kept.
        if (!any)
            return glyph;
        glyph->Left = slot->bitmap_left;
        glyph->Top = slot->bitmap_top;
        glyph->Width = width;
        glyph->Height = height;
        glyph->Coverage = std::move(coverage);
        return glyph;
    }

    // The clip must lie within the target, since rows and columns are addressed without further
    // checks; TextOut passes an area already cut to the surface's bounds.
    static void Blend(TSurface& target, const TGlyph& glyph, int left, int top, TColor ink, const TRect& clip)
    {
        if (glyph.Width == 0)
            return;
        const TRect box = Intersect(TRect { left, top, left + glyph.Width, top + glyph.Height }, clip);
        if (box.IsEmpty())
            return;
        bool changed = false;
        for (int y = box.Top; y < box.Bottom; ++y) {
            // Starts at the first visible mask pixel: with left = -2 and a clip from 0, the first
            // two columns are skipped.
            const std::uint8_t* coverage =
                glyph.Coverage.data() + static_cast<std::size_t>(y - top) * glyph.Width + (box.Left - left);
            std::uint32_t* pixel = target.Row(y) + box.Left;
            for (int x = box.Left; x < box.Right; ++x, ++coverage, ++pixel) {
                const std::uint32_t c = *coverage;
                if (c == 0)
                    continue;
                *pixel = c == 255 ? ink : BlendPixel(*pixel, ink, c);
                changed = true;
            }
        }
        // Reported once per glyph, with the clipped box, and only if some pixel had coverage.
        if (changed)
            target.Written(box);
    }

    // The point (x, y) is the top left of the text line; the baseline lies Ascent below it.
    void TextOut(TSurface& target, int x, int y, const TFont& font, std::string_view text, const TRect& clip)
    {
        const TRect area = Intersect(clip, target.Bounds());
        if (area.IsEmpty() || text.empty())
            return;
        Start();
        TGlyphSet* set = SetFor(font);
        if (set == nullptr)
            return;
        // Clears the top byte, so that fully covered pixels, which take the ink as it is, match
        // the blended ones.
        const TColor ink = font.Color & 0xFFFFFFu;
        const long long baseline = static_cast<long long>(y) + set->Ascent;
        // Kept in 64 bits so that a long string cannot overflow the pen.
        long long pen = x;
        for (const char ch : text) {
            const unsigned char byte = static_cast<unsigned char>(ch);
            if (byte == 0)
                continue;
            const TGlyph& glyph = GlyphOf(*set, byte);
            const long long left = pen + glyph.Left;
            const long long top = baseline - glyph.Top;
            // Glyphs outside the area are skipped but still move the pen. Passing this test also
            // bounds left and top closely enough for the casts to int.
            if (left < area.Right && top < area.Bottom && left + glyph.Width > area.Left
                && top + glyph.Height > area.Top)
                Blend(target, glyph, static_cast<int>(left), static_cast<int>(top), ink, area);
            pen += glyph.Advance;
        }
        // Draws a bar from the start of the text to the final pen position, so it has to come
        // after the loop. Clamping in 64 bits makes the values fit an int, and a bar wholly
        // outside the area shrinks to nothing at its edge.
        auto line = [&](int offset, int height) {
            const long long top = baseline + offset;
            const TRect bar { static_cast<int>(std::clamp<long long>(x, area.Left, area.Right)),
                static_cast<int>(std::clamp<long long>(top, area.Top, area.Bottom)),
                static_cast<int>(std::clamp<long long>(pen, area.Left, area.Right)),
                static_cast<int>(std::clamp<long long>(top + height, area.Top, area.Bottom)) };
            target.Fill(bar, ink);
        };
        if (font.Style.Contains(TFontStyle::fsUnderline))
            line(set->UnderlineTop, set->UnderlineHeight);
        if (font.Style.Contains(TFontStyle::fsStrikeOut))
            line(set->StrikeTop, set->StrikeHeight);
    }
};

// Adds up the same rounded advances that TextOut moves its pen by, so the measured width agrees
// with the drawing. Measuring renders glyphs not yet cached. Empty text still has the line's
// height; a font without a usable face gives an empty size.
TSize TFreeTypeGlyphRenderer::TextExtent(const TFont& font, std::string_view text)
{
    std::lock_guard lock(m_impl->Mutex);
    m_impl->Start();
    TGlyphSet* set = m_impl->SetFor(font);
    if (set == nullptr)
        return {};
    long long width = 0;
    for (const char ch : text) {
        if (ch != '\0')
            width += m_impl->GlyphOf(*set, static_cast<unsigned char>(ch)).Advance;
    }
    // A width too large for an int is held at INT_MAX.
    return TSize { static_cast<int>(std::min<long long>(width, INT_MAX)), set->Ascent + set->Descent };
}

TFreeTypeGlyphRenderer::TFreeTypeGlyphRenderer()
    : m_impl(std::make_unique<TImpl>())
{
}

// Defined here because TImpl is complete at this point, which destroying it requires.
TFreeTypeGlyphRenderer::~TFreeTypeGlyphRenderer() = default;

void TFreeTypeGlyphRenderer::TextOut(
    TSurface& target, int x, int y, const TFont& font, std::string_view text, const TRect& clip)
{
    std::lock_guard lock(m_impl->Mutex);
    m_impl->TextOut(target, x, y, font, text, clip);
}

// Needs no pixel size, so it answers even for a font of height zero. The result is empty if no
// face could be opened.
std::string TFreeTypeGlyphRenderer::ResolvedFile(const TFont& font)
{
    std::lock_guard lock(m_impl->Mutex);
    const TResolved resolved =
        m_impl->Resolve(font.Name, font.Style.Contains(TFontStyle::fsBold), font.Style.Contains(TFontStyle::fsItalic));
    return resolved.Face ? resolved.Face->File : std::string();
}

} // namespace Tarvex
