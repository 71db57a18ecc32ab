// Presses where a pointer on a scaled screen puts them: on the physical pixels either side of a boundary between logical ones.
#pragma once

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <cmath>

class ScaledPointer
{
public:
    // The scale factors desktops offer.
    static constexpr double Scales[] = {1.0, 1.25, 1.5, 2.0};

    // Where the last physical pixel before a logical coordinate lies, and the first one from it.
    static double lastBefore(int boundary, double scale) { return (std::ceil(boundary * scale) - 1) / scale; }
    static double firstAt(int boundary, double scale) { return std::ceil(boundary * scale) / scale; }

    static void press(QWidget *widget, QPointF at)
    {
        const QPointF global = widget->mapToGlobal(at);
        QMouseEvent down(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(widget, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, {});
        QCoreApplication::sendEvent(widget, &up);
    }
};
