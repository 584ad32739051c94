#pragma once

namespace Tarvex {

// The Unicode code point that a byte of the headless code page shows.
char32_t CodePointOfByte(unsigned char byte);
// The byte of the code page for a character: control characters as
// themselves, the others by what the bytes show; '?' for a character the
// code page lacks (and for U+0000).
char ByteOfCharacter(char32_t character);

} // namespace Tarvex
