#include "contract/Win32ApiContract.h"
#include "platform/x11/Win32Api.h"

#include <list>

namespace Tarvex {
namespace {

using namespace Win32;

// The real window behind a record, as far as the facade can tell: one that
// does what it is asked.
struct TObedientWindow final : TX11OwnWindow {
    void FacadeShow(bool) override { }
    void FacadeEnable(bool) override { }
    void FacadeActivate() override { }
    bool FacadeReparent(HWND) override { return true; }
    void FacadeCursor(bool) override { }
};

LRESULT TARVEX_WNDPROC_CALL DefaultProcedure(HWND, UINT, WPARAM, LPARAM) { return 0; }

// Windows enter the facade as a form host puts them in: with their X
// window id, their record and the real window behind it.
class TX11Rig final : public TWin32ApiRig {
public:
    TWin32Api& Api() override { return m_api; }

    HWND MakeWindow(const TContractWindow& shape) override
    {
        TX11WindowRecord record;
        record.ClassName = shape.ClassName;
        record.Caption = shape.Caption;
        record.Style = (shape.Parent != 0 ? WS_CHILD : WS_POPUP) | (shape.Visible ? WS_VISIBLE : 0);
        record.Parent = shape.Parent;
        record.Procedure = &DefaultProcedure;
        record.Window = &m_windows.emplace_back();
        const HWND handle = m_nextHandle++;
        m_api.AddWindow(handle, std::move(record));
        return handle;
    }

    void DestroyWindow(HWND window) override { m_api.RemoveWindow(window); }

    void DeliverPosted() override { m_api.DeliverPosted(); }

private:
    std::list<TObedientWindow> m_windows;
    HWND m_nextHandle { 0x400001 };
    TX11Win32Api m_api { nullptr };
};

std::unique_ptr<TWin32ApiRig> MakeX11Rig() { return std::make_unique<TX11Rig>(); }

INSTANTIATE_TEST_SUITE_P(X11, Win32ApiContract, testing::Values(&MakeX11Rig));

} // namespace
} // namespace Tarvex
