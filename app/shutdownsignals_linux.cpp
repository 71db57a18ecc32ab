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
    explicit PipedSignals(QWidget &window)
        : m_window(&window)
    {
        if (::pipe2(requestPipe, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        m_notifier = std::make_unique<QSocketNotifier>(requestPipe[0], QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(),
                         [this] { closeWindow(); });
        struct sigaction action = {};
        action.sa_handler = noteRequest;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (std::size_t i = 0; i < std::size(Watched); ++i)
            ::sigaction(Watched[i], &action, &m_previous[i]);
    }

    ~PipedSignals() override
    {
        if (!m_notifier)
            return;
        for (std::size_t i = 0; i < std::size(Watched); ++i)
            ::sigaction(Watched[i], &m_previous[i], nullptr);
        m_notifier.reset();
        ::close(requestPipe[0]);
        ::close(requestPipe[1]);
        requestPipe[0] = requestPipe[1] = -1;
    }

private:
    void closeWindow()
    {
        char bytes[16];
        while (::read(requestPipe[0], bytes, sizeof bytes) > 0) {
        }
        // One shutdown: a second request while the map is being handed back
        // would run it again.
        m_notifier->setEnabled(false);
        if (m_window)
            m_window->close();
        QCoreApplication::exit(0);
    }

    QPointer<QWidget> m_window;
    std::unique_ptr<QSocketNotifier> m_notifier;
    struct sigaction m_previous[std::size(Watched)] = {};
};

} // namespace

std::unique_ptr<ShutdownSignals> ShutdownSignals::watch(QWidget &window)
{
    return std::make_unique<PipedSignals>(window);
}
