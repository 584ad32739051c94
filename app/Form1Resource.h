#pragma once

#include <string_view>

namespace Tarvex {

// The text of Form1's layout (app/Unit1.dfm), built into the program.
std::string_view Form1Resource();

} // namespace Tarvex
