/*
 * Passes the application window's creation, title and removal straight on to the facade, whose
 * handle from the first call names the window in the others.
 */
#include "platform/x11/ApplicationHost.h"

#include "platform/x11/Win32Api.h"

namespace Tarvex {

TWindowHandle TX11ApplicationHost::CreateApplicationWindow(const std::string& title)
{
    return m_api.AddApplicationWindow(title);
}

void TX11ApplicationHost::SetApplicationTitle(TWindowHandle window, const std::string& title)
{
    m_api.SetCaption(window, title);
}

void TX11ApplicationHost::DestroyApplicationWindow(TWindowHandle window) { m_api.RemoveWindow(window); }

} // namespace Tarvex
