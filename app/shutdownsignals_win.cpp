// The ways Windows ends a program (the console's Ctrl+C, Ctrl+Break and close box, the end of the session) turned into a close of the main window.
#include "app/shutdownsignals.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QSessionManager>
#include <QWidget>

#include <windows.h>

namespace {

class ConsoleAndSession final : public QObject, public ShutdownSignals
{
public:
    explicit ConsoleAndSession(QWidget &window)
        : m_window(&window)
    {
        current = this;
        // The session ending reaches a windowed program as a request to
        // save its work, before the system ends it.
        connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this] { closeWindow(); });
        // A console, when the program has one, asks on a thread of its own.
        SetConsoleCtrlHandler(consoleRequest, TRUE);
    }

    ~ConsoleAndSession() override
    {
        SetConsoleCtrlHandler(consoleRequest, FALSE);
        current = nullptr;
    }

private:
    // Returning lets the system end the process, so the close is waited for.
    static BOOL WINAPI consoleRequest(DWORD)
    {
        if (!current)
            return FALSE;
        QMetaObject::invokeMethod(current, [] { current->closeWindow(); },
                                  Qt::BlockingQueuedConnection);
        return TRUE;
    }

    void closeWindow()
    {
        // One shutdown, however many ways ask for it.
        if (m_closing)
            return;
        m_closing = true;
        if (m_window)
            m_window->close();
        QCoreApplication::exit(0);
    }

    static inline ConsoleAndSession *current = nullptr;
    QPointer<QWidget> m_window;
    bool m_closing = false;
};

} // namespace

std::unique_ptr<ShutdownSignals> ShutdownSignals::watch(QWidget &window)
{
    return std::make_unique<ConsoleAndSession>(window);
}
