#include "support/EngineFixture.h"

#include <cstdlib>
#include <new>

// Every allocation in this test program passes through here, so that a test
// can see whether its thread allocated.
namespace {
thread_local long long AllocationsOnThisThread = 0;
}

void* operator new(std::size_t size)
{
    ++AllocationsOnThisThread;
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

// These are the replacements themselves: memory from the operator new above
// goes back with free, which GCC cannot tell once it has inlined them.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* memory) noexcept { std::free(memory); }

void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace Tarvex::Testing {
namespace {

class EngineFrameAllocation : public EngineFixture { };

// Frames run for hours: once the rain is going, a frame allocates nothing,
// at first-use settings and with everything at its busiest.
TEST_F(EngineFrameAllocation, FramesAllocateNothingOnceRunning)
{
    TRecord busy;
    busy.Set("Tracers", 5).Set("Erasers", 5).Set("Density", 9).Set("Scrolling", 9).Set("Shocks", 9);
    busy.Set("CustomSubtle", 9).Set("CustomOften", 9).Set("CellSize", 0).Set("FontMirror", 1).Set("FontFlash", 1);
    for (int settings = 0; settings < 2; ++settings) {
        SCOPED_TRACE(settings == 0 ? "first-use settings" : "busy settings");
        Store.Clear();
        if (settings == 1)
            busy.Set("TextA3", 1).Set("TextA5", 1).Set("TextA7", 1).StoreIn(Store);
        const long long beforeStart = AllocationsOnThisThread;
        Start({ .ScreenWidth = 1280, .ScreenHeight = 720, .SeededRandom = true });
        ASSERT_GT(AllocationsOnThisThread, beforeStart) << "the counter must see the engine being made";
        ASSERT_EQ(Engine->Scrolling, settings == 0 ? 4 : 9);
        ASSERT_EQ(Engine->CellSize, settings == 0 ? 24 : 8);
        for (int frame = 0; frame < 300; ++frame)
            Engine->Step();

        const long long before = AllocationsOnThisThread;
        for (int frame = 0; frame < 1000; ++frame)
            Engine->Step();
        EXPECT_EQ(AllocationsOnThisThread - before, 0);
    }
}

} // namespace
} // namespace Tarvex::Testing
