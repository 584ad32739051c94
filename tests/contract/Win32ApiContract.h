#pragma once

// What the host relies on of the Win32 calls it speaks, checked against
// every facade: the real system under Wine decides each answer, and the
// in-memory window systems must give the same.

#include "platform/core/Win32Api.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Tarvex {

struct TContractWindow {
    std::string ClassName { "TarvexContract" };
    std::string Caption {};
    Win32::HWND Parent { 0 }; // 0: a top-level window
    bool Visible { true };
};

// One facade and the ways to make windows on it that the facade itself
// has no call for.
class TWin32ApiRig {
public:
    virtual ~TWin32ApiRig() = default;
    virtual TWin32Api& Api() = 0;
    // A window of this program, with the system's default procedure.
    virtual Win32::HWND MakeWindow(const TContractWindow& shape) = 0;
    virtual void DestroyWindow(Win32::HWND window) = 0;
    // Runs the message loop until what was posted so far has been handled.
    virtual void DeliverPosted() = 0;
};

using TWin32ApiRigMaker = std::unique_ptr<TWin32ApiRig> (*)();

class Win32ApiContract : public testing::TestWithParam<TWin32ApiRigMaker> {
protected:
    std::unique_ptr<TWin32ApiRig> m_rig { GetParam()() };
    TWin32Api& m_api { m_rig->Api() };
};

} // namespace Tarvex
