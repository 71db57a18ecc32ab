// The main window's key preview: every key pressed in the window, exactly once, before the focused control.
#pragma once

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

class KeyPreview : public QObject
{
    Q_OBJECT
public:
    // Receives Windows key codes and shift states; the key is never consumed.
    using Receiver = std::function<void(int keyCode, int shiftState)>;
    // The same key as the toolkit saw it, after the receiver: the desktop's
    // standard keys are matched on it.
    using StandardKeys = std::function<void(const QKeyEvent &key)>;

    KeyPreview(QWidget *window, Receiver receiver, StandardKeys standardKeys = {});
    ~KeyPreview() override;

    // From here on no key reaches the receiver.
    void stop();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    Receiver m_receiver;
    StandardKeys m_standardKeys;
};
