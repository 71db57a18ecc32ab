// The dark strip across the top of the main window: the version at its right, the companion's banner over it.
#pragma once

#include <QRect>
#include <QString>

class QPainter;

class VersionBar
{
public:
    static QString text(int major, int minor);

    // The banner shows when the image companion started the program.
    VersionBar(const QString &text, bool banner);

    // The part of the strip within the dirty area of a paint of the window.
    void paint(QPainter &p, const QRect &dirty) const;

private:
    QString m_text;
    bool m_banner;
};
