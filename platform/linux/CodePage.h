#pragma once

// The one 8-bit code page the Linux backends read the model's bytes in: the
// headless one and the desktop one, FreeType's glyphs and Qt's text alike.

namespace Tarvex {

// The Unicode code point that a byte of the code page shows.
char32_t CodePointOfByte(unsigned char byte);
// The byte of the code page for a character: control characters as
// themselves, the others by what the bytes show; '?' for a character the
// code page lacks (and for U+0000).
char ByteOfCharacter(char32_t character);

} // namespace Tarvex
