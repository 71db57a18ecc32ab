// The signals that end a process (terminate, hang-up, interrupt) turned into a close of the main window.
#include "app/shutdownsignals.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iterator>
#include <unistd.h>

namespace {

constexpr int Watched[] = {SIGTERM, SIGHUP, SIGINT};

// Written by the signal handler, read on the event loop: a handler may do
// next to nothing, a write to a pipe being among the few things it may.
int requestPipe[2] = {-1, -1};

void noteRequest(int)
{
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a request, which is all that matters.
    [[maybe_unused]] const ssize_t written = ::write(requestPipe[1], &byte, 1);
    errno = saved;
}

class PipedSignals final : public ShutdownSignals
{
public:
    PipedSignals()
    {
        if (::pipe2(requestPipe, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        m_caught = true;
        struct sigaction action = {};
        action.sa_handler = noteRequest;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (std::size_t i = 0; i < std::size(Watched); ++i)
            ::sigaction(Watched[i], &action, &m_previous[i]);
    }

    ~PipedSignals() override
    {
        if (!m_caught)
            return;
        for (std::size_t i = 0; i < std::size(Watched); ++i)
            ::sigaction(Watched[i], &m_previous[i], nullptr);
        delete m_notifier;
        ::close(requestPipe[0]);
        ::close(requestPipe[1]);
        requestPipe[0] = requestPipe[1] = -1;
    }

    void closeOnRequest(QWidget &window) override
    {
        if (!m_caught)
            return;
        m_window = &window;
        // Goes with the window, before the application object does.
        m_notifier = new QSocketNotifier(requestPipe[0], QSocketNotifier::Read, &window);
        QObject::connect(m_notifier, &QSocketNotifier::activated, m_notifier, [this] { endLoops(); });
        // Every loop has ended by now, the questions' included, and what
        // asked them has run to its end.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, &window, [this] {
            if (m_requested && m_window)
                m_window->close();
        });
    }

private:
    // A question waits in a loop of its own, nested in the one that handles
    // the text or key that asked it: ending every loop answers each question
    // No (a question shown from here on is answered so at once), and the
    // close runs once the outermost has returned.
    void endLoops()
    {
        char bytes[16];
        while (::read(requestPipe[0], bytes, sizeof bytes) > 0) {
        }
        // One shutdown: a second request while the map is being handed back
        // would run it again.
        m_notifier->setEnabled(false);
        m_requested = true;
        QCoreApplication::exit(0);
    }

    bool m_caught = false;
    bool m_requested = false;
    QPointer<QWidget> m_window;
    QPointer<QSocketNotifier> m_notifier;
    struct sigaction m_previous[std::size(Watched)] = {};
};

} // namespace

std::unique_ptr<ShutdownSignals> ShutdownSignals::catchRequests()
{
    return std::make_unique<PipedSignals>();
}
