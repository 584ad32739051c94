/*
 * Turns a form's border, window state, enabled state and form style into the style bits its window
 * is made with. BorderWindowStyles gives the frame; WindowStylesOf starts from that and only adds
 * bits, so the frame stays whole.
 */
#include "platform/ui/FormWindowStyle.h"

#include "platform/ui/Form.h"

namespace Tarvex {

TWindowStyles BorderWindowStyles(TFormBorderStyle border)
{
    using namespace Win32;
    // A caption includes the dialog frame and the thin border.
    constexpr LONG_PTR framed = WS_CAPTION | WS_SYSMENU;
    constexpr LONG_PTR boxes = WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    switch (border) {
    case TFormBorderStyle::bsNone:
        return { WS_POPUP, 0 };
    case TFormBorderStyle::bsSingle:
        return { framed | boxes, 0 };
    case TFormBorderStyle::bsSizeable:
        return { framed | boxes | WS_THICKFRAME, 0 };
    case TFormBorderStyle::bsDialog:
        return { framed, WS_EX_DLGMODALFRAME };
    case TFormBorderStyle::bsToolWindow:
        return { framed, WS_EX_TOOLWINDOW };
    case TFormBorderStyle::bsSizeToolWin:
        return { framed | WS_THICKFRAME, WS_EX_TOOLWINDOW };
    }
    // Reached only by a value outside the enumerators above; both styles are then 0.
    return {};
}

TWindowStyles WindowStylesOf(const TForm& form)
{
    using namespace Win32;
    // A disabled, maximized bsDialog form ends with WS_CAPTION | WS_SYSMENU | WS_MAXIMIZE |
    // WS_DISABLED, and WS_EX_DLGMODALFRAME as its extended style.
    TWindowStyles result = BorderWindowStyles(form.BorderStyle());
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
