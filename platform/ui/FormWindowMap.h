#pragma once

#include "platform/ui/Form.h"

#include <map>
#include <memory>
#include <utility>

namespace Tarvex {

// A form host's system windows, one per form, found by the form; TWindow
// is the backend's window and has Show(bool).
template <class TWindow>
class TFormWindowMap {
public:
    TFormWindowMap() = default;
    ~TFormWindowMap() = default;
    TFormWindowMap(const TFormWindowMap&) = delete;
    TFormWindowMap& operator=(const TFormWindowMap&) = delete;

    // The form's window; make() gives it one (a unique_ptr) if it has none.
    template <class TMake>
    TWindow& Create(const TForm& form, TMake&& make)
    {
        auto found = m_windows.find(&form);
        if (found == m_windows.end())
            found = m_windows.emplace(&form, std::forward<TMake>(make)()).first;
        return *found->second;
    }

    // Taken out of the map before it goes: destroying a window sends
    // events, and the loop must not find a half-destroyed record.
    void Destroy(const TForm& form)
    {
        const auto found = m_windows.find(&form);
        if (found == m_windows.end())
            return;
        const std::unique_ptr<TWindow> window = std::move(found->second);
        m_windows.erase(found);
    }

    // A form shown before it has a window gets one through its own handle
    // request, so that the form knows the handle.
    void Show(TForm& form, bool visible)
    {
        auto found = m_windows.find(&form);
        if (found == m_windows.end()) {
            if (!visible)
                return;
            form.Handle();
            found = m_windows.find(&form);
            if (found == m_windows.end())
                return;
        }
        found->second->Show(visible);
    }

    // The first window for which concerns(window) holds, or null.
    template <class TPredicate>
    TWindow* FindIf(TPredicate&& concerns) const
    {
        for (const auto& [form, window] : m_windows) {
            if (concerns(*window))
                return window.get();
        }
        return nullptr;
    }

    template <class TCall>
    void ForEach(TCall&& call) const
    {
        for (const auto& [form, window] : m_windows)
            call(*window);
    }

    void Clear() { m_windows.clear(); }

private:
    std::map<const TForm*, std::unique_ptr<TWindow>> m_windows;
};

} // namespace Tarvex
