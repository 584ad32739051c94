// A stand-in for the system's screen-saver password service, PASSWORD.CPL,
// placed in the system directory by the password scenario. Its answer is
// whatever PASSWORD.answer next to it says ("1" accepts, anything else or no
// file refuses), and each question is appended to PASSWORD.log with the
// caption of the window the saver handed over, so the scenario can see that
// and when the saver asked. While PASSWORD.hold exists, it first shows a
// dialog of its own, "Tarvex test password", owned by that window, until the
// scenario closes it: the system's dialog asks the same way.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string SiblingPath(const char* extension)
{
    HMODULE self = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<LPCSTR>(&SiblingPath), &self);
    char path[MAX_PATH] {};
    const DWORD length = GetModuleFileNameA(self, path, MAX_PATH);
    std::string result(path, length);
    const std::size_t dot = result.rfind('.');
    return result.substr(0, dot) + extension;
}

} // namespace

extern "C" __declspec(dllexport) BOOL WINAPI VerifyScreenSavePwd(HWND window)
{
    char caption[256] {};
    if (window != nullptr)
        GetWindowTextA(window, caption, sizeof caption);
    if (std::FILE* log = std::fopen(SiblingPath(".log").c_str(), "ab")) {
        std::fprintf(log, "asked window=%s\n", caption);
        std::fclose(log);
    }
    if (std::FILE* hold = std::fopen(SiblingPath(".hold").c_str(), "r")) {
        std::fclose(hold);
        MessageBoxA(window, "Type the screen-saver password.", "Tarvex test password", MB_OK);
    }
    int answer = 0;
    if (std::FILE* file = std::fopen(SiblingPath(".answer").c_str(), "r")) {
        answer = std::fgetc(file);
        std::fclose(file);
    }
    return answer == '1' ? TRUE : FALSE;
}
