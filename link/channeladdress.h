// Where a running program listens for command texts: a socket named after its window's caption, in a folder only its user can enter.
#pragma once

#include <QString>
#include <QStringList>

class ChannelAddress
{
public:
    // With $XDG_RUNTIME_DIR, $XDG_RUNTIME_DIR/somora alone. Without it, the
    // shared <temporary folder>/somora-<uid>, then the private
    // <cache folder>/somora-channel: senders look in both, in that order, so
    // that no other user, by making or removing the shared name, can send
    // them where the program does not listen.
    static QStringList folders();
    static QString runtimeFolder();
    static QString sharedFolder();
    static QString privateFolder();
    // Where a program starting now listens: the first of folders(), unless
    // another user holds the shared name, then the private folder.
    static QString folder();
    // Whether something at the shared name belongs to another user, or is no folder.
    static bool sharedTaken();
    // The folder and the caption's file name: the first 32 hexadecimal digits
    // of the SHA-256 of the caption's UTF-8 bytes, then ".sock".
    static QString socketPath(const QString &caption);
    static QString fileName(const QString &caption);
    // The same digits then ".lock", in the runtime folder or else the private
    // one wherever the socket lies: held by the program that answers to the
    // caption for as long as it runs, so that one lock decides between two
    // programs whichever folder each would listen in.
    static QString lockPath(const QString &caption);
    static QString lockFolder();

private:
    static QString stem(const QString &caption);
};
