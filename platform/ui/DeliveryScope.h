#pragma once

#include "platform/core/Win32Api.h"

namespace Tarvex {

// Makes TWin32Api::Delivering() give an in-memory window system on this
// thread for as long as one of its window procedures runs. A static
// procedure gets only a handle; on the system the calls it makes find the
// window's thread by themselves, and this is the stand-in for that. Scopes
// nest: a procedure that sends a message gives the thread back to its
// caller's system when the message has been handled.
class TDeliveryScope {
public:
    explicit TDeliveryScope(TWin32Api* api);
    TDeliveryScope(const TDeliveryScope&) = delete;
    TDeliveryScope& operator=(const TDeliveryScope&) = delete;
    ~TDeliveryScope();

private:
    TWin32Api* m_previous { nullptr };
};

} // namespace Tarvex
