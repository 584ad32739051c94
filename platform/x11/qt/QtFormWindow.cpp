#include "platform/x11/qt/QtFormWindow.h"

#include "platform/core/FlagScope.h"
#include "platform/gfx/Surface.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/x11/qt/QtFormWidget.h"
#include "platform/x11/qt/QtText.h"
#include "platform/x11/qt/peers/ControlPeers.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QScreen>

#include <exception>
#include <utility>

namespace Tarvex {

namespace {

// The bits of a window's style that the form decides; the rest (shown, a
// child) are the facade's or the host's.
constexpr Win32::LONG_PTR FormStyleBits = Win32::WS_POPUP | Win32::WS_CAPTION | Win32::WS_SYSMENU | Win32::WS_THICKFRAME
    | Win32::WS_MINIMIZEBOX | Win32::WS_MAXIMIZEBOX | Win32::WS_MAXIMIZE | Win32::WS_MINIMIZE | Win32::WS_DISABLED;
constexpr Win32::LONG_PTR FormExStyleBits = Win32::WS_EX_DLGMODALFRAME | Win32::WS_EX_TOOLWINDOW | Win32::WS_EX_TOPMOST;

// The kind of window is chosen when the window is made: changing it later
// makes Qt give the widget a new X window, and the handle would go stale.
Qt::WindowFlags FlagsOf(const TForm& form)
{
    Qt::WindowFlags flags = Qt::Window;
    switch (form.BorderStyle()) {
    case TFormBorderStyle::bsNone:
        flags = Qt::Window | Qt::FramelessWindowHint;
        break;
    case TFormBorderStyle::bsDialog:
        flags = Qt::Dialog;
        break;
    case TFormBorderStyle::bsToolWindow:
    case TFormBorderStyle::bsSizeToolWin:
        flags = Qt::Tool;
        break;
    default:
        break;
    }
    if (form.FormStyle() == TFormStyle::fsStayOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    return flags;
}

QRect ScreenRect()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry() : QRect();
}

} // namespace

TQtFormWindow::TQtFormWindow(TForm& form, TX11Win32Api& api)
    : m_form(form)
    , m_api(api)
    , m_changes(form.Canvas().Surface())
    , m_widget(std::make_unique<TQtFormWidget>(*this))
{
    m_widget->setWindowFlags(FlagsOf(form));
    m_handle = static_cast<Win32::HWND>(m_widget->winId());
    m_applied = Desired();
    TX11WindowRecord record;
    record.ClassName = ClassName;
    record.Caption = m_applied.Caption;
    record.Style = m_applied.Styles.Style;
    record.ExStyle = m_applied.Styles.ExStyle;
    record.Procedure = &TQtFormWindow::Procedure;
    record.Properties[FormWindowProperty] = &m_form;
    record.Window = this;
    m_api.AddWindow(m_handle, std::move(record));
    {
        // The window's first state is the model's; nothing to follow back.
        const TFlagScope creating(m_syncing);
        m_applied.Visible = false;
        m_widget->setWindowTitle(ToQString(m_applied.Caption));
        m_widget->setEnabled(m_applied.Enabled);
        const TRect& bounds = m_applied.Bounds;
        if (m_applied.Fixed)
            m_widget->setFixedSize(bounds.Width(), bounds.Height());
        m_widget->setGeometry(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    }
    m_controls = std::make_unique<TQtControlPeers>(form, *m_widget);
    form.SetPeer(this);
}

TQtFormWindow::~TQtFormWindow()
{
    if (m_form.Peer() == this)
        m_form.SetPeer(nullptr);
    m_controls.reset();
    m_api.RemoveWindow(m_handle);
    m_widget.reset();
}

// Nothing may unwind through Qt: an error that escapes the form goes to the
// application's report.
Win32::LRESULT TARVEX_WNDPROC_CALL TQtFormWindow::Procedure(
    Win32::HWND window, Win32::UINT message, Win32::WPARAM wParam, Win32::LPARAM lParam)
{
    TWin32Api* api = TWin32Api::Delivering();
    auto* form = api != nullptr ? static_cast<TForm*>(api->GetPropA(window, FormWindowProperty)) : nullptr;
    if (form == nullptr)
        return 0;
    try {
        if (message == Win32::WM_CLOSE) {
            form->Close();
            return 0;
        }
        return form->WndProc(message, wParam, lParam);
    } catch (...) {
        if (TApplication* application = form->Application())
            application->HandleException(std::current_exception());
        return 0;
    }
}

TQtFormWindow::TPlacement TQtFormWindow::Desired() const
{
    TPlacement placement;
    placement.Styles = WindowStylesOf(m_form);
    placement.Caption = m_form.Caption();
    placement.Enabled = m_form.Enabled();
    placement.Visible = m_form.Visible();
    placement.Fixed =
        m_form.BorderStyle() != TFormBorderStyle::bsNone && (placement.Styles.Style & Win32::WS_THICKFRAME) == 0;
    const TRect normal = m_form.NormalBounds();
    int left = normal.Left;
    int top = normal.Top;
    // Centred until first shown, as the class library places such a form
    // when it shows it; after that the form stays where it was put.
    if (m_form.Position() == TPosition::poScreenCenter && !m_shown) {
        const QRect screen = ScreenRect();
        left = screen.left() + (screen.width() - normal.Width()) / 2;
        top = screen.top() + (screen.height() - normal.Height()) / 2;
    }
    placement.Bounds = TRect { left, top, left + normal.Width(), top + normal.Height() };
    return placement;
}

void TQtFormWindow::PropertiesChanged(TControl&)
{
    if (!m_syncing)
        Apply();
}

void TQtFormWindow::Apply()
{
    {
        const TFlagScope applying(m_syncing);
        const TPlacement want = Desired();
        const TPlacement had = std::exchange(m_applied, want);
        if (want.Caption != had.Caption) {
            m_widget->setWindowTitle(ToQString(want.Caption));
            if (TX11WindowRecord* record = m_api.Find(m_handle))
                record->Caption = want.Caption;
        }
        if (want.Styles.Style != had.Styles.Style || want.Styles.ExStyle != had.Styles.ExStyle)
            ApplyStyles(want.Styles);
        if (want.Enabled != had.Enabled)
            m_widget->setEnabled(want.Enabled);
        const bool normal = m_form.WindowState() == TWindowState::wsNormal;
        if (normal && (want.Bounds != had.Bounds || want.Fixed != had.Fixed)) {
            const TRect& bounds = want.Bounds;
            if (want.Fixed) {
                m_widget->setFixedSize(bounds.Width(), bounds.Height());
            } else {
                m_widget->setMinimumSize(0, 0);
                m_widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            }
            m_widget->setGeometry(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
            if (bounds.Left != m_form.Left() || bounds.Top != m_form.Top()) {
                m_form.SetLeft(bounds.Left);
                m_form.SetTop(bounds.Top);
            }
        }
        // While the resource is read the flag is only recorded; the form
        // shows itself through the host when it is shown for real.
        if (want.Visible != had.Visible && !m_form.Loading())
            Show(want.Visible);
        else if ((want.Styles.Style ^ had.Styles.Style) & (Win32::WS_MAXIMIZE | Win32::WS_MINIMIZE))
            ShowInState();
    }
    FollowSystem();
}

void TQtFormWindow::ApplyStyles(const TWindowStyles& styles)
{
    TX11WindowRecord* record = m_api.Find(m_handle);
    if (record == nullptr)
        return;
    record->Style = (record->Style & ~FormStyleBits) | (styles.Style & FormStyleBits);
    record->ExStyle = (record->ExStyle & ~FormExStyleBits) | (styles.ExStyle & FormExStyleBits);
}

void TQtFormWindow::ShowInState()
{
    if (!m_widget->isVisible())
        return;
    switch (m_form.WindowState()) {
    case TWindowState::wsMaximized:
        m_widget->showMaximized();
        break;
    case TWindowState::wsMinimized:
        m_widget->showMinimized();
        break;
    default:
        m_widget->showNormal();
        break;
    }
}

void TQtFormWindow::Show(bool visible)
{
    m_applied.Visible = visible;
    if (TX11WindowRecord* record = m_api.Find(m_handle))
        record->Style = visible ? record->Style | Win32::WS_VISIBLE : record->Style & ~Win32::WS_VISIBLE;
    if (!visible) {
        m_widget->hide();
        return;
    }
    {
        const TFlagScope showing(m_syncing);
        // Placed where it is to be seen (centred, the first time) before it
        // is mapped, so that it appears there.
        const TRect bounds = Desired().Bounds;
        if (m_form.WindowState() == TWindowState::wsNormal) {
            m_widget->setGeometry(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
            if (bounds.Left != m_form.Left() || bounds.Top != m_form.Top()) {
                m_form.SetLeft(bounds.Left);
                m_form.SetTop(bounds.Top);
            }
        }
        m_widget->show();
        ShowInState();
        m_widget->raise();
        m_widget->activateWindow();
        m_shown = true;
        m_applied = Desired();
        m_applied.Visible = true;
    }
    FollowSystem();
}

// The window system moved or resized the window (a user's drag, the window
// manager placing it, maximising): the model follows, state first and then
// the client rectangle. A minimised window keeps the model's bounds.
void TQtFormWindow::FollowSystem()
{
    if (m_syncing || !m_widget->isVisible())
        return;
    const TFlagScope following(m_syncing);
    const Qt::WindowStates states = m_widget->windowState();
    const TWindowState state = states & Qt::WindowMaximized ? TWindowState::wsMaximized
        : states & Qt::WindowMinimized                      ? TWindowState::wsMinimized
                                                            : TWindowState::wsNormal;
    if (state != m_form.WindowState())
        m_form.SetWindowState(state);
    if (state != TWindowState::wsMinimized) {
        const QRect client = m_widget->geometry();
        const TRect bounds { client.left(), client.top(), client.left() + client.width(),
            client.top() + client.height() };
        if (bounds != m_form.BoundsRect())
            m_form.SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    }
    m_applied = Desired();
    m_applied.Visible = true;
}

void TQtFormWindow::PresentDamage()
{
    m_changes.Take(m_damage);
    if (m_damage.empty() || !m_widget->isVisible())
        return;
    for (const TRect& area : m_damage)
        m_widget->update(area.Left, area.Top, area.Width(), area.Height());
}

void TQtFormWindow::SyncFocus()
{
    if (m_controls)
        m_controls->SyncFocus();
}

// The surface's pixels are 0x00RRGGBB, rows Stride() pixels apart: Qt reads
// them where they are. Beyond the surface (a size not yet followed) lies
// the form's colour.
void TQtFormWindow::Paint(QPainter& painter, const QRect& area)
{
    const TSurface& surface = m_form.Canvas().Surface();
    const QRect inside = area.intersected(QRect(0, 0, surface.Width(), surface.Height()));
    if (!inside.isEmpty()) {
        const QImage picture(reinterpret_cast<const uchar*>(surface.Pixels()), surface.Width(), surface.Height(),
            static_cast<qsizetype>(surface.Stride()) * 4, QImage::Format_RGB32);
        painter.drawImage(inside.topLeft(), picture, inside);
    }
    const TColor color = m_form.Color();
    for (const QRect& rest : QRegion(area).subtracted(QRegion(inside)))
        painter.fillRect(rest, QColor(RedOf(color), GreenOf(color), BlueOf(color)));
}

void TQtFormWindow::CloseRequested() { m_api.SendMessage(m_handle, Win32::WM_CLOSE, 0, 0); }

void TQtFormWindow::FacadeShow(bool visible) { m_widget->setVisible(visible); }

void TQtFormWindow::FacadeEnable(bool enabled) { m_widget->setEnabled(enabled); }

void TQtFormWindow::FacadeActivate()
{
    m_widget->raise();
    m_widget->activateWindow();
}

// A dialog stays a window of its own.
bool TQtFormWindow::FacadeReparent(Win32::HWND parent) { return parent == 0; }

void TQtFormWindow::FacadeCursor(bool shown)
{
    if (shown)
        m_widget->unsetCursor();
    else
        m_widget->setCursor(Qt::BlankCursor);
}

} // namespace Tarvex
