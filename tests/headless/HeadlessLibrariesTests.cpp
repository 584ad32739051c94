#include "platform/headless/Screen.h"
#include "platform/headless/WindowSystem.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Tarvex {
namespace {

using namespace Win32;

class HeadlessLibrariesTest : public testing::Test {
protected:
    // Gives the full path that LoadLibraryA needs, such as C:\WINDOWS\system32\MPR.DLL for
    // MPR.DLL.
    std::string InSystem(const char* name) { return m_windows.SystemDirectory() + "\\" + name; }

    THeadlessScreen m_screen { 800, 600 };
    THeadlessWindowSystem m_windows { m_screen };
};

TEST_F(HeadlessLibrariesTest, LoadsOnlyByTheFullPathItWasPlacedAt)
{
    TFakeLibrary& password = m_windows.AddLibrary(InSystem("PASSWORD.CPL")).ExportVerifyScreenSavePwd();
    struct TCase {
        std::string Path;
        bool Loads;
    };
    // MPR.DLL is in the right directory but was not added, so a correct path alone is not enough.
    const std::vector<TCase> cases {
        { "C:\\WINDOWS\\system32\\PASSWORD.CPL", true },
        { "c:\\windows\\SYSTEM32\\password.cpl", true }, // paths ignore the letters' case
        { "PASSWORD.CPL", false }, // never by search path
        { "C:\\WINDOWS\\PASSWORD.CPL", false },
        { "C:\\WINDOWS\\system32\\MPR.DLL", false },
        { "", false },
    };
    // Only loads that succeed count, so the library must end at 2, one for each spelling of its
    // path.
    int loads = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Path);
        const HMODULE module = m_windows.LoadLibraryA(c.Path.c_str());
        EXPECT_EQ(module != 0, c.Loads);
        loads += c.Loads ? 1 : 0;
    }
    // A null path is answered with 0, like a library that is not found, and leaves the load count
    // alone.
    EXPECT_EQ(m_windows.LoadLibraryA(nullptr), 0u);
    EXPECT_EQ(password.LoadCount(), loads);
    EXPECT_EQ(password.FreeCount(), 0);
    EXPECT_TRUE(password.Loaded());
}

TEST_F(HeadlessLibrariesTest, EntriesExistOnlyForExportedNamesWhileLoaded)
{
    TFakeLibrary& mpr = m_windows.AddLibrary(InSystem("MPR.DLL")).ExportPwdChangePasswordA();
    const HMODULE module = m_windows.LoadLibraryA(InSystem("MPR.DLL").c_str());
    ASSERT_NE(module, 0u);

    EXPECT_NE(m_windows.GetProcAddress(module, "PwdChangePasswordA"), 0u);
    EXPECT_EQ(m_windows.GetProcAddress(module, "pwdchangepassworda"), 0u); // export names are exact
    EXPECT_EQ(m_windows.GetProcAddress(module, "VerifyScreenSavePwd"), 0u);
    EXPECT_EQ(m_windows.GetProcAddress(module, nullptr), 0u);
    // A handle that no load has given finds nothing, even with an exported name.
    EXPECT_EQ(m_windows.GetProcAddress(module + 0x10000, "PwdChangePasswordA"), 0u);

    EXPECT_TRUE(m_windows.FreeLibrary(module));
    EXPECT_FALSE(mpr.Loaded());
    // The handle was good a moment ago, but the only load has been freed, so its entries are gone
    // too.
    EXPECT_EQ(m_windows.GetProcAddress(module, "PwdChangePasswordA"), 0u);
    EXPECT_FALSE(m_windows.FreeLibrary(module)); // one free per load
    EXPECT_EQ(mpr.FreeCount(), 1);
}

TEST_F(HeadlessLibrariesTest, LoadsAreCountedAndTheLastFreeUnloads)
{
    TFakeLibrary& password = m_windows.AddLibrary(InSystem("PASSWORD.CPL")).ExportVerifyScreenSavePwd({ 1 });
    const HMODULE first = m_windows.LoadLibraryA(InSystem("PASSWORD.CPL").c_str());
    // The second load gives the same handle and raises the count to 2. The first free therefore
    // leaves the library loaded and the second one unloads it.
    const HMODULE second = m_windows.LoadLibraryA(InSystem("PASSWORD.CPL").c_str());
    EXPECT_EQ(first, second);
    // Fetched while the library is loaded, to have an entry that has gone stale by the time it is
    // called below.
    const FARPROC verify = m_windows.GetProcAddress(first, "VerifyScreenSavePwd");

    EXPECT_TRUE(m_windows.FreeLibrary(first));
    EXPECT_TRUE(password.Loaded());
    EXPECT_TRUE(m_windows.FreeLibrary(second));
    EXPECT_FALSE(password.Loaded());
    EXPECT_EQ(password.LoadCount(), 2);
    EXPECT_EQ(password.FreeCount(), 2);
    // On the system this call would jump into unmapped memory.
    EXPECT_THROW(m_windows.CallVerifyScreenSavePwd(verify, 0), std::logic_error);
    // A call on an unloaded library is refused before it is recorded, and the scripted answer is
    // not used up.
    EXPECT_TRUE(password.VerifyCalls().empty());
}

TEST_F(HeadlessLibrariesTest, VerifyGivesTheScriptedAnswersAndRecordsTheParents)
{
    TFakeLibrary& password = m_windows.AddLibrary(InSystem("PASSWORD.CPL")).ExportVerifyScreenSavePwd({ 0, 1 });
    // Adds to the end of the script, so the answers come out as 0, 1, 0.
    password.AnswerVerify(0);
    const HMODULE module = m_windows.LoadLibraryA(InSystem("PASSWORD.CPL").c_str());
    const FARPROC verify = m_windows.GetProcAddress(module, "VerifyScreenSavePwd");

    EXPECT_EQ(m_windows.CallVerifyScreenSavePwd(verify, 0x10010), 0);
    EXPECT_EQ(m_windows.CallVerifyScreenSavePwd(verify, 0x10012), 1);
    EXPECT_EQ(m_windows.CallVerifyScreenSavePwd(verify, 0), 0);
    // The script has run out, so this call throws instead of making up an answer.
    EXPECT_THROW(m_windows.CallVerifyScreenSavePwd(verify, 0), std::logic_error);
    // Four parents for three answers: the call that found no answer left is recorded all the same.
    EXPECT_EQ(password.VerifyCalls(), (std::vector<HWND> { 0x10010, 0x10012, 0, 0 }));
    EXPECT_EQ(password.AnswersLeft(), 0);
}

TEST_F(HeadlessLibrariesTest, PasswordChangeRecordsItsArgumentsAndEntriesKeepTheirKind)
{
    TFakeLibrary& mpr = m_windows.AddLibrary(InSystem("MPR.DLL")).ExportPwdChangePasswordA(7);
    TFakeLibrary& password = m_windows.AddLibrary(InSystem("PASSWORD.CPL")).ExportVerifyScreenSavePwd({ 1 });
    const HMODULE mprModule = m_windows.LoadLibraryA(InSystem("MPR.DLL").c_str());
    const HMODULE passwordModule = m_windows.LoadLibraryA(InSystem("PASSWORD.CPL").c_str());
    const FARPROC change = m_windows.GetProcAddress(mprModule, "PwdChangePasswordA");
    const FARPROC verify = m_windows.GetProcAddress(passwordModule, "VerifyScreenSavePwd");

    // The 7 given at the export is what the call returns, and its four arguments are kept together
    // as one record.
    EXPECT_EQ(m_windows.CallPwdChangePasswordA(change, "SCRSAVE", 0x2A, 0, 0), 7u);
    EXPECT_EQ(mpr.ChangePasswordCalls(), (std::vector<TPasswordChangeCall> { { "SCRSAVE", 0x2A, 0, 0 } }));

    // An entry remembers which function it stands for. Calling it as the other one, or calling a
    // zero entry, throws and leaves no trace in either library's records, as the two checks below
    // confirm.
    EXPECT_THROW(m_windows.CallVerifyScreenSavePwd(change, 0), std::logic_error);
    EXPECT_THROW(m_windows.CallPwdChangePasswordA(verify, "SCRSAVE", 0, 0, 0), std::logic_error);
    EXPECT_THROW(m_windows.CallVerifyScreenSavePwd(0, 0), std::logic_error);
    EXPECT_TRUE(password.VerifyCalls().empty());
    EXPECT_EQ(mpr.ChangePasswordCalls().size(), 1u);
}

} // namespace
} // namespace Tarvex
