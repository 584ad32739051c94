/*
 * Checks a registry store kept as .reg text, first as text alone and then as a file on disk. The
 * text tests pass in-memory stores through FormatRegFile and ParseRegFile and compare whole
 * stores, single values or exact bytes. The file tests open a TRegFileStore in a temporary folder,
 * change it through TRegistry or TRegistryBatch, and then look at three things: the file's bytes,
 * the names in the folder and the text in the error stream. Helpers at the top build values and
 * read files; guard classes further down change process-wide limits or environment variables and
 * put them back. The shared store contract also runs against the file store at the end.
 */
#include "platform/core/Registry.h"
#include "platform/core/RegistryBatch.h"
#include "platform/core/posix/FileDescriptor.h"
#include "platform/linux/CodePage.h"
#include "platform/linux/RegFileStore.h"
#include "support/RegistryStoreContract.h"
#include "support/Utf16Files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>

namespace Tarvex {
namespace {

using namespace std::string_literals;
namespace fs = std::filesystem;

// Lookups by this path ignore case: the store's key map is indexed by the upper-case form, as in
// "SOFTWARE\\TARVEX300", while the spelling given here is kept beside it.
constexpr std::string_view Key = "Software\\Tarvex300";

// The data is the value's raw bytes. Strings carry their own closing zero and integers are four
// bytes, lowest first, so callers write literals with the s suffix; a plain literal would be cut
// at its first zero.
TRegValue Value(TRegDataType type, std::string data) { return TRegValue { type, std::move(data) }; }

// A file that cannot be opened gives an empty string, just as an empty file does, so a comparison
// with non-empty text also proves that the file is there.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the old content. The text is written by its length, not up to a zero, which matters for
// UTF-16 files, where half the bytes of plain text are zero.
void WriteFile(const fs::path& path, std::string_view text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Lists files and folders alike, without going into subfolders. A directory is read in no fixed
// order, so the names are sorted to let tests compare against a plain list.
std::vector<std::string> FileNames(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The key counts are compared first: with equal counts, finding each expected key also proves that
// there is no extra one. The path is compared again inside the loop because the map's index has
// lost its case. A failed ASSERT leaves this helper but not the test that called it.
void ExpectSameStore(const TMemoryRegistryStore& actual, const TMemoryRegistryStore& expected)
{
    ASSERT_EQ(actual.Keys().size(), expected.Keys().size());
    for (const auto& [upperPath, key] : expected.Keys()) {
        SCOPED_TRACE(key.Path);
        const auto found = actual.Keys().find(upperPath);
        ASSERT_NE(found, actual.Keys().end());
        EXPECT_EQ(found->second.Path, key.Path);
        EXPECT_EQ(found->second.Names, key.Names);
        EXPECT_EQ(found->second.Values, key.Values);
    }
}

// A fresh folder, removed with everything in it.
class TTempFolder {
public:
    TTempFolder()
    {
        // mkdtemp writes the chosen letters over the six X's in place, so the pattern has to be a
        // string that can be changed.
        std::string pattern = (fs::temp_directory_path() / "tarvex-regfile-XXXXXX").string();
        // ASSERT macros return from the function, which a constructor does not allow, so failure
        // is thrown with the system's reason.
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::system_error(errno, std::generic_category(), "mkdtemp");
        m_path = pattern;
    }
    // A copy would name the same folder, and the first of the two to go would delete it under the
    // other.
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;
    ~TTempFolder()
    {
        // With an error code, remove_all reports a failure instead of throwing, and a destructor
        // must not throw.
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }

    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

// The file store in a folder of its own. Every change is on the disk at
// once: after each test the file holds what the store holds.
struct TRegFileStoreUnderTest {
    // Members are still alive while this body runs, so the file can be compared before Folder
    // removes it. The second check makes any message the store printed a test failure.
    ~TRegFileStoreUnderTest()
    {
        EXPECT_EQ(ReadFile(Store.File()), FormatRegFile(Store));
        EXPECT_EQ(Errors.str(), "");
    }
    void RemoveKey(std::string_view path) { Store.RemoveKey(path); }

    // The order of these members matters. Store is built from Folder's path and Errors, so both
    // must come before it; destruction runs the other way, so the store is gone before its stream
    // and its folder.
    TTempFolder Folder;
    std::ostringstream Errors;
    TRegFileStore Store { Folder.Path() / "registry.reg", Errors };
};

// A fresh folder for each test, removed afterwards.
class RegFileStoreTest : public testing::Test {
protected:
    // A fatal failure here skips the test's body, so no test runs with an empty m_folder, which
    // would turn its file names into paths relative to the working folder.
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "tarvex-regfile-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    fs::path m_folder;
    // Shared by the stores a test opens, so one check at the end covers the messages of them all.
    std::ostringstream m_errors;
};

// Writes one store holding awkward values as text, reads the text into a second store and compares
// the two. It does not care what the text looks like; the next test does.
TEST(RegFileTextTest, EveryKindComesBackUnchanged)
{
    std::string highBytes;
    for (int c = 0x80; c <= 0xFF; ++c)
        highBytes += static_cast<char>(c);
    // Since 7 is odd, the first 256 steps of i * 7 give each byte value once after the cast drops
    // the high bits: i = 37 gives 259, stored as 3. The other 44 bytes repeat the start.
    std::string longBinary;
    for (int i = 0; i < 300; ++i)
        longBinary += static_cast<char>(i * 7);

    TMemoryRegistryStore store;
    store.Put(Key, "Speed", Value(TRegDataType::rdInteger, "\x02\0\0\0"s));
    store.Put(Key, "Negative", Value(TRegDataType::rdInteger, "\xfe\xff\xff\xff"s));
    // Two bytes under an integer type. The dword: form stands for four bytes, so a writer that
    // used it here would bring back 07 01 00 00 instead of 07 01.
    store.Put(Key, "Short dword", Value(TRegDataType::rdInteger, "\x07\x01"s));
    // Holds the characters that have a meaning in .reg syntax: quote, backslash, comment sign,
    // brackets and the default value's sign. Inside a string they must stay plain text.
    store.Put(Key, "CustomText", Value(TRegDataType::rdString, "say \"hi\" C:\\dir\\ ; [x] @=\0"s));
    store.Put(Key, "High", Value(TRegDataType::rdString, highBytes + '\0'));
    // This value and the next three differ in where the zero stands: one zero alone, no bytes at
    // all, text without a closing zero, and a zero in the middle. A quoted string can stand for
    // just one closing zero, so the writer must not treat these as the same.
    store.Put(Key, "Empty", Value(TRegDataType::rdString, "\0"s));
    store.Put(Key, "No data", Value(TRegDataType::rdString, ""));
    store.Put(Key, "Unterminated", Value(TRegDataType::rdString, "abc"));
    store.Put(Key, "Inner zero", Value(TRegDataType::rdString, "a\0b\0"s));
    // A quoted string ends with its line, so a value with a line break has to be written in some
    // way that keeps the break out of the text.
    store.Put(Key, "Two lines", Value(TRegDataType::rdString, "a\r\nb\0"s));
    store.Put(Key, "FontName", Value(TRegDataType::rdExpandString, "%PATH%\0"s));
    store.Put(Key, "Binary", Value(TRegDataType::rdBinary, "\0\x01\xff"s));
    store.Put(Key, "Long", Value(TRegDataType::rdBinary, longBinary));
    store.Put(Key, "Nothing", Value(TRegDataType::rdBinary, ""));
    store.Put(Key, "Multi", Value(TRegDataType::rdMultiString, "a\0b\0\0"s));
    store.Put(Key, "Qword", Value(TRegDataType::rdQword, "\x01\x02\x03\x04\x05\x06\x07\x08"s));
    store.Put(Key, "None", Value(TRegDataType::rdNone, "\x01"s));
    // Names are quoted in the file like strings, so quotes and backslashes in them need the same
    // escapes.
    store.Put(Key, "\"Quoted\\Name\"", Value(TRegDataType::rdInteger, "\x01\0\0\0"s));
    store.Put(Key, "Name\xE9", Value(TRegDataType::rdInteger, "\x01\0\0\0"s));
    // A key without values has no value lines to carry it, so its own header line must be written
    // or the key is lost.
    ASSERT_TRUE(store.OpenKey("Software\\Tarvex300\\Empty key", true));
    // A key beside the program's own must survive too; a save that dropped it would lose what an
    // imported file held.
    store.Put("Control Panel\\Desktop", "ScreenSaveUsePassword", Value(TRegDataType::rdInteger, "\x01\0\0\0"s));

    TMemoryRegistryStore parsed;
    std::string error;
    const std::string text = FormatRegFile(store);
    ASSERT_TRUE(ParseRegFile(text, parsed, error)) << error << "\n" << text;
    ExpectSameStore(parsed, store);
}

// Fixes the format byte for byte. Values come out sorted by name and not in the order they were
// put, keys are parted by a blank line, and the text ends after the last value without one.
TEST(RegFileTextTest, SmallStoreHasThisExactText)
{
    TMemoryRegistryStore store;
    store.Put(Key, "Speed", Value(TRegDataType::rdInteger, "\x02\0\0\0"s));
    // The closing zero is not written, since the quotes imply it; the quote and the backslash get
    // a backslash each, and E9 goes out as one raw byte.
    store.Put(Key, "CustomText", Value(TRegDataType::rdString, "TAR\"V\\EX\xE9\0"s));
    // An expandable string is written as its 8-bit bytes with the closing zero, 25,58,25,00, and
    // not as the UTF-16 pairs a Unicode export would hold.
    store.Put(Key, "FontName", Value(TRegDataType::rdExpandString, "%X%\0"s));
    // The bytes are lowest first and the text is highest first, so fe ff ff ff becomes fffffffe,
    // which is -2 as a signed number.
    store.Put(Key, "Negative", Value(TRegDataType::rdInteger, "\xfe\xff\xff\xff"s));
    store.Put("Software\\Tarvex300\\Sub", "Bits", Value(TRegDataType::rdBinary, "\x01\xff"s));
    store.Put("Software\\Tarvex300\\Sub", "Big", Value(TRegDataType::rdQword, "\x01\0\0\0\0\0\0\0"s));

    EXPECT_EQ(FormatRegFile(store),
        "Windows Registry Editor Version 5.00\n"
        "\n"
        "[HKEY_CURRENT_USER\\Software\\Tarvex300]\n"
        "\"CustomText\"=\"TAR\\\"V\\\\EX\xE9\"\n"
        "\"FontName\"=hex(2):25,58,25,00\n"
        "\"Negative\"=dword:fffffffe\n"
        "\"Speed\"=dword:00000002\n"
        "\n"
        "[HKEY_CURRENT_USER\\Software\\Tarvex300\\Sub]\n"
        "\"Big\"=hex(b):01,00,00,00,00,00,00,00\n"
        "\"Bits\"=hex:01,ff\n");
}

// Gathers small liberties in one file: a root name in lower case, a dword with one digit, spaces
// around the equals sign, a list continued on an indented line, and a semicolon inside quotes that
// starts no comment.
TEST(RegFileTextTest, ReadsWindowsLineEndsByteOrderMarkAndComments)
{
    const std::string text = "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n"
                             "\r\n"
                             "; saved on another system\r\n"
                             "[hkey_current_user\\Software\\Tarvex300]\r\n"
                             "\"Speed\"=dword:3\r\n"
                             "@=\"the default value\"\r\n"
                             "\"Bits\" = hex:01,02,\\\r\n"
                             "  03,04\r\n"
                             "\"CustomText\"=\"A;B\"\r\n";
    TMemoryRegistryStore store;
    std::string error;
    ASSERT_TRUE(ParseRegFile(text, store, error)) << error;
    // One digit is enough: dword:3 is the number 3 and fills all four bytes.
    EXPECT_EQ(store.Get(Key, "Speed"), Value(TRegDataType::rdInteger, "\x03\0\0\0"s));
    EXPECT_EQ(store.Get(Key, "Bits"), Value(TRegDataType::rdBinary, "\x01\x02\x03\x04"s));
    EXPECT_EQ(store.Get(Key, "CustomText"), Value(TRegDataType::rdString, "A;B\0"s));
    // The file gives four values but three are stored: the key's unnamed default value, written
    // with @, is accepted and passed over.
    EXPECT_EQ(store.Keys().at("SOFTWARE\\TARVEX300").Values.size(), 3u);
}

// What the registry editor exports, and what a hand-edited file may hold,
// read into exactly the store the file describes.
TEST(RegFileTextTest, ReadsTheFormsTheRegistryEditorWrites)
{
    using Testing::Utf16LeFile;
    // Each case names a text and the whole store it must give. Since the stores are compared in
    // full, a key or value that should have been passed over fails the case as surely as a missing
    // one.
    struct TCase {
        const char* What;
        std::string Text;
        // Path, name and value, in the order Put takes them.
        std::vector<std::tuple<std::string, std::string, TRegValue>> Values;
        // Keys that must exist with no values in them, which a list of values cannot express. The
        // default lets the other cases leave this out.
        std::vector<std::string> EmptyKeys {};
    };
    // How string bytes in hex lists are read depends on the file's encoding. In the UTF-16 export,
    // hex(2):25,00,58,00,25,00,00,00 is four units and gives "%X%" with its zero, and the half
    // unit at the end of 41,00,42 is dropped. In the 8-bit and UTF-8 files the bytes count as they
    // stand, so c3,84,00 stays three bytes. In the last case a removal takes the subkeys along and
    // ignores case, and the value line after it has no key to go to.
    const std::vector<TCase> cases {
        { "Unicode export: text into the code page, hex strings from UTF-16, other roots passed over",
            Utf16LeFile(u"Windows Registry Editor Version 5.00\r\n"
                        u"\r\n"
                        u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\r\n"
                        u"\"Speed\"=dword:00000009\r\n"
                        u"\r\n"
                        u"[HKEY_CURRENT_USER\\Software\\Tarvex300]\r\n"
                        u"\"Speed\"=dword:00000002\r\n"
                        u"\"CustomText\"=\"\u00e9\u20ac\u03a9\U0001F600\xD800|\u263A\"\r\n"
                        u"\"FontName\"=hex(2):25,00,58,00,25,00,00,00\r\n"
                        u"\"Multi\"=hex(7):61,00,00,00,e9,00,00,00,\\\r\n"
                        u"  00,00\r\n"
                        u"\"Big\"=hex(b):01,00,00,00,\\\r\n"
                        u"  00,00,00,80\r\n"
                        u"\"Bits\"=hex:00,ff\r\n"
                        u"\"Odd\"=hex(1):41,00,42\r\n"
                        u"\r\n"
                        u"[HKEY_CLASSES_ROOT\\.reg]\r\n"
                        u"@=\"regfile\"\r\n"
                        u"\r\n"),
            {
                { "Software\\Tarvex300", "Speed", Value(TRegDataType::rdInteger, "\x02\0\0\0"s) },
                // é and € are in the code page; Ω, an emoji and a lone
                // surrogate are not; ☺ is what byte 1 shows.
                { "Software\\Tarvex300", "CustomText", Value(TRegDataType::rdString, "\xE9\x80???|\x01\0"s) },
                { "Software\\Tarvex300", "FontName", Value(TRegDataType::rdExpandString, "%X%\0"s) },
                { "Software\\Tarvex300", "Multi", Value(TRegDataType::rdMultiString, "a\0\xE9\0\0"s) },
                { "Software\\Tarvex300", "Big", Value(TRegDataType::rdQword, "\x01\0\0\0\0\0\0\x80"s) },
                { "Software\\Tarvex300", "Bits", Value(TRegDataType::rdBinary, "\0\xFF"s) },
                { "Software\\Tarvex300", "Odd", Value(TRegDataType::rdString, "A"s) },
            } },
        { "REGEDIT4: 8-bit text, other keys of the user kept, comments and continued lists",
            "REGEDIT4\r\n"
            "\r\n"
            "; exported on another machine\r\n"
            "[HKEY_CURRENT_USER\\Control Panel\\Desktop]\r\n"
            "\"ScreenSaveActive\"=\"1\"\r\n"
            "\r\n"
            "[HKEY_CURRENT_USER\\Software\\Tarvex300]\r\n"
            "\"CustomText\"=\"caf\xE9\"\r\n"
            "\"FontName\"=hex(2):25,58,\\\r\n"
            "  25,00\r\n"
            "; the end\r\n",
            {
                { "Control Panel\\Desktop", "ScreenSaveActive", Value(TRegDataType::rdString, "1\0"s) },
                { "Software\\Tarvex300", "CustomText", Value(TRegDataType::rdString, "caf\xE9\0"s) },
                { "Software\\Tarvex300", "FontName", Value(TRegDataType::rdExpandString, "%X%\0"s) },
            } },
        { "UTF-8 edited by hand: characters into the code page, hex values as bytes",
            "Windows Registry Editor Version 5.00\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\T\xC3\xA4rvex]\n"
            "\"Gr\xC3\xB6\xC3\x9F\xC3\xA9\"=dword:00000001\n"
            "[HKEY_CURRENT_USER\\Software\\Tarvex300]\n"
            // HELLO \u00c4\u00d6, then \u03a9 and an emoji (not in the code page), \u263a (byte 1),
            // \u2022 \u00b6 \u00a7 (bytes 95 B6 A7, not the PC symbols 07 14 15), \u25d9 (0A).
            "\"CustomText\"=\"HELLO \xC3\x84\xC3\x96|\xCE\xA9\xF0\x9F\x98\x80|\xE2\x98\xBA"
            "\xE2\x80\xA2\xC2\xB6\xC2\xA7\xE2\x97\x99\"\n"
            "\"FontName\"=hex(2):c3,84,00\n",
            {
                { "Software\\T\xE4rvex", "Gr\xF6\xDF\xE9", Value(TRegDataType::rdInteger, "\x01\0\0\0"s) },
                { "Software\\Tarvex300", "CustomText",
                    Value(TRegDataType::rdString, "HELLO \xC4\xD6|??|\x01\x95\xB6\xA7\n\0"s) },
                { "Software\\Tarvex300", "FontName", Value(TRegDataType::rdExpandString, "\xC3\x84\0"s) },
            } },
        { "UTF-8 after a byte-order mark",
            "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n"
            "[HKEY_CURRENT_USER\\Software\\Tarvex300]\r\n"
            "\"CustomText\"=\"HELLO \xC3\x84\xC3\x96\"\r\n",
            { { "Software\\Tarvex300", "CustomText", Value(TRegDataType::rdString, "HELLO \xC4\xD6\0"s) } } },
        // One byte that is not UTF-8 makes the whole file code-page text.
        { "UTF-8 with one stray byte elsewhere: every byte as it is",
            "Windows Registry Editor Version 5.00\n"
            "; caf\xE9\n"
            "[HKEY_CURRENT_USER\\Software\\Tarvex300]\n"
            "\"CustomText\"=\"HELLO \xC3\x84\xC3\x96\"\n",
            { { "Software\\Tarvex300", "CustomText", Value(TRegDataType::rdString, "HELLO \xC3\x84\xC3\x96\0"s) } } },
        { "removals apply in order; other roots' removals and the root's own are passed over",
            "Windows Registry Editor Version 5.00\n"
            "[HKEY_CURRENT_USER\\Software\\Tarvex300]\n"
            "\"Speed\"=dword:00000002\n"
            "\"Gone\"=dword:00000001\n"
            "\"Gone\"=-\n"
            "\"Never there\"=-\n"
            "@=-\n"
            "[HKEY_CURRENT_USER\\Software\\Tarvex300\\Old]\n"
            "\"A\"=dword:00000001\n"
            "[HKEY_CURRENT_USER\\Software\\Tarvex300\\Old\\Deeper]\n"
            "\"B\"=dword:00000001\n"
            "[-HKEY_CURRENT_USER\\software\\tarvex300\\old]\n"
            "\"After a removal\"=dword:00000001\n"
            "[-HKEY_CURRENT_USER\\Software\\Missing]\n"
            "[-HKEY_LOCAL_MACHINE\\Software\\Tarvex300]\n"
            "[-HKEY_CURRENT_USER]\n"
            "[HKEY_CURRENT_USER\\Software\\Tarvex300\\Empty]\n"
            "\"C\"=dword:00000001\n"
            "\"c\"=-\n",
            { { "Software\\Tarvex300", "Speed", Value(TRegDataType::rdInteger, "\x02\0\0\0"s) } },
            { "Software\\Tarvex300\\Empty" } },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // The expected store is built with the same calls a program would use, so both sides have
        // their keys and indexes made by the same code.
        TMemoryRegistryStore expected;
        for (const auto& [path, name, value] : c.Values)
            expected.Put(path, name, value);
        for (const std::string& path : c.EmptyKeys)
            ASSERT_TRUE(expected.OpenKey(path, true));
        TMemoryRegistryStore store;
        std::string error;
        ASSERT_TRUE(ParseRegFile(c.Text, store, error)) << error;
        ExpectSameStore(store, expected);
    }
}

// Bytes that are nearly UTF-8 keep the whole file code-page text, even with
// a true UTF-8 "Ä" beside them.
TEST(RegFileTextTest, ByteSequencesThatAreNotUtf8ReadAsTheirBytes)
{
    // The overlong forms spell a character with more bytes than it needs: C0 80 would be zero, E0
    // 80 AF a slash and F0 82 82 AC U+20AC, which fits in three. ED A0 80 would be U+D800, and F4
    // 90 80 80 U+110000, one past the last character. A decoder that only looked at lead and
    // continuation bits would take these for UTF-8.
    const std::vector<std::pair<const char*, std::string>> cases {
        { "a continuation byte alone", "\x80" },
        { "a lead byte before a quote", "\xC3" },
        { "a sequence cut short", "\xE2\x82" },
        { "an overlong zero", "\xC0\x80" },
        { "an overlong slash in three bytes", "\xE0\x80\xAF" },
        { "an overlong character in four bytes", "\xF0\x82\x82\xAC" },
        { "a surrogate", "\xED\xA0\x80" },
        { "past U+10FFFF", "\xF4\x90\x80\x80" },
        { "a lead byte no sequence has", "\xF8\x88\x80\x80\x80" },
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        // C3 84 is good UTF-8 by itself. If the reader judged each sequence alone it would turn
        // into C4; it must stay two bytes because of what follows it.
        const std::string text = "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\Software\\Tarvex300]\n"
                                 "\"CustomText\"=\"\xC3\x84"
            + bytes + "\"\n";
        TMemoryRegistryStore store;
        std::string error;
        ASSERT_TRUE(ParseRegFile(text, store, error)) << error;
        EXPECT_EQ(store.Get(Key, "CustomText"), Value(TRegDataType::rdString, "\xC3\x84" + bytes + '\0'));
    }
}

// Some code-page text is UTF-8 too: "Ã„" is C3 84, the UTF-8 of "Ä". What we
// write must read back as the bytes it holds, whatever two bytes it holds.
TEST(RegFileTextTest, EveryPairOfCodePageBytesReadsBackAsWritten)
{
    // Both loops start at 1, as a zero would end the string early. That leaves 255 times 255, or
    // 65025, pairs, among them quotes, backslashes and line breaks.
    for (int first = 1; first < 256; ++first) {
        for (int second = 1; second < 256; ++second) {
            const std::string bytes { static_cast<char>(first), static_cast<char>(second), '\0' };
            TMemoryRegistryStore store;
            store.Put(Key, "CustomText", Value(TRegDataType::rdString, bytes));
            const std::string text = FormatRegFile(store);
            TMemoryRegistryStore parsed;
            std::string error;
            ASSERT_TRUE(ParseRegFile(text, parsed, error)) << first << ' ' << second << ": " << error;
            // ASSERT and not EXPECT: a broken rule would otherwise print thousands of failures.
            // The two numbers name the pair that failed.
            ASSERT_EQ(parsed.Get(Key, "CustomText"), store.Get(Key, "CustomText")) << first << ' ' << second;
        }
    }

    // The mark that keeps such a file code-page text is a comment after the
    // header, so that the registry editor still reads it.
    TMemoryRegistryStore store;
    // C3 84 would be taken for UTF-8 on reading and shrink to C4. The bytes AB and BB in the
    // comment are continuation bytes with no lead byte, so they alone stop the file from being
    // UTF-8. The small store tested earlier needs no such line, as its lone E9 does the same.
    store.Put(Key, "CustomText", Value(TRegDataType::rdString, "\xC3\x84\0"s));
    EXPECT_EQ(FormatRegFile(store),
        "Windows Registry Editor Version 5.00\n"
        "; Text in code page 1252 \xAB not UTF-8 \xBB\n"
        "\n"
        "[HKEY_CURRENT_USER\\Software\\Tarvex300]\n"
        "\"CustomText\"=\"\xC3\x84\"\n");
}

// Encodes one character by hand, so that the test does not lean on the decoder it checks. The
// limits 80, 800 and 10000 hex are where one, two and three bytes stop being enough. U+20AC falls
// in the third range: E0 | 2 gives E2, then 80 | 2 gives 82, then 80 | 2C gives AC.
std::string Utf8Of(char32_t character)
{
    // Takes six bits of the character, starting at the given shift, and sets the marker bits over
    // them.
    auto unit = [&](int shift, unsigned lead) { return static_cast<char>(lead | ((character >> shift) & 0x3F)); };
    if (character < 0x80)
        return std::string(1, static_cast<char>(character));
    if (character < 0x800)
        return { static_cast<char>(0xC0 | (character >> 6)), unit(0, 0x80) };
    if (character < 0x10000)
        return { static_cast<char>(0xE0 | (character >> 12)), unit(6, 0x80), unit(0, 0x80) };
    return { static_cast<char>(0xF0 | (character >> 18)), unit(12, 0x80), unit(6, 0x80), unit(0, 0x80) };
}

// In UTF-8, every character the code page shows reads as the byte that
// shows it; the three that two bytes show read as the code page's own.
TEST(RegFileTextTest, EveryCharacterOfTheCodePageInUtf8ReadsAsItsByte)
{
    const std::string header = "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\Software\\Tarvex300]\n";
    // For these characters the reader must choose one of two bytes. The bullet, for one, is shown
    // by both 07 and 95, and 95 is wanted.
    const std::map<char32_t, char> shared { { U'\u2022', '\x95' }, { U'\u00B6', '\xB6' }, { U'\u00A7', '\xA7' } };
    for (int byte = 1; byte < 256; ++byte) {
        // Control bytes take part through the character they show and not as control codes: 0A
        // stands for U+25D9, so the text has no stray line break in it.
        const char32_t character = CodePointOfByte(static_cast<unsigned char>(byte));
        const auto both = shared.find(character);
        // For byte 07 this gives 95, because both show the bullet; a byte that shares its
        // character with no other is expected back as itself.
        const char expected = both != shared.end() ? both->second : static_cast<char>(byte);
        // A bare quote would end the string, and a bare backslash would start an escape.
        const std::string escape = character == '"' || character == '\\' ? "\\" : "";
        // "\u00c4" makes the file UTF-8 when the character is ASCII.
        const std::string text = header + "\"CustomText\"=\"\xC3\x84" + escape + Utf8Of(character) + "\"\n";
        TMemoryRegistryStore store;
        std::string error;
        ASSERT_TRUE(ParseRegFile(text, store, error)) << byte << ": " << error;
        EXPECT_EQ(store.Get(Key, "CustomText"), Value(TRegDataType::rdString, "\xC4"s + expected + '\0')) << byte;
    }
}

// Any fault must make the parser return false, name the line and leave nothing behind, not even
// the good lines read before it.
TEST(RegFileTextTest, TextItCannotReadLeavesTheStoreEmpty)
{
    const std::string header = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Tarvex300]\n";
    struct TCase {
        const char* What;
        std::string Text;
        // Just the start of the message is compared, which leaves its wording free to change.
        const char* ErrorStart;
    };
    const std::vector<TCase> cases {
        { "no header", "[HKEY_CURRENT_USER\\Software\\Tarvex300]\n", "line 1:" },
        { "unterminated string", header + "\"Speed\"=dword:00000002\n\"CustomText\"=\"TARVEX\n", "line 5:" },
        { "unterminated name", header + "\"Speed=dword:00000002\n", "line 4:" },
        { "unknown line", header + "Speed=2\n", "line 4:" },
        { "text after a string", header + "\"A\"=\"x\" y\n", "line 4:" },
        { "unknown escape", header + "\"A\"=\"x\\n\"\n", "line 4:" },
        { "dword too long", header + "\"A\"=dword:000000001\n", "line 4:" },
        { "dword not hex", header + "\"A\"=dword:0000000g\n", "line 4:" },
        { "bad hex byte", header + "\"A\"=hex:01,2x\n", "line 4:" },
        { "bad hex kind", header + "\"A\"=hex(z):01\n", "line 4:" },
        { "unknown kind", header + "\"A\"=qword:1\n", "line 4:" },
        { "continuation at the end", header + "\"A\"=hex:01,\\", "line 4:" },
        { "value before any key", "Windows Registry Editor Version 5.00\n\"A\"=dword:1\n", "line 2:" },
        { "unknown root", "Windows Registry Editor Version 5.00\n[HKEY_NOWHERE\\Software]\n", "line 2:" },
        { "bad line in a Unicode export",
            Testing::Utf16LeFile(u"Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software]\r\n"
                                 u"\"A\"=dword:1\r\n\"B\"=word:2\r\n"),
            "line 5:" },
        { "Unicode export cut in the middle of a character",
            Testing::Utf16LeFile(u"Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software]\r\n"
                                 u"\"A\"=dword:1\r\n")
                + "\x22",
            "line 5:" },
        { "bad line after another root's key", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software]\n\"A\"=dword:1\n\"B\"=\"x\n",
            "line 4:" },
        { "key without bracket", "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\Software\n", "line 2:" },
        // U+25D9 is byte 0A, which a name could not be written back with.
        { "a line break's character in a value name of a Unicode export",
            Testing::Utf16LeFile(u"Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software]\r\n"
                                 u"\"A\u25D9B\"=dword:1\r\n"),
            "line 4:" },
        { "a line break's character in a key name in UTF-8",
            "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\A\xE2\x97\x99]\n", "line 3:" },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TMemoryRegistryStore store;
        // The store is filled beforehand to show that a failed read clears it, rather than leaving
        // old keys mixed with half a file.
        store.Put("Software\\Old", "Kept", Value(TRegDataType::rdInteger, "\x01\0\0\0"s));
        std::string error;
        EXPECT_FALSE(ParseRegFile(c.Text, store, error));
        EXPECT_TRUE(store.Keys().empty());
        EXPECT_TRUE(error.starts_with(c.ErrorStart)) << error;
    }
}

// On a first start there is no file, which is no fault. An empty file is treated likewise,
// although any other text without the header is refused.
TEST_F(RegFileStoreTest, MissingOrEmptyFileIsAnEmptyStoreWithoutAMessage)
{
    TRegFileStore missing(m_folder / "none" / "registry.reg", m_errors);
    EXPECT_TRUE(missing.Keys().empty());
    // Opening a store to read must leave no trace on the disk; folders are made when something is
    // first written.
    EXPECT_FALSE(fs::exists(m_folder / "none"));

    WriteFile(m_folder / "empty.reg", "");
    TRegFileStore empty(m_folder / "empty.reg", m_errors);
    EXPECT_TRUE(empty.Keys().empty());
    EXPECT_EQ(m_errors.str(), "");
}

TEST_F(RegFileStoreTest, EveryChangeIsWrittenAtOnceWithoutTemporaryFiles)
{
    // Neither of the two folders exists yet, so the first change has to make both.
    const fs::path file = m_folder / "config" / "tarvex" / "registry.reg";
    {
        TRegFileStore store(file, m_errors);
        TRegistry registry(store);
        ASSERT_TRUE(registry.OpenKey(Key, true));
        registry.WriteInteger("Speed", 3);
        registry.WriteString("CustomText", "T\xE9X");
        // Compared while the store is still open, which proves that the write does not wait for
        // the destructor.
        EXPECT_EQ(ReadFile(file), FormatRegFile(store));
    }
    EXPECT_EQ(FileNames(file.parent_path()), std::vector<std::string> { "registry.reg" });

    // A second store knows nothing but the file, so these reads show that the values really went
    // through the disk.
    TRegFileStore reread(file, m_errors);
    TRegistry registry(reread);
    ASSERT_TRUE(registry.OpenKey(Key, false));
    EXPECT_EQ(registry.ReadInteger("Speed"), 3);
    EXPECT_EQ(registry.ReadString("CustomText"), "T\xE9X");
    EXPECT_EQ(m_errors.str(), "");
}

TEST_F(RegFileStoreTest, UnreadableFileIsReportedOnceAndMovedAsideBeforeTheFirstWrite)
{
    const fs::path file = m_folder / "registry.reg";
    const std::string bad = "Windows Registry Editor Version 5.00\n"
                            "\n"
                            "[HKEY_CURRENT_USER\\Software\\Tarvex300]\n"
                            "\"CustomText\"=\"TARVEX\n";
    WriteFile(file, bad);
    // The first name for a kept file is taken, so the store must go on to registry.reg.bad.1 and
    // leave the older one as it is.
    WriteFile(m_folder / "registry.reg.bad", "an older bad file");

    TRegFileStore store(file, m_errors);
    EXPECT_TRUE(store.Keys().empty());
    // Kept for the comparison at the end: moving the file aside later must add nothing to it. The
    // message already names the place the file will go to, although nothing has moved yet.
    const std::string message = m_errors.str();
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    EXPECT_NE(message.find("line 4"), std::string::npos) << message;
    EXPECT_NE(message.find((m_folder / "registry.reg.bad.1").string()), std::string::npos) << message;
    EXPECT_EQ(ReadFile(file), bad) << "the bad file was touched before any change";

    TRegistry registry(store);
    // Creating the key is the first change, so the bad file must be out of the way before this
    // save puts the new one in its place.
    ASSERT_TRUE(registry.OpenKey(Key, true));
    registry.WriteInteger("Speed", 1);

    EXPECT_EQ(ReadFile(m_folder / "registry.reg.bad.1"), bad);
    EXPECT_EQ(ReadFile(m_folder / "registry.reg.bad"), "an older bad file");
    EXPECT_EQ(ReadFile(file), FormatRegFile(store));
    EXPECT_EQ(m_errors.str(), message) << "reported more than once";
}

// A settings file exported by the registry editor on Windows, or edited by
// hand in UTF-8, is read as it is, and the first change writes our own
// 8-bit form in its place.
TEST_F(RegFileStoreTest, UnicodeTextIsReadAndRewrittenInOurOwnForm)
{
    const std::vector<std::pair<const char*, std::string>> files {
        { "Unicode export",
            Testing::Utf16LeFile(u"Windows Registry Editor Version 5.00\r\n\r\n"
                                 u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft]\r\n\"Version\"=\"10\"\r\n\r\n"
                                 u"[HKEY_CURRENT_USER\\Software\\Tarvex300]\r\n\"Speed\"=dword:00000002\r\n"
                                 u"\"CustomText\"=\"HELLO \u00c4\u00d6\"\r\n\r\n") },
        { "UTF-8",
            "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Tarvex300]\n"
            "\"Speed\"=dword:00000002\n\"CustomText\"=\"HELLO \xC3\x84\xC3\x96\"\n" },
    };
    for (const auto& [what, text] : files) {
        SCOPED_TRACE(what);
        // Both rounds use the same path; the second starts by writing over what the first store
        // saved.
        const fs::path file = m_folder / "registry.reg";
        WriteFile(file, text);

        TRegFileStore store(file, m_errors);
        EXPECT_EQ(m_errors.str(), "");
        EXPECT_EQ(store.Get(Key, "CustomText"), Value(TRegDataType::rdString, "HELLO \xC4\xD6\0"s));

        TRegistry registry(store);
        ASSERT_TRUE(registry.OpenKey(Key, true));
        registry.WriteInteger("Speed", 3);
        // The whole text is compared, so this also shows what is gone: the other root's key from
        // the export is not written back, and the byte-order mark and UTF-8 pairs have become
        // single bytes such as C4.
        EXPECT_EQ(ReadFile(file),
            "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Tarvex300]\n"
            "\"CustomText\"=\"HELLO \xC4\xD6\"\n\"Speed\"=dword:00000003\n");
    }
}

// A folder that cannot be looked into (here a link to itself; for a user,
// one without the right to enter it): reported with the system's reason,
// no name to keep the file under is searched for ever, and writing fails.
TEST_F(RegFileStoreTest, AFolderThatCannotBeLookedIntoIsReportedAndNeverWritten)
{
    const fs::path loop = m_folder / "loop";
    // Resolving a link that points to itself fails with ELOOP for any user, even root, for whom
    // taking away rights on a folder would have no effect.
    fs::create_symlink(loop, loop);
    TRegFileStore store(loop / "registry.reg", m_errors);
    EXPECT_THAT(m_errors.str(),
        testing::StartsWith("tarvex: cannot read settings file " + (loop / "registry.reg").string()
            + ": Too many levels of symbolic links; using defaults"));
    EXPECT_FALSE(store.KeyExists(Key));
    TRegistry registry(store);
    // Creating a key means saving it, so the call returns false when the save cannot be done.
    EXPECT_FALSE(registry.OpenKey(Key, true));
    EXPECT_TRUE(fs::is_symlink(loop));
}

TEST_F(RegFileStoreTest, WriteFailsWhenTheFolderCannotBeMade)
{
    // A plain file stands where the store needs a folder, so making the folder fails whatever
    // rights the user has.
    const fs::path blocker = m_folder / "not-a-folder";
    WriteFile(blocker, "x");
    TRegFileStore store(blocker / "registry.reg", m_errors);
    TRegistry registry(store);
    EXPECT_FALSE(registry.OpenKey(Key, true));
    // The key must not stay in memory after its save failed, or the program would see a setting
    // that the disk does not hold.
    EXPECT_FALSE(store.KeyExists(Key));
}

TEST_F(RegFileStoreTest, WriteFailsWhenTheFileCannotBeReplaced)
{
    const fs::path folder = m_folder / "tarvex";
    const fs::path file = folder / "registry.reg";
    TRegFileStore store(file, m_errors);
    TRegistry registry(store);
    ASSERT_TRUE(registry.OpenKey(Key, true));
    registry.WriteInteger("Speed", 1);

    // The folder is replaced by a plain file under the running store.
    fs::remove_all(folder);
    WriteFile(folder, "x");
    // Opening a key that exists writes nothing and so still works with the folder gone; the values
    // come from memory.
    auto key = store.OpenKey(Key, false);
    ASSERT_TRUE(key);
    // The same failure shows in two ways: the store's key returns false, and TRegistry turns that
    // into an exception naming the value.
    EXPECT_FALSE(key->Set("Speed", Value(TRegDataType::rdInteger, "\x02\0\0\0"s)));
    try {
        registry.WriteInteger("Speed", 2);
        ADD_FAILURE() << "the write did not fail";
    } catch (const ERegistryException& error) {
        EXPECT_STREQ(error.what(), "Failed to set data for 'Speed'");
    }
    // Both failed writes were taken back, so memory still gives the last number that was saved.
    EXPECT_EQ(registry.ReadInteger("Speed"), 1);
    EXPECT_EQ(FileNames(m_folder), std::vector<std::string> { "tarvex" });
}

TEST_F(RegFileStoreTest, ABatchReplacesTheFileOnceAtItsEnd)
{
    const fs::path file = m_folder / "registry.reg";
    {
        // An earlier store writes the starting file and is closed, so that the batch below works
        // on settings that were read and not just made.
        TRegFileStore store(file, m_errors);
        TRegistry registry(store);
        ASSERT_TRUE(registry.OpenKey(Key, true));
        registry.WriteInteger("Speed", 1);
    }
    const std::string before = ReadFile(file);

    TRegFileStore store(file, m_errors);
    // From here changes stay in memory until Finish, which saves them together. Another program
    // reading the file sees either all of them or none.
    TRegistryBatch batch(store);
    TRegistry registry(store);
    ASSERT_TRUE(registry.OpenKey(Key, true));
    registry.WriteInteger("Speed", 2);
    registry.WriteString("FontName", "Arial");
    EXPECT_EQ(ReadFile(file), before) << "the file changed before the batch ended";
    batch.Finish();
    EXPECT_EQ(ReadFile(file), FormatRegFile(store));
    // Without this check the test would also pass if the batch had thrown the changes away and
    // left both the store and the file as they were.
    EXPECT_NE(ReadFile(file), before);
    EXPECT_EQ(FileNames(m_folder), std::vector<std::string> { "registry.reg" });
    EXPECT_EQ(m_errors.str(), "");
}

// Writes beyond a size fail with EFBIG for as long as it lives, instead of
// the process being stopped by SIGXFSZ.
class TFileSizeLimit {
public:
    // Lowers the soft limit and leaves the hard one alone; a process without special rights cannot
    // raise a hard limit again, so the destructor could not undo it.
    explicit TFileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        // Set before the limit is lowered, so there is no moment in which a long write could stop
        // the process. With the signal ignored, write returns an error instead.
        m_oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // A second object would restore the same old settings at some other time, perhaps while the
    // first is still meant to be in force.
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;
    ~TFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        // The reverse of the constructor's order: the signal gets its old handler back once the
        // limit is wide again.
        std::signal(SIGXFSZ, m_oldSignal);
    }

private:
    rlimit m_old {};
    void (*m_oldSignal)(int) { SIG_DFL };
};

// A save that fails part way raises the registry's error naming the file
// and the system's reason; the file and the store keep what they held, and
// no temporary file is left.
TEST_F(RegFileStoreTest, AFailedSaveNamesTheFileAndReasonAndLeavesNoTrace)
{
    const fs::path file = m_folder / "registry.reg";
    struct TCase {
        const char* What;
        // Run after the store has read its file, so that the save fails and not the loading.
        std::function<void()> Break;
        const char* Reason;
        bool FileStays; // the old file is still there to compare
    };
    // Lives outside the cases because a case's Break sets it while the test must end it. The limit
    // holds for the whole process, so it has to go before anything else writes.
    std::optional<TFileSizeLimit> limit;
    // The new text holds a 300-character value and cannot fit in 64 bytes, so the write stops part
    // way. In the second case the write succeeds, but a file cannot be renamed over a folder, so
    // the failure comes at the last step.
    const TCase cases[] = {
        { "a write cut short", [&] { limit.emplace(64); }, "File too large", true },
        { "a folder in the file's place",
            [&] {
                fs::remove(file);
                fs::create_directories(file / "inside");
            },
            "Is a directory", false },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // Clears whatever the round before left under this name, so each case starts with a file
        // it wrote itself.
        fs::remove_all(file);
        {
            TRegFileStore store(file, m_errors);
            TRegistry registry(store);
            ASSERT_TRUE(registry.OpenKey(Key, true));
            registry.WriteString("CustomText", std::string(200, 'o'));
        }
        const std::string before = ReadFile(file);
        TRegFileStore store(file, m_errors);

        c.Break();
        TRegistryBatch batch(store);
        TRegistry registry(store);
        ASSERT_TRUE(registry.OpenKey(Key, true));
        // Inside the batch this changes memory alone and so must succeed; the broken disk is first
        // met in Finish.
        registry.WriteString("CustomText", std::string(300, 'n'));
        // Stays as it is if Finish throws nothing, and the comparison below then fails with a
        // readable text.
        std::string raised = "nothing";
        try {
            batch.Finish();
        } catch (const ERegistryException& error) {
            raised = error.what();
        }
        limit.reset();
        EXPECT_EQ(raised, "Cannot save settings file " + file.string() + ": " + c.Reason);
        // The batch's change is undone in memory as well: the 300 new characters are gone and the
        // 200 old ones are back.
        EXPECT_EQ(registry.ReadString("CustomText"), std::string(200, 'o'));
        if (c.FileStays) {
            EXPECT_EQ(ReadFile(file), before);
        }
        // In the second case this name is the folder put there by Break; in both, a leftover
        // temporary file would show as a second entry.
        EXPECT_EQ(FileNames(m_folder), std::vector<std::string> { "registry.reg" });
    }
    EXPECT_EQ(m_errors.str(), "");
}

// A save removes the temporary files that killed saves left, but only when
// no other save runs: one running holds the folder shared (as the test does
// here), and its file may still be renamed into place.
TEST_F(RegFileStoreTest, ASaveRemovesTemporaryFilesOfKilledSavesButNotOfRunningOnes)
{
    const fs::path file = m_folder / "registry.reg";
    // Names close to a temporary file's that must survive: another file's prefix, the settings
    // file itself, a kept bad file, and endings of five and seven characters. A leftover is
    // registry.reg.tmp. followed by exactly six.
    const std::vector<std::string> others { "other.reg.tmp.Ab12Z9", "registry.reg", "registry.reg.bad",
        "registry.reg.tmp.Ab12Z", "registry.reg.tmp.Ab12Z9x" };
    for (const std::string& name : others)
        WriteFile(m_folder / name, "");
    WriteFile(m_folder / "registry.reg.tmp.Ab12Z9", "a killed save");
    // The name fits the pattern with six characters, but it is a folder and so was not left by a
    // save. It must stay.
    fs::create_directory(m_folder / "registry.reg.tmp.Dir123");
    TRegFileStore store(file, m_errors);
    TRegistry registry(store);
    {
        // A flock lock belongs to the open descriptor and not to the process, so this one stands
        // against the store's own just as another program's would.
        TFileDescriptor running(::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        ASSERT_EQ(::flock(running.get(), LOCK_SH), 0);
        // Creating the key saves. The save can share the folder with the running one, so it
        // succeeds, but it cannot hold the folder alone and must leave the leftover file where it
        // is.
        ASSERT_TRUE(registry.OpenKey(Key, true));
        EXPECT_TRUE(fs::exists(m_folder / "registry.reg.tmp.Ab12Z9")) << "removed while another save ran";
    }
    // The lock ended with the block above, so this save is the only one running and may clear up.
    registry.WriteInteger("Speed", 1);
    EXPECT_FALSE(fs::exists(m_folder / "registry.reg.tmp.Ab12Z9"));
    std::vector<std::string> expected = others;
    expected.push_back("registry.reg.tmp.Dir123");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FileNames(m_folder), expected);
}

// Sets or clears environment variables for one test and restores them.
class TEnvironment {
public:
    void Set(const char* name, const char* value)
    {
        // The old value is copied into a string at once, as the pointer from getenv may no longer
        // hold after setenv.
        if (const char* old = std::getenv(name))
            m_saved.push_back({ name, std::string(old) });
        else
            m_saved.push_back({ name, std::nullopt });
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // Goes backwards so that a variable set twice ends with the value it had first: the later
    // entry restores the middle value, then the earlier one the original.
    ~TEnvironment()
    {
        for (auto saved = m_saved.rbegin(); saved != m_saved.rend(); ++saved) {
            if (saved->second)
                ::setenv(saved->first.c_str(), saved->second->c_str(), 1);
            else
                ::unsetenv(saved->first.c_str());
        }
    }

private:
    // No text means that the variable was not set, which differs from one set to an empty string;
    // the two are restored in different ways.
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

TEST(RegFileStorePathTest, DefaultPathFollowsTheConfigFolder)
{
    struct TCase {
        const char* ConfigHome;
        const char* Expected;
    };
    // An absolute XDG_CONFIG_HOME is used as it is. A relative, empty or unset one falls back to
    // .config under HOME, as the XDG base directory rules ask, so the path does not hang on the
    // working folder.
    for (const TCase& c : {
             TCase { "/srv/config", "/srv/config/tarvex/registry.reg" },
             TCase { "relative/config", "/home/someone/.config/tarvex/registry.reg" },
             TCase { "", "/home/someone/.config/tarvex/registry.reg" },
             TCase { nullptr, "/home/someone/.config/tarvex/registry.reg" },
         }) {
        SCOPED_TRACE(c.ConfigHome ? c.ConfigHome : "(unset)");
        // Made anew in each round, so the variables are back to their old state before the next
        // case sets them.
        TEnvironment environment;
        environment.Set("HOME", "/home/someone");
        environment.Set("XDG_CONFIG_HOME", c.ConfigHome);
        EXPECT_EQ(TRegFileStore::DefaultPath(), fs::path(c.Expected));
    }
}

} // namespace

namespace Testing {
// Runs the tests that any registry store must pass on the file store. The checks in the destructor
// of TRegFileStoreUnderTest come on top, so a contract test also fails if the file has fallen
// behind the store.
INSTANTIATE_TYPED_TEST_SUITE_P(RegFile, RegistryStoreContract, TRegFileStoreUnderTest);
} // namespace Testing
} // namespace Tarvex
