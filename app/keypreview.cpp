// The main window's key preview: every key pressed anywhere in the window, once, before the focused control.
#include "app/keypreview.h"

#include "core/virtualkeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

KeyPreview::KeyPreview(QWidget *window, Receiver receiver)
    : QObject(window)
    , m_window(window)
    , m_receiver(std::move(receiver))
{
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview()
{
    stop();
}

void KeyPreview::stop()
{
    qApp->removeEventFilter(this);
}

bool KeyPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    // A key event travels up the parents when a control ignores it; only its
    // first delivery, to the control with the focus, counts.
    auto *widget = static_cast<QWidget *>(watched);
    const QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : m_window;
    if (widget == target && widget->window() == m_window) {
        auto *key = static_cast<QKeyEvent *>(event);
        m_receiver(VirtualKeys::fromQt(key->key()), VirtualKeys::shiftState(key->modifiers()));
    }
    return false;
}
