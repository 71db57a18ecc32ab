// Where a running program listens for command texts: a socket named after its window's caption, in a folder only its user can enter.
#pragma once

#include <QString>

class ChannelAddress
{
public:
    // $XDG_RUNTIME_DIR/somora, or without it <temporary folder>/somora-<uid>;
    // when another user holds that name, <cache folder>/somora-channel.
    static QString folder();
    // The folder and the caption's file name: the first 32 hexadecimal digits
    // of the SHA-256 of the caption's UTF-8 bytes, then ".sock".
    static QString socketPath(const QString &caption);
    static QString fileName(const QString &caption);
    // Beside the socket, the same digits then ".lock": held by the program
    // that answers to the caption for as long as it runs.
    static QString lockPath(const QString &caption);

private:
    static QString stem(const QString &caption);
};
