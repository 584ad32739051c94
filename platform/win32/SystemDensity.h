#pragma once

namespace Tarvex {

// The system's dots per inch, as a program that declares itself aware of
// the density sees it: GetDpiForSystem where the system has it, else the
// screen DC's LOGPIXELSY; 96 when neither answers.
int SystemPixelsPerInch();

} // namespace Tarvex
