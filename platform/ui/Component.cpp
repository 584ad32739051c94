#include "platform/ui/Component.h"

#include "platform/core/AsciiText.h"
#include "platform/ui/resource/ResourceValues.h"

#include <algorithm>

namespace Tarvex {

TComponent::TComponent(TComponent* owner)
    : m_owner(owner)
{
    if (m_owner)
        m_owner->Insert(this);
}

TComponent::~TComponent()
{
    DestroyComponents();
    if (m_owner)
        m_owner->Remove(this);
}

TComponent* TComponent::FindComponent(std::string_view name) const
{
    if (name.empty())
        return nullptr;
    for (TComponent* component : m_components) {
        if (EqualsIgnoreCase(component->Name(), name))
            return component;
    }
    return nullptr;
}

bool TComponent::ReadProperty(const TResourceProperty& property, TReaderContext&)
{
    if (PropertyIs(property, "Name")) {
        SetName(IdentifierOrStringValue(property));
        return true;
    }
    if (PropertyIs(property, "Tag")) {
        IntValue(property); // nothing here reads tags; the value must still be a number
        return true;
    }
    return false;
}

// A component freed here must not find itself in our list any more (its
// destructor would try to leave it), and whatever it does while it dies
// must see it without an owner.
void TComponent::DestroyComponents()
{
    while (!m_components.empty()) {
        TComponent* component = m_components.back();
        m_components.pop_back();
        component->m_owner = nullptr;
        delete component;
    }
}

void TComponent::Insert(TComponent* component) { m_components.push_back(component); }

void TComponent::Remove(TComponent* component)
{
    const auto found = std::find(m_components.begin(), m_components.end(), component);
    if (found != m_components.end())
        m_components.erase(found);
}

} // namespace Tarvex
