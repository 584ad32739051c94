#pragma once

#include "platform/ui/Events.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tarvex {

class TReaderContext;
struct TResourceProperty;

// A named object in an owner tree. The owner frees what it owns, newest
// first; a component being freed leaves its owner's list first. Loaded is
// called once the form resource that made the component has been read
// whole, with every reference resolved.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner);
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;
    ~TComponent() override;

    TComponent* Owner() const { return m_owner; }
    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    int ComponentCount() const { return static_cast<int>(m_components.size()); }
    TComponent* Components(int index) const { return m_components.at(static_cast<std::size_t>(index)); }
    // The owned component with this name (ASCII case-insensitive), or null.
    TComponent* FindComponent(std::string_view name) const;

    // Being edited in a designer rather than running.
    bool Designing() const { return m_designing; }
    void SetDesigning(bool designing) { m_designing = designing; }
    bool Loading() const { return m_loading; }
    void SetLoading(bool loading) { m_loading = loading; }

    virtual void Loaded() { m_loading = false; }

    // Sets one property read from a form resource; false when the class has
    // no such property. Each class handles its own and passes the rest on.
    // A value of the wrong kind raises EResourceError.
    virtual bool ReadProperty(const TResourceProperty& property, TReaderContext& context);

    // Frees every owned component, newest first, each taken out of the list
    // before it is destroyed.
    void DestroyComponents();

private:
    void Insert(TComponent* component);
    void Remove(TComponent* component);

    TComponent* m_owner { nullptr };
    std::string m_name;
    std::vector<TComponent*> m_components;
    bool m_designing { false };
    bool m_loading { false };
};

// The one way to make a component: owned by owner, which frees it.
template <typename T, typename Owner, typename... Args> T* MakeOwned(Owner* owner, Args&&... args)
{
    return new T(owner, std::forward<Args>(args)...);
}

} // namespace Tarvex
