#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Tarvex {

enum class TAnimFormat { afNone, afGif, afWebp };

// What tarvex-record was asked to do.
struct TRecordOptions {
    static constexpr int MaxSide = 8192;

    int Width { 1920 };
    int Height { 1080 };
    int Frames { 300 };
    // Absent: seeded from the clock, a different clip every run.
    std::optional<std::uint64_t> Seed;
    // Absent: the user's own settings file, or first-use values without one.
    std::optional<std::filesystem::path> Settings;
    std::optional<std::filesystem::path> Png;
    std::optional<std::filesystem::path> Anim;
    TAnimFormat AnimFormat { TAnimFormat::afNone };
    bool Help { false };
};

// Either the options or why the arguments make no sense.
struct TParsedOptions {
    TRecordOptions Options;
    std::string Error;
    bool Ok() const { return Error.empty(); }
};

// Parses the arguments after the program name. With --help the other
// arguments are not judged.
TParsedOptions ParseRecordOptions(std::span<const std::string_view> args);

// The animation format an output name asks for, by its extension
// (case-insensitive); afNone when it names none we write.
TAnimFormat AnimFormatOf(const std::filesystem::path& file);

std::string_view RecordUsage();

} // namespace Tarvex
