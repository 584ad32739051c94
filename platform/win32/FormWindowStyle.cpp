#include "platform/Form.h"

#include "platform/win32/FormWindowStyle.h"

namespace Tarvex {

TFormWindowStyle BorderWindowStyle(TFormBorderStyle border)
{
    constexpr DWORD framed = WS_CAPTION | WS_SYSMENU;
    switch (border) {
    case TFormBorderStyle::bsNone:
        return { WS_POPUP, 0 };
    case TFormBorderStyle::bsSingle:
        return { framed | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0 };
    case TFormBorderStyle::bsSizeable:
        return { WS_OVERLAPPEDWINDOW, 0 };
    case TFormBorderStyle::bsDialog:
        return { framed | WS_DLGFRAME, WS_EX_DLGMODALFRAME };
    case TFormBorderStyle::bsToolWindow:
        return { framed, WS_EX_TOOLWINDOW };
    case TFormBorderStyle::bsSizeToolWin:
        return { framed | WS_THICKFRAME, WS_EX_TOOLWINDOW };
    }
    return {};
}

TFormWindowStyle FormWindowStyle(const TForm& form)
{
    TFormWindowStyle result = BorderWindowStyle(form.BorderStyle());
    if (form.WindowState() == TWindowState::wsMaximized)
        result.Style |= WS_MAXIMIZE;
    else if (form.WindowState() == TWindowState::wsMinimized)
        result.Style |= WS_MINIMIZE;
    if (!form.Enabled())
        result.Style |= WS_DISABLED;
    if (form.FormStyle() == TFormStyle::fsStayOnTop)
        result.ExStyle |= WS_EX_TOPMOST;
    return result;
}

} // namespace Tarvex
