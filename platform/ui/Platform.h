#pragma once

#include "platform/gfx/SystemServices.h"

namespace Tarvex {

class TWin32Api;
class TFormHost;
class TApplicationHost;
class TDialogs;

// Everything the host and the application use: the engine's services, and
// windows, the message loop and message boxes on top. One per program,
// made by the backend and handed down.
class TPlatform : public TSystemServices {
public:
    virtual TWin32Api& Win32() = 0;
    virtual TFormHost& FormHost() = 0;
    virtual TApplicationHost& ApplicationHost() = 0;
    virtual TDialogs& Dialogs() = 0;
};

} // namespace Tarvex
