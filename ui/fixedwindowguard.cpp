// Keeps the program's fixed-size windows at their size through a maximise or full-screen request, on compositors that grant one whatever the window's limits.
#include "ui/fixedwindowguard.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

constexpr Qt::WindowStates Enlarged = Qt::WindowMaximized | Qt::WindowFullScreen;
// Set on a window from a maximise until it is back at its size: until the
// compositor has taken the window back, its size is the compositor's.
constexpr char Restoring[] = "somoraRestoring";

bool isFixedWindow(const QWidget *widget)
{
    return widget->isWindow() && widget->minimumSize() == widget->maximumSize();
}

} // namespace

FixedWindowGuard::FixedWindowGuard(QObject *parent)
    : QObject(parent)
{
    // A Wayland title bar drawn by the toolkit offers a maximise button on
    // every window, and the compositor grants the request; a window that
    // then commits a size other than the one it was given breaks the
    // protocol, and the connection, and with it the program, ends.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        qApp->installEventFilter(this);
}

bool FixedWindowGuard::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || !widget->isWindow())
        return false;
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Resize:
        // The native window may take the size a maximise gives it for the
        // moment the request lasts (below, it goes back at once). Message
        // boxes fix their size as they are shown and again whenever their
        // text changes, so the limit is lifted after either. An edge dragged
        // out of the title bar's frame could now enlarge the window too, so
        // outside a maximise it is put back to its size.
        QTimer::singleShot(0, widget, [widget] {
            QWindow *native = widget->windowHandle();
            if (!native || !isFixedWindow(widget))
                return;
            if (native->maximumSize() != QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX))
                native->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
            if (widget->size() == widget->minimumSize())
                widget->setProperty(Restoring, false);
            else if (!widget->property(Restoring).toBool())
                widget->resize(widget->minimumSize());
        });
        break;
    case QEvent::WindowStateChange:
        if (isFixedWindow(widget) && (widget->windowState() & Enlarged)) {
            widget->setProperty(Restoring, true);
            QTimer::singleShot(0, widget, [widget] {
                widget->setWindowState(widget->windowState() & ~Enlarged);
            });
        }
        break;
    default:
        break;
    }
    return false;
}
