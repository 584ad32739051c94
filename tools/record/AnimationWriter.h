#pragma once

namespace Tarvex {

class TSurface;

// An animated picture being written frame by frame. Finish completes the
// file; a writer destroyed without Finish leaves it incomplete (its
// pending file then removes it).
class TAnimationWriter {
public:
    virtual ~TAnimationWriter() = default;
    // delayCs: how long the frame is shown, in hundredths of a second.
    virtual void AddFrame(const TSurface& frame, int delayCs) = 0;
    virtual void Finish() = 0;
};

} // namespace Tarvex
