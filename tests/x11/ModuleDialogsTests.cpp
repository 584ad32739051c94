#include "platform/x11/ModuleDialogs.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace Tarvex {
namespace {

size_t Count(const std::string& text, const std::string& part)
{
    size_t found = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++found;
    return found;
}

// The test program has no dialog module beside it, nor where a package
// would put it: a rain mode's boxes then go to the error stream, each text
// whole, and why once.
TEST(X11ModuleDialogs, WithoutTheModuleEveryTextGoesToTheErrorStream)
{
    std::ostringstream errors;
    TX11ModuleDialogs dialogs(errors);
    dialogs.ShowError("Cannot save the settings.");
    dialogs.ShowInformation("This screen saver has no options.");
    dialogs.ShowError("Second error.");

    const std::string said = errors.str();
    EXPECT_EQ(Count(said, "the dialog module tarvex-qt.so is missing"), 1u) << said;
    EXPECT_EQ(Count(said, "tarvex: error: Cannot save the settings.\n"), 1u) << said;
    EXPECT_EQ(Count(said, "tarvex: This screen saver has no options.\n"), 1u) << said;
    EXPECT_EQ(Count(said, "tarvex: error: Second error.\n"), 1u) << said;
    EXPECT_LT(said.find("missing"), said.find("Cannot save")) << said;
}

} // namespace
} // namespace Tarvex
