// Sending one command text to the window with a given caption and waiting until it has been handled.
#pragma once

#include <QString>
#include <chrono>

class CommandSender
{
public:
    // Refused: the address is not this user's alone (another user's socket,
    // or a folder others may enter), so nothing was sent there. TooDeep: the
    // receiver was inside as many questions opened by earlier texts as it
    // nests, and ran nothing.
    enum class Result { Delivered, NoWindow, Failed, TimedOut, Refused, TooDeep };

    // Long enough for the receiver's user to answer a question the text asks.
    static constexpr std::chrono::milliseconds AnswerTime = std::chrono::seconds(30);

    // Returns once the receiver has handled the text, a question it asked
    // included, or once the limit has passed: a receiver that hangs never
    // holds the sender for longer.
    static Result send(const QString &caption, const QString &text,
                       std::chrono::milliseconds limit = AnswerTime);
};
