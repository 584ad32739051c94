// The recorder's options: any command line gives options or one reason,
// and options within the bounds --help promises.

#include "fuzz/FuzzInput.h"
#include "tools/record/RecordOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Tarvex;
    const std::vector<std::string> arguments = Fuzz::ArgumentsOf(data, size);
    // The views point into the strings of arguments, so that vector must outlive them and stay
    // unchanged.
    const std::vector<std::string_view> views(arguments.begin(), arguments.end());
    const TParsedOptions parsed = ParseRecordOptions(views);
    // A call for help or a refused command line ends here; the ranges below are checked only for
    // options that were accepted.
    if (parsed.Options.Help || !parsed.Ok())
        return 0;
    const TRecordOptions& o = parsed.Options;
    Fuzz::Check(o.Width >= 1 && o.Width <= TRecordOptions::MaxSide, "width within its range");
    Fuzz::Check(o.Height >= 1 && o.Height <= TRecordOptions::MaxSide, "height within its range");
    Fuzz::Check(o.Frames >= 1, "at least one frame");
    Fuzz::Check(o.Png || o.Anim, "something to write");
    // AnimFormat may be afNone only when no animation is asked for.
    Fuzz::Check(!o.Anim || o.AnimFormat != TAnimFormat::afNone, "an animation has a format");
    return 0;
}
