#pragma once

#include <memory>

namespace Tarvex {

class TPlatform;

// The platform of the system the program is built for, made on the thread
// that will run the message loop: on Windows the real windows, registry
// and fonts.
std::unique_ptr<TPlatform> MakeSystemPlatform();

} // namespace Tarvex
