#include "platform/x11/DialogModule.h"


#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace Tarvex {

namespace {

// Where the package puts it, relative to the installed program, then beside
// the program, as the build tree has it; never the working folder, whose
// code nobody chose to run.
std::vector<std::filesystem::path> Candidates()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        throw std::runtime_error(
            "cannot find the dialog module: the program's own path is unknown (" + error.message() + ")");
    const std::filesystem::path folder = program.parent_path();
    return { (folder / TARVEX_DIALOG_MODULE_FROM_PROGRAM).lexically_normal(), folder / TARVEX_DIALOG_MODULE_NAME };
}

} // namespace

TX11DialogModule::TX11DialogModule()
{
    std::string looked;
    for (const std::filesystem::path& candidate : Candidates()) {
        std::error_code error;
        if (!std::filesystem::exists(candidate, error)) {
            looked += (looked.empty() ? "" : ", ") + candidate.string();
            continue;
        }
        // Every symbol bound now, so that a module from another build fails
        // here and not in the middle of a dialog.
        m_handle.reset(dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE));
        if (!m_handle)
            throw std::runtime_error("cannot load the dialog module: " + std::string(dlerror()));
        m_entries = static_cast<const TX11DialogEntries*>(dlsym(m_handle.get(), DialogEntriesSymbol));
        if (m_entries == nullptr)
            throw std::runtime_error(
                candidate.string() + " is not tarvex's dialog module (it has no " + DialogEntriesSymbol + ")");
        return;
    }
    throw std::runtime_error("the dialog module " TARVEX_DIALOG_MODULE_NAME " is missing (looked for " + looked + ")");
}

} // namespace Tarvex
