// Reports how long after the process was spawned a window first painted, then ends the process.
#include "bench/firstpaintprobe.h"

#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <ctime>

void FirstPaintProbe::watch(QObject *window)
{
    window->installEventFilter(this);
}

bool FirstPaintProbe::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Paint && !m_seen) {
        m_seen = true;
        // Measured once the paint has been handled and flushed to the screen.
        QTimer::singleShot(0, [] {
            timespec now {};
            clock_gettime(CLOCK_MONOTONIC, &now);
            const long long t = now.tv_sec * 1000000000LL + now.tv_nsec;
            const char *t0 = std::getenv("SOMORA_BENCH_T0");
            std::printf("%lld\n", t0 ? t - std::atoll(t0) : -1LL);
            std::fflush(stdout);
            std::_Exit(0);
        });
    }
    return false;
}
