// Receiving command texts addressed to the main window's caption, each handled to its end before the sender hears back.
#pragma once

#include "core/result.h"
#include "link/commandtext.h"

#include <QString>
#include <QWindow>
#include <functional>
#include <memory>

class CommandReceiver
{
public:
    // The key a received text stands for. Runs on the interface thread; may
    // open a question and so nest further texts. A text that names no key
    // never reaches it.
    using Handler = std::function<void(CommandText::Key key)>;
    // Something whoever started the program should hear, in one sentence.
    using Notice = std::function<void(const QString &text)>;

    // Texts that arrive while this many, each nested in the question of the
    // one before, are being handled are refused at once, unhandled: a flood
    // of them must not use up the stack of the interface thread.
    static constexpr int MaxNesting = 8;

    virtual ~CommandReceiver() = default;
    // `window` is the main window's native handle, which carries the
    // caption on systems that address windows directly.
    virtual Status start(const QString &caption, WId window, Handler handler) = 0;
    // Texts arriving from here on are not handled.
    virtual void stop() = 0;

    // Told when the address moved to another folder while listening.
    void onMoved(Notice moved) { m_moved = std::move(moved); }
    // Told when another program took the caption while this one listened;
    // the receiver has stopped by then.
    void onLost(Notice lost) { m_lost = std::move(lost); }

    static std::unique_ptr<CommandReceiver> create();

protected:
    void tellMoved(const QString &text) const
    {
        if (m_moved)
            m_moved(text);
    }
    void tellLost(const QString &text) const
    {
        if (m_lost)
            m_lost(text);
    }

private:
    Notice m_moved;
    Notice m_lost;
};
