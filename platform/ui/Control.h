#pragma once

#include "platform/gfx/Color.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Rect.h"
#include "platform/ui/Component.h"

#include <string>
#include <vector>

namespace Tarvex {

class TWinControl;
class TControl;

// What a backend attaches to a control to follow its model: told after
// every property change, so a real window can be brought in line.
class TControlPeer {
public:
    virtual ~TControlPeer() = default;
    virtual void PropertiesChanged(TControl& control) = 0;
};

enum class TCursor { crDefault, crHandPoint, crNone };
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// A visual control: bounds within its parent, visibility, enabled state,
// font, colour, caption and the mouse events. Pixels sizes are client
// pixels; fonts keep their point size. A control is owned by its form and
// placed in its parent; the two are separate.
class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    TWinControl* Parent() const { return m_parent; }
    void SetParent(TWinControl* parent);

    int Left() const { return m_bounds.Left; }
    int Top() const { return m_bounds.Top; }
    int Width() const { return m_bounds.Width(); }
    int Height() const { return m_bounds.Height(); }
    TRect BoundsRect() const { return m_bounds; }
    void SetLeft(int left);
    void SetTop(int top);
    virtual void SetWidth(int width);
    virtual void SetHeight(int height);
    void SetBounds(int left, int top, int width, int height);

    bool Visible() const { return m_visible; }
    virtual void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);

    const std::string& Caption() const { return m_caption; }
    void SetCaption(std::string caption);

    // The font in use: the parent's own while ParentFont is set and there
    // is a parent, so a later change of the parent's font shows here too.
    const TFont& Font() const;
    // The control's own font to change in place; it starts as the font in
    // use, and the control stops following its parent's. Nothing hears of
    // changes made through it (an AutoSize label keeps its size): SetFont
    // is heard.
    TFont& FontForUpdate();
    // Also stops following the parent's font.
    void SetFont(const TFont& font);
    bool ParentFont() const { return m_parentFont; }
    void SetParentFont(bool parentFont);
    TColor Color() const { return m_color; }
    void SetColor(TColor color);

    int TabOrder() const { return m_tabOrder; }
    void SetTabOrder(int tabOrder);
    bool TabStop() const { return m_tabStop; }
    void SetTabStop(bool tabStop) { m_tabStop = tabStop; }
    TCursor Cursor() const { return m_cursor; }
    void SetCursor(TCursor cursor) { m_cursor = cursor; }

    // Puts the control last among its parent's children: drawn on top.
    void BringToFront();

    // Scales bounds and font by m / d (the control's own place included),
    // each rounded to nearest; a font never gets smaller than one point. A
    // font taken from the parent is left to the parent's own scaling.
    virtual void ChangeScale(int m, int d);

    // Left, Top, Width, Height, Caption, Visible, Enabled, Color, Font.*,
    // ParentFont, TabOrder, TabStop, Cursor and the mouse events.
    bool ReadProperty(const TResourceProperty& property, TReaderContext& context) override;

    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;

    // Input as the backend delivers it to this control.
    virtual void Click();
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    void MouseMove(TShiftState shift, int x, int y);

    void SetPeer(TControlPeer* peer) { m_peer = peer; }
    TControlPeer* Peer() const { return m_peer; }

protected:
    // Tells the peer, if any, that a property changed.
    void Changed();
    // Told after the caption changed, before the peer is.
    virtual void TextChanged() { }
    // Told after the font in use may have changed (its own, the one it
    // follows, or its parent), before the peer is.
    virtual void FontChanged() { }

private:
    friend class TWinControl;
    void LeaveParent();

    TWinControl* m_parent { nullptr };
    TRect m_bounds {};
    bool m_visible { true };
    bool m_enabled { true };
    std::string m_caption;
    TFont m_font {};
    bool m_parentFont { true };
    TColor m_color { 0xF0F0F0 };
    int m_tabOrder { -1 };
    bool m_tabStop { false };
    TCursor m_cursor { TCursor::crDefault };
    TControlPeer* m_peer { nullptr };
};

// A control that holds other controls. Its children are listed in z-order
// (last is front); tab order is a separate number per child.
class TWinControl : public TControl {
public:
    using TControl::TControl;
    ~TWinControl() override;

    int ControlCount() const { return static_cast<int>(m_controls.size()); }
    TControl* Controls(int index) const { return m_controls.at(static_cast<std::size_t>(index)); }
    // The children in tab order.
    std::vector<TControl*> TabOrderList() const;

    // Scales every child's place, size and font by m / d; this control's
    // own size and font are left to the caller, so a child that took this
    // control's font gets a scaled copy of its own.
    void ScaleBy(int m, int d);
    void ChangeScale(int m, int d) override;

protected:
    // Passed on to the children that follow this control's font.
    void FontChanged() override;
    // Told, on each control up the parent chain, that control (with all it
    // contains) is leaving the tree below; it may already be half destroyed
    // and is only to be compared with.
    virtual void ControlRemoved(TControl& control) { (void)control; }

private:
    friend class TControl;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    void MoveToFront(TControl* control);

    std::vector<TControl*> m_controls;
};

} // namespace Tarvex
