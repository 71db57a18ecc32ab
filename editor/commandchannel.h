// Keeps the command receiver listening under the program's caption while the program runs.
#pragma once

#include "link/commandreceiver.h"

#include <QObject>
#include <memory>

class CommandChannel : public QObject
{
    Q_OBJECT
public:
    CommandChannel(std::unique_ptr<CommandReceiver> receiver, const QString &caption,
                   CommandReceiver::Handler handler, QObject *parent = nullptr);
    ~CommandChannel() override;

    // Starts receiving; while another program holds the caption, tries
    // again every ListenRetry milliseconds, also when another program took
    // the caption over while this one listened. Only the first call counts.
    void listen(WId window);
    // Texts arriving from here on are not handled, and no retry starts listening again.
    void stop();

    static constexpr int ListenRetry = 2000;

private:
    void tryListening();
    // One line on standard error, where whoever started the program can read it.
    static void say(const QString &text);

    std::unique_ptr<CommandReceiver> m_receiver;
    QString m_caption;
    CommandReceiver::Handler m_handler;
    WId m_window = 0;
    bool m_listening = false;
    bool m_toldDeaf = false;
    bool m_stopped = false;
};
