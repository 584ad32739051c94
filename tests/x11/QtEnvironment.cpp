#include "x11/QtTestPlatform.h"

namespace {

// gtest owns it, and tears it down after the last test.
[[maybe_unused]] ::testing::Environment* const QtEnvironment =
    ::testing::AddGlobalTestEnvironment(new Tarvex::Testing::TQtEnvironment);

} // namespace
