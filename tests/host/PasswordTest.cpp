#include "HostRig.h"

#include <gtest/gtest.h>

namespace Tarvex::Testing {
namespace {

constexpr const char* Desktop = "Control Panel\\Desktop";

// Full screen by default, with the password switched on.
struct TPasswordRig : THostRig {
    explicit TPasswordRig(TRigOptions options = { .Arguments = { "/s" } })
        : THostRig(std::move(options))
    {
        Registry.Put(Desktop, "ScreenSaveUsePassword", Dword(1));
    }
    TFakeLibrary& PlaceLibrary(const std::string& name = "PASSWORD.CPL")
    {
        return Windows.AddLibrary(Windows.SystemDirectory() + "\\" + name);
    }
};

bool AnyLeftLoaded(const THeadlessWindowSystem& windows, std::initializer_list<std::string> paths)
{
    return std::ranges::any_of(paths, [&windows](const std::string& path) {
        const TFakeLibrary* library = windows.Library(path);
        return library != nullptr && library->Loaded();
    });
}

TEST(VerifyPassword, OutsideFullScreenShowsTheCursorAndAllowsTheCloseWithoutLooking)
{
    for (const char* mode : { "/c", "/p", "/a" }) {
        TPasswordRig rig({ .Arguments = { mode }, .SetUp = [](THostForm& form) {
                              form.Saver->SetPasswordSetting(false);
                              form.Saver->SetPreviewWindow(false);
                              form.Saver->SetConfigurationBox(false);
                          } });
        rig.PlaceLibrary().ExportVerifyScreenSavePwd({ 0 });
        const int cursor = rig.Windows.CursorCount();
        const int opens = rig.Registry.Opens;
        EXPECT_TRUE(rig.Saver().VerifyPassword()) << mode;
        EXPECT_EQ(rig.Windows.CursorCount(), cursor + 1) << mode;
        EXPECT_EQ(rig.Registry.Opens, opens) << mode;
        EXPECT_TRUE(rig.Calls({ "LoadLibraryA(" }).empty()) << mode;
    }
}

TEST(VerifyPassword, EveryMissingPieceLetsTheWindowClose)
{
    const auto refusing = [](TPasswordRig& rig) { rig.PlaceLibrary().ExportVerifyScreenSavePwd({ 0 }); };
    const struct {
        const char* Path;
        std::function<void(TPasswordRig&)> SetUp;
    } cases[] = {
        { "no key",
            [&](TPasswordRig& rig) {
                rig.Registry.RemoveKey(Desktop);
                refusing(rig);
            } },
        { "key refuses to open",
            [&](TPasswordRig& rig) {
                rig.Registry.DenyOpen(Desktop);
                refusing(rig);
            } },
        { "value absent",
            [&](TPasswordRig& rig) {
                rig.Registry.RemoveKey(Desktop);
                rig.Registry.Put(Desktop, "ScreenSaveTimeOut", Sz("600"));
                refusing(rig);
            } },
        { "value 0",
            [&](TPasswordRig& rig) {
                rig.Registry.Put(Desktop, "ScreenSaveUsePassword", Dword(0));
                refusing(rig);
            } },
        { "value not an integer",
            [&](TPasswordRig& rig) {
                rig.Registry.Put(Desktop, "ScreenSaveUsePassword", Sz("1"));
                refusing(rig);
            } },
        { "no library", [](TPasswordRig&) {} },
        { "library without the entry", [](TPasswordRig& rig) { rig.PlaceLibrary(); } },
        // Without the system directory only a bare name is left, and a
        // bare name would be looked for in the current directory.
        { "no system directory",
            [](TPasswordRig& rig) {
                rig.Windows.SetSystemDirectory("");
                rig.Windows.AddLibrary("PASSWORD.CPL").ExportVerifyScreenSavePwd({ 0 });
            } },
    };
    for (const auto& c : cases) {
        TPasswordRig rig;
        c.SetUp(rig);
        EXPECT_TRUE(rig.Saver().VerifyPassword()) << c.Path;
        EXPECT_TRUE(rig.Calls({ "VerifyScreenSavePwd(" }).empty()) << c.Path;
        EXPECT_EQ(rig.Windows.CursorCount(), 0) << c.Path; // hidden by the saver, shown by the check
        EXPECT_FALSE(AnyLeftLoaded(rig.Windows, { "C:\\WINDOWS\\system32\\PASSWORD.CPL", "PASSWORD.CPL" })) << c.Path;
    }
}

TEST(VerifyPassword, NeitherOpensNorMakesAMissingKey)
{
    TPasswordRig rig;
    rig.Registry.RemoveKey(Desktop);
    EXPECT_TRUE(rig.Saver().VerifyPassword());
    EXPECT_FALSE(rig.Registry.KeyExists(Desktop));
}

// The library is loaded by its full path in the system directory, asked
// with the window that was in front, and freed again whatever it said.
TEST(VerifyPassword, AsksTheSystemsDialogAndHidesTheCursorAgainOnARefusal)
{
    const struct {
        Win32::BOOL Answer;
        bool Allowed;
    } cases[] = { { 1, true }, { 0, false }, { -1, true }, { 0x100, false }, { 0x101, true } };
    for (const auto& c : cases) {
        TPasswordRig rig;
        TFakeLibrary& library = rig.PlaceLibrary().ExportVerifyScreenSavePwd({ c.Answer });
        rig.Windows.SetForegroundWindow(rig.DisplayProperties);
        rig.Windows.ClearCallLog();
        EXPECT_EQ(rig.Saver().VerifyPassword(), c.Allowed) << c.Answer;
        EXPECT_EQ(library.VerifyCalls(), std::vector<Win32::HWND> { rig.DisplayProperties }) << c.Answer;
        EXPECT_EQ(rig.Calls({ "LoadLibraryA(" }),
            std::vector<std::string> { "LoadLibraryA(\"C:\\WINDOWS\\system32\\PASSWORD.CPL\")" });
        EXPECT_EQ(library.LoadCount(), 1);
        EXPECT_FALSE(library.Loaded()) << c.Answer;
        EXPECT_EQ(rig.Windows.CursorCount(), c.Allowed ? 0 : -1) << c.Answer;
        EXPECT_EQ(rig.Calls({ "GetForegroundWindow(", "ShowCursor(" }).front(), "GetForegroundWindow()");
    }
}

TEST(VerifyPassword, ASystemDirectoryEndingInABackslashGetsNoSecondOne)
{
    TPasswordRig rig;
    rig.Windows.SetSystemDirectory("C:\\");
    TFakeLibrary& library = rig.Windows.AddLibrary("C:\\PASSWORD.CPL").ExportVerifyScreenSavePwd({ 0 });
    EXPECT_FALSE(rig.Saver().VerifyPassword());
    EXPECT_EQ(library.LoadCount(), 1);
}

// The form's own handler, kept when the host took its place, runs first;
// the password is asked all the same; the form closes only when both allow.
TEST(CloseQueryHook, RunsTheFormsOwnHandlerFirstAndAlwaysAsksThePassword)
{
    enum class THandler { None, Allows, Refuses };
    const struct {
        THandler Handler;
        Win32::BOOL Password;
        bool Closes;
    } cases[] = {
        { THandler::None, 1, true },
        { THandler::None, 0, false },
        { THandler::Allows, 1, true },
        { THandler::Allows, 0, false },
        { THandler::Refuses, 1, false },
    };
    for (const auto& c : cases) {
        std::vector<std::string> order;
        TFakeLibrary* library = nullptr;
        TPasswordRig rig(
            { .Arguments = { "/s" }, .SetUp = [&](THostForm& form) {
                 if (c.Handler == THandler::None)
                     return;
                 form.OnCloseQuery = [&, allow = c.Handler == THandler::Allows](TObject& sender, bool& canClose) {
                     EXPECT_EQ(&sender, &form);
                     order.push_back("handler after " + std::to_string(library->VerifyCalls().size()) + " checks");
                     canClose = allow;
                 };
             } });
        library = &rig.PlaceLibrary().ExportVerifyScreenSavePwd({ c.Password });
        rig.Form->Close();
        const std::string path = std::to_string(static_cast<int>(c.Handler)) + "/" + std::to_string(c.Password);
        EXPECT_EQ(rig.Application.Terminated(), c.Closes) << path;
        EXPECT_EQ(library->VerifyCalls().size(), 1u) << path;
        if (c.Handler != THandler::None) {
            EXPECT_EQ(order, std::vector<std::string> { "handler after 0 checks" }) << path;
        }
    }
}

TEST(ChangePassword, OpensTheSystemsDialogThenEndsTheProgram)
{
    const struct {
        std::vector<std::string> Arguments;
        Win32::HWND Parent;
    } cases[] = { { { "/a" }, 0 }, { { "/a", "4660" }, 4660 }, { { "/a", "parent" }, 0 } };
    for (const auto& c : cases) {
        TFakeLibrary* library = nullptr;
        TPasswordRig rig(
            { .Arguments = c.Arguments, .SetUp = [&](THostForm& form) {
                 auto& windows = dynamic_cast<THeadlessWindowSystem&>(form.Application()->Platform().Win32());
                 library = &windows.AddLibrary(windows.SystemDirectory() + "\\MPR.DLL").ExportPwdChangePasswordA(5);
             } });
        EXPECT_EQ(library->ChangePasswordCalls(), (std::vector<TPasswordChangeCall> { { "SCRSAVE", c.Parent, 0, 0 } }));
        EXPECT_FALSE(library->Loaded());
        EXPECT_TRUE(rig.Calls({ "IsWindow(" }).empty()); // the parent is taken as it is
        EXPECT_TRUE(rig.Application.Terminated());
        EXPECT_EQ(rig.Form->WindowState(), TWindowState::wsMinimized);
        EXPECT_FALSE(rig.WindowOf(rig.AppWindow()).Visible());
        EXPECT_EQ(rig.WindowOf(rig.AppWindow()).ExStyle, 0x88);
    }
}

TEST(ChangePassword, AMissingLibraryOrEntryShowsNothingAndStillEndsTheProgram)
{
    const struct {
        const char* Path;
        THostForm::TSetUp SetUp;
    } cases[] = {
        { "no library", {} },
        { "no entry",
            [](THostForm& form) {
                auto& windows = dynamic_cast<THeadlessWindowSystem&>(form.Application()->Platform().Win32());
                windows.AddLibrary(windows.SystemDirectory() + "\\MPR.DLL");
            } },
        { "no system directory",
            [](THostForm& form) {
                auto& windows = dynamic_cast<THeadlessWindowSystem&>(form.Application()->Platform().Win32());
                windows.SetSystemDirectory("");
                windows.AddLibrary("MPR.DLL").ExportPwdChangePasswordA();
            } },
    };
    for (const auto& c : cases) {
        TPasswordRig rig({ .Arguments = { "/a" }, .SetUp = c.SetUp });
        EXPECT_TRUE(rig.Calls({ "PwdChangePasswordA(" }).empty()) << c.Path;
        EXPECT_FALSE(AnyLeftLoaded(rig.Windows, { "C:\\WINDOWS\\system32\\MPR.DLL", "MPR.DLL" })) << c.Path;
        EXPECT_TRUE(rig.Application.Terminated()) << c.Path;
    }
}

TEST(ChangePassword, WithPasswordSettingOffLeavesEverythingAlone)
{
    TPasswordRig rig({ .Arguments = { "/a", "4660" }, .SetUp = [](THostForm& form) {
                          form.Saver->SetPasswordSetting(false);
                          auto& windows = dynamic_cast<THeadlessWindowSystem&>(form.Application()->Platform().Win32());
                          windows.AddLibrary(windows.SystemDirectory() + "\\MPR.DLL").ExportPwdChangePasswordA();
                      } });
    EXPECT_TRUE(rig.Calls({ "LoadLibraryA(", "ShowWindow(", "SetWindowLongPtrA(" }).empty());
    EXPECT_FALSE(rig.Application.Terminated());
    EXPECT_EQ(rig.Form->WindowState(), TWindowState::wsNormal);
    EXPECT_TRUE(rig.WindowOf(rig.AppWindow()).Visible());
}

} // namespace
} // namespace Tarvex::Testing
