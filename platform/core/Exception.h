#pragma once

#include <stdexcept>

namespace Tarvex {

// The base of the errors the class library and the components raise; the
// application's default error report shows its message.
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Tarvex
