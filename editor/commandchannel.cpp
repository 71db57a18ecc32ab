// Keeps the command receiver listening under the program's caption while the program runs.
#include "editor/commandchannel.h"

#include <QTextStream>
#include <QTimer>

CommandChannel::CommandChannel(std::unique_ptr<CommandReceiver> receiver, const QString &caption,
                               CommandReceiver::Handler handler, QObject *parent)
    : QObject(parent)
    , m_receiver(std::move(receiver))
    , m_caption(caption)
    , m_handler(std::move(handler))
{
    m_receiver->onMoved(&CommandChannel::say);
    // Said once; the deafness that follows is the same story, not told again.
    m_receiver->onLost([this](const QString &text) {
        if (!m_toldDeaf)
            say(text);
        m_toldDeaf = true;
        QTimer::singleShot(ListenRetry, this, &CommandChannel::tryListening);
    });
}

CommandChannel::~CommandChannel() = default;

void CommandChannel::listen(WId window)
{
    if (m_listening)
        return;
    m_listening = true;
    m_window = window;
    tryListening();
}

void CommandChannel::tryListening()
{
    if (m_stopped)
        return;
    const Status started = m_receiver->start(m_caption, m_window, m_handler);
    if (started)
        return;
    // Said once, where whoever started the program can read it; the program
    // keeps trying, and takes the caption over when the one holding it ends.
    if (!m_toldDeaf) {
        m_toldDeaf = true;
        say(started.reason());
    }
    QTimer::singleShot(ListenRetry, this, &CommandChannel::tryListening);
}

void CommandChannel::say(const QString &text)
{
    QTextStream err(stderr);
    err.setEncoding(QStringConverter::System);
    err << "somora: " << text << '\n';
}

void CommandChannel::stop()
{
    m_stopped = true;
    m_receiver->stop();
}
