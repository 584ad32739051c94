#include "platform/linux/RegFileStore.h"

#include "platform/core/AsciiText.h"
#include "platform/linux/Utf16Text.h"
#include "platform/linux/Utf8Text.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace Tarvex {

namespace {

constexpr std::string_view FileHeader = "Windows Registry Editor Version 5.00";
constexpr std::string_view OldFileHeader = "REGEDIT4";
constexpr std::string_view Root = "HKEY_CURRENT_USER";
// The other roots an export may hold keys of; their values are not ours.
constexpr std::array<std::string_view, 6> OtherRoots { "HKEY_CLASSES_ROOT", "HKEY_LOCAL_MACHINE", "HKEY_USERS",
    "HKEY_CURRENT_CONFIG", "HKEY_PERFORMANCE_DATA", "HKEY_DYN_DATA" };
constexpr std::size_t HexLineWidth = 76;
// Unicode text's U+25D9 becomes the code page's byte 0A, which a name,
// unlike a value, has no way to be written back with.
constexpr const char* LineBreakInName = "a name holds U+25D9, a line break in the code page";
constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";
// A line of the code page that is not UTF-8: bytes AB and BB, the code
// page's guillemets, cannot stand alone in UTF-8.
constexpr std::string_view NotUtf8Comment = "; Text in code page 1252 \xAB not UTF-8 \xBB\n";

std::string_view Trim(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// 1 to maxDigits hex digits, the whole of text.
std::optional<std::uint32_t> ParseHex(std::string_view text, std::size_t maxDigits)
{
    if (text.empty() || text.size() > maxDigits)
        return std::nullopt;
    std::uint32_t value = 0;
    for (char c : text) {
        const int digit = HexDigit(c);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value;
}

void AppendQuoted(std::string& out, std::string_view text)
{
    out += '"';
    for (char c : text) {
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    out += '"';
}

// A REG_SZ is written as a quoted string only when that gives back exactly
// its bytes; anything else keeps its bytes in hex.
bool IsPlainString(const TRegValue& value)
{
    const std::string& data = value.Data;
    return value.Type == TRegDataType::rdString && !data.empty() && data.find('\0') == data.size() - 1
        && data.find_first_of("\r\n") == std::string::npos;
}

void AppendValue(std::string& out, const TRegValue& value)
{
    char buffer[16];
    if (IsPlainString(value)) {
        AppendQuoted(out, std::string_view(value.Data).substr(0, value.Data.size() - 1));
        return;
    }
    if (value.Type == TRegDataType::rdInteger && value.Data.size() == 4) {
        std::uint32_t bits = 0;
        for (std::size_t i = 0; i < 4; ++i)
            bits |= std::uint32_t { static_cast<unsigned char>(value.Data[i]) } << (8 * i);
        std::snprintf(buffer, sizeof buffer, "dword:%08x", static_cast<unsigned>(bits));
        out += buffer;
        return;
    }
    if (value.Type == TRegDataType::rdBinary)
        out += "hex:";
    else {
        std::snprintf(buffer, sizeof buffer, "hex(%x):", static_cast<unsigned>(value.Type));
        out += buffer;
    }
    // Long lists are folded the way the registry editor folds them.
    std::size_t lineLength = out.size() - out.rfind('\n') - 1;
    for (std::size_t i = 0; i < value.Data.size(); ++i) {
        if (i > 0) {
            out += ',';
            ++lineLength;
            if (lineLength > HexLineWidth) {
                out += "\\\n  ";
                lineLength = 2;
            }
        }
        std::snprintf(buffer, sizeof buffer, "%02x", static_cast<unsigned>(static_cast<unsigned char>(value.Data[i])));
        out += buffer;
        lineLength += 2;
    }
}

// Every line of text, without its line end (LF or CRLF).
template <typename Char, typename Take> void ForEachLine(std::basic_string_view<Char> text, Take take)
{
    for (std::size_t from = 0; from <= text.size();) {
        std::size_t end = text.find(Char('\n'), from);
        if (end == std::basic_string_view<Char>::npos)
            end = text.size();
        std::basic_string_view<Char> line = text.substr(from, end - from);
        if (line.ends_with(Char('\r')))
            line.remove_suffix(1);
        take(line);
        from = end + 1;
    }
}

// Text is UTF-8 when it is so throughout and holds more than ASCII (which
// reads the same either way); any other text is bytes of the code page.
std::optional<std::u32string> Utf8CharactersOf(std::string_view text)
{
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::nullopt;
    return DecodeUtf8(text);
}

// The lines of a .reg file in the code page: 8-bit text as it is (after a
// UTF-8 byte-order mark, if any), or Unicode text (the registry editor's
// UTF-16LE export after FF FE, or UTF-8) split into lines before its
// characters become bytes, so that no character turns into a line break.
class TRegFileLines {
public:
    explicit TRegFileLines(std::string_view text)
    {
        if (text.starts_with("\xFF\xFE")) {
            text.remove_prefix(2);
            m_unicode = true;
            m_oddByte = text.size() % 2 != 0;
            TakeCharacters(DecodeUtf16Le(text));
            return;
        }
        if (text.starts_with(Utf8ByteOrderMark))
            text.remove_prefix(Utf8ByteOrderMark.size());
        if (const std::optional<std::u32string> characters = Utf8CharactersOf(text)) {
            TakeCharacters(*characters);
            return;
        }
        ForEachLine(text, [&](std::string_view line) { m_lines.push_back(line); });
    }
    TRegFileLines(const TRegFileLines&) = delete;
    TRegFileLines& operator=(const TRegFileLines&) = delete;

    const std::vector<std::string_view>& Lines() const { return m_lines; }
    // String values given in hex hold UTF-16LE bytes in a Unicode export.
    bool Unicode() const { return m_unicode; }
    // A Unicode file whose last character lost its second byte.
    bool OddByte() const { return m_oddByte; }

private:
    void TakeCharacters(std::u32string_view characters)
    {
        ForEachLine(characters, [&](std::u32string_view line) { m_decoded.push_back(CodePageBytesOf(line)); });
        m_lines.assign(m_decoded.begin(), m_decoded.end());
    }

    std::vector<std::string> m_decoded;
    std::vector<std::string_view> m_lines;
    bool m_unicode { false };
    bool m_oddByte { false };
};

// Which key the values being read go to.
enum class TKeyState {
    ksNone, // no key line yet
    ksOurs, // a key of HKEY_CURRENT_USER, kept in the store
    ksPassedOver, // another root's key, or one just removed
};

class TRegFileParser {
public:
    TRegFileParser(const TRegFileLines& file, TMemoryRegistryStore& store)
        : m_store(store)
        , m_lines(file.Lines())
        , m_unicode(file.Unicode())
        , m_oddByte(file.OddByte())
    {
    }

    // False with Error() set at the first line it cannot read.
    bool Run()
    {
        bool sawHeader = false;
        for (m_index = 0; m_index < m_lines.size(); ++m_index) {
            const std::string_view line = Trim(m_lines[m_index]);
            if (line.empty() || line.starts_with(';'))
                continue;
            if (!sawHeader) {
                if (line != FileHeader && line != OldFileHeader)
                    return Fail("not a registry file: the first line is not \"" + std::string(FileHeader) + "\"");
                sawHeader = true;
            } else if (line.starts_with('[')) {
                if (!KeyLine(line))
                    return false;
            } else if (line.starts_with('"') || line.starts_with('@')) {
                if (!ValueLine(line))
                    return false;
            } else {
                return Fail("unexpected text");
            }
        }
        if (m_oddByte) {
            m_index = m_lines.size() - 1;
            return Fail("the file ends halfway through a UTF-16 character");
        }
        return true;
    }

    const std::string& Error() const { return m_error; }

private:
    bool Fail(const std::string& why)
    {
        m_error = "line " + std::to_string(m_lines.empty() ? 1 : m_index + 1) + ": " + why;
        return false;
    }

    // "[HKEY_CURRENT_USER\\path]" opens a key of ours, "[-...]" removes one;
    // the keys of other roots are passed over with their values.
    bool KeyLine(std::string_view line)
    {
        if (line.size() < 2 || !line.ends_with(']'))
            return Fail("key name without closing ']'");
        std::string_view name = line.substr(1, line.size() - 2);
        const bool removal = name.starts_with('-');
        if (removal)
            name.remove_prefix(1);
        const std::string_view root = name.substr(0, name.find('\\'));
        const std::string_view path = root.size() < name.size() ? name.substr(root.size() + 1) : std::string_view {};
        m_keyState = TKeyState::ksPassedOver;
        if (!EqualsIgnoreCase(root, Root)) {
            const bool known = std::any_of(OtherRoots.begin(), OtherRoots.end(),
                [&](std::string_view other) { return EqualsIgnoreCase(root, other); });
            return known || Fail("key outside the registry's roots");
        }
        if (removal) {
            // The root itself cannot be removed, as on the system.
            if (!path.empty())
                m_store.RemoveKey(path);
            return true;
        }
        if (path.find('\n') != std::string_view::npos)
            return Fail(LineBreakInName);
        if (!m_store.OpenKey(path, true))
            return Fail("cannot make the key");
        m_key = std::string(path);
        m_keyState = TKeyState::ksOurs;
        return true;
    }

    bool ValueLine(std::string_view line)
    {
        if (m_keyState == TKeyState::ksNone)
            return Fail("value before the first key");
        std::size_t pos = 0;
        std::string name;
        const bool isDefault = line.starts_with('@');
        if (isDefault)
            pos = 1;
        else if (!ReadQuoted(line, pos, name))
            return false;

        const std::string_view afterName = Trim(line.substr(pos));
        if (!afterName.starts_with('='))
            return Fail("'=' expected after the value name");
        std::string_view data = Trim(afterName.substr(1));

        // The default value has no name our store could hold; nothing of
        // ours writes one, so it is passed over, as are other roots' values.
        const bool ours = m_keyState == TKeyState::ksOurs && !isDefault;
        if (ours && name.find('\n') != std::string::npos)
            return Fail(LineBreakInName);
        TRegValue value;
        if (data == "-") {
            if (ours)
                m_store.RemoveValue(m_key, name);
            return true;
        }
        if (data.starts_with('"')) {
            pos = 0;
            if (!ReadQuoted(data, pos, value.Data))
                return false;
            if (!Trim(data.substr(pos)).empty())
                return Fail("text after the closing quote");
            value.Type = TRegDataType::rdString;
            value.Data.push_back('\0');
        } else if (StartsWithIgnoreCase(data, "dword:")) {
            const std::optional<std::uint32_t> bits = ParseHex(data.substr(6), 8);
            if (!bits)
                return Fail("dword needs 1 to 8 hex digits");
            value.Type = TRegDataType::rdInteger;
            for (int i = 0; i < 4; ++i)
                value.Data.push_back(static_cast<char>((*bits >> (8 * i)) & 0xFF));
        } else if (StartsWithIgnoreCase(data, "hex")) {
            if (!ReadHexValue(data.substr(3), value))
                return false;
        } else {
            return Fail("unknown kind of value data");
        }
        if (ours)
            m_store.Put(m_key, name, std::move(value));
        return true;
    }

    // A quoted name or string at text[pos]; on success pos is just past the
    // closing quote.
    bool ReadQuoted(std::string_view text, std::size_t& pos, std::string& out)
    {
        for (++pos; pos < text.size(); ++pos) {
            const char c = text[pos];
            if (c == '"') {
                ++pos;
                return true;
            }
            if (c == '\\') {
                if (pos + 1 >= text.size() || (text[pos + 1] != '\\' && text[pos + 1] != '"'))
                    return Fail("unknown escape in a quoted string (only \\\\ and \\\" are known)");
                ++pos;
            }
            out += text[pos];
        }
        return Fail("quoted string without its closing quote");
    }

    // "(N):aa,bb,..." or ":aa,bb,..." after "hex", with lines folded by a
    // trailing backslash.
    bool ReadHexValue(std::string_view rest, TRegValue& value)
    {
        value.Type = TRegDataType::rdBinary;
        if (rest.starts_with('(')) {
            const std::size_t close = rest.find(')');
            const std::optional<std::uint32_t> type =
                close == std::string_view::npos ? std::nullopt : ParseHex(rest.substr(1, close - 1), 8);
            if (!type)
                return Fail("bad value kind in hex(...)");
            value.Type = static_cast<TRegDataType>(*type);
            rest.remove_prefix(close + 1);
        }
        if (!rest.starts_with(':'))
            return Fail("':' expected after hex");

        std::string list(Trim(rest.substr(1)));
        while (list.ends_with('\\')) {
            list.pop_back();
            if (m_index + 1 >= m_lines.size())
                return Fail("continued hex list at the end of the file");
            ++m_index;
            list += Trim(m_lines[m_index]);
        }

        std::string_view bytes = list;
        while (!Trim(bytes).empty()) {
            const std::size_t comma = bytes.find(',');
            const std::string_view item = Trim(bytes.substr(0, comma));
            const std::optional<std::uint32_t> byte = ParseHex(item, 2);
            if (!byte)
                return Fail("bad byte '" + std::string(item) + "' in hex list");
            value.Data.push_back(static_cast<char>(*byte));
            bytes = comma == std::string_view::npos ? std::string_view {} : bytes.substr(comma + 1);
        }
        const bool isText = value.Type == TRegDataType::rdString || value.Type == TRegDataType::rdExpandString
            || value.Type == TRegDataType::rdMultiString;
        if (m_unicode && isText)
            value.Data = CodePageBytesOf(DecodeUtf16Le(value.Data));
        return true;
    }

    TMemoryRegistryStore& m_store;
    const std::vector<std::string_view>& m_lines;
    const bool m_unicode;
    const bool m_oddByte;
    std::size_t m_index { 0 };
    TKeyState m_keyState { TKeyState::ksNone };
    std::string m_key; // the path of our key while m_keyState is ksOurs
    std::string m_error;
};

} // namespace

std::string FormatRegFile(const TMemoryRegistryStore& store)
{
    std::string out(FileHeader);
    out += '\n';
    const auto& keys = store.Keys();
    for (const auto& [upperPath, key] : keys) {
        // A key that only holds other keys comes back with them.
        const auto next = keys.lower_bound(upperPath + '\\');
        if (key.Values.empty() && next != keys.end() && next->first.starts_with(upperPath + '\\'))
            continue;
        out += "\n[";
        out += Root;
        if (!key.Path.empty())
            out += '\\' + key.Path;
        out += "]\n";
        for (const auto& [upperName, value] : key.Values) {
            const auto spelling = key.Names.find(upperName);
            AppendQuoted(out, spelling != key.Names.end() ? spelling->second : upperName);
            out += '=';
            AppendValue(out, value);
            out += '\n';
        }
    }
    // Code-page text can be UTF-8 as well (the bytes of "Ã„" are the UTF-8
    // of "Ä"); the comment then keeps the file read as the bytes it holds.
    if (Utf8CharactersOf(out))
        out.insert(FileHeader.size() + 1, NotUtf8Comment);
    return out;
}

bool ParseRegFile(std::string_view text, TMemoryRegistryStore& store, std::string& error)
{
    store.Clear();
    const TRegFileLines lines(text);
    TRegFileParser parser(lines, store);
    if (parser.Run())
        return true;
    store.Clear();
    error = parser.Error();
    return false;
}

} // namespace Tarvex
