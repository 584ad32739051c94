#pragma once

#include "platform/core/Win32Api.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tarvex {

// A password-change call as the fake library saw it.
struct TPasswordChangeCall {
    std::string Provider;
    Win32::HWND Parent { 0 };
    std::uint32_t Reserved1 { 0 };
    std::uint32_t Reserved2 { 0 };
    friend bool operator==(const TPasswordChangeCall&, const TPasswordChangeCall&) = default;
};

// A library a test places at a full path, exporting the password services
// it is given, with scripted answers, and counting its loads and frees.
class TFakeLibrary {
public:
    explicit TFakeLibrary(std::string path)
        : m_path(std::move(path))
    {
    }

    const std::string& Path() const { return m_path; }

    // Exports VerifyScreenSavePwd; each call takes the next answer. A call
    // with no answer left is a fault of the test and throws.
    TFakeLibrary& ExportVerifyScreenSavePwd(std::vector<Win32::BOOL> answers = {});
    TFakeLibrary& AnswerVerify(Win32::BOOL answer);
    // Exports PwdChangePasswordA, which gives result.
    TFakeLibrary& ExportPwdChangePasswordA(std::uint32_t result = 0);

    bool Exports(std::string_view name) const;
    bool Loaded() const { return m_loadCount > m_freeCount; }
    int LoadCount() const { return m_loadCount; }
    int FreeCount() const { return m_freeCount; }
    // The parent handle of each VerifyScreenSavePwd call, in order.
    const std::vector<Win32::HWND>& VerifyCalls() const { return m_verifyCalls; }
    const std::vector<TPasswordChangeCall>& ChangePasswordCalls() const { return m_changeCalls; }
    int AnswersLeft() const { return static_cast<int>(m_answers.size()); }

private:
    friend class THeadlessLibraries;
    Win32::BOOL Verify(Win32::HWND parent);
    std::uint32_t ChangePassword(TPasswordChangeCall call);

    std::string m_path;
    bool m_exportsVerify { false };
    bool m_exportsChange { false };
    std::deque<Win32::BOOL> m_answers;
    std::uint32_t m_changeResult { 0 };
    int m_loadCount { 0 };
    int m_freeCount { 0 };
    std::vector<Win32::HWND> m_verifyCalls;
    std::vector<TPasswordChangeCall> m_changeCalls;
};

// The libraries of the in-memory system: loaded only by the exact path they
// were placed at (letters in any case), reference-counted as the system
// counts them. Module handles and entry addresses are made-up numbers that
// name the library and the export; a call through an entry of a library
// that is no longer loaded, or through a number that is no entry, throws,
// where on the real system it would crash.
class THeadlessLibraries {
public:
    TFakeLibrary& Add(std::string path);
    // The library placed at path, or null.
    TFakeLibrary* Find(std::string_view path) const;

    Win32::HMODULE Load(std::string_view path);
    Win32::FARPROC ProcAddress(Win32::HMODULE module, std::string_view name) const;
    Win32::BOOL Free(Win32::HMODULE module);

    Win32::BOOL CallVerifyScreenSavePwd(Win32::FARPROC entry, Win32::HWND parent);
    std::uint32_t CallPwdChangePasswordA(Win32::FARPROC entry, TPasswordChangeCall call);

private:
    enum class TExport { VerifyScreenSavePwd, PwdChangePasswordA };

    TFakeLibrary* LoadedModule(Win32::HMODULE module) const;
    TFakeLibrary& LoadedEntry(Win32::FARPROC entry, TExport expected) const;

    std::vector<std::unique_ptr<TFakeLibrary>> m_libraries;
};

} // namespace Tarvex
