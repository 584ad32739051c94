#include "platform/headless/FormWindowStyle.h"

#include "platform/Form.h"

namespace Tarvex {

TFormWindowStyle FormWindowStyle(const TForm& form)
{
    using namespace Win32;
    constexpr LONG_PTR framed = WS_CAPTION | WS_SYSMENU;
    constexpr LONG_PTR boxes = WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

    TFormWindowStyle result;
    switch (form.BorderStyle()) {
    case TFormBorderStyle::bsNone:
        result.Style = WS_POPUP;
        break;
    case TFormBorderStyle::bsSingle:
        result.Style = framed | boxes;
        break;
    case TFormBorderStyle::bsSizeable:
        result.Style = framed | boxes | WS_THICKFRAME;
        break;
    case TFormBorderStyle::bsDialog:
        result.Style = framed;
        result.ExStyle = WS_EX_DLGMODALFRAME;
        break;
    case TFormBorderStyle::bsToolWindow:
        result.Style = framed;
        result.ExStyle = WS_EX_TOOLWINDOW;
        break;
    case TFormBorderStyle::bsSizeToolWin:
        result.Style = framed | WS_THICKFRAME;
        result.ExStyle = WS_EX_TOOLWINDOW;
        break;
    }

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
