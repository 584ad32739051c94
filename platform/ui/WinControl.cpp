#include "platform/ui/Control.h"

#include <algorithm>

namespace Tarvex {

// Leave our own parent first, while the children still hang below us, so
// that whoever watches the tree (a form and its focus) sees the whole
// subtree go; then let go of children we did not own.
TWinControl::~TWinControl()
{
    LeaveParent();
    for (TControl* control : m_controls)
        control->m_parent = nullptr;
    m_controls.clear();
}

std::vector<TControl*> TWinControl::TabOrderList() const
{
    std::vector<TControl*> list = m_controls;
    std::stable_sort(
        list.begin(), list.end(), [](const TControl* a, const TControl* b) { return a->TabOrder() < b->TabOrder(); });
    return list;
}

void TWinControl::ScaleBy(int m, int d)
{
    if (d == 0)
        return;
    for (TControl* control : m_controls) {
        if (control->ParentFont())
            control->FontForUpdate();
        control->ChangeScale(m, d);
    }
}

void TWinControl::ChangeScale(int m, int d)
{
    TControl::ChangeScale(m, d);
    if (d == 0)
        return;
    for (TControl* control : m_controls)
        control->ChangeScale(m, d);
}

void TWinControl::FontChanged()
{
    for (TControl* control : m_controls) {
        if (control->ParentFont())
            control->FontChanged();
    }
}

void TWinControl::InsertControl(TControl* control) { m_controls.push_back(control); }

void TWinControl::RemoveControl(TControl* control)
{
    for (TWinControl* up = this; up; up = up->Parent())
        up->ControlRemoved(*control);
    const auto found = std::find(m_controls.begin(), m_controls.end(), control);
    if (found != m_controls.end())
        m_controls.erase(found);
}

void TWinControl::MoveToFront(TControl* control)
{
    const auto found = std::find(m_controls.begin(), m_controls.end(), control);
    if (found != m_controls.end())
        std::rotate(found, found + 1, m_controls.end());
}

} // namespace Tarvex
