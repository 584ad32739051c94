/*
 * Shows texts in modal message boxes; both calls go through Box, which returns once the user has
 * answered.
 */
#include "platform/win32/Dialogs.h"

#include "platform/win32/FormHost.h"

#include <string>

namespace Tarvex {

namespace {

void Box(std::string_view text, const char* caption, UINT icon)
{
    // A string_view need not end in a null, which MessageBoxA needs.
    const std::string message(text);
    MessageBoxA(GetActiveWindow(), message.c_str(), caption, MB_OK | icon);
}

} // namespace

void TWin32Dialogs::ShowInformation(std::string_view text) { Box(text, "Information", MB_ICONINFORMATION); }

void TWin32Dialogs::ShowError(std::string_view text)
{
    const std::string& title = m_forms.ApplicationTitle();
    Box(text, title.empty() ? "Error" : title.c_str(), MB_ICONERROR);
}

} // namespace Tarvex
