// Start-up time and peak memory of the program against a bare Qt window, side by side.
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

template<typename T>
T median(QList<T> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? T() : values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 15;
    const QString dir = QCoreApplication::applicationDirPath();
    const QByteArray somora = QDir(dir).filePath(QStringLiteral("startup_probe")).toLocal8Bit();
    const QByteArray bare = QDir(dir).filePath(QStringLiteral("bare_window")).toLocal8Bit();

    // Alternate the two so both meet the same cache and load conditions.
    runOnce(somora);
    runOnce(bare);
    QList<double> somoraMs, bareMs;
    QList<long> somoraKiB, bareKiB;
    for (int i = 0; i < rounds; ++i) {
        const Run s = runOnce(somora);
        const Run b = runOnce(bare);
        somoraMs << s.milliseconds;
        somoraKiB << s.peakKiB;
        bareMs << b.milliseconds;
        bareKiB << b.peakKiB;
    }
    const double sm = median(somoraMs), bm = median(bareMs);
    const long sk = median(somoraKiB), bk = median(bareKiB);
    std::printf("platform: %s, %d rounds, medians\n",
                qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("default")).toUtf8().constData(),
                rounds);
    std::printf("first paint  somora %8.1f ms   bare window %8.1f ms   ratio %.2f (goal <= 1.25)\n",
                sm, bm, bm > 0 ? sm / bm : 0.0);
    std::printf("peak memory  somora %8ld KiB  bare window %8ld KiB  ratio %.2f (goal <= 1.20)\n",
                sk, bk, bk > 0 ? double(sk) / bk : 0.0);
    return 0;
}
