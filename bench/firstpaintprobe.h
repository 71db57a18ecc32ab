// Reports how long after the process was spawned a window first painted, then ends the process.
#pragma once

#include <QObject>

class FirstPaintProbe : public QObject
{
public:
    // The spawner's monotonic clock in nanoseconds comes in SOMORA_BENCH_T0.
    void watch(QObject *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_seen = false;
};
