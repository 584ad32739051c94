#pragma once

#include "platform/ui/Control.h"

namespace Tarvex {

// A picture box; here only a click target (no picture is ever loaded).
class TImage : public TControl {
public:
    explicit TImage(TComponent* owner)
        : TControl(owner)
    {
    }
};

} // namespace Tarvex
