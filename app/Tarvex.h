#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Tarvex {

class TApplication;
class TPlatform;

// The program: makes the application titled "Tarvex" and its window Form1,
// runs the message loop until the window closes or the screen-saver host
// ends the program, and frees everything before it returns 0. arguments
// are the command line without the program name. onIdle, when given, runs
// on every turn of the loop: drivers and tests feed input from it.
int Tarvex(TPlatform& platform, std::vector<std::string> arguments, std::function<void(TApplication&)> onIdle = {});

} // namespace Tarvex
