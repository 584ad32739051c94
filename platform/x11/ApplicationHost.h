#pragma once

#include "platform/ui/ApplicationHost.h"

#include <string>

namespace Tarvex {

class TX11Win32Api;

// The application's window in the X11 hosts: a record of the facade alone,
// since nothing of it is ever seen on X. Each host adds its own loop.
class TX11ApplicationHost : public TApplicationHost {
public:
    explicit TX11ApplicationHost(TX11Win32Api& api)
        : m_api(api)
    {
    }

    TWindowHandle CreateApplicationWindow(const std::string& title) final;
    void SetApplicationTitle(TWindowHandle window, const std::string& title) final;
    void DestroyApplicationWindow(TWindowHandle window) final;

private:
    TX11Win32Api& m_api;
};

} // namespace Tarvex
