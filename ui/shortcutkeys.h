// The desktop's standard keys for the toolbar's commands: undo, new, open, save, copy, print and the manual.
#pragma once

#include "core/commandtable.h"

#include <QString>
#include <optional>

class QKeyEvent;
class QWidget;

class ShortcutKeys
{
public:
    // The command the key stands for on this desktop, if any.
    static std::optional<Command> command(const QKeyEvent &key);
    // The command's keys as the desktop writes them, for the user to read;
    // empty for a command without one.
    static QString text(Command command);
    // Keys typed into a text box are its own: Ctrl+C copies the text there.
    static bool typingInto(const QWidget *focus);
};
