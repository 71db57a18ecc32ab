// The preview's zoom steps and where the enlarged or reduced map sits in the preview window.
#pragma once

#include <QRect>
#include <QSize>

class PreviewLayout
{
public:
    // Step 0 shows the canvas's outer size, 1 twice it, 2 half of it.
    static QSize imageSize(QSize canvasOuter, int step);
    // Centred in the client area; the corner may lie above or left of it.
    static QRect place(QSize client, QSize canvasOuter, int step);
    // 0, 1, 2, then 0 again.
    static int nextStep(int step);
    static constexpr int Steps = 3;
};
