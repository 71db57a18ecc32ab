// A stand-in for a companion that makes a picture and hands it back: writes the exchange files, asks for the paste and notes when the asking returned.
#include "companionrecords.h"
#include "link/commandsender.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>

namespace {

QByteArray resultName(CommandSender::Result result)
{
    switch (result) {
    case CommandSender::Result::Delivered: return "delivered";
    case CommandSender::Result::NoWindow: return "no window";
    case CommandSender::Result::Failed: return "failed";
    case CommandSender::Result::TimedOut: return "timed out";
    case CommandSender::Result::Refused: return "refused";
    case CommandSender::Result::TooDeep: return "too deep";
    }
    return "unknown";
}

// Larger than a cell both ways, every pixel its own, so the paste's place
// and size show.
QImage picture()
{
    QImage image(70, 45, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(255 - 3 * x, 5 * y, (x * 11 + y * 7) % 256));
    return image;
}

// As the real companions do, whole before it replaces the old file.
bool writeBmp(const QImage &image, const QString &path)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && image.save(&file, "BMP") && file.commit();
}

} // namespace

// Started as "<name> somo" it hands back its picture and asks for the paste
// with key 123, Shift. Started as "<name> send TEXT" it only sends TEXT, as a
// second companion would while the first one's question waits.
int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const CompanionRecords records = CompanionRecords::fromEnvironment();
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    const QStringList arguments = application.arguments().mid(1);

    if (arguments.value(0) == QLatin1String("send")) {
        const CommandSender::Result sent =
            CommandSender::send(CompanionRecords::mapMakerCaption(), arguments.value(1));
        return records.write(name + QStringLiteral(".sent"), resultName(sent)) ? 0 : 1;
    }

    records.write(name + QStringLiteral(".started"),
                  CompanionRecords::startRecord(arguments, QDir::currentPath()));
    const QDir shared(CompanionRecords::sharedFolder());
    const QImage made = picture();
    if (!writeBmp(made, shared.filePath(QStringLiteral("mmap.sys")))
        || !writeBmp(made, shared.filePath(QStringLiteral("tapp5m.sys"))))
        return 1;
    const CommandSender::Result sent =
        CommandSender::send(CompanionRecords::mapMakerCaption(), QStringLiteral("123_1"));
    return records.write(name + QStringLiteral(".returned"), resultName(sent)) ? 0 : 1;
}
