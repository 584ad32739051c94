#include "host/SystemLibrary.h"

namespace Tarvex {

TSystemLibrary::TSystemLibrary(TWin32Api& api, const std::string& path, const std::string& bareName)
    : m_api(api)
{
    if (path != bareName)
        m_module = m_api.LoadLibraryA(path.c_str());
}

TSystemLibrary::~TSystemLibrary()
{
    if (m_module != 0)
        m_api.FreeLibrary(m_module);
}

Win32::FARPROC TSystemLibrary::Entry(const char* name) const
{
    return m_module != 0 ? m_api.GetProcAddress(m_module, name) : 0;
}

} // namespace Tarvex
