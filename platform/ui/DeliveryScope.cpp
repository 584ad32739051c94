#include "platform/ui/DeliveryScope.h"

#include <utility>

namespace Tarvex {

namespace {

thread_local TWin32Api* tDelivering = nullptr;

} // namespace

// The in-memory window systems' answer; the Windows backend gives its own,
// as the real system needs no scope (platform/win32/Win32Api.cpp).
TWin32Api* TWin32Api::Delivering() { return tDelivering; }

TDeliveryScope::TDeliveryScope(TWin32Api* api)
    : m_previous(std::exchange(tDelivering, api))
{
}

TDeliveryScope::~TDeliveryScope() { tDelivering = m_previous; }

} // namespace Tarvex
