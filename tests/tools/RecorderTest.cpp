/*
 * Runs the recorder from settings text to finished files and checks what lands on disk. Settings
 * are loaded into a registry store, either from a given file or from the user's own, and the store
 * goes to Record together with the options. The PNG, GIF and WebP files are then read back and
 * compared by bytes, pixels and timing. Failures are expected as ERecordError with a file error
 * code and the name of the file in the message. Each test works in its own temporary directory,
 * and those that use the user's settings point XDG_CONFIG_HOME there first.
 */
#include "tools/record/Recorder.h"
#include "platform/core/MemoryRegistryStore.h"
#include "settings/SettingsRecord.h"
#include "support/Utf16Files.h"
#include "tests/tools/ImageReaders.h"
#include "tests/tools/ToolsTestFiles.h"
#include "tools/record/RecordError.h"
#include "tools/record/RecordOptions.h"
#include "tools/record/SettingsSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace Tarvex {
namespace {

using Testing::ReadBytes;
using Testing::TTempDir;
using Testing::WriteBytes;

// A valid registry file that holds the header and no keys, so the engine finds no stored values
// and behaves as on its first use.
constexpr std::string_view NoSettings = "Windows Registry Editor Version 5.00\r\n\r\n";
// Every value, past the first use, at the slowest speed (150 ms between
// frames) and in small cells, so that a small clip holds plenty of rain.
constexpr std::string_view SlowSettings = "Windows Registry Editor Version 5.00\r\n\r\n"
                                          "[HKEY_CURRENT_USER\\Software\\Tarvex300]\r\n"
                                          "\"FirstUse\"=dword:00000000\r\n"
                                          "\"Speed\"=dword:00000000\r\n"
                                          "\"Tracers\"=dword:00000005\r\n"
                                          "\"Erasers\"=dword:00000002\r\n"
                                          "\"Density\"=dword:00000009\r\n"
                                          "\"Scrolling\"=dword:00000004\r\n"
                                          "\"Shocks\"=dword:00000000\r\n"
                                          "\"CustomSubtle\"=dword:00000009\r\n"
                                          "\"CustomOften\"=dword:00000003\r\n"
                                          "\"CellSize\"=dword:00000001\r\n"
                                          "\"CustomText\"=\"TARVEX\"\r\n"
                                          "\"FontName\"=\"Courier New\"\r\n"
                                          "\"FontBold\"=dword:00000001\r\n"
                                          "\"FontMirror\"=dword:00000000\r\n"
                                          "\"FontFlash\"=dword:00000001\r\n"
                                          "\"TextA1\"=dword:00000001\r\n"
                                          "\"TextA2\"=dword:00000001\r\n"
                                          "\"TextA3\"=dword:00000000\r\n"
                                          "\"TextA4\"=dword:00000000\r\n"
                                          "\"TextA5\"=dword:00000000\r\n"
                                          "\"TextA6\"=dword:00000000\r\n"
                                          "\"TextA7\"=dword:00000000\r\n"
                                          "\"Idle\"=dword:00000001\r\n\r\n";

// A clip small enough to render quickly. It names no output; the caller has to set Png, or Anim
// together with AnimFormat, because the parser that would derive the format from the name is not
// involved here.
TRecordOptions SmallClip(std::optional<std::uint64_t> seed)
{
    TRecordOptions options;
    options.Width = 320;
    options.Height = 240;
    options.Frames = 20;
    options.Seed = seed;
    return options;
}

// Runs the recorder as the program does, with settings from a .reg text.
void RecordWith(std::string_view settingsText, const TRecordOptions& options, const TTempDir& dir)
{
    // The settings file lies in the same directory as the outputs, so a test that counts files
    // there has to allow for it.
    WriteBytes(dir / "settings.reg", std::string(settingsText));
    std::ostringstream errors;
    auto store = LoadRecordSettings(dir / "settings.reg", errors);
    Record(options, *store, errors, false);
    // The one stream takes messages from loading as well as from recording, so an empty text shows
    // that neither had anything to say.
    EXPECT_EQ(errors.str(), "");
}

// Counts the direct entries of a directory, subdirectories included but not what lies within them.
// The empty braces become the end iterator.
std::size_t FilesIn(const std::filesystem::path& dir)
{
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

TEST(Recorder, FrameDelayIsTheEnginesPauseInHundredthsAtLeastTwo)
{
    struct TCase {
        int IntervalMs;
        int DelayCs;
    };
    // A delay is counted in hundredths of a second, so 150 ms gives 15. 25 ms is 2.5 hundredths
    // and comes out as 3; 10 ms would be 1 and is raised to the minimum of 2, as is 0.
    for (TCase c : { TCase { 150, 15 }, { 100, 10 }, { 30, 3 }, { 25, 3 }, { 10, 2 }, { 0, 2 } })
        EXPECT_EQ(FrameDelayCs(c.IntervalMs), c.DelayCs) << c.IntervalMs;
}

TEST(Recorder, TheSameSeedGivesIdenticalFilesAndAnotherSeedDifferentOnes)
{
    TTempDir dir;
    // Records one PNG and one GIF under the given name. All runs share the directory and differ
    // only in name and seed, so any difference between the files comes from the seed.
    auto record = [&](const std::string& name, std::uint64_t seed) {
        TRecordOptions options = SmallClip(seed);
        options.Png = dir / (name + ".png");
        options.Anim = dir / (name + ".gif");
        options.AnimFormat = TAnimFormat::afGif;
        RecordWith(NoSettings, options, dir);
    };
    record("first", 7);
    record("again", 7);
    record("other", 8);

    const std::string firstGif = ReadBytes(dir / "first.gif");
    // Two empty files would compare equal, so the comparisons below mean something only once this
    // holds.
    ASSERT_FALSE(firstGif.empty());
    // Compared inside EXPECT_TRUE, so a failure does not print the binary contents of both files.
    EXPECT_TRUE(firstGif == ReadBytes(dir / "again.gif"));
    EXPECT_TRUE(ReadBytes(dir / "first.png") == ReadBytes(dir / "again.png"));
    EXPECT_FALSE(firstGif == ReadBytes(dir / "other.gif"));
    EXPECT_FALSE(ReadBytes(dir / "first.png") == ReadBytes(dir / "other.png"));

    // Equal bytes alone would not show that the file is a proper animation, so it is decoded and
    // its size and frame count are checked against the options.
    auto gif = Testing::ReadGif(dir / "first.gif");
    ASSERT_TRUE(gif);
    EXPECT_EQ(gif->Width, 320);
    EXPECT_EQ(gif->Height, 240);
    EXPECT_EQ(gif->Frames.size(), 20u);
    // The rain has begun: the last frame is not all black.
    const Testing::TPicture& last = gif->Frames.back();
    EXPECT_TRUE(std::any_of(last.Pixels.begin(), last.Pixels.end(), [](TColor c) { return c != clBlack; }));
}

TEST(Recorder, TheAnimationEndsOnThePngsPictureAndRunsAtTheSettingsSpeed)
{
    TTempDir dir;
    TRecordOptions options = SmallClip(3);
    options.Png = dir / "rain.png";
    options.Anim = dir / "rain.webp";
    options.AnimFormat = TAnimFormat::afWebp;
    RecordWith(SlowSettings, options, dir);

    auto png = Testing::ReadPng(dir / "rain.png");
    auto webp = Testing::ReadWebp(dir / "rain.webp");
    ASSERT_TRUE(png);
    ASSERT_TRUE(webp);
    // back() on an empty vector is undefined, so the test has to stop here if no frame was read.
    ASSERT_FALSE(webp->Frames.empty());
    // Lossless: the last frame is exactly the PNG's picture.
    EXPECT_TRUE(webp->Frames.back().Pixels == png->Pixels);
    // The timestamp of a frame is the time at which it ends: 20 frames of 150 ms give 3000 ms,
    // where the start of the last one would be 2850.
    EXPECT_EQ(webp->TimestampsMs.back(), 20 * 150);
}

TEST(Recorder, FirstUseSettingsRunAtTheirOwnSpeed)
{
    TTempDir dir;
    TRecordOptions options = SmallClip(3);
    options.Anim = dir / "rain.gif";
    options.AnimFormat = TAnimFormat::afGif;
    RecordWith(NoSettings, options, dir);

    auto gif = Testing::ReadGif(dir / "rain.gif");
    ASSERT_TRUE(gif);
    // First use pauses 10 ms between frames; no frame is shorter than 2/100 s.
    EXPECT_EQ(gif->DelaysCs, std::vector<int>(20, 2));
}

TEST(Recorder, AnOutputThatCannotBeWrittenFailsBeforeRenderingAndLeavesNoFiles)
{
    TTempDir dir;
    TRecordOptions options = SmallClip(1);
    options.Png = dir / "rain.png";
    // The directory "missing" is never created, so this output cannot be opened, while the PNG
    // beside it could be.
    options.Anim = dir / "missing" / "rain.gif";
    options.AnimFormat = TAnimFormat::afGif;
    // An empty store in memory is used in place of RecordWith, which would put settings.reg into
    // the directory and spoil the count of files at the end.
    TMemoryRegistryStore store;
    std::ostringstream progress;
    try {
        Record(options, store, progress, false);
        // ADD_FAILURE records the failure without throwing, so the handler below is not entered by
        // it.
        ADD_FAILURE() << "no error";
    } catch (const ERecordError& error) {
        EXPECT_EQ(error.Code(), TExitCode::FileError);
        EXPECT_NE(std::string(error.what()).find("missing/rain.gif"), std::string::npos) << error.what();
    }
    // The PNG path was good, yet no rain.png may remain: a failure of one output must not leave
    // the other behind.
    EXPECT_EQ(FilesIn(dir.Path()), 0u);
}

TEST(RecordSettings, AGivenFileThatCannotBeUsedIsAFileError)
{
    TTempDir dir;
    WriteBytes(dir / "garbage.reg", "this is not a registry file\n");
    std::filesystem::create_directory(dir / "folder.reg");
    // Three ways to be unusable: a file that does not exist, one whose text is not in registry
    // format, and a directory that bears the name of a file.
    for (const char* name : { "absent.reg", "garbage.reg", "folder.reg" }) {
        std::ostringstream errors;
        try {
            LoadRecordSettings(dir / name, errors);
            ADD_FAILURE() << "no error for " << name;
        } catch (const ERecordError& error) {
            EXPECT_EQ(error.Code(), TExitCode::FileError);
            EXPECT_NE(std::string(error.what()).find(name), std::string::npos) << error.what();
        }
    }
}

// --settings takes the registry editor's Unicode export as Windows writes
// it; a bad line in one is named with the file and its number.
TEST(RecordSettings, AUnicodeExportIsReadAndABadLineInOneIsNamed)
{
    TTempDir dir;
    // CustomText holds U+00C9, which has to arrive as the single byte C9. The hex(2) value lists
    // the UTF-16 bytes of "A" and its terminator, four bytes that become two, 'A' and a zero.
    WriteBytes(dir / "exported.reg",
        Testing::Utf16LeFile(u"Windows Registry Editor Version 5.00\r\n\r\n"
                             u"[HKEY_CURRENT_USER\\Software\\Tarvex300]\r\n\"Speed\"=dword:00000001\r\n"
                             u"\"CustomText\"=\"\u00c9T\u00c9\"\r\n\"FontName\"=hex(2):41,00,00,00\r\n\r\n"));
    WriteBytes(dir / "broken.reg",
        Testing::Utf16LeFile(u"Windows Registry Editor Version 5.00\r\n\r\n"
                             u"[HKEY_CURRENT_USER\\Software\\Tarvex300]\r\n\"Speed\"=dword:1x\r\n"));

    std::ostringstream errors;
    auto store = LoadRecordSettings(dir / "exported.reg", errors);
    EXPECT_EQ(store->Get(Settings::KeyPath, "Speed"), TRegValue::Dword(1));
    EXPECT_EQ(store->Get(Settings::KeyPath, "CustomText"), TRegValue::String("\xC9T\xC9"));
    // The length is passed explicitly because a string built from the literal alone would end at
    // the first zero and lose the stored terminator.
    EXPECT_EQ(
        store->Get(Settings::KeyPath, "FontName"), (TRegValue { TRegDataType::rdExpandString, std::string("A\0", 2) }));
    try {
        LoadRecordSettings(dir / "broken.reg", errors);
        ADD_FAILURE() << "no error";
    } catch (const ERecordError& error) {
        EXPECT_EQ(error.Code(), TExitCode::FileError);
        const std::string message = error.what();
        EXPECT_NE(message.find("broken.reg"), std::string::npos) << message;
        EXPECT_NE(message.find("line 4:"), std::string::npos) << message;
    }
    EXPECT_EQ(errors.str(), "");
}

// Points the user's settings file at a directory of the test's own.
class TConfigHome {
public:
    // Keeps the old value before replacing it. The environment belongs to the whole process, so
    // two of these must not overlap in different threads.
    explicit TConfigHome(const std::filesystem::path& dir)
    {
        if (const char* old = std::getenv("XDG_CONFIG_HOME"))
            m_old = old;
        ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    }
    // A copy would restore the variable a second time, possibly while the first object still needs
    // its own value in place.
    TConfigHome(const TConfigHome&) = delete;
    TConfigHome& operator=(const TConfigHome&) = delete;
    // Puts back the old value, or removes the variable if there was none, so later tests see the
    // environment as it was.
    ~TConfigHome()
    {
        if (m_old)
            ::setenv("XDG_CONFIG_HOME", m_old->c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
    }

private:
    // Empty when the variable was not set at all, which differs from being set to an empty string.
    std::optional<std::string> m_old;
};

TEST(RecordSettings, TheUsersOwnFileIsReadButNeverWritten)
{
    TTempDir dir;
    // Declared after the directory and so destroyed before it: the variable is restored while the
    // directory still exists.
    TConfigHome home(dir.Path());
    std::filesystem::create_directory(dir / "tarvex");
    const std::filesystem::path own = dir.Path() / "tarvex" / "registry.reg";
    WriteBytes(own, std::string(SlowSettings));
    // Taken before loading, so that even a rewrite with the same bytes could show up as a changed
    // time.
    const auto writtenAt = std::filesystem::last_write_time(own);

    std::ostringstream errors;
    // With no path given, the settings come from tarvex/registry.reg under XDG_CONFIG_HOME.
    auto store = LoadRecordSettings(std::nullopt, errors);
    auto speed = store->Get(Settings::KeyPath, "Speed");
    ASSERT_TRUE(speed);
    EXPECT_EQ(speed->Type, TRegDataType::rdInteger);

    TRecordOptions options = SmallClip(5);
    // The picture goes beside the "tarvex" directory and not into it, which keeps the count of
    // files there at one.
    options.Png = dir / "rain.png";
    Record(options, *store, errors, false);
    // The engine may write to its registry (first use); none of it reaches the file.
    store->Put(Settings::KeyPath, "Speed", TRegValue { TRegDataType::rdInteger, std::string("\3\0\0\0", 4) });

    EXPECT_EQ(ReadBytes(own), SlowSettings);
    EXPECT_EQ(std::filesystem::last_write_time(own), writtenAt);
    // Still only registry.reg: no lock, backup or temporary file has been left next to it.
    EXPECT_EQ(FilesIn(dir / "tarvex"), 1u);
    EXPECT_EQ(errors.str(), "");
}

TEST(RecordSettings, WithoutAnyFileTheEngineStartsFromNothingAndNoFileIsMade)
{
    TTempDir dir;
    TConfigHome home(dir.Path());
    std::ostringstream errors;
    auto store = LoadRecordSettings(std::nullopt, errors);
    EXPECT_TRUE(store->Keys().empty());
    EXPECT_FALSE(store->KeyExists(Settings::KeyPath));
    // Nothing at all may appear, not even the "tarvex" directory that would hold the settings
    // file.
    EXPECT_EQ(FilesIn(dir.Path()), 0u);
}

} // namespace
} // namespace Tarvex
