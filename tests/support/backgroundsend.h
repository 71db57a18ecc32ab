// A command text sent from a thread of its own, as another program would send it while the test serves.
#pragma once

#include "link/commandsender.h"

#include <QString>
#include <QThread>
#include <atomic>
#include <memory>

class BackgroundSend
{
public:
    BackgroundSend(const QString &caption, const QString &text)
        : m_thread(QThread::create([this, caption, text] { m_result = CommandSender::send(caption, text); }))
    {
        m_thread->start();
    }
    ~BackgroundSend() { m_thread->wait(); }

    bool finished() const { return m_thread->isFinished(); }
    CommandSender::Result result() const { return m_result; }

private:
    std::atomic<CommandSender::Result> m_result = CommandSender::Result::Failed;
    std::unique_ptr<QThread> m_thread;
};
