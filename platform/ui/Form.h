#pragma once

#include "platform/core/WindowHandle.h"
#include "platform/gfx/Bitmap.h"
#include "platform/ui/Control.h"
#include "platform/ui/FormHost.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Tarvex {

class TApplication;

enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum class TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum class TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter };

// A top-level window with a client-area surface to draw on. Owned by the
// application; the first form made becomes the main form, and closing the
// main form ends the application. A form starts hidden.
//
// Destruction fires OnDestroy, then destroys the window, then frees the
// components: they see a form without a window, and are already out of its
// list (so without an owner) while they are destroyed.
class TForm : public TWinControl {
public:
    TForm(TComponent* owner, TFormHost& host, TGlyphRenderer* glyphs);
    ~TForm() override;

    // The application that owned the form when it was made, or null; kept
    // while the application frees the form.
    TApplication* Application() const { return m_application; }

    // Left, Top, Width and Height are the window's outer rectangle in every
    // state: maximising puts the form where the host maximises it, and
    // restoring puts it back where it was.
    TWindowState WindowState() const { return m_windowState; }
    void SetWindowState(TWindowState state);
    // The desktop changed (a monitor added, removed or resized): a maximised
    // form goes where the host now maximises it, and its canvas follows.
    void DisplayChanged();
    // Where the form is, or goes back to, in the normal state.
    TRect NormalBounds() const;
    TFormBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TFormBorderStyle style);
    TFormStyle FormStyle() const { return m_formStyle; }
    void SetFormStyle(TFormStyle style);
    TPosition Position() const { return m_position; }
    void SetPosition(TPosition position);
    // The density the resource's sizes were laid out at (0 when it names
    // none), and whether reading takes them to the host's density.
    int PixelsPerInch() const { return m_pixelsPerInch; }
    bool Scaled() const { return m_scaled; }
    bool KeyPreview() const { return m_keyPreview; }
    void SetKeyPreview(bool keyPreview) { m_keyPreview = keyPreview; }

    // Client size: the outer size less the frame of the border style. The
    // canvas always has the client size; a new size starts black.
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientWidth(int width);
    void SetClientHeight(int height);
    void SetWidth(int width) override;
    void SetHeight(int height) override;

    // The window handle, made on first request (not while the form is
    // being destroyed).
    TWindowHandle Handle();
    bool HandleAllocated() const { return m_handle != 0; }

    // The client area's picture.
    TCanvas& Canvas() { return m_canvas.Canvas(); }

    // OnCloseQuery, then (when allowed) OnClose and, unless the handler
    // chose caNone, hiding; closing the main form asks the application to
    // end. An error from a handler goes to the application's report.
    void Close();
    // Makes the form visible and fires OnShow the first time; the first
    // time also gives the focus to the first tab stop when nothing has it.
    void ShowForm();
    // Showing goes through ShowForm, hiding through the host; while the
    // resource is being read the flag is only recorded.
    void SetVisible(bool visible) override;

    // Input as the backend delivers it, in client pixels. Mouse events go
    // to the deepest visible control under the point, or to the form when
    // there is none. Keys go to the focused control, after the form's own
    // key events when KeyPreview is set; a key the form's handler leaves
    // alone then acts as in a dialog: Escape clicks the Cancel button, Enter
    // clicks the focused button (or the Default one), Tab moves the focus
    // in tab order, Space clicks a focused button or check box. A press
    // holds the mouse for its control until the release; a left release on
    // the control that got the press clicks it. A disabled control (or one
    // inside a disabled one) swallows the input. Typed characters go into
    // a focused edit. Errors from handlers go to the application's report.
    void InputMouseMove(TShiftState shift, int x, int y);
    void InputMouseDown(TMouseButton button, TShiftState shift, int x, int y);
    void InputMouseUp(TMouseButton button, TShiftState shift, int x, int y);
    void InputKeyDown(std::uint16_t key, TShiftState shift);
    void InputKeyPress(char key);
    // The control under a client point (the form itself when none).
    TControl* ControlAt(int x, int y);
    // Whether the form, once its own key handler has let the key pass, acts
    // on it as a dialog does (Tab; Escape with a Cancel button; Enter with a
    // focused or Default button; Space on a focused button or check box), so
    // that a backend's focused control must not act on it as well.
    bool TakesDialogKey(std::uint16_t key) const;

    TWinControl* ActiveControl() const { return m_activeControl; }
    void SetActiveControl(TWinControl* control);

    // The form's own window procedure, at the end of any chain of hooks.
    // Real input reaches the form through the Input* calls, so no message
    // is handled here: the result is 0 for all of them.
    std::intptr_t WndProc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnDestroy;
    TCloseQueryEvent OnCloseQuery;
    TCloseEvent OnClose;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;

    // WindowState, BorderStyle, FormStyle, Position, KeyPreview,
    // ClientWidth, ClientHeight, the form's events, OldCreateOrder,
    // PixelsPerInch, Scaled, TextHeight (ignored), and the control's own.
    bool ReadProperty(const TResourceProperty& property, TReaderContext& context) override;

    // Once the whole resource is read: a Scaled form laid out at another
    // density than the host's has its controls' places, sizes and fonts,
    // its own font and its client size scaled by the host's density over
    // its own, each rounded to nearest. Its place on the screen stays.
    void Loaded() override;

protected:
    // Called by CreateForm after the resource is read and every component
    // has had Loaded: fires OnCreate.
    friend class TApplication;
    virtual void DoCreate();
    void ControlRemoved(TControl& control) override;

private:
    void ResizeCanvas();
    void PlaceMaximized();
    void HideForm();
    // Runs a handler call; an error goes to the application's report (or
    // on to the caller when there is no application).
    void Guarded(const std::function<void()>& call);
    // Whether input may reach the control: it and all its parents enabled.
    bool Reachable(const TControl& control) const;
    void DeliverMouse(TControl& target, int x, int y, const std::function<void(TControl&, int, int)>& deliver);
    bool DialogKey(std::uint16_t key, TShiftState shift);
    void MoveFocus(bool forward);
    std::vector<TWinControl*> TabStops() const;
    void CollectTabStops(const TWinControl& container, std::vector<TWinControl*>& stops) const;

    TFormHost& m_host;
    TApplication* m_application { nullptr };
    TBitmap m_canvas;
    TWindowHandle m_handle { 0 };
    TWindowState m_windowState { TWindowState::wsNormal };
    // Kept while the form is maximised or minimised.
    TRect m_restoreBounds {};
    TFormBorderStyle m_borderStyle { TFormBorderStyle::bsSizeable };
    TFormStyle m_formStyle { TFormStyle::fsNormal };
    TPosition m_position { TPosition::poDesigned };
    bool m_keyPreview { false };
    int m_pixelsPerInch { 0 };
    bool m_scaled { true };
    TWinControl* m_activeControl { nullptr };
    TControl* m_mouseCapture { nullptr };
    bool m_shown { false };
    bool m_destroying { false };
};

} // namespace Tarvex
