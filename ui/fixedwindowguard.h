// Keeps the program's fixed-size windows at their size through a maximise or full-screen request, on compositors that grant one whatever the window's limits.
#pragma once

#include <QObject>

class FixedWindowGuard : public QObject
{
public:
    // Watches every window of the application from now on; does nothing
    // where the window system keeps fixed windows at their size itself.
    explicit FixedWindowGuard(QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
