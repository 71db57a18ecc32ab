// Sending one command text to the window with a given caption and waiting until it has been handled.
#pragma once

#include <QString>

class CommandSender
{
public:
    enum class Result { Delivered, NoWindow, Failed };

    // Returns once the receiver has handled the text, a question it asked
    // included.
    static Result send(const QString &caption, const QString &text);
};
