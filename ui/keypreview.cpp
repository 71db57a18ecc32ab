// The main window's key preview: every key pressed in the window, exactly once, before the focused control.
#include "ui/keypreview.h"

#include "core/virtualkeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

KeyPreview::KeyPreview(QWidget *window, Receiver receiver, StandardKeys standardKeys)
    : QObject(window)
    , m_window(window)
    , m_receiver(std::move(receiver))
    , m_standardKeys(std::move(standardKeys))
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
    // A key reaches the native window once, before the window hands it to
    // the control with the focus. Watching the controls instead would see
    // the key again each time it travels up to a parent, and a prompt opened
    // by the first handling can move the focus so that a later leg looks
    // like a fresh key.
    if (event->type() != QEvent::KeyPress || watched != m_window->windowHandle())
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    m_receiver(VirtualKeys::fromQt(key->key()), VirtualKeys::shiftState(key->modifiers()));
    if (m_standardKeys)
        m_standardKeys(*key);
    return false;
}
