/*
 * Checks the ownership rules of TUniqueHandle with a handle whose closing only writes its Id to a
 * log. The log shows which handles were closed, how often and in what order. It is declared
 * outside the inner block, so it outlives the owners and can be checked after their destructors
 * have run.
 */
#include "platform/core/UniqueHandle.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace Tarvex {
namespace {

// A handle that is a pair, as a window is with its connection: the log
// that closing writes to, and a number in which 0 is a handle and -1 none,
// as with file descriptors.
struct TLoggedHandle {
    std::vector<int>* Log { nullptr };
    int Id { -1 };
    // Only Id counts, so a handle with Id -1 equals the empty value even when it carries a log.
    friend bool operator==(const TLoggedHandle& a, const TLoggedHandle& b) { return a.Id == b.Id; }
};

// Needs a Log, which the empty value lacks: closing an empty owner would dereference null.
void CloseLogged(TLoggedHandle handle) { handle.Log->push_back(handle.Id); }

using TLogged = TUniqueHandle<TLoggedHandle, &CloseLogged, TLoggedHandle { nullptr, -1 }>;

} // namespace

TEST(UniqueHandleTest, TheEmptyValueIsTheParametersAndNothingElse)
{
    std::vector<int> closed;
    {
        const TLogged none;
        EXPECT_FALSE(none);
        EXPECT_EQ(none.get().Id, -1);
        const TLogged zero(TLoggedHandle { &closed, 0 });
        EXPECT_TRUE(zero) << "0 is a handle when the empty value is -1";
        // This one has a log, so a wrong close would show as -1 in it.
        const TLogged explicitNone(TLoggedHandle { &closed, -1 });
        EXPECT_FALSE(explicitNone);
    }
    EXPECT_EQ(closed, std::vector<int>({ 0 }));
}

TEST(UniqueHandleTest, AHandleIsClosedOnceByWhoeverOwnsItLast)
{
    std::vector<int> closed;
    {
        TLogged first(TLoggedHandle { &closed, 1 });
        TLogged second(TLoggedHandle { &closed, 2 });
        // The target's own handle, 2, is closed at this point, while 1 only changes its owner and
        // stays open.
        second = std::move(first);
        EXPECT_EQ(closed, std::vector<int>({ 2 })) << "the handle moved over is closed";
        EXPECT_FALSE(first);
        EXPECT_EQ(second.get().Id, 1);

        TLogged& same = second;
        // A move assignment that closed its target first without noticing that both sides are one
        // would log 1 here and lose the handle.
        second = std::move(same);
        EXPECT_EQ(second.get().Id, 1) << "a move onto itself keeps the handle";

        TLogged third(std::move(second));
        EXPECT_FALSE(second);
        EXPECT_EQ(third.get().Id, 1);
        EXPECT_EQ(closed, std::vector<int>({ 2 }));
    }
    // The one entry added is that of third; first and second were left empty by the moves and add
    // nothing.
    EXPECT_EQ(closed, std::vector<int>({ 2, 1 }));
}

TEST(UniqueHandleTest, ResetClosesWhatWasHeldAndReleaseClosesNothing)
{
    std::vector<int> closed;
    {
        TLogged owner(TLoggedHandle { &closed, 3 });
        owner.reset(TLoggedHandle { &closed, 4 });
        EXPECT_EQ(closed, std::vector<int>({ 3 }));
        EXPECT_EQ(owner.get().Id, 4);
        owner.reset();
        EXPECT_EQ(closed, std::vector<int>({ 3, 4 }));
        EXPECT_FALSE(owner);
        owner.reset();
        EXPECT_EQ(closed, std::vector<int>({ 3, 4 })) << "an empty owner closes nothing";

        owner.reset(TLoggedHandle { &closed, 5 });
        // The owner is empty afterwards, and closing the handle is up to whoever took it.
        const TLoggedHandle given = owner.release();
        EXPECT_EQ(given.Id, 5);
        EXPECT_FALSE(owner);
    }
    EXPECT_EQ(closed, std::vector<int>({ 3, 4 })) << "released, so not closed";
}

} // namespace Tarvex
