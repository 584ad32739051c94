#include "x11-display/XvfbServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <exception>
#include <memory>

namespace Tarvex::Testing {

namespace {

// Each test program has a server of its own: $DISPLAY names it, whatever
// it named before, and it goes after the last test. A server that does not
// start fails every test: a fatal failure here would have gtest skip them,
// and the tests must not reach another display instead.
class TXvfbEnvironment final : public ::testing::Environment {
public:
    void SetUp() override
    {
        try {
            m_server = std::make_unique<TXvfbServer>();
            setenv("DISPLAY", m_server->DisplayName().c_str(), 1);
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
            unsetenv("DISPLAY");
        }
    }
    void TearDown() override { m_server.reset(); }

private:
    std::unique_ptr<TXvfbServer> m_server;
};

// gtest owns it.
[[maybe_unused]] ::testing::Environment* const XvfbEnvironment =
    ::testing::AddGlobalTestEnvironment(new TXvfbEnvironment);

} // namespace

} // namespace Tarvex::Testing
