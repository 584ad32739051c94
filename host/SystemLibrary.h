#pragma once

#include "platform/core/Win32Api.h"

#include <string>

namespace Tarvex {

// A library loaded from the system directory, freed when this goes.
// Loads nothing from a path that is not a full one: a bare name would be
// searched for in the current directory, where anyone may have put it.
class TSystemLibrary {
public:
    TSystemLibrary(TWin32Api& api, const std::string& path, const std::string& bareName);
    TSystemLibrary(const TSystemLibrary&) = delete;
    TSystemLibrary& operator=(const TSystemLibrary&) = delete;
    ~TSystemLibrary();

    explicit operator bool() const { return m_module != 0; }
    // The entry of that name, or 0 when the library did not load or lacks it.
    Win32::FARPROC Entry(const char* name) const;

private:
    TWin32Api& m_api;
    Win32::HMODULE m_module { 0 };
};

} // namespace Tarvex
