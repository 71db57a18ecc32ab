// What the command-recording stand-in program wrote down about how it was started, for tests.
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>

class CommandRecords
{
public:
    struct Record
    {
        QString program;
        // The command line as the program received it.
        QString line;
        QStringList arguments;
    };

    bool isValid() const { return m_dir.isValid(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    // A fresh record file, named to the next stand-in started through the
    // environment it inherits.
    QString next();
    // The stand-in runs on its own; its record appears whole once it is done.
    static std::optional<Record> waitFor(const QString &path);

private:
    QTemporaryDir m_dir;
    int m_count = 0;
};
