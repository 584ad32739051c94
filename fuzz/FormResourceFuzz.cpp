// The form resource's text parser: any text is parsed or refused with
// EResourceError naming its line.

#include "fuzz/FuzzInput.h"
#include "platform/ui/resource/FormResource.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Tarvex;
    try {
        const TResourceObject top = ParseFormResource(Fuzz::TextOf(data, size));
        Fuzz::Check(!top.Name.empty() && !top.ClassName.empty(), "an object has a name and a class");
    } catch (const EResourceError& error) {
        Fuzz::Check(std::string_view(error.what()).starts_with("line "), "a refusal names its line");
    }
    return 0;
}
