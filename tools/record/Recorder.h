#pragma once

#include "tools/record/RecordOptions.h"

#include <ostream>

namespace Tarvex {

class TMemoryRegistryStore;

// How long each recorded frame is shown, in hundredths of a second, for an
// engine that pauses intervalMs between frames. Browsers slow down frames
// shorter than two hundredths, so none is shorter.
int FrameDelayCs(int intervalMs);

// Renders options.Frames frames of the rain with the settings in store and
// writes the files options ask for. Outputs are opened before the first
// frame, so an unwritable one fails at once; each appears only once it is
// complete. The progress bar goes to progressOut when showProgress is set.
// Throws ERecordError.
void Record(const TRecordOptions& options, TMemoryRegistryStore& store, std::ostream& progressOut, bool showProgress);

} // namespace Tarvex
