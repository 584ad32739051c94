/*
 * Holds a control's model and reports changes to its peer. Setters store the new value before
 * calling Changed(), so the peer finds the control up to date; after a caption or font change,
 * TextChanged or FontChanged runs first, so a derived class can adjust before the peer looks. The
 * parent keeps the list of children and the control a pointer back, and SetParent and LeaveParent
 * change both together.
 */
#include "platform/ui/Control.h"

#include "platform/core/Exception.h"
#include "platform/core/ScaleValue.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace Tarvex {

TControl::TControl(TComponent* owner)
    : TComponent(owner)
{
}

// No peer is told: it must not see a control that is half destroyed.
TControl::~TControl() { LeaveParent(); }

void TControl::LeaveParent()
{
    if (!m_parent)
        return;
    m_parent->RemoveControl(this);
    m_parent = nullptr;
}

void TControl::SetParent(TWinControl* parent)
{
    if (parent == m_parent)
        return;
    // Checked before anything changes, so a refused parent leaves the control where it was. A loop
    // in the parent chain would also keep Font() climbing without end.
    for (const TControl* up = parent; up; up = up->m_parent) {
        if (up == this)
            throw Exception("A control cannot be placed inside itself");
    }
    LeaveParent();
    m_parent = parent;
    if (m_parent)
        m_parent->InsertControl(this);
    FontChanged();
    Changed();
}

void TControl::SetLeft(int left)
{
    m_bounds = TRect { left, m_bounds.Top, left + Width(), m_bounds.Bottom };
    Changed();
}

void TControl::SetTop(int top)
{
    m_bounds = TRect { m_bounds.Left, top, m_bounds.Right, top + Height() };
    Changed();
}

void TControl::SetWidth(int width)
{
    m_bounds.Right = m_bounds.Left + width;
    Changed();
}

void TControl::SetHeight(int height)
{
    m_bounds.Bottom = m_bounds.Top + height;
    Changed();
}

// Through the virtual size setters, so that a class that follows its size
// (a form and its canvas) hears of it however the size is set.
void TControl::SetBounds(int left, int top, int width, int height)
{
    // Moves with the old size first, then resizes: a control 20 wide set to left 5, width 40 spans
    // 5 to 25, then 5 to 45.
    m_bounds = TRect { left, top, left + Width(), top + Height() };
    SetWidth(width);
    SetHeight(height);
}

void TControl::SetVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    Changed();
}

void TControl::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    Changed();
}

void TControl::SetCaption(std::string caption)
{
    m_caption = std::move(caption);
    TextChanged();
    Changed();
}

const TFont& TControl::Font() const
{
    // Climbs until a control has its own font or no parent.
    if (m_parentFont && m_parent)
        return m_parent->Font();
    return m_font;
}

TFont& TControl::FontForUpdate()
{
    if (m_parentFont) {
        // Copied while m_parentFont is still set; once it is cleared, Font() would return the old
        // m_font.
        m_font = Font();
        m_parentFont = false;
    }
    return m_font;
}

void TControl::SetFont(const TFont& font)
{
    m_font = font;
    m_parentFont = false;
    FontChanged();
    Changed();
}

// Turning this off brings back the control's own stored font, not a copy of the parent's as
// FontForUpdate makes.
void TControl::SetParentFont(bool parentFont)
{
    if (parentFont == m_parentFont)
        return;
    m_parentFont = parentFont;
    FontChanged();
    Changed();
}

void TControl::SetColor(TColor color)
{
    m_color = color;
    Changed();
}

void TControl::SetTabOrder(int tabOrder)
{
    m_tabOrder = tabOrder;
    Changed();
}

void TControl::BringToFront()
{
    if (m_parent)
        m_parent->MoveToFront(this);
    Changed();
}

void TControl::ChangeScale(int m, int d)
{
    if (d == 0)
        return;
    // Sizes are scaled by themselves, not from the edges: by 4 / 3, Left 2 and Width 2 both become
    // 3, so the right edge goes from 4 to 6, not 5.
    SetBounds(ScaleValue(Left(), m, d), ScaleValue(Top(), m, d), ScaleValue(Width(), m, d), ScaleValue(Height(), m, d));
    if (!m_parentFont) {
        m_font.Size = std::max(1, ScaleValue(m_font.Size, m, d));
        FontChanged();
        Changed();
    }
}

void TControl::Click() { Fire(OnClick, *this); }

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    Fire(OnMouseDown, *this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    Fire(OnMouseUp, *this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) { Fire(OnMouseMove, *this, shift, x, y); }

void TControl::Changed()
{
    if (m_peer)
        m_peer->PropertiesChanged(*this);
}

} // namespace Tarvex
