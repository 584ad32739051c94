/*
 * Checks who owns a handle, and when it is given back, by asking the system about the raw handle
 * after each step. The first test moves, resets and releases kernel handles; the second selects a
 * bitmap into a memory device context and lets the scope end.
 */
#include "platform/win32/WinHandle.h"

#include <gtest/gtest.h>

#include <utility>

namespace Tarvex {
namespace {

HANDLE NewEvent() { return CreateEventA(nullptr, TRUE, FALSE, nullptr); }

// A closed handle's value may be given out again, so the tests ask before they make another
// handle.
bool IsOpen(HANDLE handle)
{
    DWORD flags = 0;
    return GetHandleInformation(handle, &flags) != FALSE;
}

} // namespace

TEST(WinHandleTest, AHandleIsClosedExactlyOnceByWhoeverOwnsItLast)
{
    HANDLE first = NewEvent();
    HANDLE second = NewEvent();
    ASSERT_TRUE(IsOpen(first) && IsOpen(second));
    {
        TKernelHandle owner(first);
        TKernelHandle other(second);
        other = std::move(owner); // closes second, takes first
        EXPECT_FALSE(IsOpen(second));
        EXPECT_TRUE(IsOpen(first));
        // The moved-from owner is empty, so its destructor does not close first a second time.
        EXPECT_FALSE(owner);
        EXPECT_EQ(other.get(), first);

        TKernelHandle moved(std::move(other));
        EXPECT_FALSE(other);
        EXPECT_TRUE(IsOpen(first));
    }
    EXPECT_FALSE(IsOpen(first));

    HANDLE kept = NewEvent();
    HANDLE replaced = NewEvent();
    {
        TKernelHandle owner(replaced);
        owner.reset(kept);
        EXPECT_FALSE(IsOpen(replaced));
        EXPECT_EQ(owner.release(), kept);
        EXPECT_FALSE(owner);
    }
    EXPECT_TRUE(IsOpen(kept)) << "released, so not closed";
    CloseHandle(kept);
}

TEST(WinHandleTest, ASelectionPutsThePreviousObjectBackBeforeItsObjectIsDeleted)
{
    const TMemoryDc dc(CreateCompatibleDC(nullptr));
    ASSERT_TRUE(dc);
    HGDIOBJ original = GetCurrentObject(dc.get(), OBJ_BITMAP);
    HBITMAP raw = nullptr;
    {
        TBitmapHandle bitmap(CreateCompatibleBitmap(dc.get(), 4, 4));
        raw = bitmap.get();
        // Declared after bitmap, so it ends first: the device context has its original bitmap back
        // by the time this one is deleted.
        const TSelection selection = SelectInto(dc.get(), bitmap.get());
        ASSERT_TRUE(selection);
        EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_BITMAP), bitmap.get());
    }
    EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_BITMAP), original);
    EXPECT_EQ(GetObjectType(raw), 0u) << "the bitmap outlived its owner";

    // Nothing was selected, so the end of this empty selection must leave the device context
    // alone.
    EXPECT_FALSE(SelectInto(dc.get(), nullptr));
    EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_BITMAP), original);
}

} // namespace Tarvex
