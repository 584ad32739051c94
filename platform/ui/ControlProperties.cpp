/*
 * Turns single properties read from a form resource into changes on a control.
 * TControl::ReadProperty compares the property's name with those it knows, converts the value with
 * the ResourceValues helpers and applies it. Plain properties go through the control's setters, so
 * a derived class that overrides one, as TForm does with SetWidth and SetVisible, has its own
 * version run. Font.* is tried by ReadFontProperty in the middle of the chain, and a name that
 * matches nothing goes on to TComponent.
 */
#include "platform/ui/Control.h"

#include "platform/ui/resource/ResourceValues.h"

#include <algorithm>
#include <cstdlib>

namespace Tarvex {
namespace {

// A resource gives the font's height in pixels (negative for the em
// height, positive for the cell height; both are taken as the em height);
// we keep points at 96 dots per inch.
int PointsFromPixelHeight(int height) { return std::max(1, (std::abs(height) * 72 + 48) / 96); }

TFontStyles FontStylesValue(const TResourceProperty& property)
{
    // Members are added one by one with |, so their order does not matter: fsBold and fsItalic
    // together give a bold italic font. A set without members returns the styles as constructed
    // here.
    TFontStyles styles;
    for (const std::string& member : SetValue(property)) {
        if (EqualsIgnoreCase(member, "fsBold"))
            styles = styles | TFontStyle::fsBold;
        else if (EqualsIgnoreCase(member, "fsItalic"))
            styles = styles | TFontStyle::fsItalic;
        else if (EqualsIgnoreCase(member, "fsUnderline"))
            styles = styles | TFontStyle::fsUnderline;
        else if (EqualsIgnoreCase(member, "fsStrikeOut"))
            styles = styles | TFontStyle::fsStrikeOut;
        else
            InvalidPropertyValue(property);
    }
    return styles;
}

// Font.* in the resource: each one makes the font the control's own.
bool ReadFontProperty(TControl& control, const TResourceProperty& property)
{
    // Height and Size both end up in Size, so whichever is read last wins. A Font.Height of -13
    // gives (13 * 72 + 48) / 96 = 10 points; the 48 rounds to nearest, and a height of 0 still
    // gives 1 point. False means that the name is no font property and nothing was touched.
    if (PropertyIs(property, "Font.Name"))
        control.FontForUpdate().Name = IdentifierOrStringValue(property);
    else if (PropertyIs(property, "Font.Height"))
        control.FontForUpdate().Size = PointsFromPixelHeight(IntValue(property));
    else if (PropertyIs(property, "Font.Size"))
        control.FontForUpdate().Size = std::max(1, std::abs(IntValue(property)));
    else if (PropertyIs(property, "Font.Color"))
        control.FontForUpdate().Color = ColorValue(property);
    else if (PropertyIs(property, "Font.Style"))
        control.FontForUpdate().Style = FontStylesValue(property);
    else if (PropertyIs(property, "Font.Charset"))
        control.FontForUpdate(); // text is 8-bit in the system's code page whatever the resource says
    else
        return false;
    return true;
}

} // namespace

// Returns true when the property was taken. An override handles its own names first and hands the
// rest down here, as TEdit does with Text. For an event the resource holds the handler's name,
// which the context turns into a callback of the type asked for.
bool TControl::ReadProperty(const TResourceProperty& property, TReaderContext& context)
{
    if (PropertyIs(property, "Left"))
        SetLeft(IntValue(property));
    else if (PropertyIs(property, "Top"))
        SetTop(IntValue(property));
    else if (PropertyIs(property, "Width"))
        SetWidth(IntValue(property));
    else if (PropertyIs(property, "Height"))
        SetHeight(IntValue(property));
    else if (PropertyIs(property, "Caption"))
        SetCaption(StringValue(property));
    else if (PropertyIs(property, "Visible"))
        SetVisible(BoolValue(property));
    else if (PropertyIs(property, "Enabled"))
        SetEnabled(BoolValue(property));
    else if (PropertyIs(property, "Color"))
        SetColor(ColorValue(property));
    else if (ReadFontProperty(*this, property)) {
        // The font was written straight through FontForUpdate rather than by a setter, so both
        // notifications are made here, once the new value is in place.
        FontChanged();
        Changed();
    } else if (PropertyIs(property, "ParentFont"))
        SetParentFont(BoolValue(property));
    else if (PropertyIs(property, "TabOrder"))
        SetTabOrder(IntValue(property));
    else if (PropertyIs(property, "TabStop"))
        SetTabStop(BoolValue(property));
    else if (PropertyIs(property, "Cursor"))
        SetCursor(EnumValue<TCursor>(property,
            { { "crDefault", TCursor::crDefault }, { "crHandPoint", TCursor::crHandPoint },
                { "crNone", TCursor::crNone } }));
    else if (PropertyIs(property, "OnClick"))
        OnClick = context.Handler<TNotifyEvent>(IdentifierValue(property));
    else if (PropertyIs(property, "OnMouseDown"))
        OnMouseDown = context.Handler<TMouseEvent>(IdentifierValue(property));
    else if (PropertyIs(property, "OnMouseUp"))
        OnMouseUp = context.Handler<TMouseEvent>(IdentifierValue(property));
    else if (PropertyIs(property, "OnMouseMove"))
        OnMouseMove = context.Handler<TMouseMoveEvent>(IdentifierValue(property));
    else
        return TComponent::ReadProperty(property, context);
    return true;
}

} // namespace Tarvex
