#pragma once

namespace Tarvex {

class TApplicationHost;
class TDialogs;
class TFormHost;

// The forms' windows, the loop and the message boxes, as one mode needs them.
class TX11Toolkit {
public:
    virtual ~TX11Toolkit() = default;
    virtual TFormHost& Forms() = 0;
    virtual TApplicationHost& Loop() = 0;
    virtual TDialogs& Dialogs() = 0;
};

} // namespace Tarvex
