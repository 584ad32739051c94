#pragma once

// The host on the headless backend: an application with the command line
// under test, its title set as the program sets it, a "Display Properties"
// window of another program (and, when the command line names one of them,
// a settings window of another caption with windows of its own), and a
// small form carrying two panels (one of
// them holding a third) and the TScreenSaver, whose Loaded runs after the
// test has set its properties, as the form resource reader would.

#include "host/ScreenSaver.h"
#include "platform/core/MemoryRegistryStore.h"
#include "platform/core/SeededRandom.h"
#include "platform/headless/Platform.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Panel.h"
#include "support/RegValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tarvex::Testing {

// A memory registry that counts the keys opened through it.
class TCountingStore final : public TMemoryRegistryStore {
public:
    std::unique_ptr<TRegistryKey> OpenKey(std::string_view path, bool canCreate) override
    {
        ++Opens;
        return TMemoryRegistryStore::OpenKey(path, canCreate);
    }
    int Opens { 0 };
};

// Stands in for the procedure a form window had before the host hooked it,
// with an answer no path of the host makes up.
inline Win32::LRESULT AnswerFortyTwo(Win32::HWND, Win32::UINT, Win32::WPARAM, Win32::LPARAM) { return 42; }

class THostForm : public TForm {
public:
    using TSetUp = std::function<void(THostForm&)>;

    THostForm(TComponent* owner, TPlatform& platform, const TSetUp& setUp)
        : TForm(owner, platform.FormHost(), &platform.Glyphs())
    {
        SetName("HostForm");
        SetBounds(305, 133, 466, 404);
        Panel1->SetName("Panel1");
        Panel1->SetParent(this);
        Panel1->SetBounds(0, 0, 100, 50);
        Panel3->SetName("Panel3");
        Panel3->SetParent(Panel1);
        Panel3->SetBounds(4, 4, 20, 20);
        Panel2->SetName("Panel2");
        Panel2->SetParent(this);
        Panel2->SetBounds(8, 16, 390, 337);
        Saver->SetName("ScreenSaver1");
        if (setUp)
            setUp(*this);
        for (int index = 0; index < ComponentCount(); ++index)
            Components(index)->Loaded();
    }

    TPanel* Panel1 { MakeOwned<TPanel>(this) };
    TPanel* Panel3 { MakeOwned<TPanel>(this) };
    TPanel* Panel2 { MakeOwned<TPanel>(this) };
    TScreenSaver* Saver { MakeOwned<TScreenSaver>(this) };
};

struct TRigOptions {
    // "@preview" stands for the decimal handle of a preview window that the
    // rig makes before the form; "@settings", "@settings-child",
    // "@page-child" and "@gone", at the end of an argument, for those of
    // THostRig's stand-in settings windows.
    std::vector<std::string> Arguments {};
    THostForm::TSetUp SetUp {};
    bool DisplayProperties { true };
    // The stand-in settings windows even when no argument names them.
    bool SettingsWindows { false };
};

class THostRig {
public:
    explicit THostRig(TRigOptions options)
        : Application(Platform, PrepareArguments(std::move(options.Arguments), options.SettingsWindows))
    {
        Application.Initialize();
        Application.SetTitle("Tarvex");
        if (options.DisplayProperties)
            DisplayProperties = Windows.AddWindow(THeadlessWindowSpec { .Caption = "Display Properties" });
        Form = Application.CreateForm<THostForm>(Platform, [this, &options](THostForm& form) {
            RecordEvents(*form.Saver);
            if (options.SetUp)
                options.SetUp(form);
        });
    }

    TScreenSaver& Saver() { return *Form->Saver; }
    Win32::HWND FormWindow() const { return Windows.FormWindow(*Form); }
    Win32::HWND AppWindow() const { return Application.Handle(); }
    THeadlessWindow WindowOf(Win32::HWND handle) const { return Windows.Window(handle).value(); }

    // Frees the component while its form lives on.
    void FreeSaver()
    {
        delete Form->Saver;
        Form->Saver = nullptr;
    }

    // The program's calls whose text starts with one of the prefixes.
    std::vector<std::string> Calls(std::initializer_list<std::string_view> prefixes) const
    {
        std::vector<std::string> calls;
        for (const std::string& call : Windows.CallLog()) {
            if (std::ranges::any_of(prefixes, [&call](std::string_view prefix) { return call.starts_with(prefix); }))
                calls.push_back(call);
        }
        return calls;
    }

    TCountingStore Registry;
    TSeededRandom Random { 7 };
    THeadlessPlatform Platform { Registry, Random, 1024, 768 };
    THeadlessWindowSystem& Windows { Platform.Windows() };
    // Each of the component's events as it fired; "+T" once the application
    // has been asked to end.
    std::vector<std::string> Events;
    Win32::HWND DisplayProperties { 0 };
    // The display settings dialog's preview monitor, when asked for.
    Win32::HWND Preview { 0 };
    // A settings window of another caption, made when asked for: a child
    // of it, a page it owns with a child of its own, and a window already
    // destroyed.
    Win32::HWND Settings { 0 };
    Win32::HWND SettingsChild { 0 };
    Win32::HWND SettingsPage { 0 };
    Win32::HWND PageChild { 0 };
    Win32::HWND Gone { 0 };
    static constexpr Win32::LONG_PTR PreviewStyle = Win32::WS_VISIBLE | Win32::WS_CHILD | 0x00C00000;
    static constexpr Win32::LONG_PTR PreviewExStyle = 0x200;
    TApplication Application;
    THostForm* Form { nullptr };

private:
    std::vector<std::string> PrepareArguments(std::vector<std::string> arguments, bool settingsWindows)
    {
        if (settingsWindows)
            MakeSettingsWindows();
        for (std::string& argument : arguments) {
            const std::size_t at = argument.find('@');
            if (at == std::string::npos)
                continue;
            const std::string name = argument.substr(at + 1);
            if (name != "preview" && Settings == 0)
                MakeSettingsWindows();
            const Win32::HWND window = name == "preview" ? MakePreview()
                : name == "settings"                     ? Settings
                : name == "settings-child"               ? SettingsChild
                : name == "page-child"                   ? PageChild
                : name == "gone"                         ? Gone
                                                         : 0;
            if (window == 0)
                ADD_FAILURE() << "no stand-in window '" << argument << "'";
            argument = argument.substr(0, at) + std::to_string(window);
        }
        return arguments;
    }

    Win32::HWND MakePreview()
    {
        if (Preview == 0) {
            const Win32::HWND dialog = Windows.AddWindow(THeadlessWindowSpec { .Caption = "Monitor" });
            Preview = Windows.AddWindow(THeadlessWindowSpec {
                .Caption = "", .Style = PreviewStyle, .ExStyle = PreviewExStyle, .Parent = dialog });
        }
        return Preview;
    }

    void MakeSettingsWindows()
    {
        constexpr Win32::LONG_PTR popup = Win32::WS_VISIBLE | Win32::WS_POPUP;
        constexpr Win32::LONG_PTR child = Win32::WS_VISIBLE | Win32::WS_CHILD;
        Settings = Windows.AddWindow({ .Caption = "Screen Saver Settings", .Style = popup });
        SettingsChild = Windows.AddWindow({ .Caption = "Preview", .Style = child, .Parent = Settings });
        SettingsPage = Windows.AddWindow({ .Caption = "Page", .Style = popup, .Owner = Settings });
        PageChild = Windows.AddWindow({ .Caption = "", .Style = child, .Parent = SettingsPage });
        Gone = Windows.AddWindow({ .Caption = "Gone" });
        Windows.DestroyWindow(Gone);
    }

    void RecordEvents(TScreenSaver& saver)
    {
        const auto recorder = [this](std::string name) {
            return [this, name](TObject&) { Events.push_back(name + (Application.Terminated() ? "+T" : "")); };
        };
        saver.OnBeforePreviewActive = recorder("BeforePreview");
        saver.OnPreviewActive = recorder("Preview");
        saver.OnBeforeMainSaverActive = recorder("BeforeMainSaver");
        saver.OnMainSaverActive = recorder("MainSaver");
        saver.OnBeforeConfigBoxActive = recorder("BeforeConfigBox");
        saver.OnConfigBoxActive = recorder("ConfigBox");
        saver.OnBeforePasswordSet = recorder("BeforePasswordSet");
        saver.OnPasswordSet = recorder("PasswordSet");
    }
};

inline std::string HexHandle(Win32::HWND handle)
{
    char text[32];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(handle));
    return text;
}

} // namespace Tarvex::Testing
