// Files that claim to be pictures and are not, or not whole, or broken, or far too large: every reader must turn them away.
#pragma once

#include <QByteArray>
#include <QList>

class BadPictures
{
public:
    struct Case
    {
        QByteArray name;
        QByteArray content;
    };

    // The cases built here and every file of tests/data/unreadable, named by its file name.
    static QList<Case> all();
    // One data row per case, in a column named "content".
    static void addRows();

    // Headers that claim the given size over a few bytes of pixels.
    static QByteArray bmpClaiming(quint32 width, quint32 height);
    static QByteArray gifClaiming(quint16 width, quint16 height);
    static QByteArray jpegClaiming(quint16 width, quint16 height);
};
