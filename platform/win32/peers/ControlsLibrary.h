#pragma once

#include "platform/win32/WinHandle.h"

namespace Tarvex {

// The system's common controls library, loaded by full path from the
// system directory with its bar classes (the track bar) registered. The
// library stays loaded while this is held.
class TControlsLibrary {
public:
    TControlsLibrary();
    bool Loaded() const { return static_cast<bool>(m_module); }

private:
    TModule m_module;
};

} // namespace Tarvex
