#pragma once

#include "platform/ui/Control.h"

namespace Tarvex {

// A framed group of controls with a caption in its top edge.
class TGroupBox : public TWinControl {
public:
    explicit TGroupBox(TComponent* owner)
        : TWinControl(owner)
    {
    }
};

} // namespace Tarvex
