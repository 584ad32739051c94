#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tarvex {

class TPlatform;

// The platform of the system the program is built for, made on the thread
// that will run the message loop, and the command line as the host is to
// read it: on Windows the real windows, registry and fonts and the command
// line as it came; on Linux the desktop backend, chosen and set up for the
// mode the command line asks for, with the options of other conventions
// turned into the host's switches.
struct TSystemStart {
    std::unique_ptr<TPlatform> Platform;
    std::vector<std::string> Arguments;
};
TSystemStart MakeSystemPlatform(std::vector<std::string> arguments);

// A command line the system's conventions refuse, found before anything is
// opened; its message is one line for the user.
class ECommandLine : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Tarvex
