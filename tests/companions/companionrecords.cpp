// What the stand-in companion programs write down about their runs, and the tests' reading of it.
#include "companionrecords.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

CompanionRecords::CompanionRecords(const QString &folder)
    : m_folder(folder)
{
}

CompanionRecords CompanionRecords::fromEnvironment()
{
    return CompanionRecords(qEnvironmentVariable(FolderVariable));
}

QString CompanionRecords::sharedFolder()
{
    return qEnvironmentVariable(SharedVariable);
}

QString CompanionRecords::path(const QString &name) const
{
    return QDir(m_folder).filePath(name);
}

bool CompanionRecords::write(const QString &name, const QByteArray &content) const
{
    QSaveFile file(path(name));
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size()
           && file.commit();
}

bool CompanionRecords::has(const QString &name) const
{
    return QFile::exists(path(name));
}

std::optional<QByteArray> CompanionRecords::read(const QString &name) const
{
    QFile file(path(name));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

QByteArray CompanionRecords::startRecord(const QStringList &arguments, const QString &currentFolder)
{
    QByteArray record;
    for (const QString &argument : arguments)
        record += "arg " + argument.toUtf8() + '\n';
    record += "folder " + QDir::cleanPath(currentFolder).toUtf8() + '\n';
    return record;
}
