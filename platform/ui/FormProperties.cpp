/*
 * Takes a form's properties from its resource, one per call: the name picks a branch, a helper
 * converts the value, and a setter, an event member or a field receives it. Event properties hold
 * an identifier, which the reader context turns into a handler of the event's type. Names not
 * matched here go on to TWinControl. PixelsPerInch and Scaled are stored for TForm::Loaded, which
 * scales the form after the reading.
 */
#include "platform/ui/Form.h"

#include "platform/ui/resource/ResourceValues.h"

namespace Tarvex {

// Returns true for a name it takes, even when the value is dropped, and otherwise the base class's
// answer. A new property needs its branch before the final else, or only the base class is asked
// about it.
bool TForm::ReadProperty(const TResourceProperty& property, TReaderContext& context)
{
    // Properties take effect in the order the calls come, not in the order of the branches. Each
    // enumeration pairs resource names with values, so a new enumerator must also be added to its
    // table here. Client sizes are set as read, in the design's pixels: a ClientWidth of 400
    // designed at 96 becomes 600 on a host at 144, but only in Loaded.
    if (PropertyIs(property, "WindowState"))
        SetWindowState(EnumValue<TWindowState>(property,
            { { "wsNormal", TWindowState::wsNormal }, { "wsMinimized", TWindowState::wsMinimized },
                { "wsMaximized", TWindowState::wsMaximized } }));
    else if (PropertyIs(property, "BorderStyle"))
        SetBorderStyle(EnumValue<TFormBorderStyle>(property,
            { { "bsNone", TFormBorderStyle::bsNone }, { "bsSingle", TFormBorderStyle::bsSingle },
                { "bsSizeable", TFormBorderStyle::bsSizeable }, { "bsDialog", TFormBorderStyle::bsDialog },
                { "bsToolWindow", TFormBorderStyle::bsToolWindow },
                { "bsSizeToolWin", TFormBorderStyle::bsSizeToolWin } }));
    else if (PropertyIs(property, "FormStyle"))
        SetFormStyle(EnumValue<TFormStyle>(property,
            { { "fsNormal", TFormStyle::fsNormal }, { "fsMDIChild", TFormStyle::fsMDIChild },
                { "fsMDIForm", TFormStyle::fsMDIForm }, { "fsStayOnTop", TFormStyle::fsStayOnTop } }));
    else if (PropertyIs(property, "Position"))
        SetPosition(EnumValue<TPosition>(property,
            { { "poDesigned", TPosition::poDesigned }, { "poDefault", TPosition::poDefault },
                { "poDefaultPosOnly", TPosition::poDefaultPosOnly },
                { "poDefaultSizeOnly", TPosition::poDefaultSizeOnly }, { "poScreenCenter", TPosition::poScreenCenter },
                { "poDesktopCenter", TPosition::poDesktopCenter } }));
    else if (PropertyIs(property, "KeyPreview"))
        SetKeyPreview(BoolValue(property));
    else if (PropertyIs(property, "ClientWidth"))
        SetClientWidth(IntValue(property));
    else if (PropertyIs(property, "ClientHeight"))
        SetClientHeight(IntValue(property));
    else if (PropertyIs(property, "OnCreate"))
        OnCreate = context.Handler<TNotifyEvent>(IdentifierValue(property));
    else if (PropertyIs(property, "OnShow"))
        OnShow = context.Handler<TNotifyEvent>(IdentifierValue(property));
    else if (PropertyIs(property, "OnDestroy"))
        OnDestroy = context.Handler<TNotifyEvent>(IdentifierValue(property));
    else if (PropertyIs(property, "OnCloseQuery"))
        OnCloseQuery = context.Handler<TCloseQueryEvent>(IdentifierValue(property));
    else if (PropertyIs(property, "OnClose"))
        OnClose = context.Handler<TCloseEvent>(IdentifierValue(property));
    else if (PropertyIs(property, "OnKeyDown"))
        OnKeyDown = context.Handler<TKeyEvent>(IdentifierValue(property));
    else if (PropertyIs(property, "OnKeyPress"))
        OnKeyPress = context.Handler<TKeyPressEvent>(IdentifierValue(property));
    else if (PropertyIs(property, "OldCreateOrder"))
        BoolValue(property); // the create handler always runs after every Loaded
    else if (PropertyIs(property, "PixelsPerInch"))
        m_pixelsPerInch = IntValue(property);
    else if (PropertyIs(property, "Scaled"))
        m_scaled = BoolValue(property);
    else if (PropertyIs(property, "TextHeight"))
        IntValue(property); // the scale comes from the densities alone, not from a measured text
    else
        return TWinControl::ReadProperty(property, context);
    // OldCreateOrder and TextHeight end here too: their values are converted and dropped, so that
    // the names still count as known.
    return true;
}

} // namespace Tarvex
