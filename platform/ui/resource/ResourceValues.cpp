/*
 * Takes typed values out of parsed resource properties for the components that read them. Each
 * function accepts the kind of value it stands for, a few of them two kinds, and turns anything
 * else into an EResourceError that names the property but not the line, which the form reader
 * adds. Functions that return a reference point into the property itself, so the result is good
 * only as long as the property lives.
 */
#include "platform/ui/resource/ResourceValues.h"

#include <array>
#include <limits>

namespace Tarvex {
namespace {

// Value has red in the highest of its three bytes, as clRed shows, the reverse of a colour number
// stored in a resource. ColorValue converts between the two.
struct TNamedColor {
    std::string_view Name;
    int SystemIndex; // the system colour number a resource may store instead, or -1
    TColor Value;
};

// The system colours take the values of a stock desktop scheme: this
// layer draws its controls itself and needs one fixed answer.
constexpr std::array NamedColors {
    TNamedColor { "clBlack", -1, 0x000000 },
    TNamedColor { "clMaroon", -1, 0x800000 },
    TNamedColor { "clGreen", -1, 0x008000 },
    TNamedColor { "clOlive", -1, 0x808000 },
    TNamedColor { "clNavy", -1, 0x000080 },
    TNamedColor { "clPurple", -1, 0x800080 },
    TNamedColor { "clTeal", -1, 0x008080 },
    TNamedColor { "clGray", -1, 0x808080 },
    TNamedColor { "clSilver", -1, 0xC0C0C0 },
    TNamedColor { "clRed", -1, 0xFF0000 },
    TNamedColor { "clLime", -1, 0x00FF00 },
    TNamedColor { "clYellow", -1, 0xFFFF00 },
    TNamedColor { "clBlue", -1, 0x0000FF },
    TNamedColor { "clFuchsia", -1, 0xFF00FF },
    TNamedColor { "clAqua", -1, 0x00FFFF },
    TNamedColor { "clWhite", -1, 0xFFFFFF },
    TNamedColor { "clScrollBar", 0, 0xC8C8C8 },
    TNamedColor { "clBackground", 1, 0x000000 },
    TNamedColor { "clActiveCaption", 2, 0x99B4D1 },
    TNamedColor { "clInactiveCaption", 3, 0xBFCDDB },
    TNamedColor { "clMenu", 4, 0xF0F0F0 },
    TNamedColor { "clWindow", 5, 0xFFFFFF },
    TNamedColor { "clWindowFrame", 6, 0x646464 },
    TNamedColor { "clMenuText", 7, 0x000000 },
    TNamedColor { "clWindowText", 8, 0x000000 },
    TNamedColor { "clCaptionText", 9, 0x000000 },
    TNamedColor { "clHighlight", 13, 0x0078D7 },
    TNamedColor { "clHighlightText", 14, 0xFFFFFF },
    TNamedColor { "clBtnFace", 15, 0xF0F0F0 },
    TNamedColor { "clBtnShadow", 16, 0xA0A0A0 },
    TNamedColor { "clGrayText", 17, 0x6D6D6D },
    TNamedColor { "clBtnText", 18, 0x000000 },
};

// Matches the exact alternative and converts nothing: True is not accepted as 1, nor an identifier
// as a string.
template <typename T> const T& Expect(const TResourceProperty& property)
{
    const T* value = std::get_if<T>(&property.Value);
    if (!value)
        InvalidPropertyValue(property);
    return *value;
}

} // namespace

// It must never return: Expect would go on to dereference null, and ColorValue would run off its
// end without a value.
void InvalidPropertyValue(const TResourceProperty& property)
{
    throw EResourceError("Invalid value for property '" + property.Name + "'");
}

// A number outside int is refused rather than cut: 2147483648 is an error, not a negative value.
int IntValue(const TResourceProperty& property)
{
    const std::int64_t value = Expect<std::int64_t>(property);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        InvalidPropertyValue(property);
    return static_cast<int>(value);
}

bool BoolValue(const TResourceProperty& property) { return Expect<bool>(property); }

const std::string& StringValue(const TResourceProperty& property) { return Expect<std::string>(property); }

const std::string& IdentifierValue(const TResourceProperty& property) { return Expect<TIdentifier>(property).Name; }

// Returns a copy, unlike its neighbours, for properties that may be written either as a bare name
// or in quotes.
std::string IdentifierOrStringValue(const TResourceProperty& property)
{
    if (const auto* identifier = std::get_if<TIdentifier>(&property.Value))
        return identifier->Name;
    return StringValue(property);
}

const std::vector<std::string>& SetValue(const TResourceProperty& property)
{
    return Expect<TSetValue>(property).Members;
}

const std::vector<std::string>& StringListValue(const TResourceProperty& property)
{
    return Expect<TStringListValue>(property).Items;
}

// Accepts a colour name in any letter case, a plain colour number, or a system colour number; an
// unknown name or number is an error.
TColor ColorValue(const TResourceProperty& property)
{
    if (const auto* identifier = std::get_if<TIdentifier>(&property.Value)) {
        for (const TNamedColor& named : NamedColors) {
            if (EqualsIgnoreCase(named.Name, identifier->Name))
                return named.Value;
        }
        InvalidPropertyValue(property);
    }
    const std::int64_t stored = Expect<std::int64_t>(property);
    // A plain number has red in its lowest byte and blue in its highest, so the bytes are taken
    // from the low end up: 255 gives MakeColor(255, 0, 0), which is red, and 16711680 (0xFF0000)
    // gives blue.
    if (stored >= 0 && stored <= 0xFFFFFF) {
        const auto bgr = static_cast<TColor>(stored);
        return MakeColor(
            static_cast<std::uint8_t>(bgr), static_cast<std::uint8_t>(bgr >> 8), static_cast<std::uint8_t>(bgr >> 16));
    }
    // A system colour is stored as its number with the top byte set, which
    // the resource usually writes as a negative number.
    const auto bits = static_cast<std::uint32_t>(stored);
    // The cast to bits drops everything above 32 bits, so the range is tested on stored itself.
    // Both spellings of a system colour pass: -16777201 and 4278190095 are each 0xFF00000F, index
    // 15, clBtnFace.
    const bool fits =
        stored >= std::numeric_limits<std::int32_t>::min() && stored <= std::numeric_limits<std::uint32_t>::max();
    if (fits && (bits & 0xFF000000u) == 0xFF000000u) {
        const int index = static_cast<int>(bits & 0xFFu);
        for (const TNamedColor& named : NamedColors) {
            // The index is 0 to 255, so the entries marked -1 cannot match. A number without an
            // entry, such as 10, falls through to the error below.
            if (named.SystemIndex == index)
                return named.Value;
        }
    }
    InvalidPropertyValue(property);
}

} // namespace Tarvex
