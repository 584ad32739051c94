#include "platform/headless/Libraries.h"

#include "platform/core/AsciiText.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace Tarvex {

namespace {

// Module handles look like load addresses: 64 KiB apart, never 0.
constexpr Win32::HMODULE FirstModule = 0x10000000;
constexpr Win32::HMODULE ModuleStep = 0x10000;
constexpr Win32::FARPROC FirstEntryOffset = 0x1000;
constexpr Win32::FARPROC EntryStep = 0x10;

constexpr std::string_view ExportNames[] = { "VerifyScreenSavePwd", "PwdChangePasswordA" };

} // namespace

TFakeLibrary& TFakeLibrary::ExportVerifyScreenSavePwd(std::vector<Win32::BOOL> answers)
{
    m_exportsVerify = true;
    for (Win32::BOOL answer : answers)
        m_answers.push_back(answer);
    return *this;
}

TFakeLibrary& TFakeLibrary::AnswerVerify(Win32::BOOL answer)
{
    m_answers.push_back(answer);
    return *this;
}

TFakeLibrary& TFakeLibrary::ExportPwdChangePasswordA(std::uint32_t result)
{
    m_exportsChange = true;
    m_changeResult = result;
    return *this;
}

bool TFakeLibrary::Exports(std::string_view name) const
{
    // Export names are matched exactly, as the system's loader does.
    return (m_exportsVerify && name == ExportNames[0]) || (m_exportsChange && name == ExportNames[1]);
}

Win32::BOOL TFakeLibrary::Verify(Win32::HWND parent)
{
    m_verifyCalls.push_back(parent);
    if (m_answers.empty())
        throw std::logic_error("VerifyScreenSavePwd of " + m_path + " has no scripted answer left");
    Win32::BOOL answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

std::uint32_t TFakeLibrary::ChangePassword(TPasswordChangeCall call)
{
    m_changeCalls.push_back(std::move(call));
    return m_changeResult;
}

TFakeLibrary& THeadlessLibraries::Add(std::string path)
{
    if (Find(path))
        throw std::logic_error("a library is already placed at " + path);
    m_libraries.push_back(std::make_unique<TFakeLibrary>(std::move(path)));
    return *m_libraries.back();
}

TFakeLibrary* THeadlessLibraries::Find(std::string_view path) const
{
    for (const auto& library : m_libraries)
        if (EqualsIgnoreCase(library->Path(), path))
            return library.get();
    return nullptr;
}

Win32::HMODULE THeadlessLibraries::Load(std::string_view path)
{
    for (std::size_t i = 0; i < m_libraries.size(); ++i) {
        if (EqualsIgnoreCase(m_libraries[i]->Path(), path)) {
            ++m_libraries[i]->m_loadCount;
            return FirstModule + i * ModuleStep;
        }
    }
    return 0;
}

TFakeLibrary* THeadlessLibraries::LoadedModule(Win32::HMODULE module) const
{
    if (module < FirstModule || (module - FirstModule) % ModuleStep != 0)
        return nullptr;
    std::size_t index = (module - FirstModule) / ModuleStep;
    if (index >= m_libraries.size() || !m_libraries[index]->Loaded())
        return nullptr;
    return m_libraries[index].get();
}

Win32::FARPROC THeadlessLibraries::ProcAddress(Win32::HMODULE module, std::string_view name) const
{
    const TFakeLibrary* library = LoadedModule(module);
    if (!library || !library->Exports(name))
        return 0;
    auto index = static_cast<Win32::FARPROC>(std::ranges::find(ExportNames, name) - std::begin(ExportNames));
    return module + FirstEntryOffset + index * EntryStep;
}

Win32::BOOL THeadlessLibraries::Free(Win32::HMODULE module)
{
    TFakeLibrary* library = LoadedModule(module);
    if (!library)
        return 0;
    ++library->m_freeCount;
    return 1;
}

TFakeLibrary& THeadlessLibraries::LoadedEntry(Win32::FARPROC entry, TExport expected) const
{
    const Win32::FARPROC offset = entry % ModuleStep;
    TFakeLibrary* library = LoadedModule(entry - offset);
    const auto wanted = static_cast<Win32::FARPROC>(expected);
    if (!library || offset != FirstEntryOffset + wanted * EntryStep || !library->Exports(ExportNames[wanted]))
        throw std::logic_error(
            "call through " + std::string(ExportNames[wanted]) + " entry that no loaded library exports");
    return *library;
}

Win32::BOOL THeadlessLibraries::CallVerifyScreenSavePwd(Win32::FARPROC entry, Win32::HWND parent)
{
    return LoadedEntry(entry, TExport::VerifyScreenSavePwd).Verify(parent);
}

std::uint32_t THeadlessLibraries::CallPwdChangePasswordA(Win32::FARPROC entry, TPasswordChangeCall call)
{
    return LoadedEntry(entry, TExport::PwdChangePasswordA).ChangePassword(std::move(call));
}

} // namespace Tarvex
