#pragma once

#include "platform/core/Exception.h"
#include "platform/ui/Component.h"

#include <string>
#include <string_view>
#include <typeinfo>

namespace Tarvex {

// The component of root called name, as a T. A form whose resource lacks a
// control its code relies on is broken beyond use, so a missing or
// differently typed component raises at once instead of leaving a null to
// be found later.
template <typename T> T& FindTyped(const TComponent& root, std::string_view name)
{
    TComponent* found = root.FindComponent(name);
    if (!found)
        throw Exception("'" + root.Name() + "' has no component named '" + std::string(name) + "'");
    T* typed = dynamic_cast<T*>(found);
    if (!typed)
        throw Exception("'" + std::string(name) + "' of '" + root.Name() + "' is not a " + typeid(T).name());
    return *typed;
}

} // namespace Tarvex
