// What the command-recording stand-in program wrote down about how it was started, for tests.
#include "commandrecords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

QString CommandRecords::next()
{
    const QString path = m_dir.filePath(QStringLiteral("record%1.txt").arg(++m_count));
    qputenv("SOMORA_RECORD", QDir::toNativeSeparators(path).toUtf8());
    return path;
}

std::optional<CommandRecords::Record> CommandRecords::waitFor(const QString &path)
{
    for (int i = 0; i < 200 && !QFileInfo::exists(path); ++i)
        QTest::qWait(50);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    Record record;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("program ")))
            record.program = line.mid(8);
        else if (line.startsWith(QLatin1String("line ")))
            record.line = line.mid(5);
        else if (line.startsWith(QLatin1String("arg ")))
            record.arguments.append(line.mid(4));
    }
    return record;
}
