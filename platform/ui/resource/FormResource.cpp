/*
 * Parses the text shape of a form resource into a tree of TResourceObject by recursive descent.
 * One TResourceParser holds the position, the line and the nesting depth. ReadObject takes a
 * header and then properties and nested objects until 'end', and ReadValue chooses the reader for
 * a value from its first character. The readers of words and values expect to stand on their first
 * character already, so the white space before them must be skipped first. The first syntax error
 * throws an EResourceError with the line, and no partial tree comes back.
 */
#include "platform/ui/resource/FormResource.h"

#include "platform/core/AsciiText.h"

#include <limits>

namespace Tarvex {
namespace {

// Objects are read (and later freed) by recursion: deeper nesting than any
// form needs is refused rather than allowed to run out of stack.
constexpr int MaxNesting = 256;

bool IsIdentifierStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }

bool IsIdentifierChar(char c) { return IsIdentifierStart(c) || (c >= '0' && c <= '9'); }

// The base itself stands for "no digit", so one comparison covers both bad characters and the
// wrong base: 'F' gives 15 in base 16 but -1 in base 10.
int DigitValue(char c, int base)
{
    int value = base;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    return value < base ? value : -1;
}

// Reads the text shape of a form resource, one character at a time,
// keeping the line for error messages.
class TResourceParser {
public:
    explicit TResourceParser(std::string_view text)
        : m_text(text)
    {
    }

    // A resource is exactly one object with white space around it; a second object after the first
    // is an error.
    TResourceObject ReadResource()
    {
        SkipSpace();
        if (AtEnd())
            Fail("the resource is empty");
        TResourceObject root = ReadObject();
        SkipSpace();
        if (!AtEnd())
            Fail("text after the last 'end'");
        return root;
    }

private:
    [[noreturn]] void Fail(const std::string& what) const { Fail(m_line, what); }
    [[noreturn]] static void Fail(int line, const std::string& what)
    {
        throw EResourceError("line " + std::to_string(line) + ": " + what);
    }

    bool AtEnd() const { return m_pos >= m_text.size(); }
    // The '\0' at the end matches nothing the readers look for, so their loops stop there without
    // a check of their own. A NUL byte in the text looks the same; only AtEnd tells the two apart.
    char Peek() const { return AtEnd() ? '\0' : m_text[m_pos]; }
    char PeekAt(std::size_t ahead) const { return m_pos + ahead < m_text.size() ? m_text[m_pos + ahead] : '\0'; }

    // The one place that counts lines. No other reader steps over a line break, and ReadQuoted
    // fails at one, so m_line stays right. Only '\n' counts, which makes a CR LF pair one line.
    void SkipSpace()
    {
        while (!AtEnd()) {
            const char c = m_text[m_pos];
            if (c == '\n')
                ++m_line;
            else if (c != ' ' && c != '\t' && c != '\r')
                return;
            ++m_pos;
        }
    }

    void Expect(char c)
    {
        SkipSpace();
        if (Peek() != c)
            Fail(std::string("expected '") + c + "'");
        ++m_pos;
    }

    std::string ReadIdentifier(const char* what)
    {
        if (!IsIdentifierStart(Peek()))
            Fail(std::string("expected ") + what);
        const std::size_t start = m_pos;
        while (IsIdentifierChar(Peek()))
            ++m_pos;
        return std::string(m_text.substr(start, m_pos - start));
    }

    // The parts and dots must touch, and a part must follow each dot: "Font.Style" is one name,
    // "Font." fails.
    std::string ReadDottedName(const char* what)
    {
        std::string name = ReadIdentifier(what);
        while (Peek() == '.') {
            ++m_pos;
            name += '.';
            name += ReadIdentifier(what);
        }
        return name;
    }

    // The next word without taking it.
    std::string_view PeekWord() const
    {
        std::size_t end = m_pos;
        while (end < m_text.size() && IsIdentifierChar(m_text[end]))
            ++end;
        return m_text.substr(m_pos, end - m_pos);
    }

    // The two unsupported words count as well, so that ReadObject refuses them by name instead of
    // their being read as properties.
    static bool IsObjectWord(std::string_view word)
    {
        return EqualsIgnoreCase(word, "object") || EqualsIgnoreCase(word, "inherited")
            || EqualsIgnoreCase(word, "inline");
    }

    TResourceObject ReadObject()
    {
        // Tested before the level is added: with 256 objects open, the next one inside them is
        // refused.
        if (m_depth == MaxNesting)
            Fail("objects nested more than " + std::to_string(MaxNesting) + " deep");
        const TNestingLevel level(m_depth);
        TResourceObject object;
        // Taken before the header is read, so it is the line of the word 'object' even if the name
        // follows on a later line.
        object.Line = m_line;
        const std::string word = ReadIdentifier("'object'");
        if (EqualsIgnoreCase(word, "inherited") || EqualsIgnoreCase(word, "inline"))
            Fail("'" + word + "' objects are not supported");
        if (!EqualsIgnoreCase(word, "object"))
            Fail("expected 'object', found '" + word + "'");
        SkipSpace();
        object.Name = ReadIdentifier("a component name");
        Expect(':');
        SkipSpace();
        object.ClassName = ReadIdentifier("a class name");
        for (;;) {
            SkipSpace();
            if (AtEnd())
                Fail("expected 'end' of object " + object.Name);
            // The whole word is compared, so a property called ObjectCount or Ending is still a
            // property. Where no word starts, next is empty and ReadProperty reports the missing
            // name.
            const std::string_view next = PeekWord();
            if (EqualsIgnoreCase(next, "end")) {
                m_pos += next.size();
                return object;
            }
            if (IsObjectWord(next))
                object.Children.push_back(ReadObject());
            else
                object.Properties.push_back(ReadProperty());
        }
    }

    // Only the end of the value ends a property; no line break is needed before the next one.
    TResourceProperty ReadProperty()
    {
        TResourceProperty property;
        property.Line = m_line;
        property.Name = ReadDottedName("a property name");
        Expect('=');
        SkipSpace();
        property.Value = ReadValue();
        return property;
    }

    TResourceValue ReadValue()
    {
        const char c = Peek();
        if (c == '\'' || c == '#')
            return ReadString();
        if (c == '-' || c == '$' || (c >= '0' && c <= '9'))
            return ReadInteger();
        if (c == '[')
            return ReadSet();
        if (c == '(')
            return ReadStringList();
        if (IsIdentifierStart(c)) {
            std::string name = ReadDottedName("a value");
            // In any letter case these two words become a bool, so they never reach a component as
            // a TIdentifier.
            if (EqualsIgnoreCase(name, "True"))
                return true;
            if (EqualsIgnoreCase(name, "False"))
                return false;
            return TIdentifier { std::move(name) };
        }
        if (c == '{')
            Fail("binary property data is not supported");
        if (c == '<')
            Fail("collection properties are not supported");
        if (AtEnd())
            Fail("expected a value");
        Fail(std::string("unexpected character '") + c + "'");
    }

    // Decimal digits, or hexadecimal after '$', up to a limit; the caller
    // has taken any sign.
    std::uint64_t ReadDigits(std::uint64_t limit, const char* expected, const char* outOfRange)
    {
        int base = 10;
        if (Peek() == '$') {
            base = 16;
            ++m_pos;
        }
        if (DigitValue(Peek(), base) < 0)
            Fail(expected);
        std::uint64_t value = 0;
        // Callers pass 255 or 2^63 as the limit, both above any digit, so limit - digit cannot
        // wrap. With limit 255 and value 25, digit 5 gives 250 / 10 = 25 and passes, making 255;
        // digit 6 gives 249 / 10 = 24 and fails.
        for (int digit = DigitValue(Peek(), base); digit >= 0; digit = DigitValue(Peek(), base)) {
            // Checked before the step, which could otherwise wrap past 64 bits.
            if (value > (limit - static_cast<std::uint64_t>(digit)) / static_cast<std::uint64_t>(base))
                Fail(outOfRange);
            value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
            ++m_pos;
        }
        return value;
    }

    std::int64_t ReadInteger()
    {
        const bool negative = Peek() == '-';
        if (negative)
            ++m_pos;
        // This is 2^63, one more than the largest int64, because the smallest int64 has that
        // magnitude. Without a minus sign it is refused below.
        constexpr auto limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1;
        const std::uint64_t magnitude = ReadDigits(limit, "expected a number", "number out of range");
        // Refuses 1.5 or 12abc here, where otherwise the rest would be taken for the start of the
        // next property.
        if (Peek() == '.' || IsIdentifierChar(Peek()))
            Fail("not a whole number");
        if (!negative && magnitude == limit)
            Fail("number out of range");
        // The subtraction wraps in unsigned arithmetic, where it is well defined: 5 becomes 2^64 -
        // 5, which converts to -5. Negating after the cast would overflow for 2^63.
        return negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    }

    // 'quoted' pieces and #code characters, side by side, and further
    // such runs joined by '+' across lines.
    std::string ReadString()
    {
        std::string text;
        ReadStringPieces(text);
        for (;;) {
            // The search for '+' also takes the white space after the last piece, which callers
            // skip anyway.
            SkipSpace();
            if (Peek() != '+')
                return text;
            ++m_pos;
            SkipSpace();
            if (Peek() != '\'' && Peek() != '#')
                Fail("expected a string after '+'");
            ReadStringPieces(text);
        }
    }

    // Pieces must touch: 'a'#66'c' gives aBc, while a space ends the run. Text is appended to, so
    // that ReadString can join several runs.
    void ReadStringPieces(std::string& text)
    {
        for (;;) {
            if (Peek() == '\'')
                ReadQuoted(text);
            else if (Peek() == '#')
                ReadCharacterCode(text);
            else
                return;
        }
    }

    void ReadQuoted(std::string& text)
    {
        ++m_pos;
        for (;;) {
            if (AtEnd() || Peek() == '\n' || Peek() == '\r')
                Fail("unterminated string");
            const char c = m_text[m_pos++];
            if (c != '\'') {
                text += c;
                continue;
            }
            // A quote either closes the string or is the first of a doubled pair, and the
            // character after it decides: 'don''t' gives don't, and '' alone gives an empty
            // string.
            if (Peek() != '\'')
                return;
            text += '\'';
            ++m_pos;
        }
    }

    void ReadCharacterCode(std::string& text)
    {
        ++m_pos;
        // One code makes one byte, added without conversion: #65 and #$41 both give A, and #256 is
        // an error.
        const std::uint64_t code =
            ReadDigits(255, "expected a character code after '#'", "character code out of range");
        text += static_cast<char>(code);
    }

    TSetValue ReadSet()
    {
        ++m_pos;
        TSetValue set;
        // The empty set is handled apart because the loop below wants a member after the bracket
        // and after each comma; [a,] therefore fails. Members keep their written order, duplicates
        // included.
        SkipSpace();
        if (Peek() == ']') {
            ++m_pos;
            return set;
        }
        for (;;) {
            SkipSpace();
            set.Members.push_back(ReadIdentifier("a set member"));
            SkipSpace();
            if (Peek() == ']') {
                ++m_pos;
                return set;
            }
            if (Peek() != ',')
                Fail("expected ',' or ']'");
            ++m_pos;
        }
    }

    TStringListValue ReadStringList()
    {
        ++m_pos;
        TStringListValue list;
        for (;;) {
            // Items are parted by white space alone: ('a' 'b') has two items, while ('a' + 'b')
            // has one, since ReadString joins across '+'.
            SkipSpace();
            if (Peek() == ')') {
                ++m_pos;
                return list;
            }
            if (AtEnd())
                Fail("expected ')'");
            if (Peek() != '\'' && Peek() != '#')
                Fail("expected a string in the list");
            list.Items.push_back(ReadString());
        }
    }

    // One object deeper while it lives.
    class TNestingLevel {
    public:
        explicit TNestingLevel(int& depth)
            : m_depth(depth)
        {
            ++m_depth;
        }
        // A copy would lower the count a second time when destroyed.
        TNestingLevel(const TNestingLevel&) = delete;
        TNestingLevel& operator=(const TNestingLevel&) = delete;
        ~TNestingLevel() { --m_depth; }

    private:
        int& m_depth;
    };

    std::string_view m_text;
    std::size_t m_pos { 0 };
    int m_line { 1 };
    int m_depth { 0 }; // objects open around the one being read
};

} // namespace

// The parser only views the text, but the tree holds strings of its own, so the text need not
// outlive the call.
TResourceObject ParseFormResource(std::string_view text) { return TResourceParser(text).ReadResource(); }

} // namespace Tarvex
