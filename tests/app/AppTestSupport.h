#pragma once

// The whole program on the headless backend: a memory registry that
// records what is stored, a seeded random source that notes the thread of
// every draw, and a driver that feeds the running program step by step
// from the message loop's idle turns.

#include "app/ComponentLookup.h"
#include "app/Tarvex.h"
#include "app/Unit1.h"
#include "platform/core/MemoryRegistryStore.h"
#include "platform/core/SeededRandom.h"
#include "platform/headless/Platform.h"
#include "platform/ui/Application.h"
#include "settings/SettingsRecord.h"
#include "support/RegValues.h"
#include "support/StoredValues.h"
#include "support/Watchdog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace Tarvex::Testing {

// A memory registry that also keeps every value stored through an open key,
// in the order it was stored (refused ones included, marked), and counts
// its commits, which a test can make fail.
class TRecordingStore final : public TMemoryRegistryStore {
public:
    struct TWrite {
        std::string Name;
        TRegValue Value;
        bool Stored { false };
    };

    std::unique_ptr<TRegistryKey> OpenKey(std::string_view path, bool canCreate) override
    {
        std::unique_ptr<TRegistryKey> key = TMemoryRegistryStore::OpenKey(path, canCreate);
        if (!key)
            return nullptr;
        return std::make_unique<TRecordingKey>(std::move(key), Writes);
    }

    // Every attempt to make changes lasting, and what it gives.
    bool Commit() override
    {
        ++Commits;
        return Lasting;
    }
    std::string CommitFailure() const override { return Failure; }

    std::vector<TWrite> Writes;
    int Commits { 0 };
    bool Lasting { true };
    std::string Failure;

private:
    class TRecordingKey final : public TRegistryKey {
    public:
        TRecordingKey(std::unique_ptr<TRegistryKey> inner, std::vector<TWrite>& writes)
            : m_inner(std::move(inner))
            , m_writes(writes)
        {
        }
        std::optional<TRegValue> Query(std::string_view name) const override { return m_inner->Query(name); }
        bool Set(std::string_view name, const TRegValue& value) override
        {
            const bool stored = m_inner->Set(name, value);
            m_writes.push_back({ std::string(name), value, stored });
            return stored;
        }

    private:
        std::unique_ptr<TRegistryKey> m_inner;
        std::vector<TWrite>& m_writes;
    };
};

// The program's random source: seeded, with a fixed clock so a run repeats,
// counting draws and clock seedings, and noting a draw made on any thread
// but the one that made it (every draw belongs on the main thread).
class TWatchedRandom final : public TRandom {
public:
    TWatchedRandom()
    {
        m_inner.SetClock([] { return std::uint64_t { 0x7a2e }; });
    }

    std::int32_t RandomBelow(std::int32_t n) override
    {
        if (std::this_thread::get_id() != m_owner)
            OffMainThread = true;
        ++Draws;
        return m_inner.RandomBelow(n);
    }
    void Randomize() override
    {
        ++Randomizes;
        if (OnRandomize)
            OnRandomize();
        m_inner.Randomize();
    }

    // Called at each seeding, so a test can place it among other events.
    std::function<void()> OnRandomize;

    std::atomic<long> Draws { 0 };
    std::atomic<int> Randomizes { 0 };
    std::atomic<bool> OffMainThread { false };

private:
    TSeededRandom m_inner { 1 };
    const std::thread::id m_owner { std::this_thread::get_id() };
};

// A complete stored record, as the panel's OK writes it: quiet values that
// the tests change one at a time.
class TStoredRecord : public TStoredValues<TStoredRecord> {
public:
    TStoredRecord()
    {
        Set("Speed", 2);
        Set("CellSize", 3);
        Set("CustomText", "TARVEX");
        Set("FontName", "Courier New");
        Set("TextA1", 1);
        Set("TextA2", 1);
    }
};

// One step of a driver: called on idle turns until it reports that it is
// done; then the next step starts on the following turn.
using TStep = std::function<bool(TApplication&)>;

inline TForm& MainForm(TApplication& application)
{
    TForm* form = application.MainForm();
    if (!form)
        throw std::logic_error("the program has no main form");
    return *form;
}

template <typename T> T& Part(TApplication& application, std::string_view name)
{
    return FindTyped<T>(MainForm(application), name);
}

// Whether anything but black has been drawn on the form's canvas: the rain
// is falling.
inline bool RainVisible(TForm& form)
{
    const TSurface& surface = form.Canvas().Surface();
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            if ((surface.Row(y)[x] & 0xFFFFFF) != 0)
                return true;
    return false;
}

inline TStep UntilRaining()
{
    return [](TApplication& application) { return RainVisible(MainForm(application)); };
}

inline TStep Do(std::function<void(TApplication&)> action)
{
    return [action = std::move(action)](TApplication& application) {
        action(application);
        return true;
    };
}

// Waits until the program has drawn that many more random numbers: frames
// have run since the step began.
inline TStep UntilMoreDraws(const TWatchedRandom& random, long count)
{
    auto start = std::make_shared<long>(-1);
    return [&random, count, start](TApplication&) {
        if (*start < 0)
            *start = random.Draws;
        return random.Draws - *start >= count;
    };
}

inline TStep Turns(int count)
{
    auto left = std::make_shared<int>(count);
    return [left](TApplication&) { return --*left <= 0; };
}

// A headless machine with the program on it.
inline constexpr int ScreenWidth = 640;
inline constexpr int ScreenHeight = 480;

class ProgramFixture : public ::testing::Test {
protected:
    ProgramFixture()
    {
        // Out of order, as a system may list them.
        Platform.HeadlessScreen().SetFonts({ "Tahoma", "Courier New", "Lucida Console", "Arial" });
    }

    // Runs the program to its end, feeding it the steps. A program still
    // running well after its last step is ended and the test fails, so a
    // close that does not happen shows as a failure, not a hang.
    void RunProgram(std::vector<std::string> arguments, std::vector<TStep> steps = {})
    {
        TWatchdog watchdog("the program run");
        std::size_t next = 0;
        auto lastStep = std::chrono::steady_clock::now();
        StepsDone = 0;
        Tarvex(Platform, std::move(arguments), [&](TApplication& application) {
            if (next < steps.size()) {
                if (steps[next](application)) {
                    StepsDone = ++next;
                    lastStep = std::chrono::steady_clock::now();
                }
                return;
            }
            if (std::chrono::steady_clock::now() - lastStep > std::chrono::seconds(5)) {
                ADD_FAILURE() << "the program did not end after its driver's last step";
                application.Terminate();
            }
        });
    }

    THeadlessWindowSystem& Windows() { return Platform.Windows(); }

    // The call log lines that start with prefix, in order.
    std::vector<std::string> Calls(std::string_view prefix)
    {
        std::vector<std::string> found;
        for (const std::string& line : Windows().CallLog())
            if (line.starts_with(prefix))
                found.push_back(line);
        return found;
    }
    // Index of the first log line starting with prefix, or -1.
    long FirstCall(std::string_view prefix)
    {
        const auto& log = Windows().CallLog();
        for (std::size_t i = 0; i < log.size(); ++i)
            if (log[i].starts_with(prefix))
                return static_cast<long>(i);
        return -1;
    }

    TRecordingStore Store;
    TWatchedRandom Random;
    THeadlessPlatform Platform { Store, Random, ScreenWidth, ScreenHeight };
    std::size_t StepsDone { 0 };
};

// Form1 made by the application as the program makes it, but with no
// message loop: nothing runs unless the test makes it. An engine made by
// showing the form then never gets a frame run, so the mouse travel never
// decays and counts can be exact.
class FormFixture : public ProgramFixture {
protected:
    TForm1& MakeForm(std::vector<std::string> arguments = {})
    {
        Form = nullptr;
        Application = std::make_unique<TApplication>(Platform, std::move(arguments));
        Application->Initialize();
        Application->SetTitle("Tarvex");
        Form = Application->CreateForm<TForm1>();
        return *Form;
    }

    template <typename T> T& Part(std::string_view name) { return FindTyped<T>(*Form, name); }

    std::unique_ptr<TApplication> Application;
    TForm1* Form { nullptr };
};

} // namespace Tarvex::Testing
