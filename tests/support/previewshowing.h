// Runs the preview window modally, as the main window does, with the user's part once it is on screen.
#pragma once

#include "print/previewwindow.h"

#include <QTest>
#include <QTimer>
#include <functional>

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
