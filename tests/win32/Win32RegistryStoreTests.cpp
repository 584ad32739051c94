/*
 * Runs the shared RegistryStoreContract suite against the real registry under HKEY_CURRENT_USER,
 * and adds a case for names with a zero byte.
 */
#include "platform/core/Registry.h"
#include "platform/win32/Win32RegistryStore.h"
#include "platform/win32/WinApi.h"
#include "support/RegistryStoreContract.h"

#include <gtest/gtest.h>

#include <string>

namespace Tarvex {
namespace {

// One fixed key for every test here, so two runs at once under the same user would delete each
// other's data.
constexpr const char* kTestKey = "Software\\TarvexTest";

using namespace std::string_literals;

// The real registry, without the test key before and after each test.
class TWin32StoreUnderTest {
public:
    // Clears what an interrupted run left. The result is not checked, since the key is usually
    // absent.
    TWin32StoreUnderTest() { RegDeleteTreeA(HKEY_CURRENT_USER, kTestKey); }
    ~TWin32StoreUnderTest()
    {
        RegDeleteTreeA(HKEY_CURRENT_USER, kTestKey);
        HKEY left = nullptr;
        // Opening the key has to fail, which proves the deletion; left is set only if it was still
        // there.
        EXPECT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, kTestKey, 0, KEY_READ, &left), ERROR_SUCCESS);
        if (left)
            RegCloseKey(left);
    }
    TWin32StoreUnderTest(const TWin32StoreUnderTest&) = delete;
    TWin32StoreUnderTest& operator=(const TWin32StoreUnderTest&) = delete;

    void RemoveKey(std::string_view path)
    {
        EXPECT_EQ(RegDeleteTreeA(HKEY_CURRENT_USER, std::string(path).c_str()), ERROR_SUCCESS) << path;
    }

    TWin32RegistryStore Store;
};

class Win32RegistryStoreTest : public ::testing::Test {
protected:
    TWin32StoreUnderTest UnderTest;
};

} // namespace

namespace Testing {
INSTANTIATE_TYPED_TEST_SUITE_P(Win32, RegistryStoreContract, TWin32StoreUnderTest);
} // namespace Testing

TEST_F(Win32RegistryStoreTest, ANameWithAZeroByteIsNeitherReadNorWritten)
{
    auto key = UnderTest.Store.OpenKey(kTestKey, true);
    ASSERT_NE(key, nullptr);
    ASSERT_TRUE(key->Set("Speed", { TRegDataType::rdInteger, "\x01\0\0\0"s }));
    // Cut at the zero byte, the name would be "Speed" and this would replace the stored 1 with 2.
    // The s suffix keeps the zero in the string.
    EXPECT_FALSE(key->Set("Speed\0Shadow"s, { TRegDataType::rdInteger, "\x02\0\0\0"s }));
    EXPECT_FALSE(key->Query("Speed\0Shadow"s).has_value());
    EXPECT_EQ(key->Query("Speed")->Data, "\x01\0\0\0"s);
    // Cut short, this path would open the test key itself.
    EXPECT_EQ(UnderTest.Store.OpenKey(std::string(kTestKey) + "\0Other"s, true), nullptr);
}

} // namespace Tarvex
