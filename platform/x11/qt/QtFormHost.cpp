#include "platform/x11/qt/QtFormHost.h"

#include "platform/core/HandOffBell.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/ui/Form.h"
#include "platform/x11/Termination.h"
#include "platform/x11/Win32Api.h"
#include "platform/x11/qt/QtFormWindow.h"
#include "platform/x11/qt/QtSession.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>


namespace Tarvex {

// Made on the main thread once Qt runs; Wake and Post are for any thread.
struct TQtFormHost::TLoop {
    TLoop(int terminationFd, std::function<void()> onSignal)
        : Termination(terminationFd, QSocketNotifier::Read)
    {
        WaitTimer.setSingleShot(true);
        QObject::connect(&Termination, &QSocketNotifier::activated, &HandOffTarget,
            [onSignal = std::move(onSignal)] { onSignal(); });
    }

    void Wake() const { Dispatcher->wakeUp(); }
    void Post(std::function<void()> call)
    {
        QMetaObject::invokeMethod(&HandOffTarget, std::move(call), Qt::QueuedConnection);
    }

    QAbstractEventDispatcher* Dispatcher { QAbstractEventDispatcher::instance() };
    // The context of posted hand-offs: those still queued when it goes are
    // dropped with it.
    QObject HandOffTarget;
    QTimer WaitTimer;
    QSocketNotifier Termination;
};

TQtFormHost::TQtFormHost(TX11Win32Api& api, TQtSession& session, TTermination& termination)
    : TX11ApplicationHost(api)
    , m_api(api)
    , m_session(session)
    , m_termination(termination)
{
}

// The forms and the application are gone by now (the platform outlives
// them); whatever window is left goes before Qt's side of the loop.
TQtFormHost::~TQtFormHost()
{
    m_forms.Clear();
    m_wakeTarget.store(nullptr);
    m_loop.reset();
}

TQtFormHost::TLoop& TQtFormHost::Loop()
{
    if (!m_loop) {
        m_session.Application();
        m_loop = std::make_unique<TLoop>(m_termination.Fd(), [this] { CloseOnSignal(); });
        m_wakeTarget.store(m_loop.get());
    }
    return *m_loop;
}

TWindowHandle TQtFormHost::CreateFormWindow(TForm& form)
{
    return m_forms
        .Create(form,
            [&] {
                Loop();
                return std::make_unique<TQtFormWindow>(form, m_api);
            })
        .Handle();
}

void TQtFormHost::DestroyFormWindow(TForm& form) { m_forms.Destroy(form); }

void TQtFormHost::ShowFormWindow(TForm& form, bool visible) { m_forms.Show(form, visible); }

TSize TQtFormHost::FrameExtent(TFormBorderStyle) const { return TSize { 0, 0 }; }

TRect TQtFormHost::MaximizedBounds(TFormBorderStyle) const
{
    m_session.Application();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return TRect {};
    const QRect whole = screen->geometry();
    return TRect { whole.left(), whole.top(), whole.left() + whole.width(), whole.top() + whole.height() };
}

bool TQtFormHost::DispatchEvents()
{
    bool dispatched = false;
    {
        const THandOffBell::TEventScope handling(m_bell.get());
        dispatched = Loop().Dispatcher->processEvents(QEventLoop::AllEvents);
    }
    dispatched = m_api.DeliverPosted() || dispatched;
    m_forms.ForEach([](TQtFormWindow& window) { window.SyncFocus(); });
    PresentDamage();
    return dispatched;
}

// Qt's wait runs what ends it: the events that came, a hand-off posted to
// Qt, the timer. Hand-offs that come meanwhile post to Qt as well, which
// runs them in whatever loop the thread is in then.
void TQtFormHost::WaitForEvents(TMainThreadQueue& handOffs, int timeoutMs)
{
    if (handOffs.WaitForWork(0))
        return;
    TLoop& loop = Loop();
    if (timeoutMs >= 0)
        loop.WaitTimer.start(timeoutMs);
    {
        const THandOffBell::TEventScope handling(m_bell.get());
        loop.Dispatcher->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    loop.WaitTimer.stop();
}

void TQtFormHost::ServeHandOffs(TMainThreadQueue& handOffs)
{
    m_bell = std::make_unique<THandOffBell>(handOffs, [this] {
        if (TLoop* loop = m_wakeTarget.load())
            loop->Post([this] { RunHandOffs(); });
    });
    handOffs.SetWakeHook([this, bell = m_bell.get()] {
        if (TLoop* loop = m_wakeTarget.load())
            loop->Wake();
        bell->Ring();
    });
}

// Inside a loop of Qt's own nothing else marks the frames for painting.
void TQtFormHost::RunHandOffs()
{
    if (m_bell != nullptr && m_bell->Answer() > 0)
        PresentDamage();
}

void TQtFormHost::PresentDamage()
{
    m_forms.ForEach([](TQtFormWindow& window) { window.PresentDamage(); });
}

void TQtFormHost::CloseOnSignal()
{
    if (m_termination.Take())
        m_api.SendToClass(TQtFormWindow::ClassName, Win32::WM_CLOSE);
}

} // namespace Tarvex
