// The main window's message hook: every message passes through it, the wheel is acted on here.
#pragma once

#include <QPoint>
#include <memory>

class QWidget;

class WindowHook
{
public:
    class Handler
    {
    public:
        virtual ~Handler() = default;
        // After the window's own handling; delta > 0 turns away from the user.
        virtual void wheelTurned(int delta, QPoint globalPosition) = 0;
    };

    virtual ~WindowHook() = default;
    virtual void install(QWidget *window, Handler *handler) = 0;
    // From here on the wheel reaches the controls under the pointer again.
    virtual void uninstall() = 0;

    static std::unique_ptr<WindowHook> create();
};
