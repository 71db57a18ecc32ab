// The message hook as an application event filter, which sees every system's wheel messages alike.
#include "ui/windowhook.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QWheelEvent>
#include <QWidget>

namespace {

class EventFilterHook final : public QObject, public WindowHook
{
public:
    void install(QWidget *window, Handler *handler) override
    {
        m_window = window;
        m_handler = handler;
        qApp->installEventFilter(this);
    }

    void uninstall() override
    {
        qApp->removeEventFilter(this);
        m_window = nullptr;
        m_handler = nullptr;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Wheel || !m_window || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (widget->window() != m_window)
            return false;
        // Inside our own delivery to a list: the list itself takes the event,
        // and if it passes it up, the parents must not act on it again.
        if (m_delivering)
            return watched != m_delivering;
        auto *wheel = static_cast<QWheelEvent *>(event);
        // Only the vertical wheel scrolls, as only its message reaches the
        // window's procedure on the system the program comes from: a tilt or
        // a sideways swipe leaves the bars alone.
        const int delta = wheel->angleDelta().y();
        const QPoint global = wheel->globalPosition().toPoint();
        // A list keeps scrolling its own items; every other control leaves the
        // wheel to the window, which moves one of its three scroll bars.
        if (qobject_cast<QAbstractItemView *>(widget->parentWidget())) {
            m_delivering = widget;
            QApplication::sendEvent(widget, event);
            m_delivering = nullptr;
        }
        if (m_handler && delta != 0)
            m_handler->wheelTurned(delta, global);
        return true;
    }

private:
    QWidget *m_window = nullptr;
    Handler *m_handler = nullptr;
    QObject *m_delivering = nullptr;
};

} // namespace

std::unique_ptr<WindowHook> WindowHook::create()
{
    return std::make_unique<EventFilterHook>();
}
