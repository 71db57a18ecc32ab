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
    ConsoleAndSession()
        : m_closed(CreateEventW(nullptr, TRUE, FALSE, nullptr))
    {
        current = this;
        // A console, when the program has one, asks on a thread of its own;
        // a request during start-up waits in the queue for the event loop.
        SetConsoleCtrlHandler(consoleRequest, TRUE);
    }

    ~ConsoleAndSession() override
    {
        SetConsoleCtrlHandler(consoleRequest, FALSE);
        current = nullptr;
        if (m_closed)
            CloseHandle(m_closed);
    }

    void closeOnRequest(QWidget &window) override
    {
        m_window = &window;
        // The session ending reaches a windowed program as a request to
        // save its work, before the system ends it.
        connect(qGuiApp, &QGuiApplication::commitDataRequest, &window, [this] { endLoops(); });
        // Every loop has ended by now, the questions' included, and what
        // asked them has run to its end.
        connect(qApp, &QCoreApplication::aboutToQuit, &window, [this] {
            if (m_requested && m_window)
                m_window->close();
            if (m_requested && m_closed)
                SetEvent(m_closed);
        });
    }

private:
    // Returning lets the system end the process, so the close is waited for.
    static BOOL WINAPI consoleRequest(DWORD)
    {
        ConsoleAndSession *self = current;
        if (!self)
            return FALSE;
        QMetaObject::invokeMethod(self, [self] { self->endLoops(); }, Qt::QueuedConnection);
        if (self->m_closed)
            WaitForSingleObject(self->m_closed, INFINITE);
        return TRUE;
    }

    // A question waits in a loop of its own, nested in the one that handles
    // the text or key that asked it: ending every loop answers each question
    // No (a question shown from here on is answered so at once), and the
    // close runs once the outermost has returned.
    void endLoops()
    {
        // One shutdown, however many ways ask for it.
        if (m_requested)
            return;
        m_requested = true;
        QCoreApplication::exit(0);
    }

    static inline ConsoleAndSession *current = nullptr;
    HANDLE m_closed = nullptr;
    QPointer<QWidget> m_window;
    bool m_requested = false;
};

} // namespace

std::unique_ptr<ShutdownSignals> ShutdownSignals::catchRequests()
{
    return std::make_unique<ConsoleAndSession>();
}
