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

    virtual ~CommandReceiver() = default;
    // `window` is the main window's native handle, which carries the
    // caption on systems that address windows directly.
    virtual Status start(const QString &caption, WId window, Handler handler) = 0;
    // Texts arriving from here on are not handled.
    virtual void stop() = 0;

    static std::unique_ptr<CommandReceiver> create();
};
