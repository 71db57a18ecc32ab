// Saves a map along one saving way and prints what the user was told, so that the save-fault suite can save as a user whom permissions stop.
#include "saveattempt.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

// faultsaver <way> <folder> <map name> <columns> <rows>, or faultsaver probe
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Tells the suite that this user may run the saver from where it lies.
    if (args.size() == 2 && args[1] == QLatin1String("probe")) {
        std::fputs("ok\n", stdout);
        return 0;
    }
    const std::optional<SaveAttempt::Way> way =
        args.size() == 6 ? SaveAttempt::named(args[1]) : std::nullopt;
    bool columnsRead = false;
    bool rowsRead = false;
    const QSize cells = way ? QSize(args[4].toInt(&columnsRead), args[5].toInt(&rowsRead)) : QSize();
    if (!way || !columnsRead || !rowsRead) {
        std::fputs("usage: faultsaver <way> <folder> <map name> <columns> <rows>\n", stderr);
        return 2;
    }
    const SaveAttempt::Outcome outcome = SaveAttempt::run(*way, args[2], args[3], cells);
    const QByteArray json = outcome.toJson();
    std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
    return 0;
}
