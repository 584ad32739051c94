#include "platform/x11/qt/QtWaylandSettle.h"

#include <QGuiApplication>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>

namespace Tarvex {

namespace {

// The name Qt gives its Wayland event threads, as the kernel keeps it (15
// characters at most).
constexpr std::string_view EventThreadName { "WaylandEventThr" };

bool IsRunnableEventThread(const std::filesystem::path& task)
{
    std::string name;
    std::getline(std::ifstream(task / "comm"), name);
    if (name != EventThreadName)
        return false;
    // "pid (comm) S ...": the state follows the last ')'.
    std::string stat;
    std::getline(std::ifstream(task / "stat"), stat);
    const auto close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'R';
}

bool AnyEventThreadRunnable()
{
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error))
        if (IsRunnableEventThread(task.path()))
            return true;
    return false;
}

} // namespace

void SettleWaylandEventThreads(std::chrono::milliseconds limit)
{
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        return;
    const auto end = std::chrono::steady_clock::now() + limit;
    while (AnyEventThreadRunnable() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

} // namespace Tarvex
