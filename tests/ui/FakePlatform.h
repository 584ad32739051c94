#pragma once

#include "platform/core/MainThreadQueue.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Platform.h"
#include "ui/FakeFormHost.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace Tarvex {

class TRecordingDialogs final : public TDialogs {
public:
    void ShowInformation(std::string_view text) override { Information.emplace_back(text); }
    void ShowError(std::string_view text) override { Errors.emplace_back(text); }

    std::vector<std::string> Information;
    std::vector<std::string> Errors;
};

// Just what the application object uses: the main-thread queue, the form
// and application host and the dialogs. Anything else is a mistake in the
// test.
class TFakePlatform final : public TPlatform {
public:
    TScreen& Screen() override { throw std::logic_error("no screen here"); }
    TGlyphRenderer& Glyphs() override { throw std::logic_error("no glyphs here"); }
    TRegistryStore& Registry() override { throw std::logic_error("no registry here"); }
    TRandom& Random() override { throw std::logic_error("no random source here"); }
    TMainThreadQueue& MainThread() override { return Queue; }
    TWin32Api& Win32() override { throw std::logic_error("no Win32 here"); }
    TFormHost& FormHost() override { return Host; }
    TApplicationHost& ApplicationHost() override { return Host; }
    TDialogs& Dialogs() override { return DialogBoxes; }

    TMainThreadQueue Queue;
    TFakeFormHost Host;
    TRecordingDialogs DialogBoxes;
};

} // namespace Tarvex
