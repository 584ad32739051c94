#pragma once

#include <filesystem>

namespace Tarvex {

class TSurface;

// Writes the surface as an 8-bit RGB PNG file; throws ERecordError, saying
// why but not naming the file, when it cannot be written.
void WritePng(const TSurface& surface, const std::filesystem::path& file);

} // namespace Tarvex
