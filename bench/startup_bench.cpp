// Start-up time and peak memory of the program against two floors: a bare Qt window, and one that draws a line of Japanese.
#include "bench/benchtable.h"

#include <QCoreApplication>
#include <QDir>
#include <QList>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

struct Run
{
    double milliseconds;
    long peakKiB;
};

Run runOnce(const QByteArray &program)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);

    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const QByteArray t0 = QByteArray::number(now.tv_sec * 1000000000LL + now.tv_nsec);
    qputenv("SOMORA_BENCH_T0", t0);
    char *argv[] = {const_cast<char *>(program.constData()), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.constData(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (rc != 0) {
        close(pipeFds[0]);
        return {-1, -1};
    }
    QByteArray out;
    char buffer[64];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0)
        out.append(buffer, n);
    close(pipeFds[0]);
    int status = 0;
    rusage usage {};
    wait4(pid, &status, 0, &usage);
    return {out.trimmed().toLongLong() / 1e6, usage.ru_maxrss};
}

// The value a given share of the values lie below, between neighbours where
// it falls between two: the median at a half.
double quantile(QList<double> values, double share)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const double at = share * double(values.size() - 1);
    const qsizetype below = qsizetype(at);
    const qsizetype above = std::min(below + 1, values.size() - 1);
    return values[below] + (at - double(below)) * (values[above] - values[below]);
}

double median(const QList<double> &values)
{
    return quantile(values, 0.5);
}

struct Program
{
    QString label;
    QByteArray path;
    QList<double> milliseconds;
    QList<double> peakKiB;
};

// The program's figure over the floor's, run by run: programs taken in turn
// meet the same load, so on a busy machine these spread less than the
// figures themselves.
QList<double> pairedRatios(const QList<double> &figure, const QList<double> &floor)
{
    QList<double> ratios;
    for (qsizetype i = 0; i < figure.size() && i < floor.size(); ++i)
        ratios << figure[i] / floor[i];
    return ratios;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 31;
    const QDir dir(QCoreApplication::applicationDirPath());
    QList<Program> programs;
    for (const auto &[label, name] : {std::pair{"somora", "startup_probe"},
                                      std::pair{"bare window", "bare_window"},
                                      std::pair{"bare window with Japanese", "bare_japanese_window"}})
        programs.append({QLatin1String(label), dir.filePath(QLatin1String(name)).toLocal8Bit(), {}, {}});

    // Taken in turn so all three meet the same cache and load conditions,
    // each round starting with the next one so none always follows the same
    // one; the first turn only warms the caches.
    for (int i = -1; i < rounds; ++i) {
        for (qsizetype k = 0; k < programs.size(); ++k) {
            Program &p = programs[(k + std::max(i, 0)) % programs.size()];
            const Run run = runOnce(p.path);
            if (run.milliseconds <= 0) {
                std::fprintf(stderr, "startup_bench: %s did not paint\n", p.path.constData());
                return 1;
            }
            if (i >= 0) {
                p.milliseconds << run.milliseconds;
                p.peakKiB << double(run.peakKiB);
            }
        }
    }

    std::printf("platform: %s, %d rounds, medians\n",
                qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("default")).toUtf8().constData(),
                rounds);
    for (const Program &p : programs)
        std::printf("%-26s first paint %8.1f ms (quartiles %.1f to %.1f)   peak memory %8.0f KiB\n",
                    qPrintable(p.label), median(p.milliseconds), quantile(p.milliseconds, 0.25),
                    quantile(p.milliseconds, 0.75), median(p.peakKiB));
    const Program &somora = programs[0];
    for (const Program *floor : {&programs[1], &programs[2]}) {
        const QList<double> time = pairedRatios(somora.milliseconds, floor->milliseconds);
        const QList<double> memory = pairedRatios(somora.peakKiB, floor->peakKiB);
        std::printf("somora over %s, run by run: time %.3f (quartiles %.3f to %.3f), memory %.3f\n",
                    qPrintable(floor->label), median(time), quantile(time, 0.25),
                    quantile(time, 0.75), median(memory));
    }
    // The bare window is the floor for any window at all; the one with a
    // line of Japanese adds what drawing Japanese takes: the font system and one font.
    const struct
    {
        const Program &floor;
        double timeGoal;
        double memoryGoal;
    } floors[] = {{programs[1], 1.25, 1.2}, {programs[2], 1.1, 1.1}};
    for (const auto &f : floors) {
        BenchTable::pairedRow(QStringLiteral("start-up to first paint"), median(somora.milliseconds),
                              f.floor.label, median(f.floor.milliseconds), QStringLiteral("ms"),
                              median(pairedRatios(somora.milliseconds, f.floor.milliseconds)),
                              f.timeGoal);
        BenchTable::pairedRow(QStringLiteral("start-up peak memory"), median(somora.peakKiB) / 1024.0,
                              f.floor.label, median(f.floor.peakKiB) / 1024.0, QStringLiteral("MB"),
                              median(pairedRatios(somora.peakKiB, f.floor.peakKiB)), f.memoryGoal);
    }
    return 0;
}
