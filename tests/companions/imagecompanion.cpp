// A stand-in for the image companion: notes how it was started, the map it was given, and the command texts it receives.
#include "companionrecords.h"
#include "link/commandreceiver.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

// Started as "keru somo" (toolbar button 5) it keeps a copy of "somo.sys"
// and ends. Started as "keru listen" it waits under its caption, as when it
// has started the map maker itself: each text it receives is noted, and on
// "122_1" it keeps a copy of "keru.sys" as it found it then, and ends.
int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    const CompanionRecords records = CompanionRecords::fromEnvironment();
    const QStringList arguments = application.arguments().mid(1);
    const QDir shared(CompanionRecords::sharedFolder());
    records.write(QStringLiteral("keru.started"),
                  CompanionRecords::startRecord(arguments, QDir::currentPath()));

    if (arguments.value(0) != QLatin1String("listen")) {
        QFile::copy(shared.filePath(QStringLiteral("somo.sys")),
                    records.path(QStringLiteral("keru.somo.sys")));
        return 0;
    }

    // Some systems address the window itself, so there must be one.
    QWindow window;
    window.setTitle(CompanionRecords::imageCompanionCaption());
    window.create();
    QByteArray received;
    const std::unique_ptr<CommandReceiver> receiver = CommandReceiver::create();
    const Status listening = receiver->start(
        CompanionRecords::imageCompanionCaption(), window.winId(), [&](CommandText::Key key) {
            const QString text = CommandText::format(key.code, key.shift);
            received += text.toUtf8() + '\n';
            records.write(QStringLiteral("keru.received"), received);
            if (text != QLatin1String("122_1"))
                return;
            QFile::copy(shared.filePath(QStringLiteral("keru.sys")),
                        records.path(QStringLiteral("keru.keru.sys")));
            QTimer::singleShot(0, &application, &QCoreApplication::quit);
        });
    if (!listening)
        return 1;
    records.write(QStringLiteral("keru.listening"), QByteArray());
    // Never left behind by a test that failed before closing its window.
    QTimer::singleShot(60000, &application, &QCoreApplication::quit);
    return application.exec();
}
