// Runs the preview window modally, as the main window does, with the user's part once it is on screen, and reads where it shows the map.
#pragma once

#include "ui/print/previewwindow.h"

#include <QImage>
#include <QList>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

// The colour around the map.
inline const QRgb PreviewBackground = qRgb(0xC0, 0xFF, 0xC0);

// A 12 x 10 map's size at each zoom step: as is, doubled, halved.
inline const QList<QSize> TwelveByTenStepSizes{{386, 322}, {772, 644}, {193, 161}};

// Once the window is on screen the user acts; then its close box ends it.
inline void whileShown(PreviewWindow &window, const std::function<void()> &user)
{
    bool ran = false;
    QTimer::singleShot(0, &window, [&] {
        ran = QTest::qWaitForWindowExposed(&window);
        if (ran)
            user();
        window.close();
    });
    window.showModal();
    QVERIFY(ran);
}

inline QImage shownPreview(PreviewWindow &window)
{
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Where the window shows the map: every pixel that is not the background,
// so a map larger than the window fills all of it. The map must hold no
// pixel of the background's colour.
inline QRect shownMap(PreviewWindow &window)
{
    const QImage shown = shownPreview(window);
    int left = shown.width(), top = shown.height(), right = -1, bottom = -1;
    for (int y = 0; y < shown.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(shown.constScanLine(y));
        for (int x = 0; x < shown.width(); ++x) {
            if (line[x] == PreviewBackground)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The zoom step whose map size, cut to the window, the shown map has; -1 for none.
inline int stepShown(PreviewWindow &window, const QList<QSize> &stepSizes)
{
    const QSize shown = shownMap(window).size();
    for (int step = 0; step < stepSizes.size(); ++step) {
        if (stepSizes[step].boundedTo(window.size()) == shown)
            return step;
    }
    return -1;
}
